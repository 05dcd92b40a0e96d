#include "PasteText.h"
#include "PlaneText.h"
#include "RefusalWords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace std::string_literals;

const PlaneBytes OneToEight{1, 2, 3, 4, 5, 6, 7, 8};
const PlaneBytes NineToSixteen{9, 10, 11, 12, 13, 14, 15, 16};

struct Accepted {
    const char *name;
    std::string text;
    std::optional<PlaneBytes> plane;
    std::optional<Tile> tile;
    Reading how = Reading::OnePlane;
    KindLayout layout = KindLayout::Any;
};

void PrintTo(const Accepted &c, std::ostream *os)
{
    *os << c.name;
}

class AcceptedText : public testing::TestWithParam<Accepted>
{
};

TEST_P(AcceptedText, GivesItsBytes)
{
    const Accepted &c = GetParam();
    const PastedText read = ReadPastedText(c.text, c.layout);
    EXPECT_EQ(RefusalString(read.Refused), "");
    EXPECT_EQ(read.OnePlane, c.plane);
    EXPECT_EQ(read.WholeTile, c.tile);
    EXPECT_EQ(read.How, c.how);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, AcceptedText,
    testing::Values(
        Accepted{"EveryNotationAnyCase",
                 "$C0 0xC0 0C0h %11000000 0b11000000 192 0Xc0 0c0H",
                 PlaneBytes{0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0},
                 {}},
        Accepted{"SmallestAndLargest",
                 "0 255 $0 $ff %0 0B11111111 000 0FFh",
                 PlaneBytes{0, 255, 0, 255, 0, 255, 0, 255},
                 {}},
        Accepted{"HexWithLeadingZerosAndBSuffixDigit",
                 "0x0001 $002 0bh 0Bh 1 2 3 0x00000008",
                 PlaneBytes{1, 2, 11, 11, 1, 2, 3, 8},
                 {}},
        Accepted{
            "LabelDirectiveComment", "tile: DB 1,2,3,4,5,6,7,8 ; top row first", OneToEight, {}},
        Accepted{
            "ExportedLabelAndSlashComment", "tile::.byte 1 2 3 4 5 6 7 8 // light", OneToEight, {}},
        Accepted{"LabelNoSpace", "_tile.0:dc.b\t1,2,3,4,5,6,7,8", OneToEight, {}},
        Accepted{"SeparatorsRunTogetherAndTrail", "\t1,,2\t 3 ,4, 5,6,7,8,  ", OneToEight, {}},
        Accepted{"OneLineCArray",
                 "static const unsigned char tile[8] = {1,2,3,4,5,6,7,8};",
                 OneToEight,
                 {}},
        Accepted{"CArrayRowWithTrailingComma", "  { 1, 2, 3, 4, 5, 6, 7, 8 },", OneToEight, {}},
        Accepted{"TwoLinesLightThenDark",
                 "1 2 3 4 5 6 7 8\n9 10 11 12 13 14 15 16",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::PlanarTile},
        Accepted{"TwoLinesCrLfBlankLinesAndTrailingBreak",
                 "\r\n.db 1,2,3,4,5,6,7,8\r\n\r\n  \t\r\n.db 9,10,11,12,13,14,15,16\r\n",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::PlanarTile},
        Accepted{"TwoLinesOldMacBreaks",
                 "1 2 3 4 5 6 7 8\r\r9 10 11 12 13 14 15 16\r",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::PlanarTile},
        Accepted{"MultiLineCArray",
                 "// the player\n"
                 "const uint8_t player[16] = {\n"
                 "    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // light\n"
                 "    0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10  // dark\n"
                 "};\n",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::PlanarTile},
        Accepted{"SixteenInterleaved",
                 "1 9 2 10 3 11 4 12 5 13 6 14 7 15 8 16",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::InterleavedTile}),
    [](const testing::TestParamInfo<Accepted> &info) { return std::string(info.param.name); });

// A tile in four greys, and its pixel rows: bit 0 of each digit is the light
// bit, bit 1 the dark bit.
const Tile Lantern{{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C},
                   {0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}};
const char *const LanternRows[] = {"`00333300", "`03122130", "`31211213", "`31111113",
                                   "`32000023", "`31222213", "`03111130", "`00333300"};

std::string Rows(const char *before, const char *after = "\n")
{
    std::string text;
    for (const char *row : LanternRows)
        text += before + std::string(row) + after;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Notations, AcceptedText,
    testing::Values(
        Accepted{"HashAmpersandAndSuffixHex",
                 "#3C &3c 3Ch 03CH #ff &FF 0FFh 0X3C",
                 PlaneBytes{0x3C, 0x3C, 0x3C, 0x3C, 0xFF, 0xFF, 0xFF, 0x3C},
                 {}},
        Accepted{"BinaryPrefixesAndSuffix",
                 "00111000b 10101010B 1b %00111100 0b11111111 0B1 0b 11111111b",
                 PlaneBytes{0x38, 0xAA, 1, 0x3C, 0xFF, 1, 0, 0xFF},
                 {}},
        Accepted{"CSuffixU",
                 "0x3Cu 0X3CU 60u 60U 0b1u 255u { 010u 0u }",
                 PlaneBytes{0x3C, 0x3C, 60, 60, 1, 255, 8, 0},
                 {}},
        // As assemblers read them.
        Accepted{"LeadingZeroIsDecimalOutsideBraces",
                 "060 010 011 000 001 099 0100 0255",
                 PlaneBytes{60, 10, 11, 0, 1, 99, 100, 255},
                 {}},
        // As a C compiler reads them.
        Accepted{"LeadingZeroIsOctalInsideBraces",
                 "{010, 011, 0377, 00, 0, 07, 0100, 0x10}",
                 PlaneBytes{8, 9, 255, 0, 0, 7, 64, 16},
                 {}},
        Accepted{"OctalAfterADeclaration",
                 "static unsigned char t[8] =\n{ 074, 0146, 0333, 0377, 0201, 0303, 0176, 074 };",
                 Lantern.Light,
                 {}},
        Accepted{"BlockCommentsAroundARow",
                 "/* Tile 0x00 */\n{ 1, 2, 3, /* three */ 4, 5, 6, 7, 8 }, /* @ */",
                 OneToEight,
                 {}},
        Accepted{"BlockCommentOverLinesHidesNumbers",
                 "/* 9, 9, 9\n 9, 9, 9 */ 1, 2, 3, 4, 5, 6, 7, 8 /* never closed, 9, 9",
                 OneToEight,
                 {}},
        // The closing brace of a row copied without its opening one.
        Accepted{"CloseBraceAfterAValidRow",
                 "0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08 }, // A",
                 OneToEight,
                 {}},
        Accepted{"EqualsAndBraceOnDifferentLines",
                 "static const unsigned char tile[]\n  =\n{\n  1, 2, 3, 4, 5, 6, 7, 8\n};",
                 OneToEight,
                 {}},
        Accepted{"StdArrayDeclaration",
                 "constexpr std::array<std::uint8_t, 16> tile = {\n"
                 "    1, 2, 3, 4, 5, 6, 7, 8,\n    9, 10, 11, 12, 13, 14, 15, 16};",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::PlanarTile},
        Accepted{"AttributesAndNestedBraces",
                 "const u8 tiles[1][8] __attribute__((aligned(4))) = {{1,2,3,4,5,6,7,8}};",
                 OneToEight,
                 {}},
        Accepted{
            "ByteAsATypeName", "const byte glyph[8] = {1, 2, 3, 4, 5, 6, 7, 8};", OneToEight, {}},
        Accepted{"EightLinesOfOneByte",
                 "glyph:\n  DEFB %00000001\n  DEFB 2\n  defb 3\n  .db 4\n  db 5\n  .byte 6\n"
                 "  byte 7\n  dc.b 8\n",
                 OneToEight,
                 {}},
        Accepted{"LabelsWithoutColonLocalAndExported",
                 "glyph DB 1, 2\n.local: DB 3, 4\nnext:: db 5, 6\n_end: 7, 8",
                 OneToEight,
                 {}},
        Accepted{"EightLinesOfTwoAreInterleaved",
                 "DB 1, 9\nDB 2, 10\nDB 3, 11\nDB 4, 12\nDB 5, 13\nDB 6, 14\nDB 7, 15\nDB 8, 16",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::InterleavedTile},
        Accepted{"SixteenLinesOfOneAreInterleaved",
                 "1\n9\n2\n10\n3\n11\n4\n12\n5\n13\n6\n14\n7\n15\n8\n16",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::InterleavedTile},
        // Two lines, but not of eight bytes each.
        Accepted{"LinesOfFourAndTwelveAreInterleaved",
                 "1 9 2 10\n3 11 4 12 5 13 6 14 7 15 8 16",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::InterleavedTile},
        Accepted{"GraphicsRowsAfterDw", Rows("  dw "), {}, Lantern, Reading::PixelRows},
        Accepted{"GraphicsRowsUnderALabelAnyCase",
                 "Lantern::\n" + Rows("\t.DW ", " ; row\n"),
                 {},
                 Lantern,
                 Reading::PixelRows},
        Accepted{"GraphicsRowsOnOneLine", Rows("", " "), {}, Lantern, Reading::PixelRows}),
    [](const testing::TestParamInfo<Accepted> &info) { return std::string(info.param.name); });

// C macros, Python lists and BASIC listings, as their sources write them.
INSTANTIATE_TEST_SUITE_P(
    OtherLanguages, AcceptedText,
    testing::Values(
        Accepted{"AtBinaryAndBasicHex",
                 "@00111100 @1 @11111111 &H3C &hff &H0 &HB &h7F",
                 PlaneBytes{0x3C, 1, 0xFF, 0x3C, 0xFF, 0, 0xB, 0x7F},
                 {}},
        Accepted{"DefineInBraces", "#define TILE { 1, 2, 3, 4, 5, 6, 7, 8 }", OneToEight, {}},
        Accepted{"DefineWithCasts",
                 "#define TILE {(char)1, (unsigned char)2, (uint8_t)3, (const u8)4,\\\n"
                 "  (byte) 5, ( char ) 6, (unsigned char)0x07, (uint8_t)010}",
                 OneToEight,
                 {}},
        Accepted{
            "DefineOverContinuedLines",
            "#define TILE { \\\n 1, 2, 3, 4, 5, 6, 7, 8,\\\r\n 9, 10, 11, 12, 13, 14, 15, 16 \\\n}",
            {},
            Tile{OneToEight, NineToSixteen},
            Reading::PlanarTile},
        // Include guards, constants and macros of another form hold no data.
        Accepted{"DefinesWithoutBraces",
                 "#ifndef TILE_H\n#define TILE_H\n#define COUNT 16\n#define AT(x) ((x) * 8)\n"
                 "#define TILE {1,2,3,4,5,6,7,8}\n#endif",
                 OneToEight,
                 {}},
        Accepted{"CastsInAnArray",
                 "static const char t[] = {\n  (char)1, (char)2, (char)3, (char)4,\n"
                 "  (char)5, (char)6, (char)7, (char)8 };",
                 OneToEight,
                 {}},
        Accepted{"PythonList", "tile = [1, 2, 3, 4, 5, 6, 7, 8]", OneToEight, {}},
        Accepted{"PythonListOverLinesWithComments",
                 "# the tile\ntile = [\n    1, 2, 3, 4, 5, 6, 7, 8,  # light\n"
                 "    9, 10, 11, 12, 13, 14, 15, 16,  # dark\n]\n",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::PlanarTile},
        Accepted{"GoSlice", "var tile = []byte{1, 2, 3, 4, 5, 6, 7, 8}", OneToEight, {}},
        // The array's length is no byte of it.
        Accepted{"GoArray", "tile := [8]uint8{\n\t1, 2, 3, 4, 5, 6, 7, 8,\n}", OneToEight, {}},
        Accepted{
            "PythonListOfOneThenMore", "tile = [1]\nmore = [2, 3, 4, 5, 6, 7, 8]", OneToEight, {}},
        Accepted{"PythonRowsOfAList",
                 "tiles: list[list[int]] = [\n    [0b1, 0b10, 3, 4, 5, 6, 7, 8],\n]",
                 OneToEight,
                 {}},
        Accepted{"BasicDataAfterLineNumbers",
                 "10 REM TILE\n20 DATA 1,2,3,4,5,6,7,8\n30 DATA 9,10,11,12,13,14,15,16",
                 {},
                 Tile{OneToEight, NineToSixteen},
                 Reading::PlanarTile},
        Accepted{"BasicLineNumbersPastAByte",
                 "1000 DATA &H01,&H02,&H03,&H04\n65535 data 5,6,7,8\n",
                 OneToEight,
                 {}},
        Accepted{"BasicDataWithoutLineNumbers", "DATA 1,2,3,4,5,6,7,8", OneToEight, {}},
        // Directives' names stay names elsewhere.
        Accepted{"DataAsALabelAndAnArrayName",
                 "data: db 1,2,3,4\nconst uint8_t data[2] = { 5,6 };\ndata = [7, 8]",
                 OneToEight,
                 {}}),
    [](const testing::TestParamInfo<Accepted> &info) { return std::string(info.param.name); });

// Lines of a whole source file that hold no data are passed over, also when
// the directive's name is a label.
TEST(AcceptedText, LinesWithoutDataAreSkipped)
{
    const char *const lines[] = {
        "SECTION \"Tiles\", ROMX[$4000], BANK[1]",
        "section .rodata,\"a\"",
        ".section .note.GNU-stack,\"\",@progbits",
        ".segment \"RODATA\"",
        ".area _CODE (REL)",
        ".text",
        ".data",
        ".rodata",
        "org $C000",
        "  .org 0x8000",
        "ALIGN 8, 0",
        ".align 4",
        ".balign 16, 0xFF",
        ".p2align 3",
        "even",
        ".even",
        "cnop 0,4",
        "EXPORT Tiles",
        ".export tiles, tiles_end",
        ".globl tiles",
        ".global tiles",
        "GLOBAL tiles",
        "PUBLIC tiles",
        "xdef _tiles",
        "xref _tiles",
        ".type tiles, @object",
        ".size tiles, 8",
        ".file \"tiles.s\"",
        ".ident \"GCC: 12\"",
        "TILES EQU 1",
        ".equ TILES, 1",
        "INCLUDE \"hardware.inc\"",
        ".include \"nes.inc\"",
        "#include <stdint.h>",
        "#pragma once",
        "#if 0",
        "#ifdef TILES",
        "#ifndef TILES_H",
        "#elif 1",
        "#else",
        "#endif",
        "#undef TILES",
        "#define TILES_H",
        "#define TILE_BYTES 8",
        "REM 1, 2, 3",
        "10 REM 1, 2, 3",
        "1000 END",
        "end",
        ".end",
        "align:",
        "even: ; a label of that name",
    };
    for (const char *line : lines) {
        for (const std::string &text : {std::string(line) + "\n.db 1,2,3,4,5,6,7,8\n",
                                        ".db 1,2,3,4,5,6,7,8\n" + std::string(line)}) {
            const PastedText read = ReadPastedText(text);
            EXPECT_EQ(read.OnePlane, OneToEight) << text << ": " << RefusalString(read.Refused);
        }
    }
}

// The two Paste items read 16 bytes in their layout whatever the line breaks.
INSTANTIATE_TEST_SUITE_P(Layouts, AcceptedText,
                         testing::Values(Accepted{"TwoLinesOfEightAsInterleaved",
                                                  "1 9 2 10 3 11 4 12\n5 13 6 14 7 15 8 16",
                                                  {},
                                                  Tile{OneToEight, NineToSixteen},
                                                  Reading::InterleavedTile,
                                                  KindLayout::Interleaved},
                                         Accepted{"OneLineOfSixteenAsPlanar",
                                                  "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
                                                  {},
                                                  Tile{OneToEight, NineToSixteen},
                                                  Reading::PlanarTile,
                                                  KindLayout::Planar},
                                         Accepted{"EightLinesOfTwoAsPlanar",
                                                  "1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16",
                                                  {},
                                                  Tile{OneToEight, NineToSixteen},
                                                  Reading::PlanarTile,
                                                  KindLayout::Planar},
                                         // Pixels have no layout: both items read them as pixels.
                                         Accepted{"GraphicsRowsWithAPlanarLayout",
                                                  Rows("dw "),
                                                  {},
                                                  Lantern,
                                                  Reading::PixelRows,
                                                  KindLayout::Planar},
                                         Accepted{"GraphicsRowsWithAnInterleavedLayout",
                                                  Rows("dw "),
                                                  {},
                                                  Lantern,
                                                  Reading::PixelRows,
                                                  KindLayout::Interleaved}),
                         [](const testing::TestParamInfo<Accepted> &info) {
                             return std::string(info.param.name);
                         });

TEST(AcceptedText, EveryByteDirective)
{
    for (const char *directive : {"db", ".db", "DC.B", ".dc.b", "defb", ".DEFB", "byte", ".Byte"}) {
        const PastedText read = ReadPastedText(std::string(directive) + " 1,2,3,4,5,6,7,8");
        EXPECT_EQ(read.OnePlane, OneToEight) << directive << ": " << RefusalString(read.Refused);
    }
}

struct Refused {
    std::string text;
    std::string error;
    KindLayout layout = KindLayout::Any;
};

TEST(RefusedText, SaysWhyAndGivesNothing)
{
    const std::string eight = "1,2,3,4,5,6,7,8";
    const std::string counted = "; select one tile (16 bytes) or one plane (8 bytes)";
    const std::string rows = Rows("dw ");
    const Refused cases[] = {
        {"", "Cannot paste: the clipboard holds no text"},
        {" \t\r\n\n ", "Cannot paste: the clipboard holds no text"},
        {"1,2,3,4,5,6,7", "Cannot paste: found 7 bytes" + counted},
        {eight + ",9", "Cannot paste: found 9 bytes" + counted},
        {eight + "," + eight + ",1", "Cannot paste: found 17 bytes" + counted},
        {"; only a comment\n{\n};", "Cannot paste: found no bytes" + counted},
        {"/* 1, 2 */ 3", "Cannot paste: found 1 byte" + counted},
        {"256, 2, 3, 4, 5, 6, 7, 8", "Cannot paste: \"256\" does not fit in a byte"},
        {"300", "Cannot paste: \"300\" does not fit in a byte"},
        {"$100", "Cannot paste: \"$100\" does not fit in a byte"},
        {"%111111111", "Cannot paste: \"%111111111\" does not fit in a byte"},
        {"100h", "Cannot paste: \"100h\" does not fit in a byte"},
        {"0x100u", "Cannot paste: \"0x100u\" does not fit in a byte"},
        // would wrap to 0 in 32 or 64 bits
        {"4294967296", "Cannot paste: \"4294967296\" does not fit in a byte"},
        {"0x10000000000000000", "Cannot paste: \"0x10000000000000000\" does not fit in a byte"},
        // Leading zeros: decimal outside braces, octal inside.
        {"0377", "Cannot paste: \"0377\" does not fit in a byte"},
        {"{0400}", "Cannot paste: \"0400\" does not fit in a byte"},
        {"{1, 2, 08, 4, 5, 6, 7, 8}",
         "Cannot paste: \"08\" is not a number: in C a leading 0 means octal"},
        {"0x1G", "Cannot paste: \"0x1G\" is not a number"},
        {"1 2 3 $ 5", "Cannot paste: \"$\" is not a number"},
        {"0x", "Cannot paste: \"0x\" is not a number"},
        {"%102", "Cannot paste: \"%102\" is not a number"},
        {"C0h", "Cannot paste: \"C0h\" is not a number"},
        {"$3Cu", "Cannot paste: \"$3Cu\" is not a number"},
        {"0x3Cul", "Cannot paste: \"0x3Cul\" is not a number"},
        {"-1", "Cannot paste: \"-1\" is not a number"},
        {"1 db 2", "Cannot paste: \"db\" is not a number"},
        {"mov a, 5", "Cannot paste: \"mov\" is not a number"},
        {"ld hl, tile\n.db 1,2,3,4,5,6,7,8", "Cannot paste: \"ld\" is not a number"},
        {"garbage {" + eight + "}", "Cannot paste: \"garbage\" is not a number"},
        {"x = 5", "Cannot paste: \"x\" is not a number"},
        {"tile[8] =", "Cannot paste: \"tile\" is not a number"},
        {"{ FOO, 2, 3, 4, 5, 6, 7, 8 }", "Cannot paste: \"FOO\" is not a number"},
        {"db " + eight + ", LAST", "Cannot paste: \"LAST\" is not a number"},
        {"1, 2 = 3", "Cannot paste: \"=\" is not a number"},
        {"0x\xC3\xA9", "Cannot paste: \"0x\xC3\xA9\" is not a number"},
        {"\xEF\xBC\x91", "Cannot paste: \"\xEF\xBC\x91\" is not a number"},
        // Control, format and separator characters never reach the message.
        {std::string("1\0\x1B", 3), "Cannot paste: \"1\\u0000\\u001B\" is not a number"},
        {"\xE2\x80\xAE"
         "1,2",
         "Cannot paste: \"\\u202E1\" is not a number"},
        {"1\xE2\x80\xA8"
         "2",
         "Cannot paste: \"1\\u20282\" is not a number"},
        {"0x\xFF", "Cannot paste: \"0x\\xFF\" is not a number"},
        // cut short in the message, never inside a character
        {"x" + std::string(20, 'y') + "\xC3\xA9\xC3\xA9", "Cannot paste: \"x"
                                                          "yyyyyyyyyyyyyyyyyyyy"
                                                          "\xC3\xA9...\" is not a number"},
        {eight + "\n1,2,3,4,5,6,7", "Cannot paste: found 15 bytes" + counted},
        {eight + "," + eight + "\n" + eight, "Cannot paste: found 24 bytes" + counted},
        {eight + "\n" + eight + "\n\n" + eight, "Cannot paste: found 24 bytes" + counted},
        {eight + "," + eight + "\n" + eight + "," + eight,
         "Cannot paste: found 32 bytes" + counted},
        // Graphics rows.
        {"dw `0123321", "Cannot paste: graphics rows need 8 pixels, found 7"},
        {"dw `012332100", "Cannot paste: graphics rows need 8 pixels, found 9"},
        {"dw `01234321", "Cannot paste: \"`01234321\" is not a graphics row (digits 0 to 3)"},
        {"`", "Cannot paste: graphics rows need 8 pixels, found 0"},
        {"dw `01233210\ndw `01233210", "Cannot paste: found 2 graphics rows; a tile needs 8"},
        {rows + "dw `01233210", "Cannot paste: found 9 graphics rows; a tile needs 8"},
        {rows + "db 1", "Cannot paste: mixes graphics rows and bytes"},
        {"db 1\n" + rows, "Cannot paste: mixes graphics rows and bytes"},
        {"dw $3C18", "Cannot paste: \"dw\" holds 16-bit words, not bytes"},
        {"tile dw 1", "Cannot paste: \"dw\" holds 16-bit words, not bytes"},
        // The bytes are in another file.
        {"incbin \"tile.2bpp\"", "Cannot paste: the data is in the file \"tile.2bpp\""},
        {"Tiles: INCBIN \"gfx/my tiles.chr\", 0, 16",
         "Cannot paste: the data is in the file \"gfx/my tiles.chr\""},
        {"tiles .incbin 'tile.chr'", "Cannot paste: the data is in the file \"tile.chr\""},
        {eight + "\n  .incbin tile.bin ; rest",
         "Cannot paste: the data is in the file \"tile.bin\""},
        {"incbin <tile.bin>", "Cannot paste: the data is in the file \"tile.bin\""},
        {"incbin \"assets/graphics/tiles/lantern.2bpp\"",
         "Cannot paste: the data is in the file \"assets/graphics/tiles/lantern.2bpp\""},
        {"incbin \"\x1B[2J\"", "Cannot paste: the data is in the file \"\\u001B[2J\""},
        // A number past a byte is no line number but before DATA.
        {"1000 2", "Cannot paste: \"1000\" does not fit in a byte"},
        {"1000 REM", "Cannot paste: found no bytes" + counted},
        {"(0x3C)", "Cannot paste: \"(\" is not a number"},
        {"{ (char 1 }", "Cannot paste: \"(\" is not a number"},
        {"#define TILE 1, 2, 3, 4, 5, 6, 7, 8", "Cannot paste: found no bytes" + counted},
        // A name alone on its line labels the data after it; with none, it is blamed.
        {"lantern\n", "Cannot paste: \"lantern\" is not a number"},
        {"LANTERN_ATTR=$02|FLIP_X\n", "Cannot paste: \"LANTERN_ATTR\" is not a number"},
        {"#define LANTERN 0x3C, \\\n 1, 2", "Cannot paste: found 3 bytes" + counted},
        {"1 data 2", "Cannot paste: found 1 byte" + counted},
        // A given layout takes exactly one tile.
        {eight, "Cannot paste: found 8 bytes; select one tile (16 bytes)", KindLayout::Planar},
        {eight + "," + eight + ",1", "Cannot paste: found 17 bytes; select one tile (16 bytes)",
         KindLayout::Interleaved},
    };
    for (const Refused &c : cases) {
        const PastedText read = ReadPastedText(c.text, c.layout);
        EXPECT_EQ(RefusalString(read.Refused), c.error) << c.text;
        EXPECT_FALSE(read.OnePlane) << c.text;
        EXPECT_FALSE(read.WholeTile) << c.text;
    }
}

// Longer text is refused before it is read, even when it is a good plane.
TEST(RefusedText, OverFourKilobytesUnread)
{
    std::string text = ".db 1,2,3,4,5,6,7,8";
    text.resize(4096, ' ');
    EXPECT_EQ(ReadPastedText(text).OnePlane, OneToEight);
    text += ' ';
    const PastedText read = ReadPastedText(text);
    EXPECT_FALSE(read.OnePlane);
    EXPECT_EQ(RefusalString(read.Refused).rfind("Cannot paste: ", 0), 0u)
        << RefusalString(read.Refused);
}

// --- Sources as projects write them ------------------------------------------

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Fixture {
    const char *file; // in tests/fixtures/paste
    KindLayout layout;
    std::optional<Tile> tile;
    std::optional<PlaneBytes> plane;
    Reading how;
    const char *error = "";
};

void PrintTo(const Fixture &f, std::ostream *os)
{
    *os << f.file << " (layout " << static_cast<int>(f.layout) << ')';
}

class Fixtures : public testing::TestWithParam<Fixture>
{
};

TEST_P(Fixtures, ReadAsWritten)
{
    const Fixture &f = GetParam();
    const std::string text = ReadFile(std::string(TILVARN_PASTE_FIXTURES "/") + f.file);
    ASSERT_FALSE(text.empty()) << f.file;
    const PastedText read = ReadPastedText(text, f.layout);
    EXPECT_EQ(RefusalString(read.Refused), f.error);
    EXPECT_EQ(read.WholeTile, f.tile);
    EXPECT_EQ(read.OnePlane, f.plane);
    if (RefusalString(read.Refused).empty()) {
        EXPECT_EQ(read.How, f.how);
    }
}

constexpr auto Auto = KindLayout::Any;
const Tile Swapped{{0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81},
                   {0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C}};
const Tile Unplaned{{0x3C, 0xDB, 0x81, 0x7E, 0x3C, 0xA5, 0xC3, 0x42},
                    {0x66, 0xFF, 0xC3, 0x3C, 0x5A, 0x81, 0xBD, 0x3C}};

INSTANTIATE_TEST_SUITE_P(
    Styles, Fixtures,
    testing::Values(
        Fixture{"gb-graphics-rows.asm", Auto, Lantern, {}, Reading::PixelRows},
        Fixture{"gb-bytes.asm", Auto, Lantern, {}, Reading::InterleavedTile},
        // Two lines of 8 read as planes unless the interleaved layout is asked
        // for; the status bar says which.
        Fixture{"gb-tile.c", Auto, Swapped, {}, Reading::PlanarTile},
        Fixture{"gb-tile.c", KindLayout::Interleaved, Lantern, {}, Reading::InterleavedTile},
        Fixture{"nes-tile.s", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"nes-tile.s", KindLayout::Planar, Lantern, {}, Reading::PlanarTile},
        Fixture{"nes-tile.s", KindLayout::Interleaved, Unplaned, {}, Reading::InterleavedTile},
        Fixture{"zx-udg.asm", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"zx81-hex.asm", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"msx-pattern.asm", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"c64-char.s", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"font-row.h", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"glyph.cpp", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"octal.c", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"dark-decimal.asm", Auto, {}, Lantern.Dark, Reading::OnePlane},
        Fixture{"c-define.h", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"python-list.py", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"at-binary.asm", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"basic-data.bas", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"gb-section.asm", Auto, Swapped, {}, Reading::PlanarTile},
        Fixture{"gb-section.asm", KindLayout::Interleaved, Lantern, {}, Reading::InterleavedTile},
        Fixture{"nes-segment.s", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"m68k-section.s", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"gas-section.s", Auto, {}, Lantern.Light, Reading::OnePlane},
        // Notations of other assemblers and languages.
        Fixture{"acme-byte.a", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"dasm-label.asm", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"assign-before.s", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"go-literal.go", Auto, Lantern, {}, Reading::PlanarTile},
        Fixture{"define-line.h", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"symbols-first.s", Auto, {}, Lantern.Light, Reading::OnePlane},
        Fixture{"four-planes.asm",
                Auto,
                {},
                {},
                Reading::OnePlane,
                "Cannot paste: found 32 bytes: a tile of four bit planes, as the SNES or Master "
                "System use; Tilvarn draws two"},
        Fixture{"words.s",
                Auto,
                {},
                {},
                Reading::OnePlane,
                "Cannot paste: \"DC.W\" holds 16-bit words, not bytes"},
        Fixture{"incbin.asm",
                Auto,
                {},
                {},
                Reading::OnePlane,
                "Cannot paste: the data is in the file \"gfx/lantern.2bpp\""},
        Fixture{"two-tiles.c",
                Auto,
                {},
                {},
                Reading::OnePlane,
                "Cannot paste: found 32 bytes; select one tile (16 bytes) or one plane (8 bytes)"},
        Fixture{"zx-udg.asm",
                KindLayout::Planar,
                {},
                {},
                Reading::OnePlane,
                "Cannot paste: found 8 bytes; select one tile (16 bytes)"}));

// A line of addresses before a glyph is passed over, and the reading names
// it; when the numbers make no sprite, the count is refused as ever.
TEST(PassedOver, NamesTheLineOfSymbols)
{
    const std::string eight = "glyph: .byte 1,2,3,4,5,6,7,8\n";
    const PastedText read = ReadPastedText("  .byte <glyph, >glyph\n" + eight);
    EXPECT_EQ(read.OnePlane, (PlaneBytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(read.PassedOver, "<glyph");
    EXPECT_EQ(ReadPastedText(eight).PassedOver, "");
    const PastedText seven = ReadPastedText("  .byte >glyph\n .byte 1,2,3,4,5,6,7\n");
    EXPECT_EQ(RefusalString(seven.Refused),
              "Cannot paste: found 7 bytes; select one tile (16 bytes) or one plane (8 bytes)");
    EXPECT_EQ(seven.PassedOver, "");
}

// --- Words in messages --------------------------------------------------------

std::string Utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | c >> 18);
        s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Every assigned character against the Unicode database of the Python on the
// build machine (tests/unicode_hidden.py): control, format and separator
// characters are escaped, everything else is shown as itself.
TEST(QuotedWord, EscapesExactlyTheHiddenCharacters)
{
    std::ifstream runs(TILVARN_UNICODE_HIDDEN);
    ASSERT_TRUE(runs) << TILVARN_UNICODE_HIDDEN;
    std::string line;
    std::size_t checked = 0, escaped = 0;
    while (std::getline(runs, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        unsigned first = 0, last = 0;
        int hidden = 0;
        fields >> std::hex >> first >> last >> std::dec >> hidden;
        for (char32_t c = first; c <= last; ++c) {
            const std::string word = Utf8(c);
            std::ostringstream escape;
            escape << (c > 0xFFFF ? "\\U" : "\\u") << std::uppercase << std::hex
                   << std::setfill('0') << std::setw(c > 0xFFFF ? 8 : 4) << unsigned(c);
            const std::string expected = '"' + (hidden ? escape.str() : word) + '"';
            ASSERT_EQ(QuotedWord(word), expected) << std::hex << unsigned(c);
            ++checked;
            escaped += hidden ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 100000u);
    EXPECT_GT(escaped, 200u);
}

TEST(QuotedWord, BrokenUtf8AndLongWords)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\x80", "\"\\x80\""},
        {"a\xE2\x80", "\"a\\xE2\\x80\""},                 // cut short
        {"\xC0\xAF", "\"\\xC0\\xAF\""},                   // overlong
        {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},          // surrogate
        {"\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""}, // past U+10FFFF
        {std::string(24, 'x'), '"' + std::string(24, 'x') + '"'},
        {std::string(25, 'x'), '"' + std::string(24, 'x') + "...\""},
        // Cut first, then escaped: an escape never hides the cut.
        {std::string(23, 'x') + "\xE2\x80\xAE", '"' + std::string(23, 'x') + "...\""},
        {std::string(21, 'x') + "\xE2\x80\xAE"
                                "yy",
         '"' + std::string(21, 'x') + "\\u202E...\""},
    };
    for (const auto &[word, shown] : cases)
        EXPECT_EQ(QuotedWord(word), shown);
}

// --- What the program writes reads back --------------------------------------

SpriteState RandomSprite(std::mt19937 &random)
{
    std::uniform_int_distribution<int> grey(0, 3);
    SpriteState s;
    for (int cell = 0; cell < CellCount; ++cell) {
        SelectColor(s, grey(random));
        PaintPixel(s, cell);
    }
    return s;
}

// Every copy the program makes, in every format, pastes back to the same tile
// or plane, and says how it was read.
TEST(RoundTrip, EveryCopyReadsBack)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 200; ++round) {
        SpriteState s = RandomSprite(random);
        const Tile tile = PackSprite(s);
        const auto readsAsTile = [&](const std::string &text, KindLayout layout, Reading how) {
            const PastedText read = ReadPastedText(text, layout);
            ASSERT_TRUE(read.WholeTile) << text << ": " << RefusalString(read.Refused);
            EXPECT_EQ(*read.WholeTile, tile) << text;
            EXPECT_EQ(read.How, how) << text;
        };
        const auto readsAsPlane = [](const std::string &text, const Plane &plane) {
            const PastedText read = ReadPastedText(text);
            ASSERT_TRUE(read.OnePlane) << text << ": " << RefusalString(read.Refused);
            EXPECT_EQ(*read.OnePlane, PackPlane(plane)) << text;
            EXPECT_EQ(read.How, Reading::OnePlane) << text;
        };
        // Every copy the window writes, for the default kind.
        const SpriteBytes sprite{{tile}};
        readsAsTile(BuildGraphicsRows(sprite, {}), KindLayout::Any, Reading::PixelRows);
        for (int format = 0; format < FormatCount; ++format) {
            for (const bool dark : {false, true}) {
                const Plane &plane = dark ? s.DarkPlane : s.LightPlane;
                readsAsPlane(BuildPlaneLine(PackPlane(plane), format), plane);
                readsAsPlane(BuildBinaryRows(sprite, dark, format, {}), plane);
            }
            const std::string interleaved = BuildTileLines(sprite, format, InterleavedLayout, {});
            readsAsTile(BuildSpriteLines(sprite, format, {}), KindLayout::Any, Reading::PlanarTile);
            readsAsTile(interleaved, KindLayout::Any, Reading::InterleavedTile);
            readsAsTile(interleaved, KindLayout::Interleaved, Reading::InterleavedTile);
            // One line of 16 is interleaved unless the planar layout is asked for.
            readsAsTile(BuildTileLines(sprite, format, PlanarLayout, {}), KindLayout::Planar,
                        Reading::PlanarTile);
        }
    }
}

// Random and mangled text: always exactly one answer, and a refusal is one
// line that shows no control, format or separator character. Run under the
// sanitizers this also guards every read.
TEST(Robustness, AnyBytesGiveOneAnswer)
{
    std::mt19937 random(99);
    const std::string alphabet = "0123456789abcdefhxuABCDEFHXUb$#&%`{}[]<>()*=;/:., \t\r\n.dbcw"
                                 "\0\x1B\x80\xA8\xAE\xC3\xE2\xFF-"s;
    SpriteState sprite = RandomSprite(random);
    std::vector<std::string> texts;
    for (int n = 0; n < 3000; ++n) {
        std::string text(random() % 80, ' ');
        for (char &c : text)
            c = alphabet[random() % alphabet.size()];
        texts.push_back(text);
        const SpriteBytes bytes{{PackSprite(sprite)}};
        const auto format = static_cast<int>(random() % FormatCount);
        std::string mangled = random() % 2 ? BuildTileLines(bytes, format, InterleavedLayout, {})
                                           : BuildSpriteLines(bytes, format, {});
        mangled[random() % mangled.size()] = static_cast<char>(random());
        mangled.resize(random() % (mangled.size() + 1));
        texts.push_back(mangled);
    }
    const std::string unseen[] = {"\xE2\x80\xAE", "\xE2\x80\xA8", "\xC2\x85"};
    for (const std::string &text : texts) {
        for (KindLayout layout : {KindLayout::Any, KindLayout::Interleaved, KindLayout::Planar}) {
            const PastedText read = ReadPastedText(text, layout);
            const int answers = (read.OnePlane ? 1 : 0) + (read.WholeTile ? 1 : 0) +
                                (RefusalString(read.Refused).empty() ? 0 : 1);
            ASSERT_EQ(answers, 1) << text;
            if (RefusalString(read.Refused).empty())
                continue;
            EXPECT_EQ(RefusalString(read.Refused).rfind("Cannot paste: ", 0), 0u)
                << RefusalString(read.Refused);
            for (char c : RefusalString(read.Refused))
                ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    << RefusalString(read.Refused);
            for (const std::string &hidden : unseen)
                ASSERT_EQ(RefusalString(read.Refused).find(hidden), std::string::npos)
                    << RefusalString(read.Refused);
        }
    }
}

} // namespace
