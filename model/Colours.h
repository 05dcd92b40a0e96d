// The colours the four greys are shown in: a preset of a machine's screen or
// the user's own four. Only the display changes with them; the bytes, the
// data lines and the copies stay those of the greys.
#pragma once

#include "Palette.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

struct Rgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    bool operator==(const Rgb &) const = default;
};

// Palette.h's colours are 0x00BBGGRR.
constexpr Rgb RgbOf(TColor color)
{
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}
constexpr TColor ColorOf(Rgb rgb)
{
    return TColor{rgb.R} | TColor{rgb.G} << 8 | TColor{rgb.B} << 16;
}

// The colour each grey is shown in, indexed by grey code. The user's own
// four are one of these as well.
using ColourSet = std::array<Rgb, PaletteSize>;

// "RRGGBB" or "#RRGGBB", in either case; nullopt for anything else.
std::optional<Rgb> HexColour(std::string_view text);

// The NES's 64 colours, by palette number $00 to $3F, as published in the
// NES section of Wikipedia's "List of video game console palettes"
// (https://en.wikipedia.org/wiki/List_of_video_game_console_palettes).
// $0D, $1D and the columns $xE and $xF are black.
inline constexpr std::array<Rgb, 64> NesColours{{
    {124, 124, 124}, {0, 0, 252},     {0, 0, 188},     {68, 40, 188},   // $00
    {148, 0, 132},   {168, 0, 32},    {168, 16, 0},    {136, 20, 0},    //
    {80, 48, 0},     {0, 120, 0},     {0, 104, 0},     {0, 88, 0},      //
    {0, 64, 88},     {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       //
    {188, 188, 188}, {0, 120, 248},   {0, 88, 248},    {104, 68, 252},  // $10
    {216, 0, 204},   {228, 0, 88},    {248, 56, 0},    {228, 92, 16},   //
    {172, 124, 0},   {0, 184, 0},     {0, 168, 0},     {0, 168, 68},    //
    {0, 136, 136},   {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       //
    {248, 248, 248}, {60, 188, 252},  {104, 136, 252}, {152, 120, 248}, // $20
    {248, 120, 248}, {248, 88, 152},  {248, 120, 88},  {252, 160, 68},  //
    {248, 184, 0},   {184, 248, 24},  {88, 216, 84},   {88, 248, 152},  //
    {0, 232, 216},   {120, 120, 120}, {0, 0, 0},       {0, 0, 0},       //
    {252, 252, 252}, {164, 228, 252}, {184, 184, 248}, {216, 184, 248}, // $30
    {248, 184, 248}, {248, 164, 192}, {240, 208, 176}, {252, 224, 168}, //
    {248, 216, 120}, {216, 248, 120}, {184, 248, 184}, {184, 248, 216}, //
    {0, 252, 252},   {216, 216, 216}, {0, 0, 0},       {0, 0, 0},       //
}};

// The C64's 16 colours, by colour code 0 (black) to 15 (light grey), as
// Philip "Pepto" Timmermann measured them for PAL machines and published them
// in "Calculating the color palette of the VIC II"
// (https://www.pepto.de/projects/colorvic/2001/).
inline constexpr std::array<Rgb, 16> C64Colours{{
    {0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF},
    {0x68, 0x37, 0x2B},
    {0x70, 0xA4, 0xB2},
    {0x6F, 0x3D, 0x86},
    {0x58, 0x8D, 0x43},
    {0x35, 0x28, 0x79},
    {0xB8, 0xC7, 0x6F},
    {0x6F, 0x4F, 0x25},
    {0x43, 0x39, 0x00},
    {0x9A, 0x67, 0x59},
    {0x44, 0x44, 0x44},
    {0x6C, 0x6C, 0x6C},
    {0x9A, 0xD2, 0x84},
    {0x6C, 0x5E, 0xB5},
    {0x95, 0x95, 0x95},
}};

// The numbers of a machine's fixed palette a preset shows the greys in.
using PaletteEntries = std::array<std::uint8_t, PaletteSize>;

struct ColourPreset {
    const char *Name;    // on the command line and in the settings
    const char *Caption; // in the menu
    ColourSet Colours;
    // For a preset of entries of a machine's fixed palette: that palette and
    // the entries' numbers, each grey's colour being its entry's.
    std::span<const Rgb> Machine{};
    PaletteEntries Entries{};
};

// Preset codes, the rows of ColourPresets.
enum PresetCode : std::int32_t {
    PresetGreys = 0,
    PresetGameBoy = 1,
    PresetPocket = 2,
    PresetNes = 3,
    PresetC64 = 4
};

constexpr ColourSet ColoursOfEntries(std::span<const Rgb> machine, const PaletteEntries &entries)
{
    ColourSet colours{};
    for (std::size_t grey = 0; grey < colours.size(); ++grey)
        colours[grey] = machine[entries[grey]];
    return colours;
}

// Each lists its colours lightest first, as the greys go from White to Black.
inline constexpr PaletteEntries NesEntries{0x30, 0x27, 0x16, 0x0F}; // white, orange, red, black
inline constexpr PaletteEntries C64Entries{1, 14, 6, 0}; // white, light blue, blue, black

inline constexpr ColourPreset ColourPresets[] = {
    {"greys",
     "&Greys",
     {RgbOf(Palette[0].Color), RgbOf(Palette[1].Color), RgbOf(Palette[2].Color),
      RgbOf(Palette[3].Color)}},
    // The green screen, as published in the Original Game Boy section of
    // Wikipedia's "List of video game console palettes"
    // (https://en.wikipedia.org/wiki/List_of_video_game_console_palettes).
    {"gb",
     "Game &Boy",
     {{{0x9B, 0xBC, 0x0F}, {0x8B, 0xAC, 0x0F}, {0x30, 0x62, 0x30}, {0x0F, 0x38, 0x0F}}}},
    // The grey-olive screen, as published in the gb-palettes package's
    // "gbpocket" palette (https://www.npmjs.com/package/gb-palettes).
    {"pocket",
     "Game Boy &Pocket",
     {{{0xC4, 0xCF, 0xA1}, {0x8B, 0x95, 0x6D}, {0x4D, 0x53, 0x3C}, {0x1F, 0x1F, 0x1F}}}},
    {"nes", "&NES", ColoursOfEntries(NesColours, NesEntries), NesColours, NesEntries},
    {"c64", "&C64", ColoursOfEntries(C64Colours, C64Entries), C64Colours, C64Entries},
};

inline constexpr int PresetCount = static_cast<int>(std::size(ColourPresets));

// The preset of this name on the command line, or nullopt.
std::optional<PresetCode> PresetNamed(std::string_view name);

// WCAG 2's relative luminance, 0 for black to 1 for white, and its contrast
// ratio of two colours in either order, 1 to 21.
double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

// The two colours of the dashes of the keyboard's cell cursor; one of them
// stands out against whatever colour a cell is shown in.
inline constexpr std::array<Rgb, 2> CursorDashColours{{{0, 0, 0}, {0xFF, 0xFF, 0xFF}}};
