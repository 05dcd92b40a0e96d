// The output formats of the data lines.
#pragma once

#include <array>
#include <cstdint>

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
