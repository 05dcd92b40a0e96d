// The sprite read from an image file and written as a PNG, without Qt: PNG
// through libpng, GIF through giflib, BMP by a reader of our own. An image is
// taken only when every one of its pixels came from the file.
#pragma once

#include "Colours.h"
#include "ImageRead.h"
#include "Tile.h"

#include <span>
#include <string>
#include <string_view>

// `format` is "png", "bmp" or "gif" (its first frame). A file over
// ImageByteLimit is refused unread and an image over ImageSideLimit from its
// header alone. A PNG's image data must then inflate to exactly what its
// header takes, which is checked before anything is decoded, stopping as soon
// as it is more. The colours are counted at the file's own depth. With
// `tiles` 2, an 8 x 16 image is taken too, as two tiles. An image that is no
// sprite may be a sheet of tiles (TilesFromImage).
// With `shown`, an image in exactly those colours reads each pixel as the grey
// shown in its colour, as the window shows them.
TileImageRead ReadTileImage(std::string_view image, const char *format, int tiles = 1,
                            const ColourSet *shown = nullptr);
// The same for Qt's byte arrays, a PNG unless told otherwise.
TileImageRead ReadTileImage(const ByteArray auto &image, const char *format = "png", int tiles = 1)
{
    return ReadTileImage(ByteView(image), format, tiles);
}

// The first `tiles` tiles stacked top to bottom, 8 x 16 for two, one pixel per
// cell in the grey levels of ImageLevels: greyscale, never indexed, since
// tools renumber an indexed palette.
std::string SpritePng(const SpriteBytes &sprite, int tiles);

// Tiles in order on a sheet of `columns` a row (fewer when there are fewer
// tiles; White fills the last row out), as an indexed PNG whose entries 0 to
// 3 are the greys in order, in `colours`: a reader of indices gets the grey
// codes back, a reader of colours the greys.
std::string SheetPng(std::span<const Tile> tiles, int columns, const ColourSet &colours);
