// The sprite read from an image file and written as a PNG, without Qt: PNG
// through libpng, GIF through giflib, BMP by a reader of our own. An image is
// taken only when every one of its pixels came from the file.
#pragma once

#include "ImageRead.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// `format` is "png", "bmp" or "gif" (its first frame). A file over
// ImageByteLimit is refused unread and an image over ImageSideLimit from its
// header alone. A PNG's image data must then inflate to exactly what its
// header takes, which is checked before anything is decoded, stopping as soon
// as it is more. The colours are counted at the file's own depth. With
// `tiles` 2, an 8 x 16 image is taken too, as two tiles. An image that is no
// sprite may be a sheet of tiles (TilesFromImage).
TileImageRead ReadTileImage(std::string_view image, const char *format, int tiles = 1);
// The same for Qt's byte arrays, a PNG unless told otherwise.
TileImageRead ReadTileImage(const ByteArray auto &image, const char *format = "png", int tiles = 1)
{
    return ReadTileImage(ByteView(image), format, tiles);
}

// The first `tiles` tiles stacked top to bottom, 8 x 16 for two, one pixel per
// cell in the grey levels of ImageLevels: greyscale, never indexed, since
// tools renumber an indexed palette.
std::string SpritePng(const SpriteBytes &sprite, int tiles);
// Tiles as a sheet, `columns` to a row from the top left, in the same levels:
// read back, each tile keeps its greys. With `colours` (0xAARRGGBB, White's
// first), an indexed PNG in those four instead, as a sheet came in.
std::string SheetPng(const std::vector<Tile> &tiles, int columns,
                     const std::optional<std::array<std::uint32_t, 4>> &colours = {});
// The colour each grey has in a sheet that read as `tiles`, from its first
// pixel of that grey; a grey no pixel has keeps its written level.
std::array<std::uint32_t, 4> SheetColoursOf(std::string_view image, const char *format,
                                            const std::vector<Tile> &tiles, int columns);
