// The languages bytes are written in for other tools: how each assembler,
// compiler and interpreter spells a list of bytes, one row apiece, for the
// command line's names and a menu alike. The three formats of Formats.h keep
// their own writer; these rows never share a name with them.
#pragma once

#include "Formats.h"
#include "Tile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Dialect {
    const char *Name;         // on the command line, as the tool is called
    const char *Caption;      // in a menu
    const char *Indent;       // before every line, comments too
    const char *Directive;    // before a line's bytes: ".byte ", "DATA "
    NotationCode Byte;        // each byte of a line
    NotationCode Bits;        // each byte of a picture row
    const char *Separator;    // between two bytes of a line
    const char *LineEnd;      // after every line of bytes: "," inside an array
    const char *Comment;      // opens a comment on a line of its own
    const char *CommentAfter; // opens a comment after a line's bytes
    int FirstLineNumber;      // numbered lines from here on, 10 apart; 0 for none
};

// Assemblers first, then languages. An array's lines all end in a comma, so
// a tile's lines, a sprite's and a bank's go inside one pair of brackets
// alike; assembler lines are indented, since some tools read a label in the
// first column.
inline constexpr Dialect Dialects[] = {
    {"ca65", "ca65 (.byte)", "\t", ".byte ", NotationDollarHex, NotationPercentBinary, ", ", "",
     "; ", " ; ", 0},
    {"acme", "ACME (!byte)", "\t", "!byte ", NotationDollarHex, NotationPercentBinary, ", ", "",
     "; ", " ; ", 0},
    {"kickass", "KickAssembler (.byte)", "\t", ".byte ", NotationDollarHex, NotationPercentBinary,
     ", ", "", "// ", " // ", 0},
    {"64tass", "64tass (.byte)", "\t", ".byte ", NotationDollarHex, NotationPercentBinary, ", ", "",
     "; ", " ; ", 0},
    {"dasm", "dasm (dc.b)", "\t", "dc.b ", NotationDollarHex, NotationPercentBinary, ", ", "", "; ",
     " ; ", 0},
    {"rgbds", "RGBDS (db)", "\t", "db ", NotationDollarHex, NotationPercentBinary, ", ", "", "; ",
     " ; ", 0},
    {"nasm", "NASM (db)", "\t", "db ", NotationCHex, NotationCBinary, ", ", "", "; ", " ; ", 0},
    {"z80asm", "z80asm (defb)", "\t", "defb ", NotationDollarHex, NotationPercentBinary, ", ", "",
     "; ", " ; ", 0},
    {"sdcc", "SDCC sdas (.db)", "\t", ".db ", NotationCHex, NotationCBinary, ", ", "", "; ", " ; ",
     0},
    {"cc", "C (array)", "    ", "", NotationCHex, NotationCBinary, ", ", ",", "// ", " // ", 0},
    {"rust", "Rust", "    ", "", NotationCHex, NotationCBinary, ", ", ",", "// ", " // ", 0},
    {"go", "Go", "\t", "", NotationCHex, NotationCBinary, ", ", ",", "// ", " // ", 0},
    {"python", "Python", "    ", "", NotationCHex, NotationCBinary, ", ", ",", "# ", "  # ", 0},
    {"basic", "BASIC (DATA)", "", "DATA ", NotationDecimal, NotationDecimal, ",", "", "REM ",
     ":REM ", 1000},
};

// The row called `name`, exactly; null for none.
const Dialect *FindDialect(std::string_view name);

// Every row's name, in the table's order.
std::vector<std::string_view> DialectNames();

// Lines of up to 8 bytes, or one byte a line in binary beside its picture,
// "%00111100 ; ..####..".
enum class DialectForm : std::uint8_t { Lines, Pictures };

// A sprite's bytes in the order the user's machine keeps them (SpriteOrder
// below), every line ending in a line break. With `lsbFirst` a picture shows
// bit 0 as the leftmost pixel.
std::string DialectSprite(const Dialect &dialect, std::span<const std::uint8_t> bytes,
                          DialectForm form, bool lsbFirst = false);

// A bank's tiles, `tileBytes` bytes each (a short last one too), as one block
// the dialect's tool takes whole: each tile's lines after a comment naming
// its number from 0. Throws std::invalid_argument for tiles of no bytes.
std::string DialectBank(const Dialect &dialect, std::span<const std::uint8_t> bytes,
                        std::size_t tileBytes, DialectForm form, bool lsbFirst = false);

// The sprite's bytes as the kind keeps them, tile after tile, each byte with
// its leftmost pixel where the kind puts it: a glyph's 8 rows under one bit
// per pixel, light and dark byte of each row in turn for interleaved rows,
// and otherwise 8 light then 8 dark bytes, the light line and the dark line
// that Paste reads back as the planes they are.
std::vector<std::uint8_t> SpriteOrder(const SpriteBytes &sprite, const TileKind &kind);
