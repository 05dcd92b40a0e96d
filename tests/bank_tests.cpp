// A bank: every edit lands in its own sprite's bytes and nowhere else, in the
// bank's layout and byte order, and undo returns to the sprite it changed.
#include "Bank.h"
#include "SpriteDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Bytes that no edit below writes, so that any stray write shows.
std::string Filler(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0x5A ^ (i * 7));
    return bytes;
}

std::vector<std::size_t> Differing(const std::string &a, const std::string &b)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            at.push_back(i);
    return at;
}

struct PaintCase {
    const char *Name;
    KindLayout Layout;
    TileKind Kind;
    std::size_t Offset;
    int Sprite;
    // The top-left pixel painted Black: each byte that changes, what it becomes.
    std::vector<std::pair<std::size_t, unsigned>> Written;
};

class BankPaint : public testing::TestWithParam<PaintCase>
{
};

// 16-byte tiles: row 0's light byte, then dark byte (interleaved), or the
// light plane's 8 bytes before the dark plane's (planar); an 8-byte glyph
// has one byte a row. The top-left pixel is bit 7, or bit 0 read backwards.
TEST_P(BankPaint, WritesTheTopLeftPixelIntoItsSpritesBytesAlone)
{
    const PaintCase &c = GetParam();
    // A header, 8 sprites' worth of tiles and a short tail.
    const std::string original = Filler(c.Offset + 8 * 32 + 5);
    SpriteDocument d;
    d.SetTileKind(c.Kind);
    d.OpenBank(Bank(original, c.Layout, c.Offset));
    ASSERT_TRUE(d.GoToSprite(c.Sprite));
    d.SelectColor(GreyWhite);
    d.ClearSprite();
    const std::string cleared = d.OpenedBank()->Bytes();
    d.SelectColor(GreyBlack);
    ASSERT_TRUE(d.PaintPixel(0));
    const std::string &now = d.OpenedBank()->Bytes();

    std::vector<std::size_t> expectedAt;
    for (const auto &[at, value] : c.Written) {
        expectedAt.push_back(at);
        EXPECT_EQ(static_cast<unsigned char>(now[at]), value) << "byte " << at;
    }
    EXPECT_EQ(Differing(cleared, now), expectedAt);
    // Clearing touched the sprite's own bytes alone.
    const std::size_t size = LayoutRow(c.Layout).TileBytes(SpriteSide) * c.Kind.Tiles();
    const std::size_t first = c.Offset + static_cast<std::size_t>(c.Sprite) * size;
    for (std::size_t at : Differing(original, cleared))
        EXPECT_TRUE(at >= first && at < first + size) << "byte " << at;
    EXPECT_EQ(now.size(), original.size());
    EXPECT_TRUE(d.Modified());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BankPaint,
    testing::Values(
        PaintCase{"Interleaved", KindLayout::Interleaved, {}, 0, 2, {{32, 0x80}, {33, 0x80}}},
        PaintCase{"PlanarAfterAHeader", KindLayout::Planar, {}, 3, 1, {{19, 0x80}, {27, 0x80}}},
        PaintCase{"OneBitGlyph", KindLayout::OneBit, {}, 0, 3, {{24, 0x80}}},
        PaintCase{"LeftmostInBit0",
                  KindLayout::Interleaved,
                  {KindLayout::Any, false, true},
                  0,
                  0,
                  {{0, 0x01}, {1, 0x01}}},
        PaintCase{"TallSpriteIsTwoTiles",
                  KindLayout::Planar,
                  {KindLayout::Any, true, false},
                  0,
                  1,
                  {{32, 0x80}, {40, 0x80}}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(Bank, CountsWholeSpritesAfterTheOffset)
{
    // 16 bytes of header, 5 tiles of 16 bytes, 3 bytes left over.
    const Bank bank(Filler(16 + 5 * 16 + 3), KindLayout::Planar, 16);
    EXPECT_EQ(bank.TileCount(), 5u);
    EXPECT_EQ(bank.SpriteCount({}), 5);
    const TileKind tall{KindLayout::Any, true, false};
    EXPECT_EQ(bank.SpriteCount(tall), 2); // the fifth tile has no partner
    EXPECT_EQ(bank.SpriteOffset(1, tall), 48u);
    EXPECT_THROW(bank.Sprite(2, tall), std::out_of_range);
}

TEST(Bank, ReadsATileAsItsLayoutHoldsIt)
{
    // A planar tile: light plane 0xF0 on every row, dark plane 0xCC.
    std::string bytes(8, '\xF0');
    bytes += std::string(8, '\xCC');
    const SpriteBytes s = Bank(bytes, KindLayout::Planar).Sprite(0, {});
    EXPECT_EQ(s.Tiles[0].Light[3], 0xF0);
    EXPECT_EQ(s.Tiles[0].Dark[3], 0xCC);
    // Read as interleaved rows instead, rows 0 to 3 take both their bytes
    // from the first half and rows 4 to 7 from the second.
    const SpriteBytes i = Bank(bytes, KindLayout::Interleaved).Sprite(0, {});
    EXPECT_EQ(i.Tiles[0].Light[0], 0xF0);
    EXPECT_EQ(i.Tiles[0].Dark[0], 0xF0);
    EXPECT_EQ(i.Tiles[0].Dark[7], 0xCC);
}

TEST(BankDocument, UndoReturnsToTheSpriteItChanged)
{
    SpriteDocument d;
    d.OpenBank(Bank(std::string(16 * 10, '\0'), KindLayout::Interleaved));
    const std::string original = d.OpenedBank()->Bytes();
    d.SelectColor(GreyBlack);
    d.GoToSprite(3);
    d.PaintPixel(9);
    d.GoToSprite(7);
    d.PaintPixel(0);
    d.GoToSprite(0);

    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.CurrentSprite(), 7);
    EXPECT_EQ(d.GreyAt(0), GreyWhite);
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.CurrentSprite(), 3);
    EXPECT_EQ(d.GreyAt(9), GreyWhite);
    EXPECT_EQ(d.OpenedBank()->Bytes(), original);
    EXPECT_FALSE(d.Modified());
    EXPECT_FALSE(d.Undo());

    d.GoToSprite(5);
    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.CurrentSprite(), 3);
    EXPECT_EQ(d.GreyAt(9), GreyBlack);
    // Row 1's light and dark byte of sprite 3 hold column 1.
    EXPECT_EQ(static_cast<unsigned char>(d.OpenedBank()->Bytes()[3 * 16 + 2]), 0x40);
    EXPECT_TRUE(d.Modified());
    d.MarkSaved();
    EXPECT_FALSE(d.Modified());
}

TEST(BankDocument, ChangingTheKindRereadsTheBytesAndKeepsEdits)
{
    SpriteDocument d;
    d.OpenBank(Bank(std::string(16 * 8, '\0'), KindLayout::Planar));
    d.SelectColor(GreyDarkGray);
    d.GoToSprite(5);
    d.PaintPixel(63);
    d.SetTileKind({KindLayout::Any, true, false});
    // Tile 5 is the lower tile of sprite 2.
    EXPECT_EQ(d.SpriteCount(), 4);
    EXPECT_EQ(d.CurrentSprite(), 2);
    EXPECT_EQ(d.GreyAt(64 + 63), GreyDarkGray);
    d.SetTileKind({});
    EXPECT_EQ(d.CurrentSprite(), 4);
    d.GoToSprite(5);
    EXPECT_EQ(d.GreyAt(63), GreyDarkGray);
    EXPECT_TRUE(d.Modified());
}

TEST(BankDocument, ClosingLeavesNoBankAndAFreshHistory)
{
    SpriteDocument d;
    d.OpenBank(Bank(std::string(32, '\0'), KindLayout::Interleaved));
    d.SelectColor(GreyBlack);
    d.PaintPixel(0);
    d.CloseBank();
    EXPECT_EQ(d.OpenedBank(), nullptr);
    EXPECT_FALSE(d.Modified());
    EXPECT_FALSE(d.CanUndo());
    EXPECT_FALSE(d.GoToSprite(1));
    EXPECT_EQ(d.SpriteCount(), 1);
}

} // namespace
