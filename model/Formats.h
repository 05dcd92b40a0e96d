// The output formats of the data lines and the copies.
#pragma once

#include <array>
#include <cstdint>

struct PlaneFormat {
    const char *LinePrefix;
    const char *BytePrefix;
    const char *BinaryPrefix; // before the eight digits of a byte in binary
    const char *ListEnd;      // after a line that the same list goes on from
    const char *Name;         // on the command line
};

// Format codes, the values of FormatIndex.
enum FormatCode : std::int32_t { FormatZ80 = 0, Format68kDcb = 1, FormatArray = 2 };

inline constexpr int FormatCount = 3;

// Indexed by FormatCode: z80 assembler, 68k assembler, C array.
inline constexpr std::array<PlaneFormat, FormatCount> PlaneFormats{{
    {".db ", "$", "%", "", "z80"},
    {"dc.b ", "$", "%", "", "68k"},
    {"", "0x", "0b", ",", "c"},
}};

// Graphics rows have one form whatever the format: the directive, then the
// mark and one grey digit (0 to 3) per pixel, "dw `01233210".
inline constexpr const char *GraphicsRowDirective = "dw";
inline constexpr char GraphicsRowMark = '`';
