// The sprite read from an image file and written as a PNG, without Qt: PNG
// through libpng, GIF through giflib, BMP by a reader of our own. An image is
// taken only when every one of its pixels came from the file.
#pragma once

#include "Colours.h"
#include "ImageRead.h"
#include "Tile.h"

#include <array>
#include <cstdint>
#include <optional>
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
// Tiles as a sheet, `columns` to a row from the top left (fewer when there are
// fewer tiles; White fills a short last row out), in the same levels: read
// back, each tile keeps its greys. With `colours` (0xAARRGGBB, White's first),
// an indexed PNG whose entries 0 to 3 are the greys in order, in those four: a
// reader of indices gets the grey codes back, a reader of colours the greys.
std::string SheetPng(std::span<const Tile> tiles, int columns,
                     const std::optional<std::array<std::uint32_t, 4>> &colours = {});
// Four colours as SheetPng takes them, opaque.
inline std::array<std::uint32_t, 4> SheetColours(const ColourSet &colours)
{
    std::array<std::uint32_t, 4> argb{};
    for (std::size_t grey = 0; grey < argb.size(); ++grey)
        argb[grey] = 0xFF000000u | std::uint32_t(colours[grey].R) << 16 |
                     std::uint32_t(colours[grey].G) << 8 | colours[grey].B;
    return argb;
}
// The colour each grey has in a sheet that read as `tiles`, from its first
// pixel of that grey; a grey no pixel has keeps its written level.
std::array<std::uint32_t, 4> SheetColoursOf(std::string_view image, const char *format,
                                            const std::vector<Tile> &tiles, int columns);
