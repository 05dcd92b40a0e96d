// The forms the sprite's bytes are written and read in: every notation of a
// byte, every output format built from them and every layout of a tile's 16
// bytes, each one row that the writer, the paste reader, the menu and --print
// all take from here.
#pragma once

#include "Palette.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr char HexDigits[] = "0123456789ABCDEF";

enum NotationFlag : std::uint8_t {
    DigitFirst = 1, // the word starts with a decimal digit, keeping it apart from a name
    CSuffix = 2,    // may end in u or U, as C allows
    OctalInC = 4,   // a leading 0 means octal inside braces
};

// One way of writing a byte.
struct Notation {
    std::string_view Prefix; // lower case, matched in any case
    std::string_view Suffix;
    unsigned Base;
    std::uint8_t Flags;
};

// Rows of Notations.
enum NotationCode : std::uint8_t {
    NotationCHex,
    NotationCBinary,
    NotationDecimal,
    NotationDollarHex,
    NotationPercentBinary,
    NotationHashHex,
    NotationAmpersandHex,
    NotationHexH,
    NotationBinaryB,
    NotationAtBinary,
    NotationBasicHex,
};

// Every way of writing a byte that Paste reads; the output formats write the
// first five. No word fits two rows, so the order is only for the reader's
// speed: rows a prefix rules out quickly come first.
inline constexpr Notation Notations[] = {
    {"0x", "", 16, CSuffix},          // 0x3C, 0X3Cu
    {"0b", "", 2, CSuffix},           // 0b00111100
    {"", "", 10, CSuffix | OctalInC}, // 60, 060 (octal inside braces), 60u
    {"$", "", 16, 0},                 // $3C
    {"%", "", 2, 0},                  // %00111100
    {"#", "", 16, 0},                 // #3C
    {"&", "", 16, 0},                 // &3C
    {"", "h", 16, DigitFirst},        // 3Ch, 03Ch
    {"", "b", 2, DigitFirst},         // 00111100b
    {"@", "", 2, 0},                  // @00111100
    {"&h", "", 16, 0},                // &H3C, as BASIC writes hex
};

struct PlaneFormat {
    const char *LinePrefix;
    NotationCode Hex;    // each byte of a line
    NotationCode Binary; // each byte of a binary row
    const char *ListEnd; // after a line that the same list goes on from
    const char *Name;    // on the command line
    const char *Caption; // in the Format menu
};

// Format codes, the values of FormatIndex.
enum FormatCode : std::int32_t { FormatZ80 = 0, Format68kDcb = 1, FormatArray = 2 };

inline constexpr int FormatCount = 3;

// Indexed by FormatCode: z80 assembler, 68k assembler, C array.
inline constexpr std::array<PlaneFormat, FormatCount> PlaneFormats{{
    {".db ", NotationDollarHex, NotationPercentBinary, "", "z80", "&z80"},
    {"dc.b ", NotationDollarHex, NotationPercentBinary, "", "68k", "&68k (dc.b)"},
    {"", NotationCHex, NotationCBinary, ",", "c", "68k (%Array)"},
}};

// Graphics rows have one form whatever the format: the directive, then the
// mark and one grey digit (0 to 3) per pixel, "dw `01233210".
inline constexpr const char *GraphicsRowDirective = "dw";
inline constexpr char GraphicsRowMark = '`';

// How a tile's bytes are laid out, as the user's machine keeps them (chosen
// once in the Tile menu) or as one paste asks: any layout, by today's rules
// (two lines of 8 are planar, any other 16 interleaved); one of the two tile
// layouts; or one bit per pixel, where each byte is a row of a glyph and both
// planes hold it.
enum class KindLayout : std::uint8_t { Any, Interleaved, Planar, OneBit };

// A layout as one row: its words, and the facts the readers and writers go by.
struct KindLayoutRow {
    KindLayout Layout;
    const char *Name;    // on the command line and in the settings
    const char *Caption; // in the Tile menu
    const char *Item;    // the Tile menu item's name
    int BitsPerPixel;    // 2, or 1: White and Black alone
    int Planes;          // planes a tile's bytes hold; one is both planes
    bool PlanesInTurn;   // each plane's 8 bytes whole, else each row's in turn

    // Where a row's byte of each plane is among a tile's bytes, of planes
    // of `side` bytes each.
    constexpr std::size_t LightAt(std::size_t row, std::size_t) const
    {
        return PlanesInTurn || Planes == 1 ? row : 2 * row;
    }
    constexpr std::size_t DarkAt(std::size_t row, std::size_t side) const
    {
        return Planes == 1 ? row : PlanesInTurn ? side + row : 2 * row + 1;
    }
    // The bytes of one tile.
    constexpr std::size_t TileBytes(std::size_t side) const
    {
        return side * static_cast<std::size_t>(Planes);
    }
};

inline constexpr KindLayoutRow KindLayouts[] = {
    {KindLayout::Any, "any", "&Any Layout", "AnyLayout1", 2, 2, false},
    {KindLayout::Interleaved, "interleaved", "&Interleaved Rows (Game Boy, SNES)",
     "InterleavedRowsGameBoySNES1", 2, 2, false},
    {KindLayout::Planar, "planar", "&Planes in Turn (NES)", "PlanesinTurnNES1", 2, 2, true},
    {KindLayout::OneBit, "1bpp", "&One Bit per Pixel", "OneBitperPixel1", 1, 1, false},
};

constexpr const KindLayoutRow &LayoutRow(KindLayout layout)
{
    return KindLayouts[static_cast<std::size_t>(layout)];
}
static_assert(LayoutRow(KindLayout::OneBit).Layout == KindLayout::OneBit,
              "rows in the order of the enum");

// The Game Boy's and the NES's layouts of a tile.
using TileLayout = KindLayoutRow;
inline constexpr const TileLayout &InterleavedLayout = LayoutRow(KindLayout::Interleaved);
inline constexpr const TileLayout &PlanarLayout = LayoutRow(KindLayout::Planar);

// The kind of tile the sprite is: its layout, whether it is 8 x 16 (an upper
// and a lower tile, each of the layout's bytes), and whether the leftmost
// pixel of a row byte is bit 0 instead of bit 7.
struct TileKind {
    KindLayout Layout = KindLayout::Any;
    bool Tall = false;
    bool LsbFirst = false;

    bool operator==(const TileKind &) const = default;
    constexpr const KindLayoutRow &Row() const { return LayoutRow(Layout); }
    // An 8 x 16 sprite is an upper and a lower tile.
    constexpr int TilesAcross() const { return 1; }
    constexpr int TilesDown() const { return Tall ? 2 : 1; }
    constexpr int Tiles() const { return TilesAcross() * TilesDown(); }
    constexpr bool OneBit() const { return Row().BitsPerPixel == 1; }
    // One bit per pixel has White and Black alone.
    constexpr bool Allows(int grey) const
    {
        return !OneBit() || grey == GreyWhite || grey == GreyBlack;
    }
};

// The two switches beside the layout: their captions, their words on the
// command line and in the settings (off first), their Tile menu items, and
// what of the kind each turns on.
struct KindSwitch {
    const char *Caption;
    const char *Option;
    std::array<const char *, 2> Values;
    const char *Item;
    bool TileKind::*Field;
};
inline constexpr KindSwitch TallSwitch{
    "8 \u00D7 16 &Sprite", "height", {"8", "16"}, "N8x16Sprite1", &TileKind::Tall};
inline constexpr KindSwitch LsbSwitch{"Leftmost Pixel in &Bit 0",
                                      "bit-order",
                                      {"msb", "lsb"},
                                      "LeftmostPixelinBit01",
                                      &TileKind::LsbFirst};
inline constexpr const KindSwitch *KindSwitches[] = {&TallSwitch, &LsbSwitch};

// Raw tiles with no header, as converters and emulators write them, known by
// their file names' ending; Any stands for the layout the user chose.
struct TileFileKind {
    const char *Extension;
    KindLayout Layout;
};
inline constexpr TileFileKind TileFileKinds[] = {
    {".2bpp", KindLayout::Interleaved},
    {".chr", KindLayout::Planar},
    {".1bpp", KindLayout::OneBit},
    {".bin", KindLayout::Any},
};
// The most a file of raw tiles may hold: 128 banks of 512 tiles.
inline constexpr std::size_t TileFileByteLimit = 1024 * 1024;

// The layout of a file of raw tiles, by its name in any case, with `chosen`
// for a name that leaves it open; nullopt for a name of no such file.
constexpr std::optional<KindLayout> TileFileLayout(std::string_view fileName, KindLayout chosen)
{
    for (const TileFileKind &kind : TileFileKinds) {
        const std::string_view extension = kind.Extension;
        if (fileName.size() <= extension.size())
            continue;
        const std::string_view end = fileName.substr(fileName.size() - extension.size());
        bool same = true;
        for (std::size_t i = 0; i < end.size(); ++i)
            same = same &&
                   (end[i] >= 'A' && end[i] <= 'Z' ? end[i] - 'A' + 'a' : end[i]) == extension[i];
        if (same)
            return kind.Layout == KindLayout::Any ? chosen : kind.Layout;
    }
    return std::nullopt;
}
