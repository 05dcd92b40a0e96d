// One bit plane written as a line of source text: eight row bytes in hex.
#pragma once

#include "SpriteState.h"

#include <string>

struct PlaneFormat {
    const char *LinePrefix;
    const char *BytePrefix;
};

inline constexpr int FormatCount = 3;

// 0: z80 assembler, 1: 68k assembler, 2: C array.
inline constexpr std::array<PlaneFormat, FormatCount> PlaneFormats{{
    {".db ", "$"},
    {"dc.b ", "$"},
    {"", "0x"},
}};

// The byte of one pixel row; column 0 is the most significant bit.
int RowByte(const Plane &plane, int row);

// Throws std::out_of_range for a format that is not 0..2.
std::string BuildPlaneLine(const Plane &plane, int format);
