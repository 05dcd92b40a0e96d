// The colours chosen for the window, as one value: a preset, its numbers of a
// machine's palette, or the user's own four. The settings keep it as text.
#pragma once

#include "Colours.h"

#include <optional>
#include <string>
#include <string_view>

struct ColourChoice {
    // The user's own four take the row after the presets.
    static constexpr int Own = PresetCount;

    int Preset = PresetGreys; // a row of ColourPresets, or Own
    PaletteEntries Entries{}; // for a preset of a machine's palette
    ColourSet Colours{};      // for the user's own

    bool operator==(const ColourChoice &) const = default;
};

// The preset as the table has it, its numbers of a machine's palette too.
ColourChoice PresetChoice(int preset);
ColourChoice OwnChoice(const ColourSet &colours);

// Each grey's colour, White's first.
ColourSet ColoursOf(const ColourChoice &choice);

// "gb", "nes:30,27,16,0F", "custom:FFFFFF,AAAAAA,555555,000000"; empty for
// the greys, which the settings keep by leaving the key out.
std::string ColourChoiceText(const ColourChoice &choice);
// The same read back, hex in either case; nullopt for anything else.
std::optional<ColourChoice> ColourChoiceFromText(std::string_view text);
