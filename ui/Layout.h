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

// An 8 x 16 sprite: the grid grows by a tile's rows below, the window grows
// as much, and what stands under the grid (the palette and its label) moves
// down with it. The lower tile's lines stand below the preview, spaced as the
// upper tile's lines are.
inline constexpr int TallGrowth = SpriteSide * CellPitch;
inline constexpr int LowerLinesDrop = 328;
inline constexpr Place DataLowerLight{"data_lower_light", 256, 40 + LowerLinesDrop, 265, 21};
inline constexpr Place DataLowerDark{"data_lower_dark", 256, 112 + LowerLinesDrop, 265, 21};
inline constexpr Place LowerLightLabel{"lower_light_plane", 264, 16 + LowerLinesDrop, 0, 0};
inline constexpr Place LowerDarkLabel{"lower_dark_plane", 264, 88 + LowerLinesDrop, 0, 0};

// Cells of the lower tile follow the upper tile's, rows 8 to 15.
constexpr Place Cell(int cell)
{
    return {nullptr, GridLeft + CellPitch * (cell % SpriteSide),
            GridTop + CellPitch * (cell / SpriteSide), CellSide, CellSide};
}

constexpr Place Swatch(int grey)
{
    return {nullptr, SwatchLeft + SwatchPitch * grey, SwatchTop, SwatchSide, SwatchSide};
}

} // namespace Layout
