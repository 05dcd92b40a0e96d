// The sprite as the 16 bytes a program stores: eight row bytes per plane.
#pragma once

#include "SpriteState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One row byte per row, top row first; column 0 is the most significant bit.
using PlaneBytes = std::array<std::uint8_t, SpriteSide>;

struct Tile {
    PlaneBytes Light{};
    PlaneBytes Dark{};
    bool operator==(const Tile &) const = default;
};

// The most tiles a sprite has: an 8 x 16 sprite is an upper and a lower one.
inline constexpr int MostTiles = 2;

// The sprite's bytes, its tiles top to bottom. An 8 x 8 sprite uses the
// first alone and leaves the other as it is.
struct SpriteBytes {
    std::array<Tile, MostTiles> Tiles{};
    bool operator==(const SpriteBytes &) const = default;
};

// The byte with its bits in the other order: bit 0 for bit 7.
constexpr std::uint8_t Mirrored(std::uint8_t byte)
{
    byte = static_cast<std::uint8_t>((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
    byte = static_cast<std::uint8_t>((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
    return static_cast<std::uint8_t>((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
}

PlaneBytes PackPlane(const Plane &plane);
// Writes 0 or 1 into every entry.
void UnpackPlane(Plane &plane, const PlaneBytes &bytes);

// The tile's 16 bytes in `layout`, as a file or a line holds them.
using LaidOutTile = std::array<std::uint8_t, 2 * SpriteSide>;
LaidOutTile LaidOut(const Tile &tile, const TileLayout &layout);
Tile FromLaidOut(const std::uint8_t *bytes, const TileLayout &layout);

// Raw bytes cut into tiles in turn, each of the layout's bytes: 16 of two
// planes, or 8 of a glyph held in both planes; with `lsbFirst` each byte's
// leftmost pixel is its bit 0. A short last tile is left out.
std::vector<Tile> TilesOf(const std::uint8_t *bytes, std::size_t size, const TileLayout &layout,
                          bool lsbFirst);

Tile PackSprite(const SpriteState &state);
// Writes both planes and nothing else: the grey and the format stay.
void UnpackSprite(SpriteState &state, const Tile &tile);

enum class Transform {
    FlipHorizontal,
    FlipVertical,
    RotateClockwise,
    ShiftUp,
    ShiftDown,
    ShiftLeft,
    ShiftRight
};

// Moves the pixels of both planes alike, so each keeps its grey. Flips mirror,
// the rotation is a quarter turn clockwise, and shifts move by one pixel with
// what falls off one edge coming back on the other.
Tile Transformed(const Tile &tile, Transform t);
// The same over `tiles` tiles stacked top to bottom: shifts and the vertical
// flip move rows across them; the rotation turns each tile in its square.
SpriteBytes Transformed(const SpriteBytes &sprite, int tiles, Transform t);

// The grey of a cell of one tile, 0..63: light bit | dark bit << 1.
int GreyOf(const Tile &tile, int cell);
// Sets that cell to `grey`'s bits, as the palette gives them.
void SetGrey(Tile &tile, int cell, int grey);
