// The user's own four colours read from a palette file of a paint program or
// a palette site.
#pragma once

#include "Colours.h"
#include "Refusal.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Palette files hold a few hundred colours at most; anything far larger is
// not one, and is refused unread.
inline constexpr std::size_t PaletteFileByteLimit = 64 * 1024;

struct PaletteFileColours {
    std::optional<ColourSet> Colours;
    std::optional<Refusal> Refused; // exactly when Colours is empty
};

// The first four colours of a file in any of three forms, known by its first
// line:
// - "JASC-PAL", then "0100", the number of colours, and one "R G B" line each;
// - "GIMP Palette", then "R G B name" lines among "Name:" and "Columns:"
//   lines and "#" comments;
// - otherwise one "RRGGBB" or "#RRGGBB" per line.
// The whole file is read, so that a damaged line is refused wherever it is.
// Blank lines, spaces around a line and CR LF line ends are allowed in all.
PaletteFileColours ReadPaletteFile(std::string_view bytes);
