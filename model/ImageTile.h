// The sprite read from the pixels of an image, and the grey levels it is
// written in as one.
#pragma once

#include "Colours.h"
#include "Refusal.h"
#include "Tile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The grey levels of a written image, indexed by grey code. Evenly spaced and
// in brightness order, so tools that sort colours by brightness read the
// greys in the sprite's own order.
inline constexpr std::array<std::uint8_t, PaletteSize> ImageLevels{255, 170, 85, 0};

// Bounds on the work an image may cause: its file is refused unread above
// ImageByteLimit, its pixels undecoded above ImageSideLimit on either side.
inline constexpr std::size_t ImageByteLimit = 1024 * 1024;
inline constexpr int ImageSideLimit = 1024;

struct ImageTile {
    std::optional<Tile> Read;
    std::optional<Refusal> Refused; // exactly when Read is empty
    std::optional<Tile> Lower{};    // the lower tile of an 8 x 16 image
    std::vector<Tile> Sheet{};      // every tile of a sheet, Read its first
    int SheetColumns = 0;           // tiles to a row of the sheet
};

// The refusal for an image of this size, or none when it may be 8 x 8 or an
// enlargement of it within ImageSideLimit, or with `tiles` 2, 8 x 16 or an
// enlargement of that. Asked before decoding.
std::optional<Refusal> ImageSizeRefusal(int width, int height, int tiles = 1);

// `pixels` holds width * height values 0xAARRGGBB, row by row from the top;
// throws std::invalid_argument when it does not. Fully transparent pixels
// count as White; any other alpha is ignored.
ImageTile TileFromPixels(int width, int height, std::span<const std::uint32_t> pixels,
                         int tiles = 1);
// The same at 16 bits a channel, 0xAAAARRRRGGGGBBBB: colours are told apart
// as finely as the file holds them.
ImageTile TileFromPixels(int width, int height, std::span<const std::uint64_t> pixels,
                         int tiles = 1);

// A sheet: an image of more than one 8 x 8 tile, one pixel per cell, its
// sides whole multiples of 8 within ImageSideLimit. The tiles go row of tiles
// by row of tiles from the top left, and all share one mapping of the sheet's
// colours to greys, as one sprite's colours are mapped. Other sizes are
// refused as ImageSizeRefusal refuses them; more than four colours likewise.
struct SheetTiles {
    std::vector<Tile> Tiles;
    std::optional<Refusal> Refused; // exactly when Tiles is empty
};
SheetTiles TilesFromSheet(int width, int height, std::span<const std::uint32_t> pixels);
SheetTiles TilesFromSheet(int width, int height, std::span<const std::uint64_t> pixels);

// What an image is read as: one sprite as TileFromPixels reads it, else a
// sheet. When neither, a square image gets the sprite's refusal and any other
// the sheet's.
ImageTile TilesFromImage(int width, int height, std::span<const std::uint32_t> pixels,
                         int tiles = 1);
ImageTile TilesFromImage(int width, int height, std::span<const std::uint64_t> pixels,
                         int tiles = 1);
// TilesFromImage for a sprite shown in `shown`: when every colour of the
// image is one of them, each pixel takes the grey shown in its colour (the
// first of equal ones) and a fully transparent pixel the first grey;
// otherwise the image is read as TilesFromImage reads it.
ImageTile TilesFromImage(int width, int height, std::span<const std::uint32_t> pixels,
                         const ColourSet &shown, int tiles = 1);
ImageTile TilesFromImage(int width, int height, std::span<const std::uint64_t> pixels,
                         const ColourSet &shown, int tiles = 1);
// The same for an indexed image, `indices` one a pixel: by exact colour when
// every colour is shown, else by its indices when each is a grey's (0 to 3),
// as the machines' tools write them, else by brightness.
ImageTile TilesFromImage(int width, int height, std::span<const std::uint64_t> pixels,
                         const ColourSet &shown, std::span<const std::uint8_t> indices,
                         int tiles = 1);
// The grey levels of ImageLevels as colours, White's first.
ColourSet ImageLevelColours();
// An indexed image by its indices, row by row from the top: 0 to 3 are the
// grey codes, as the machines' tools write them. nullopt when an index is past
// 3, for the image to be read by its colours instead. Throws as
// TileFromPixels does when the indices do not match the size.
std::optional<ImageTile> TilesFromIndices(int width, int height,
                                          std::span<const std::uint8_t> indices, int tiles = 1);
// ImageSizeRefusal, save for the sizes a sheet may have. Asked before decoding.
std::optional<Refusal> ImageOrSheetSizeRefusal(int width, int height, int tiles = 1);

// The image level of each cell, index = row * 8 + column.
std::array<std::uint8_t, CellCount> TileImageLevels(const Tile &tile);
