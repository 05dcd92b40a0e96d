// The kinds of tile: each machine's sources read with its choice, one bit per
// pixel, 8 x 16 sprites as two tiles, and the leftmost pixel in bit 0; with the
// default kind everything reads and writes as it always did.
#include "Import.h"
#include "PasteText.h"
#include "PlaneText.h"
#include "RefusalWords.h"
#include "SpriteDocument.h"
#include "TileQImage.h"

#include <QBuffer>
#include <QTransform>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{

const Tile Lantern{{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C},
                   {0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}};
const Tile Flame{{0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18},
                 {0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}};

Tile Glyph(const PlaneBytes &rows)
{
    return {rows, rows};
}

std::string ReadFixture(const char *file)
{
    std::ifstream in(std::string(TILVARN_PASTE_FIXTURES "/") + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr TileKind Any{};
constexpr TileKind GameBoy{KindLayout::Interleaved};
constexpr TileKind Nes{KindLayout::Planar};
constexpr TileKind OneBit{KindLayout::OneBit};
constexpr TileKind GameBoyTall{KindLayout::Interleaved, true};
constexpr TileKind NesTall{KindLayout::Planar, true};
constexpr TileKind AnyTall{KindLayout::Any, true};
constexpr TileKind OneBitTall{KindLayout::OneBit, true};
constexpr TileKind OneBitLsb{KindLayout::OneBit, false, true};

struct KindFixture {
    const char *file;
    TileKind kind;
    std::optional<Tile> upper; // the whole tile, or the upper of two
    std::optional<Tile> lower;
    Reading how;
    const char *error = "";
    std::size_t choices = 0; // more sprites than one: upper and lower are the first's
};

void PrintTo(const KindFixture &f, std::ostream *os)
{
    *os << f.file << " (layout " << static_cast<int>(f.kind.Layout) << (f.kind.Tall ? ", tall" : "")
        << (f.kind.LsbFirst ? ", lsb" : "") << ')';
}

class KindFixtures : public testing::TestWithParam<KindFixture>
{
};

// Through the one import path, as Ctrl+V, a drop and --print read them.
TEST_P(KindFixtures, GiveTheMachinesPicture)
{
    const KindFixture &f = GetParam();
    const std::string text = ReadFixture(f.file);
    ASSERT_FALSE(text.empty()) << f.file;
    const Intake read = TakeIn(text, Content::Text(), KindLayout::Any, f.kind, MostPastedText);
    EXPECT_EQ(RefusalString(read.Refused), f.error);
    const bool whole = !read.Sprites.empty();
    EXPECT_EQ(whole ? read.Sprites.front().Tiles[0] : read.OneTile, f.upper);
    EXPECT_EQ(whole && read.Tiles == 2 ? std::optional(read.Sprites.front().Tiles[1])
                                       : std::nullopt,
              f.lower);
    EXPECT_FALSE(read.OnePlane);
    if (!read.Refused) {
        EXPECT_EQ(static_cast<int>(read.How), static_cast<int>(f.how));
    }
    EXPECT_EQ(read.Sprites.size() > 1 ? read.Sprites.size() : 0, f.choices);
}

const PlaneBytes LetterA{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE};
const PlaneBytes LetterALow{0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
const PlaneBytes LetterF{0x7E, 0x40, 0x40, 0x7C, 0x40, 0x40, 0x40, 0x00};

INSTANTIATE_TEST_SUITE_P(
    Machines, KindFixtures,
    testing::Values(
        // Two C lines of 8 are planes in turn unless the Game Boy's layout is chosen.
        KindFixture{"gb-tile.c", GameBoy, Lantern, {}, Reading::InterleavedTile},
        // Sixteen one-byte lines are interleaved rows unless the NES's is.
        KindFixture{"nes-bytes.s", Nes, Lantern, {}, Reading::PlanarTile},
        KindFixture{"gb-tall.c", GameBoyTall, Lantern, Flame, Reading::InterleavedSprite},
        KindFixture{"nes-tall.s", NesTall, Lantern, Flame, Reading::PlanarSprite},
        // Four lines of 8 are each tile's planes in turn under any layout.
        KindFixture{"nes-tall.s", AnyTall, Lantern, Flame, Reading::PlanarSprite},
        KindFixture{"tall-glyph.h", OneBitTall, Glyph(LetterA), Glyph(LetterALow),
                    Reading::TallGlyph},
        KindFixture{"zx-udg.asm", OneBit, Glyph(Lantern.Light), {}, Reading::Glyph},
        KindFixture{"lsb-font.h", OneBitLsb, Glyph(LetterF), {}, Reading::Glyph},
        // More whole tiles than a sprite: each to choose from, in the kind's size.
        KindFixture{"two-glyphs.asm",
                    OneBit,
                    Glyph({0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x00}),
                    {},
                    Reading::Glyph,
                    "",
                    2},
        KindFixture{"two-tiles.c", GameBoy, Lantern, {}, Reading::InterleavedTile, "", 2},
        // Under 8 x 16 each is a pair, upper then lower.
        KindFixture{
            "two-tiles.c", OneBitTall, Glyph({0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81}),
            Glyph({0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C}), Reading::TallGlyph, "", 2},
        // Three glyphs make no whole number of pairs.
        KindFixture{"three-glyphs.asm",
                    OneBitTall,
                    {},
                    {},
                    Reading::TallGlyph,
                    "Cannot paste: found 3 tiles; an 8 \u00D7 16 sprite takes two"}));

// What the kind leaves as it was: 8 bytes are the focused plane, and the
// Paste items read their own layout.
TEST(KindReading, PlanesAndAskedLayoutsStay)
{
    const std::string udg = ReadFixture("zx-udg.asm");
    for (const TileKind &kind : {Any, GameBoy, Nes, GameBoyTall, NesTall}) {
        const PastedText read = ReadPastedText(udg, KindLayout::Any, kind);
        EXPECT_EQ(read.OnePlane, Lantern.Light);
        EXPECT_FALSE(read.WholeTile);
    }
    const std::string nes = ReadFixture("nes-tile.s");
    EXPECT_EQ(ReadPastedText(nes, KindLayout::Planar, GameBoy).WholeTile, Lantern);
    EXPECT_EQ(ReadPastedText(nes, KindLayout::Planar, OneBit).WholeTile, Lantern);
    // Under 8 x 16, the items take one tile or the whole sprite.
    EXPECT_EQ(RefusalString(ReadPastedText(udg, KindLayout::Planar, NesTall).Refused),
              "Cannot paste: found 8 bytes; select the sprite (32 bytes) or one tile (16 bytes)");
    const PastedText sprite = ReadPastedText(ReadFixture("gb-tall.c"), KindLayout::Planar, AnyTall);
    EXPECT_EQ(sprite.How, Reading::PlanarSprite);
    EXPECT_EQ(sprite.WholeTile, (Tile{{0x3C, 0x3C, 0x66, 0x5A, 0xDB, 0xA5, 0xFF, 0x81},
                                      {0x81, 0xC3, 0xC3, 0xBD, 0x7E, 0x42, 0x3C, 0x3C}}));
}

TEST(KindReading, GraphicsRowsOfATallSprite)
{
    std::string rows = ReadFixture("gb-graphics-rows.asm");
    const PastedText tile = ReadPastedText(rows, KindLayout::Any, AnyTall);
    ASSERT_TRUE(tile.WholeTile);
    EXPECT_FALSE(tile.LowerTile);
    const std::string twice = BuildGraphicsRows(SpriteBytes{{*tile.WholeTile, Flame}}, AnyTall);
    const PastedText sprite = ReadPastedText(twice, KindLayout::Any, AnyTall);
    EXPECT_EQ(sprite.How, Reading::SpritePixelRows);
    EXPECT_EQ(sprite.LowerTile, Flame);
    // Without 8 x 16, sixteen rows are refused as before.
    EXPECT_TRUE(ReadPastedText(twice).Refused);
}

// One bit per pixel has White and Black alone: rows of those read as the
// glyph, a row with a grey is refused and names itself, for one tile as for
// many.
TEST(KindReading, OneBitRowsHoldNoGrey)
{
    const std::string blackAndWhite = BuildGraphicsRows(SpriteBytes{{Glyph(LetterA)}}, OneBit);
    EXPECT_EQ(ReadPastedText(blackAndWhite, KindLayout::Any, OneBit).WholeTile, Glyph(LetterA));
    const std::string rows = ReadFixture("gb-graphics-rows.asm");
    const PastedText grey = ReadPastedText(rows, KindLayout::Any, OneBit);
    ASSERT_TRUE(grey.Refused);
    EXPECT_EQ(grey.Refused->What, Refusal::Code::GreyInGlyph);
    EXPECT_NE(rows.find(grey.Refused->Word), std::string::npos);
    EXPECT_NE(RefusalString(grey.Refused)
                  .find("has only the digits " + std::to_string(GreyWhite) + " and " +
                        std::to_string(GreyBlack)),
              std::string::npos);
    EXPECT_EQ(ReadPastedTiles(rows + rows, KindLayout::Any, OneBit).Refused, grey.Refused);
    // Any other kind reads the greys as ever.
    EXPECT_TRUE(ReadPastedText(rows, KindLayout::Any, Any).WholeTile);
}

TEST(KindReading, LeftmostPixelInBitZeroMirrorsEveryByte)
{
    const TileKind lsb{KindLayout::Any, false, true};
    const PastedText read = ReadPastedText(ReadFixture("nes-tile.s"), KindLayout::Any, lsb);
    ASSERT_TRUE(read.WholeTile);
    for (std::size_t row = 0; row < PlaneBytes{}.size(); ++row) {
        EXPECT_EQ(read.WholeTile->Light[row], Mirrored(Lantern.Light[row]));
        EXPECT_EQ(read.WholeTile->Dark[row], Mirrored(Lantern.Dark[row]));
    }
    // Graphics rows are pixels, not bytes: they read the same either way.
    const std::string rows = ReadFixture("gb-graphics-rows.asm");
    EXPECT_EQ(ReadPastedText(rows, KindLayout::Any, lsb).WholeTile, ReadPastedText(rows).WholeTile);
}

// --- Writing ------------------------------------------------------------------

const SpriteBytes LanternOverFlame{{Lantern, Flame}};

// The default kind writes the upper tile alone: the lantern's bytes, and its
// greys worked out pixel by pixel (light bit | dark bit << 1).
TEST(KindWriting, TheDefaultKindWritesTheUpperTileAlone)
{
    EXPECT_EQ(BuildSpriteLines(LanternOverFlame, FormatZ80, Any),
              ".db $3C, $66, $DB, $FF, $81, $C3, $7E, $3C\n"
              ".db $3C, $5A, $A5, $81, $C3, $BD, $42, $3C");
    EXPECT_EQ(BuildSpriteLines(LanternOverFlame, FormatArray, Any),
              "0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C,\n"
              "0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C");
    EXPECT_EQ(BuildTileLines(LanternOverFlame, FormatZ80, InterleavedLayout, Any),
              ".db $3C, $3C, $66, $5A, $DB, $A5, $FF, $81, $81, $C3, $C3, $BD, $7E, $42, $3C, $3C");
    EXPECT_EQ(
        BuildTileLines(LanternOverFlame, Format68kDcb, PlanarLayout, Any),
        "dc.b $3C, $66, $DB, $FF, $81, $C3, $7E, $3C, $3C, $5A, $A5, $81, $C3, $BD, $42, $3C");
    EXPECT_EQ(BuildBinaryRows(LanternOverFlame, true, FormatZ80, Any),
              ".db %00111100\n.db %01011010\n.db %10100101\n.db %10000001\n"
              ".db %11000011\n.db %10111101\n.db %01000010\n.db %00111100");
    EXPECT_EQ(BuildGraphicsRows(LanternOverFlame, Any),
              "dw `00333300\ndw `03122130\ndw `31211213\ndw `31111113\n"
              "dw `32000023\ndw `31222213\ndw `03111130\ndw `00333300");
}

// Every copy of a tall sprite pastes back to the same sprite, under the
// layout it was written in.
TEST(KindWriting, TallCopiesPasteBack)
{
    for (const TileKind &kind :
         {AnyTall, GameBoyTall, NesTall, TileKind{KindLayout::Planar, true, true}}) {
        for (int format = 0; format < FormatCount; ++format) {
            const auto back = [&](const std::string &text, KindLayout layout) {
                const PastedText read = ReadPastedText(text, layout, kind);
                EXPECT_FALSE(read.Refused) << text;
                return SpriteBytes{
                    {read.WholeTile.value_or(Tile{}), read.LowerTile.value_or(Tile{})}};
            };
            const std::string lines = BuildSpriteLines(LanternOverFlame, format, kind);
            EXPECT_EQ(back(lines, KindLayout::Planar), LanternOverFlame) << lines;
            for (const TileLayout *layout : {&InterleavedLayout, &PlanarLayout})
                EXPECT_EQ(
                    back(BuildTileLines(LanternOverFlame, format, *layout, kind), layout->Layout),
                    LanternOverFlame);
            EXPECT_EQ(back(BuildGraphicsRows(LanternOverFlame, kind), KindLayout::Any),
                      LanternOverFlame);
        }
    }
}

TEST(KindWriting, GlyphLinesAreTheLightPlanes)
{
    const std::string glyphs = BuildGlyphLines(LanternOverFlame, FormatZ80, OneBitTall);
    EXPECT_EQ(glyphs, ".db $3C, $66, $DB, $FF, $81, $C3, $7E, $3C\n"
                      ".db $18, $3C, $7E, $FF, $FF, $7E, $3C, $18");
    const PastedText read = ReadPastedText(glyphs, KindLayout::Any, OneBitTall);
    EXPECT_EQ(read.WholeTile, Glyph(Lantern.Light));
    EXPECT_EQ(read.LowerTile, Glyph(Flame.Light));
}

// An 8 x 16 image, or an enlargement of it, is the whole sprite; an 8 x 8 one
// a tile; other sides of whole tiles a sheet; anything else is refused naming
// both sizes.
Intake Image(const QByteArray &png, const TileKind &kind)
{
    return TakeIn(ByteView(png), Content::Image("png"), KindLayout::Any, kind, 0);
}

TEST(KindImages, TallImagesAreTheWholeSprite)
{
    for (const int scale : {1, 3}) {
        const QImage image = SpriteImage(LanternOverFlame, 2).scaled(8 * scale, 16 * scale);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        const Intake read = Image(png, AnyTall);
        ASSERT_EQ(read.Sprites.size(), 1u);
        EXPECT_EQ(read.Sprites[0], LanternOverFlame);
        EXPECT_EQ(read.How, Reading::SpriteImage);
        // The default kind reads it as a sheet, one pixel a cell.
        const Intake sheet = Image(png, Any);
        EXPECT_EQ(RefusalString(sheet.Refused), "");
        EXPECT_EQ(sheet.Sprites.size(), static_cast<std::size_t>(2 * scale * scale));
        if (scale == 1) {
            EXPECT_EQ(sheet.Sprites[0].Tiles[0], Lantern);
            EXPECT_EQ(sheet.Sprites[1].Tiles[0], Flame);
        }
    }
    // An 8 x 8 image is one tile of the two.
    const Intake tile = Image(TilePng(Flame), AnyTall);
    EXPECT_TRUE(tile.Sprites.empty());
    EXPECT_EQ(tile.OneTile, Flame);
    const QImage wide = SpriteImage(LanternOverFlame, 2).transformed(QTransform().rotate(90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    // A sheet's tiles in pairs: its two side by side are one sprite.
    const Intake sideways = Image(png, AnyTall);
    ASSERT_EQ(sideways.Sprites.size(), 1u);
    EXPECT_EQ(sideways.How, Reading::SpriteImage);
    png.clear();
    buffer.seek(0);
    ASSERT_TRUE(QImage(12, 8, QImage::Format_RGB32).save(&buffer, "PNG"));
    EXPECT_EQ(RefusalString(Image(png, AnyTall).Refused),
              "Cannot paste: the image is 12 \u00D7 8 pixels, not 8 \u00D7 8 or 8 \u00D7 16");
}

// --- The document -------------------------------------------------------------

TEST(KindDocument, LowerCellsAreTheLowerTilesAndUndoCoversThem)
{
    SpriteDocument d;
    d.SetTileKind(AnyTall);
    ASSERT_EQ(d.Cells(), 2 * CellCount);
    d.SelectColor(GreyDarkGray);
    const int last = d.Cells() - 1;
    ASSERT_TRUE(d.PaintPixel(last));
    EXPECT_EQ(d.GreyAt(last), GreyDarkGray);
    EXPECT_EQ(d.Sprite().Tiles[1].Dark[7], 0x01);
    EXPECT_EQ(d.Bytes(), Tile{});
    EXPECT_EQ(d.State().DarkPlane, Plane{});
    // A change of kind is no undo step, and Undo still reaches the lower tile.
    d.SetTileKind(NesTall);
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Sprite(), SpriteBytes{});
    EXPECT_FALSE(d.CanUndo());
    EXPECT_EQ(d.ChosenKind(), NesTall);
}

TEST(KindDocument, EightByEightLeavesTheLowerTileAlone)
{
    SpriteDocument d;
    d.SetTileKind(AnyTall);
    d.ReplaceSprite(LanternOverFlame);
    d.SetTileKind(Any);
    EXPECT_EQ(d.Cells(), CellCount);
    EXPECT_THROW(d.PaintPixel(CellCount), std::out_of_range);
    EXPECT_THROW(d.ReplaceTile(1, Lantern), std::out_of_range);
    d.Transform(Transform::FlipVertical);
    d.ClearSprite();
    EXPECT_EQ(d.Sprite().Tiles[1], Flame);
}

struct TallTransform {
    Transform transform;
    SpriteBytes after; // of LanternOverFlame
};

void PrintTo(const TallTransform &t, std::ostream *os)
{
    *os << "transform " << static_cast<int>(t.transform);
}

class TallTransforms : public testing::TestWithParam<TallTransform>
{
};

// Rows move across the two tiles; columns and turns stay within each.
TEST_P(TallTransforms, MoveTheWholeSprite)
{
    SpriteDocument d;
    d.SetTileKind(AnyTall);
    d.ReplaceSprite(LanternOverFlame);
    d.Transform(GetParam().transform);
    EXPECT_EQ(d.Sprite(), GetParam().after);
}

Tile Rows(const Tile &from, const Tile &next, int shift)
{
    Tile t;
    for (std::size_t row = 0; row < 8; ++row) {
        const std::size_t at = row + static_cast<std::size_t>(shift + 8);
        const Tile &source = (at / 8) % 2 == 1 ? from : next;
        t.Light[row] = source.Light[at % 8];
        t.Dark[row] = source.Dark[at % 8];
    }
    return t;
}

Tile Reversed(const Tile &t)
{
    return {{t.Light.rbegin()[0], t.Light.rbegin()[1], t.Light.rbegin()[2], t.Light.rbegin()[3],
             t.Light.rbegin()[4], t.Light.rbegin()[5], t.Light.rbegin()[6], t.Light.rbegin()[7]},
            {t.Dark.rbegin()[0], t.Dark.rbegin()[1], t.Dark.rbegin()[2], t.Dark.rbegin()[3],
             t.Dark.rbegin()[4], t.Dark.rbegin()[5], t.Dark.rbegin()[6], t.Dark.rbegin()[7]}};
}

INSTANTIATE_TEST_SUITE_P(
    Tall, TallTransforms,
    testing::Values(
        TallTransform{Transform::ShiftUp, {{Rows(Lantern, Flame, 1), Rows(Flame, Lantern, 1)}}},
        TallTransform{Transform::ShiftDown, {{Rows(Lantern, Flame, -1), Rows(Flame, Lantern, -1)}}},
        TallTransform{Transform::FlipVertical, {{Reversed(Flame), Reversed(Lantern)}}},
        TallTransform{Transform::FlipHorizontal,
                      {{Transformed(Lantern, Transform::FlipHorizontal),
                        Transformed(Flame, Transform::FlipHorizontal)}}},
        TallTransform{Transform::RotateClockwise,
                      {{Transformed(Lantern, Transform::RotateClockwise),
                        Transformed(Flame, Transform::RotateClockwise)}}}));

TEST(KindDocument, OneBitLeavesWhiteAndBlack)
{
    SpriteDocument d;
    d.SelectColor(GreyLightGray);
    d.ReplaceTile(Lantern);
    EXPECT_TRUE(d.SetTileKind(OneBit));
    // Every pixel with a bit set is Black, as the current grey is: the lines
    // are equal. One undo step brings the greys back under the same kind.
    EXPECT_EQ(d.Bytes(), Glyph({0x3C, 0x7E, 0xFF, 0xFF, 0xC3, 0xFF, 0x7E, 0x3C}));
    EXPECT_EQ(d.State().ColorIndex, GreyBlack);
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Bytes(), Lantern);
    EXPECT_EQ(d.ChosenKind(), OneBit);
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Bytes(), Tile{});
    d.Redo();
    d.Redo();
    EXPECT_EQ(d.Bytes(), Glyph({0x3C, 0x7E, 0xFF, 0xFF, 0xC3, 0xFF, 0x7E, 0x3C}));
    for (int grey = 0; grey < PaletteSize; ++grey)
        EXPECT_EQ(d.SelectColor(grey), SpriteDocument::Allows(OneBit, grey));
    EXPECT_FALSE(SpriteDocument::Allows(OneBit, GreyDarkGray));
    EXPECT_TRUE(SpriteDocument::Allows(OneBit, GreyBlack));
    EXPECT_EQ(d.State().ColorIndex, GreyBlack);
    // Black sets both planes, so a painted glyph's two lines are equal.
    d.ClearSprite();
    d.PaintPixel(9);
    EXPECT_EQ(d.Bytes(), Glyph(PlaneBytes{0, 0x40, 0, 0, 0, 0, 0, 0}));
}

// Greys become Black in the tiles shown, as one step; a sprite without
// greys, or a hidden lower tile, is no step.
TEST(KindDocument, OneBitTakesGreysFromTheTilesShown)
{
    const PlaneBytes flameGlyph{0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
    const Tile lanternGlyph = Glyph({0x3C, 0x7E, 0xFF, 0xFF, 0xC3, 0xFF, 0x7E, 0x3C});

    SpriteDocument tall;
    tall.SetTileKind(AnyTall);
    tall.ReplaceSprite(LanternOverFlame);
    EXPECT_TRUE(tall.SetTileKind(OneBitTall));
    EXPECT_EQ(tall.Sprite(), (SpriteBytes{{lanternGlyph, Glyph(flameGlyph)}}));
    ASSERT_TRUE(tall.Undo());
    EXPECT_EQ(tall.Sprite(), LanternOverFlame);

    SpriteDocument hidden;
    hidden.SetTileKind(AnyTall);
    hidden.ReplaceSprite(SpriteBytes{{Glyph(LetterA), Flame}});
    hidden.SetTileKind(Any);
    EXPECT_FALSE(hidden.SetTileKind(OneBit));
    EXPECT_EQ(hidden.Sprite(), (SpriteBytes{{Glyph(LetterA), Flame}}));
    // Shown, the lower tile loses its greys too.
    EXPECT_TRUE(hidden.SetTileKind(OneBitTall));
    EXPECT_EQ(hidden.Sprite(), (SpriteBytes{{Glyph(LetterA), Glyph(flameGlyph)}}));
    ASSERT_TRUE(hidden.Undo());
    EXPECT_EQ(hidden.Sprite().Tiles[1], Flame);
    ASSERT_TRUE(hidden.Undo());
    EXPECT_FALSE(hidden.CanUndo());
}

} // namespace
