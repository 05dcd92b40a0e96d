// The sprite as the 16 bytes a program stores: eight row bytes per plane.
#pragma once

#include "SpriteState.h"

#include <array>
#include <cstdint>

// One row byte per row, top row first; column 0 is the most significant bit.
using PlaneBytes = std::array<std::uint8_t, SpriteSide>;

struct Tile {
    PlaneBytes Light{};
    PlaneBytes Dark{};
    bool operator==(const Tile &) const = default;
};

PlaneBytes PackPlane(const Plane &plane);
// Writes 0 or 1 into every entry.
void UnpackPlane(Plane &plane, const PlaneBytes &bytes);

// The tile's 16 bytes in `layout`, as a file or a line holds them.
using LaidOutTile = std::array<std::uint8_t, 2 * SpriteSide>;
LaidOutTile LaidOut(const Tile &tile, const TileLayout &layout);
Tile FromLaidOut(const std::uint8_t *bytes, const TileLayout &layout);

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
