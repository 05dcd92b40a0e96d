#include "PlaneText.h"
#include "SpriteState.h"
#include "Tile.h"
#include "TileRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace
{

Tile RandomTile(std::mt19937 &random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    Tile tile;
    for (int row = 0; row < SpriteSide; ++row) {
        tile.Light[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(byte(random));
        tile.Dark[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(byte(random));
    }
    return tile;
}

Tile Apply(Tile tile, const std::vector<Transform> &steps)
{
    for (Transform t : steps)
        tile = Transformed(tile, t);
    return tile;
}

TEST(GreyCodes, NameThePaletteRowsAndReadBackFromThePlanes)
{
    const std::pair<GreyLevel, const char *> names[] = {
        {GreyWhite, "White"},
        {GreyLightGray, "Light Gray"},
        {GreyDarkGray, "Dark Gray"},
        {GreyBlack, "Black"},
    };
    SpriteState s;
    for (const auto &[grey, name] : names) {
        EXPECT_STREQ(PaletteRow(grey).Name, name);
        SelectColor(s, grey);
        PaintPixel(s, 10 + grey);
    }
    for (const auto &[grey, name] : names)
        EXPECT_EQ(GreyAt(s, 10 + grey), grey) << name;
    EXPECT_THROW((void)GreyAt(s, CellCount), std::out_of_range);
    EXPECT_THROW((void)GreyAt(s, -1), std::out_of_range);
}

TEST(Packing, RowBytesMatchTheLinesAndUnpackBackToZeroOrOne)
{
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        const Tile tile = RandomTile(random);
        SpriteState s;
        s.LightPlane.fill(5); // anything but 0/1 must be overwritten
        s.DarkPlane.fill(-1);
        SelectColor(s, GreyDarkGray);
        SetFormat(s, FormatZ80);
        UnpackSprite(s, tile);
        for (int cell = 0; cell < CellCount; ++cell) {
            ASSERT_TRUE(s.LightPlane[static_cast<std::size_t>(cell)] == 0 ||
                        s.LightPlane[static_cast<std::size_t>(cell)] == 1);
            ASSERT_TRUE(s.DarkPlane[static_cast<std::size_t>(cell)] == 0 ||
                        s.DarkPlane[static_cast<std::size_t>(cell)] == 1);
        }
        for (int row = 0; row < SpriteSide; ++row) {
            EXPECT_EQ(PackPlane(s.LightPlane)[static_cast<std::size_t>(row)],
                      tile.Light[static_cast<std::size_t>(row)]);
            EXPECT_EQ(PackPlane(s.DarkPlane)[static_cast<std::size_t>(row)],
                      tile.Dark[static_cast<std::size_t>(row)]);
        }
        EXPECT_EQ(PackSprite(s), tile);
        EXPECT_EQ(s.ColorIndex, GreyDarkGray);
        EXPECT_EQ(s.DrawColor, clGray);
        EXPECT_EQ(s.FormatIndex, FormatZ80);
    }
}

// Where the pixel at (row, column) must land.
struct Move {
    const char *name;
    Transform transform;
    std::function<std::pair<int, int>(int, int)> to;
};

// Every single pixel, in each of the three non-white greys, lands where it
// should and keeps its grey; nothing else appears.
TEST(Transforms, EachPixelMovesWhereItShouldAndKeepsItsGrey)
{
    const Move moves[] = {
        {"flip horizontally", Transform::FlipHorizontal,
         [](int r, int c) {
             return std::pair{r, 7 - c};
         }},
        {"flip vertically", Transform::FlipVertical,
         [](int r, int c) {
             return std::pair{7 - r, c};
         }},
        {"rotate clockwise", Transform::RotateClockwise,
         [](int r, int c) {
             return std::pair{c, 7 - r};
         }},
        {"shift up", Transform::ShiftUp,
         [](int r, int c) {
             return std::pair{(r + 7) % 8, c};
         }},
        {"shift down", Transform::ShiftDown,
         [](int r, int c) {
             return std::pair{(r + 1) % 8, c};
         }},
        {"shift left", Transform::ShiftLeft,
         [](int r, int c) {
             return std::pair{r, (c + 7) % 8};
         }},
        {"shift right", Transform::ShiftRight,
         [](int r, int c) {
             return std::pair{r, (c + 1) % 8};
         }},
    };
    for (const Move &move : moves) {
        for (int cell = 0; cell < CellCount; ++cell) {
            const int grey = 1 + cell % 3;
            SpriteState s;
            SelectColor(s, grey);
            PaintPixel(s, cell);
            UnpackSprite(s, Transformed(PackSprite(s), move.transform));
            const auto [row, column] = move.to(cell / 8, cell % 8);
            for (int at = 0; at < CellCount; ++at)
                ASSERT_EQ(GreyAt(s, at), at == row * 8 + column ? grey : GreyWhite)
                    << move.name << " of cell " << cell << ", looking at cell " << at;
        }
    }
}

TEST(Transforms, Identities)
{
    using T = Transform;
    const std::vector<T> eightOf[] = {
        std::vector<T>(8, T::ShiftUp),
        std::vector<T>(8, T::ShiftDown),
        std::vector<T>(8, T::ShiftLeft),
        std::vector<T>(8, T::ShiftRight),
    };
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round) {
        const Tile tile = RandomTile(random);
        EXPECT_EQ(Apply(tile, {T::FlipHorizontal, T::FlipHorizontal}), tile);
        EXPECT_EQ(Apply(tile, {T::FlipVertical, T::FlipVertical}), tile);
        EXPECT_EQ(Apply(tile, std::vector<T>(4, T::RotateClockwise)), tile);
        for (const auto &steps : eightOf)
            EXPECT_EQ(Apply(tile, steps), tile);
        EXPECT_EQ(Apply(tile, {T::ShiftUp, T::ShiftDown}), tile);
        EXPECT_EQ(Apply(tile, {T::ShiftLeft, T::ShiftRight}), tile);
        EXPECT_EQ(Apply(tile, {T::RotateClockwise, T::RotateClockwise, T::FlipHorizontal}),
                  Transformed(tile, T::FlipVertical));
    }
}

// --- Whole-tile text ---------------------------------------------------------

struct TileTextCase {
    FormatCode format;
    const char *bothLines;
    const char *tileLine;
    const char *planarLine;
    const char *binaryRows; // of the light plane
};

// Top row black, light grey, dark grey; bottom-right pixel black.
TEST(TileText, EveryCopyOfAKnownSprite)
{
    const TileTextCase cases[] = {
        {FormatZ80,
         ".db $C0, $00, $00, $00, $00, $00, $00, $01\n"
         ".db $A0, $00, $00, $00, $00, $00, $00, $01",
         ".db $C0, $A0, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $01, $01",
         ".db $C0, $00, $00, $00, $00, $00, $00, $01, $A0, $00, $00, $00, $00, $00, $00, $01",
         ".db %11000000\n.db %00000000\n.db %00000000\n.db %00000000\n"
         ".db %00000000\n.db %00000000\n.db %00000000\n.db %00000001"},
        {Format68kDcb,
         "dc.b $C0, $00, $00, $00, $00, $00, $00, $01\n"
         "dc.b $A0, $00, $00, $00, $00, $00, $00, $01",
         "dc.b $C0, $A0, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $01, $01",
         "dc.b $C0, $00, $00, $00, $00, $00, $00, $01, $A0, $00, $00, $00, $00, $00, $00, $01",
         "dc.b %11000000\ndc.b %00000000\ndc.b %00000000\ndc.b %00000000\n"
         "dc.b %00000000\ndc.b %00000000\ndc.b %00000000\ndc.b %00000001"},
        // The first line's comma lets both lines stand inside one pair of braces.
        {FormatArray,
         "0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,\n"
         "0xA0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01",
         "0xC0, 0xA0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
         "0x01, 0x01",
         "0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xA0, 0x00, 0x00, 0x00, 0x00, 0x00, "
         "0x00, 0x01",
         "0b11000000,\n0b00000000,\n0b00000000,\n0b00000000,\n"
         "0b00000000,\n0b00000000,\n0b00000000,\n0b00000001,"},
    };
    SpriteState s;
    const std::pair<int, int> painted[] = {
        {GreyBlack, 0}, {GreyLightGray, 1}, {GreyDarkGray, 2}, {GreyBlack, 63}};
    for (const auto &[grey, cell] : painted) {
        SelectColor(s, grey);
        PaintPixel(s, cell);
    }
    // The writers of the copies, for the default kind of one tile.
    const SpriteBytes sprite{{PackSprite(s)}};
    for (const TileTextCase &c : cases) {
        EXPECT_EQ(BuildSpriteLines(sprite, c.format, {}), c.bothLines);
        EXPECT_EQ(BuildTileLines(sprite, c.format, InterleavedLayout, {}), c.tileLine);
        EXPECT_EQ(BuildTileLines(sprite, c.format, PlanarLayout, {}), c.planarLine);
        EXPECT_EQ(BuildBinaryRows(sprite, false, c.format, {}), c.binaryRows);
        // One form whatever the format.
        EXPECT_EQ(BuildGraphicsRows(sprite, {}),
                  "dw `31200000\ndw `00000000\ndw `00000000\ndw `00000000\n"
                  "dw `00000000\ndw `00000000\ndw `00000000\ndw `00000003");
    }
}

} // namespace

// A range of raw tiles in a larger file: the bytes it covers, or why it is
// not there.
TEST(TileRangeCut, CoversTheTilesOrSaysWhy)
{
    struct Case {
        std::size_t Total, Offset;
        std::optional<std::size_t> Count;
        std::size_t TileBytes, Start, Size;
        std::optional<Refusal> Refused;
    };
    const Case cases[] = {
        {1024, 0, std::nullopt, 16, 0, 1024, {}},
        {1024, 592, 2, 16, 592, 32, {}},
        {1024, 1024, std::nullopt, 16, 1024, 0, {}}, // nothing left: no tiles to read
        {40, 32, 1, 8, 32, 8, {}},
        {1024, 1025, std::nullopt, 16, 0, 0, Refusal{Refusal::Code::OffsetPastEnd, "1025", 1024}},
        {1024, 1000, 2, 16, 0, 0, Refusal{Refusal::Code::RangeShort, "1000", 24, 16, 2}},
        // A count past any file is short, without overflowing.
        {1024, 0, SIZE_MAX / 2, 16, 0, 0,
         Refusal{Refusal::Code::RangeShort, "0", 1024, 16, 1 << 30}},
    };
    for (const Case &c : cases) {
        const TileRange range = CutTileRange(c.Total, c.Offset, c.Count, c.TileBytes);
        EXPECT_EQ(range.Refused, c.Refused) << c.Total << " " << c.Offset;
        if (!c.Refused) {
            EXPECT_EQ(range.Offset, c.Start) << c.Offset;
            EXPECT_EQ(range.Size, c.Size) << c.Offset;
        }
    }
}
