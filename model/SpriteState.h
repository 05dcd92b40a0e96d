// The one sprite the program edits, with the current grey and output format.
#pragma once

#include "Formats.h"
#include "Palette.h"

#include <array>
#include <cstdint>

inline constexpr int SpriteSide = 8;
inline constexpr int CellCount = SpriteSide * SpriteSide;

// One bit plane: index = row * 8 + column, row 0 at the top. Entries are 0 or 1.
using Plane = std::array<std::int32_t, CellCount>;

struct SpriteState {
    std::int32_t ColorIndex = GreyWhite;
    // The screen colour of ColorIndex, kept in step by SelectColor; the window
    // draws every cell from the planes instead, so nothing reads it.
    TColor DrawColor = clWhite;
    std::int32_t FormatIndex = FormatArray;
    Plane LightPlane{};
    Plane DarkPlane{};
};

// Each operation checks its argument first and throws std::out_of_range
// before touching the state, so a bad call never leaves it half changed.
void SelectColor(SpriteState &state, int index);
void PaintPixel(SpriteState &state, int cell);
void ClearSprite(SpriteState &state);
void SetFormat(SpriteState &state, int index);

// The grey a pixel shows: light bit | dark bit << 1.
int GreyAt(const SpriteState &state, int cell);
