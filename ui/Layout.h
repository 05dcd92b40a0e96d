// Where the main window's controls sit: left, top, width and height in pixels
// within the client area (the window below its menu bar). The window, the
// tests and the scripts all read their numbers from here.
#pragma once

#include "SpriteState.h"

#include <array>

struct Place {
    const char *Name;
    int Left, Top, Width, Height; // labels size themselves: 0 x 0
};

namespace Layout
{

inline constexpr int ClientWidth = 537;
inline constexpr int ClientHeight = 356; // the status bar included
inline constexpr int StatusHeight = 19;
inline constexpr int FormHeight = ClientHeight - StatusHeight;

// The grid: cell n at row n / 8, column n % 8. Cells are one pixel
// wider than their pitch, so neighbours share a border.
inline constexpr int GridLeft = 16, GridTop = 16, CellPitch = 24, CellSide = 25;
// The sunken border around every box; clicks count only inside it.
inline constexpr int BoxBorder = 2;

// Swatch g (0..3) for grey g.
inline constexpr int SwatchLeft = 16, SwatchTop = 264, SwatchPitch = 64, SwatchSide = 57;

inline constexpr Place DataLight{"data_light", 256, 40, 265, 21};
inline constexpr Place DataDark{"data_dark", 256, 112, 265, 21};
inline constexpr Place LightLabel{"light_plane", 264, 16, 0, 0};
inline constexpr Place DarkLabel{"dark_plane", 264, 88, 0, 0};
inline constexpr Place ColorSelectLabel{"color_select", 24, 240, 0, 0};
inline constexpr Place CurrentColorLabel{"current_color", 264, 200, 0, 0};
inline constexpr Place Bevel{"Bevel1", 8, 8, 209, 209};
inline constexpr Place Preview{"CView", 360, 232, 105, 89};
inline constexpr Place StatusBar{"StatusBar1", 0, FormHeight, ClientWidth, StatusHeight};

inline constexpr std::array<Place, 9> Fixed{DataLight, DataDark,         LightLabel,
                                            DarkLabel, ColorSelectLabel, CurrentColorLabel,
                                            Bevel,     Preview,          StatusBar};

// An 8 x 16 sprite: sixteen rows of smaller cells, so that the window fits a
// screen 540 pixels high. The grid and the window grow by TallGrowth, and what
// stands under the grid (the palette and its label) moves down as much. The
// lower tile's lines stand below the upper tile's, spaced alike, and the
// preview with its label below them.
inline constexpr int TallCellPitch = 18, TallCellSide = 19;
inline constexpr int TallGrowth = 2 * SpriteSide * TallCellPitch - SpriteSide * CellPitch;
inline constexpr Place TallBevel{"Bevel1", 8, 8,
                                 Bevel.Width - SpriteSide *(CellPitch - TallCellPitch),
                                 Bevel.Height + TallGrowth};
inline constexpr int LowerLinesDrop = 2 * (DataDark.Top - DataLight.Top);
inline constexpr Place DataLowerLight{"data_lower_light", 256, 40 + LowerLinesDrop, 265, 21};
inline constexpr Place DataLowerDark{"data_lower_dark", 256, 112 + LowerLinesDrop, 265, 21};
inline constexpr Place LowerLightLabel{"lower_light_plane", 264, 16 + LowerLinesDrop, 0, 0};
inline constexpr Place LowerDarkLabel{"lower_dark_plane", 264, 88 + LowerLinesDrop, 0, 0};
inline constexpr int TallPreviewDrop = 88;

// A cell of the 8 x 8 grid.
constexpr Place Cell(int cell)
{
    return {nullptr, GridLeft + CellPitch * (cell % SpriteSide),
            GridTop + CellPitch * (cell / SpriteSide), CellSide, CellSide};
}

// Every cell of an 8 x 16 sprite, the upper tile's too.
constexpr Place TallCell(int cell)
{
    return {nullptr, GridLeft + TallCellPitch * (cell % SpriteSide),
            GridTop + TallCellPitch * (cell / SpriteSide), TallCellSide, TallCellSide};
}

constexpr Place Swatch(int grey)
{
    return {nullptr, SwatchLeft + SwatchPitch * grey, SwatchTop, SwatchSide, SwatchSide};
}

} // namespace Layout
