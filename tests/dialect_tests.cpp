// Every dialect's text for one small sprite, one small bank and two picture
// rows, written out by hand in each tool's own notation.
#include "Dialects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A tile, light and dark byte of each row in turn.
const std::vector<std::uint8_t> Sprite{0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81,
                                       0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C};
// Two glyphs of 8 bytes, an A and a B.
const std::vector<std::uint8_t> Bank{0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00,
                                     0x00, 0x7C, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00};
const std::vector<std::uint8_t> Rows{0x3C, 0xA5};

struct Written {
    const char *Name;
    std::string Sprite;   // the sprite in lines
    std::string Bank;     // the bank of two glyphs
    std::string Pictures; // the two rows as pictures
};

class DialectText : public testing::TestWithParam<Written>
{
};

TEST_P(DialectText, SpellsTheBytesAsTheToolReadsThem)
{
    const Written &w = GetParam();
    const Dialect *dialect = FindDialect(w.Name);
    ASSERT_NE(dialect, nullptr);
    EXPECT_EQ(DialectSprite(*dialect, Sprite, DialectForm::Lines), w.Sprite);
    EXPECT_EQ(DialectBank(*dialect, Bank, 8, DialectForm::Lines), w.Bank);
    EXPECT_EQ(DialectSprite(*dialect, Rows, DialectForm::Pictures), w.Pictures);
}

const Written Texts[] = {
    {"ca65",
     "\t.byte $3C, $3C, $66, $5A, $DB, $A5, $FF, $81\n"
     "\t.byte $81, $C3, $C3, $BD, $7E, $42, $3C, $3C\n",
     "\t; tile 0\n"
     "\t.byte $00, $18, $24, $42, $7E, $42, $42, $00\n"
     "\t; tile 1\n"
     "\t.byte $00, $7C, $42, $7C, $42, $42, $7C, $00\n",
     "\t.byte %00111100 ; ..####..\n"
     "\t.byte %10100101 ; #.#..#.#\n"},
    {"acme",
     "\t!byte $3C, $3C, $66, $5A, $DB, $A5, $FF, $81\n"
     "\t!byte $81, $C3, $C3, $BD, $7E, $42, $3C, $3C\n",
     "\t; tile 0\n"
     "\t!byte $00, $18, $24, $42, $7E, $42, $42, $00\n"
     "\t; tile 1\n"
     "\t!byte $00, $7C, $42, $7C, $42, $42, $7C, $00\n",
     "\t!byte %00111100 ; ..####..\n"
     "\t!byte %10100101 ; #.#..#.#\n"},
    {"kickass",
     "\t.byte $3C, $3C, $66, $5A, $DB, $A5, $FF, $81\n"
     "\t.byte $81, $C3, $C3, $BD, $7E, $42, $3C, $3C\n",
     "\t// tile 0\n"
     "\t.byte $00, $18, $24, $42, $7E, $42, $42, $00\n"
     "\t// tile 1\n"
     "\t.byte $00, $7C, $42, $7C, $42, $42, $7C, $00\n",
     "\t.byte %00111100 // ..####..\n"
     "\t.byte %10100101 // #.#..#.#\n"},
    {"64tass",
     "\t.byte $3C, $3C, $66, $5A, $DB, $A5, $FF, $81\n"
     "\t.byte $81, $C3, $C3, $BD, $7E, $42, $3C, $3C\n",
     "\t; tile 0\n"
     "\t.byte $00, $18, $24, $42, $7E, $42, $42, $00\n"
     "\t; tile 1\n"
     "\t.byte $00, $7C, $42, $7C, $42, $42, $7C, $00\n",
     "\t.byte %00111100 ; ..####..\n"
     "\t.byte %10100101 ; #.#..#.#\n"},
    {"dasm",
     "\tdc.b $3C, $3C, $66, $5A, $DB, $A5, $FF, $81\n"
     "\tdc.b $81, $C3, $C3, $BD, $7E, $42, $3C, $3C\n",
     "\t; tile 0\n"
     "\tdc.b $00, $18, $24, $42, $7E, $42, $42, $00\n"
     "\t; tile 1\n"
     "\tdc.b $00, $7C, $42, $7C, $42, $42, $7C, $00\n",
     "\tdc.b %00111100 ; ..####..\n"
     "\tdc.b %10100101 ; #.#..#.#\n"},
    {"rgbds",
     "\tdb $3C, $3C, $66, $5A, $DB, $A5, $FF, $81\n"
     "\tdb $81, $C3, $C3, $BD, $7E, $42, $3C, $3C\n",
     "\t; tile 0\n"
     "\tdb $00, $18, $24, $42, $7E, $42, $42, $00\n"
     "\t; tile 1\n"
     "\tdb $00, $7C, $42, $7C, $42, $42, $7C, $00\n",
     "\tdb %00111100 ; ..####..\n"
     "\tdb %10100101 ; #.#..#.#\n"},
    {"nasm",
     "\tdb 0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81\n"
     "\tdb 0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C\n",
     "\t; tile 0\n"
     "\tdb 0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00\n"
     "\t; tile 1\n"
     "\tdb 0x00, 0x7C, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00\n",
     "\tdb 0b00111100 ; ..####..\n"
     "\tdb 0b10100101 ; #.#..#.#\n"},
    {"z80asm",
     "\tdefb $3C, $3C, $66, $5A, $DB, $A5, $FF, $81\n"
     "\tdefb $81, $C3, $C3, $BD, $7E, $42, $3C, $3C\n",
     "\t; tile 0\n"
     "\tdefb $00, $18, $24, $42, $7E, $42, $42, $00\n"
     "\t; tile 1\n"
     "\tdefb $00, $7C, $42, $7C, $42, $42, $7C, $00\n",
     "\tdefb %00111100 ; ..####..\n"
     "\tdefb %10100101 ; #.#..#.#\n"},
    {"sdcc",
     "\t.db 0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81\n"
     "\t.db 0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C\n",
     "\t; tile 0\n"
     "\t.db 0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00\n"
     "\t; tile 1\n"
     "\t.db 0x00, 0x7C, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00\n",
     "\t.db 0b00111100 ; ..####..\n"
     "\t.db 0b10100101 ; #.#..#.#\n"},
    {"cc",
     "    0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81,\n"
     "    0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C,\n",
     "    // tile 0\n"
     "    0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00,\n"
     "    // tile 1\n"
     "    0x00, 0x7C, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00,\n",
     "    0b00111100, // ..####..\n"
     "    0b10100101, // #.#..#.#\n"},
    {"rust",
     "    0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81,\n"
     "    0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C,\n",
     "    // tile 0\n"
     "    0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00,\n"
     "    // tile 1\n"
     "    0x00, 0x7C, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00,\n",
     "    0b00111100, // ..####..\n"
     "    0b10100101, // #.#..#.#\n"},
    {"go",
     "\t0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81,\n"
     "\t0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C,\n",
     "\t// tile 0\n"
     "\t0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00,\n"
     "\t// tile 1\n"
     "\t0x00, 0x7C, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00,\n",
     "\t0b00111100, // ..####..\n"
     "\t0b10100101, // #.#..#.#\n"},
    {"python",
     "    0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81,\n"
     "    0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C,\n",
     "    # tile 0\n"
     "    0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00,\n"
     "    # tile 1\n"
     "    0x00, 0x7C, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00,\n",
     "    0b00111100,  # ..####..\n"
     "    0b10100101,  # #.#..#.#\n"},
    {"basic",
     "1000 DATA 60,60,102,90,219,165,255,129\n"
     "1010 DATA 129,195,195,189,126,66,60,60\n",
     "1000 REM tile 0\n"
     "1010 DATA 0,24,36,66,126,66,66,0\n"
     "1020 REM tile 1\n"
     "1030 DATA 0,124,66,124,66,66,124,0\n",
     "1000 DATA 60:REM ..####..\n"
     "1010 DATA 165:REM #.#..#.#\n"},
};

INSTANTIATE_TEST_SUITE_P(Dialects, DialectText, testing::ValuesIn(Texts),
                         [](const testing::TestParamInfo<Written> &info) {
                             return std::string(info.param.Name);
                         });

TEST(DialectNames, ListEveryWrittenRowAndNoWordTakenBefore)
{
    std::vector<std::string_view> written;
    for (const Written &w : Texts)
        written.emplace_back(w.Name);
    EXPECT_EQ(DialectNames(), written);
    // The formats' own names, --print's other outputs, and a name in
    // another case stay theirs.
    for (const char *taken : {"z80", "68k", "c", "bin", "png", "list", "CA65", ""})
        EXPECT_EQ(FindDialect(taken), nullptr) << taken;
}

TEST(DialectBank, NamesEachTileAndKeepsAShortLastOne)
{
    const Dialect &ca65 = *FindDialect("ca65");
    EXPECT_EQ(DialectBank(ca65, Rows, 1, DialectForm::Pictures), "\t; tile 0\n"
                                                                 "\t.byte %00111100 ; ..####..\n"
                                                                 "\t; tile 1\n"
                                                                 "\t.byte %10100101 ; #.#..#.#\n");
    const std::vector<std::uint8_t> tenBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(DialectBank(ca65, tenBytes, 9, DialectForm::Lines),
              "\t; tile 0\n"
              "\t.byte $01, $02, $03, $04, $05, $06, $07, $08\n"
              "\t.byte $09\n"
              "\t; tile 1\n"
              "\t.byte $0A\n");
    EXPECT_EQ(DialectBank(ca65, {}, 16, DialectForm::Lines), "");
    EXPECT_THROW(DialectBank(ca65, tenBytes, 0, DialectForm::Lines), std::invalid_argument);
}

TEST(DialectPictures, ShowBitZeroLeftmostWhenTheKindKeepsItThere)
{
    // 0xE0 holds its three leftmost pixels in bits 7, 6 and 5, or with bit 0
    // leftmost, its three rightmost.
    const std::vector<std::uint8_t> row{0xE0};
    EXPECT_EQ(DialectSprite(*FindDialect("nasm"), row, DialectForm::Pictures),
              "\tdb 0b11100000 ; ###.....\n");
    EXPECT_EQ(DialectSprite(*FindDialect("nasm"), row, DialectForm::Pictures, true),
              "\tdb 0b11100000 ; .....###\n");
}

TEST(DialectNotation, SuffixedHexStartsWithADigit)
{
    // Zilog's spelling, which no row uses yet: "C3h" would be a name.
    const Dialect zilog{"zilog", "",   "\t",  "db ", NotationHexH, NotationBinaryB, ", ",
                        "",      "; ", " ; ", 0};
    const std::vector<std::uint8_t> bytes{0x3C, 0xC3, 0x0A, 0xA0};
    EXPECT_EQ(DialectSprite(zilog, bytes, DialectForm::Lines), "\tdb 3Ch, 0C3h, 0Ah, 0A0h\n");
    EXPECT_EQ(DialectSprite(zilog, std::span(bytes).first(1), DialectForm::Pictures),
              "\tdb 00111100b ; ..####..\n");
}

TEST(SpriteOrder, LaysTheBytesOutAsTheKindKeepsThem)
{
    const Tile lantern{{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C},
                       {0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}};
    const Tile flame{{0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18},
                     {0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}};
    const SpriteBytes sprite{{lantern, flame}};
    using Bytes = std::vector<std::uint8_t>;

    EXPECT_EQ(SpriteOrder(sprite, TileKind{KindLayout::Interleaved}), Sprite);
    // Planes in turn, as chosen or as the light and dark lines of any layout:
    // the upper tile alone.
    for (KindLayout planes : {KindLayout::Planar, KindLayout::Any})
        EXPECT_EQ(SpriteOrder(sprite, TileKind{planes}),
                  (Bytes{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C, //
                         0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}));
    EXPECT_EQ(SpriteOrder(sprite, TileKind{KindLayout::OneBit, true}),
              (Bytes{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C, //
                     0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18}));
    EXPECT_EQ(SpriteOrder(sprite, TileKind{KindLayout::Planar, true}),
              (Bytes{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C, //
                     0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C, //
                     0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, //
                     0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}));

    // A wedge, and a lower tile of single columns: every byte mirrored.
    const Tile wedge{{0x80, 0xC0, 0xE0, 0xF0, 0x01, 0x03, 0x07, 0x0F}, {}};
    const Tile columns{{0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10},
                       {0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02}};
    EXPECT_EQ(SpriteOrder({{wedge, columns}}, TileKind{KindLayout::Planar, true, true}),
              (Bytes{0x01, 0x03, 0x07, 0x0F, 0x80, 0xC0, 0xE0, 0xF0, //
                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
                     0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, //
                     0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}));
}

} // namespace
