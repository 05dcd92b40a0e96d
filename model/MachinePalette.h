// The four colours written as a machine's palette registers hold them, for
// the user to paste into a program beside the sprite's bytes.
#pragma once

#include "Colours.h"
#include "Formats.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Where a channel's top `Bits` bits go in an entry.
struct ChannelField {
    std::uint8_t Bits;
    std::uint8_t Shift;
};

struct PaletteMachine {
    const char *Name;    // on the command line, for --print palette
    const char *Caption; // in the menu
    int Digits;          // hex digits of an entry: 2 for a byte, 4 for a 16-bit word
    std::array<ChannelField, 3> Fields{}; // red, green, blue
    // A machine of a fixed palette takes numbers of it instead, never those
    // whose bits are set in Avoided.
    std::span<const Rgb> Fixed{};
    std::uint64_t Avoided = 0;
};

// The NES's blacks other than $0F: $0D is darker than black and upsets some
// televisions, and the rest are $0F under other numbers.
constexpr std::uint64_t NesAvoided()
{
    std::uint64_t avoided = 0;
    for (std::size_t entry = 0; entry < NesColours.size(); ++entry)
        if (entry != 0x0F && NesColours[entry] == Rgb{})
            avoided |= std::uint64_t{1} << entry;
    return avoided;
}

enum MachineCode : std::int32_t {
    MachineGbc,
    MachineSnes,
    MachineNes,
    MachineAmiga,
    MachineSms,
    MachineGameGear,
    MachineMegaDrive
};

inline constexpr PaletteMachine PaletteMachines[] = {
    {"gbc", "Game Boy Color", 4, {{{5, 0}, {5, 5}, {5, 10}}}}, // %0BBBBBGGGGGRRRRR
    {"snes", "SNES", 4, {{{5, 0}, {5, 5}, {5, 10}}}},          // the same
    {"nes", "NES", 2, {}, NesColours, NesAvoided()},
    {"amiga", "Amiga", 4, {{{4, 8}, {4, 4}, {4, 0}}}},       // $0RGB
    {"sms", "Master System", 2, {{{2, 0}, {2, 2}, {2, 4}}}}, // --BBGGRR
    {"gg", "Game Gear", 4, {{{4, 0}, {4, 4}, {4, 8}}}},      // ----BBBBGGGGRRRR
    {"md", "Mega Drive", 4, {{{3, 1}, {3, 5}, {3, 9}}}},     // ----BBB0GGG0RRR0
};

inline constexpr int MachineCount = static_cast<int>(std::size(PaletteMachines));

// The machine of this name on the command line, or nullopt.
std::optional<MachineCode> MachineNamed(std::string_view name);

// The directive of a line of 16-bit words, by FormatCode; C writes words as
// it writes bytes.
inline constexpr std::array<const char *, FormatCount> WordLinePrefixes{".dw ", "dc.w ", ""};

// The entry of the machine's fixed palette nearest the colour, by the sum of
// squared channel differences; the lower number of equally near ones.
std::uint8_t NearestEntry(const PaletteMachine &machine, Rgb colour);

// One colour in the machine's own form.
std::uint16_t MachineEntry(const PaletteMachine &machine, Rgb colour);

// The four colours, White's first, as one line in the format (FormatCode):
// ".dw $7FFF, $6318, $4210, $0000". A preset of the machine's fixed palette
// is written as its own numbers, each being the nearest entry to itself.
// Throws std::out_of_range for a machine or format out of range.
std::string PaletteLine(int machine, const ColourSet &colours, int format);
