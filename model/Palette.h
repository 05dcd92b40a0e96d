// The four grey levels and their screen colours. Colour values are laid out
// 0x00BBGGRR so they read the same as the colour constants users know.
#pragma once

#include <array>
#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clBlack = 0x00000000;

// Grey-level codes, the values of ColorIndex and the rows of the palette.
enum GreyLevel : std::int32_t { GreyWhite = 0, GreyLightGray = 1, GreyDarkGray = 2, GreyBlack = 3 };

struct PaletteEntry {
    const char *Name;
    TColor Color;
    std::int32_t LightBit;
    std::int32_t DarkBit;
};

inline constexpr int PaletteSize = 4;

// The light bit is bit 0 of the index and the dark bit is bit 1.
inline constexpr std::array<PaletteEntry, PaletteSize> Palette{{
    {"White", clWhite, 0, 0},
    {"Light Gray", clSilver, 1, 0},
    {"Dark Gray", clGray, 0, 1},
    {"Black", clBlack, 1, 1},
}};

// Throws std::out_of_range for an index that names no palette row.
const PaletteEntry &PaletteRow(int index);
