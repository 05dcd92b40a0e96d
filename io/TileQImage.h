// The sprite as Qt's images, for code that holds images as Qt does.
#pragma once

#include "TileImage.h"

#include <QByteArray>
#include <QImage>

// 8 x 8 pixels, one per cell, in the grey levels of ImageLevels.
QImage TileImage(const Tile &tile);
// The first `tiles` tiles stacked top to bottom: 8 x 16 for two.
QImage SpriteImage(const SpriteBytes &sprite, int tiles);
// SpritePng's bytes.
QByteArray TilePng(const Tile &tile);
QByteArray SpritePngBytes(const SpriteBytes &sprite, int tiles);
