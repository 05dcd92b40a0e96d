// One bit plane written as a line of source text: eight row bytes in hex.
#pragma once

#include "SpriteState.h"

#include <string>

struct PlaneFormat {
    const char *LinePrefix;
    const char *BytePrefix;
};

// Format codes, the values of FormatIndex.
enum FormatCode : std::int32_t { FormatZ80 = 0, Format68kDcb = 1, FormatArray = 2 };

inline constexpr int FormatCount = 3;

// Indexed by FormatCode: z80 assembler, 68k assembler, C array.
inline constexpr std::array<PlaneFormat, FormatCount> PlaneFormats{{
    {".db ", "$"},
    {"dc.b ", "$"},
    {"", "0x"},
}};

// The byte of one pixel row; column 0 is the most significant bit.
int RowByte(const Plane &plane, int row);

// Throws std::out_of_range for a format that is not 0..2.
std::string BuildPlaneLine(const Plane &plane, int format);

// The light line, one line break and the dark line, in the sprite's format.
std::string BuildBothLines(const SpriteState &state);

// One line of 16 bytes in the sprite's format, the line prefix once: light
// byte and dark byte of row 0, then of row 1, and so on down.
std::string BuildTileLine(const SpriteState &state);
