// The intake: what came in is classified once, by its first bytes before its
// name, and read into whole sprites of the kind.
#include "Import.h"
#include "RefusalWords.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace std::string_literals;

std::string Said(const Content &c)
{
    switch (c.What) {
    case Content::Is::Text:
        return "text";
    case Content::Is::Image:
        return "image "s + c.Format;
    case Content::Is::RawTiles:
        return c.Layout == KindLayout::Planar        ? "tiles planar"
               : c.Layout == KindLayout::Interleaved ? "tiles interleaved"
               : c.Layout == KindLayout::OneBit      ? "tiles 1bpp"
                                                     : "tiles any";
    case Content::Is::Refused:
        return "refused " + RefusalString(c.Refused);
    case Content::Is::Unknown:
        break;
    }
    return "unknown";
}

TEST(IntakeClassify, SignatureBeforeName)
{
    const std::string png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s;
    const std::string gif = "GIF89a\x08\x00\x08\x00\x00\x00\x00;"s;
    const std::string jpeg = "\xFF\xD8\xFF\xE0\0\x10JFIF"s;
    const std::string bmp = "BM\x3A\0\0\0\0\0\0\0"s;
    const std::string utf16 = "\xFF\xFE.\0d\0b\0"s;
    const std::string text = ".db $3C, $42\n";
    const std::string binary = "\x01\x02\0\xFF"s;
    const struct {
        std::string bytes, name;
        TileKind kind;
        std::string said;
    } cases[] = {
        {png, "", {}, "image png"},
        {png, "tiles.chr", {}, "image png"},
        {gif, "notes.txt", {}, "image gif"},
        {bmp, "", {}, "image bmp"},
        {jpeg,
         "tile.png",
         {},
         "refused Cannot paste: the image is a JPEG, whose colours are not exact"},
        {utf16, "", {}, "text"},
        {text, "", {}, "text"},
        {text, "tile.s", {}, "text"},
        {text, "looks.png", {}, "refused Cannot paste: the file is not a PNG image"},
        {text, "looks.GIF", {}, "refused Cannot paste: not an image Tilvarn can read"},
        {binary, "", {}, "unknown"},
        {binary, "data.dat", {}, "unknown"},
        // Raw tiles by their name, whatever their bytes.
        {binary, "BANK.CHR", {}, "tiles planar"},
        {text, "tiles.2bpp", {}, "tiles interleaved"},
        {binary, "font.1bpp", {}, "tiles 1bpp"},
        // A .bin file is in the kind's layout; under Any, interleaved.
        {binary, "tiles.bin", {}, "tiles interleaved"},
        {binary, "tiles.bin", {KindLayout::Planar}, "tiles planar"},
        {binary, "tiles.bin", {KindLayout::OneBit}, "tiles 1bpp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Said(Classify(c.bytes, c.name, c.kind)), c.said) << c.name;
}

// Raw tiles a sprite's number at a time: pairs, upper then lower, under
// 8 x 16, and an odd number refused.
TEST(IntakeSprites, RawTilesMakeWholeSprites)
{
    std::string bank;
    for (char t = 1; t <= 4; ++t)
        bank += std::string(16, t);
    const Content raw = Classify(bank, "bank.2bpp", {});
    const Intake flat = TakeIn(bank, raw, KindLayout::Any, {}, 0);
    ASSERT_EQ(flat.Sprites.size(), 4u);
    EXPECT_EQ(flat.How, Reading::InterleavedTile);
    EXPECT_EQ(flat.Sprites[3].Tiles[0].Light[0], 4);

    const TileKind tall{KindLayout::Interleaved, true};
    const Intake pairs = TakeIn(bank, raw, KindLayout::Any, tall, 0);
    ASSERT_EQ(pairs.Sprites.size(), 2u);
    EXPECT_EQ(pairs.How, Reading::InterleavedSprite);
    EXPECT_EQ(pairs.Sprites[1].Tiles[0].Light[0], 3);
    EXPECT_EQ(pairs.Sprites[1].Tiles[1].Light[0], 4);
    // The second pair, whole, into a sprite whatever its focus.
    const SpriteBytes into = pairs.Into({}, 1, TargetPlane::Dark, 1);
    EXPECT_EQ(into, pairs.Sprites[1]);

    EXPECT_EQ(RefusalString(TakeIn(bank.substr(0, 48), raw, KindLayout::Any, tall, 0).Refused),
              "Cannot paste: found 3 tiles; an 8 \u00D7 16 sprite takes two");
    EXPECT_EQ(RefusalString(TakeIn(bank.substr(0, 20), raw, KindLayout::Any, {}, 0).Refused),
              "Cannot paste: found 20 bytes; raw tiles come in 16 bytes each");
}

// One part of a sprite goes where it is aimed; the rest stays.
TEST(IntakeSprites, PartsGoIntoTheTargetTile)
{
    const TileKind tall{KindLayout::Any, true};
    SpriteBytes before;
    before.Tiles[0].Light.fill(0x11);
    before.Tiles[1].Dark.fill(0x22);
    const Intake plane =
        TakeIn("1,2,3,4,5,6,7,8", Content::Text(), KindLayout::Any, tall, MostPastedText);
    ASSERT_TRUE(plane.OnePlane);
    SpriteBytes after = plane.Into(before, 1, TargetPlane::Light);
    EXPECT_EQ(after.Tiles[0], before.Tiles[0]);
    EXPECT_EQ(after.Tiles[1].Light, (PlaneBytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(after.Tiles[1].Dark, before.Tiles[1].Dark);

    const Intake tile = TakeIn("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", Content::Text(),
                               KindLayout::Planar, tall, MostPastedText);
    ASSERT_TRUE(tile.OneTile);
    after = tile.Into(before, 0, TargetPlane::Dark);
    EXPECT_EQ(after.Tiles[0], (Tile{{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}));
    EXPECT_EQ(after.Tiles[1], before.Tiles[1]);
}

} // namespace
