// The sprite as a PNG image, read with Qt's own image reader.
#pragma once

#include "ImageRead.h"

#include <QImage>

// Refuses a file over ImageByteLimit unread and an image over ImageSideLimit
// from its header alone, then image data that does not inflate to exactly
// what the header takes, stopping as soon as it is more; only then are the
// pixels decoded, and their colours counted at the file's own depth.
// With `tiles` 2, an 8 x 16 image is taken too, as two tiles. An image that
// is no sprite may be a sheet of tiles (TilesFromImage).
TileImageRead ReadTileImage(const QByteArray &png, int tiles = 1);
// Another image that Qt decodes exactly ("bmp"; "gif", its first frame),
// under the same limits and colour rules; there is no header to check first.
TileImageRead ReadTileImage(const QByteArray &bytes, const char *format, int tiles = 1);
TileImageRead ReadTileImage(std::string_view bytes, const char *format, int tiles);

// 8 x 8 pixels, one per cell, in the grey levels of ImageLevels: greyscale,
// never indexed, since tools renumber an indexed palette.
QImage TileImage(const Tile &tile);
QByteArray TilePng(const Tile &tile);
// The first `tiles` tiles stacked top to bottom: 8 x 16 for two.
QImage SpriteImage(const SpriteBytes &sprite, int tiles);
QByteArray SpritePng(const SpriteBytes &sprite, int tiles);
