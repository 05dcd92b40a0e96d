#include "ImageTile.h"
#include "PasteText.h"
#include "RefusalWords.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr std::uint32_t Opaque = 0xFF000000;

std::uint32_t PaletteArgb(int grey)
{
    const TColor c = Palette[static_cast<std::size_t>(grey)].Color; // 0x00BBGGRR
    return Opaque | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::uint32_t LevelArgb(int grey)
{
    return Opaque | ImageLevels[static_cast<std::size_t>(grey)] * 0x010101u;
}

// A picture that uses every grey of `greys` and is the same under no flip or
// turn, so a mixed up row or column shows.
std::array<int, CellCount> Picture(const std::vector<int> &greys)
{
    std::array<int, CellCount> picture{};
    for (int cell = 0; cell < CellCount; ++cell)
        picture[static_cast<std::size_t>(cell)] = greys[static_cast<std::size_t>(
            (cell * cell + cell / 3) % static_cast<int>(greys.size()))];
    return picture;
}

Tile TileOf(const std::array<int, CellCount> &picture)
{
    SpriteState s;
    for (int cell = 0; cell < CellCount; ++cell) {
        SelectColor(s, picture[static_cast<std::size_t>(cell)]);
        PaintPixel(s, cell);
    }
    return PackSprite(s);
}

// The picture enlarged `scale` times, each grey drawn in colours[grey].
std::vector<std::uint32_t> Pixels(const std::array<int, CellCount> &picture,
                                  const std::array<std::uint32_t, PaletteSize> &colours, int scale)
{
    const int side = SpriteSide * scale;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[static_cast<std::size_t>(y * side + x)] = colours[static_cast<std::size_t>(
                picture[static_cast<std::size_t>((y / scale) * SpriteSide + x / scale)])];
    return pixels;
}

TEST(ImageTile, RowsAndColumnsLandInTheirPlaneBits)
{
    // Row r is all grey r % 4; the cell at row 0, column 0 is Black.
    std::array<int, CellCount> picture{};
    for (int cell = 0; cell < CellCount; ++cell)
        picture[static_cast<std::size_t>(cell)] = (cell / SpriteSide) % PaletteSize;
    picture[0] = GreyBlack;
    std::array<std::uint32_t, PaletteSize> colours{};
    for (int grey = 0; grey < PaletteSize; ++grey)
        colours[static_cast<std::size_t>(grey)] = PaletteArgb(grey);

    const ImageTile read = TileFromPixels(8, 8, Pixels(picture, colours, 1));
    ASSERT_EQ(RefusalString(read.Refused), "");
    EXPECT_EQ(read.Read->Light, (PlaneBytes{0x80, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF}));
    EXPECT_EQ(read.Read->Dark, (PlaneBytes{0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));
}

struct Accepted {
    const char *name;
    // The colour of each grey code in the image; the case expects it to read
    // back as that grey. Only the codes in `greys` are drawn.
    std::array<std::uint32_t, PaletteSize> colours;
    std::vector<int> greys;
    int scale = 1;
};

void PrintTo(const Accepted &c, std::ostream *os)
{
    *os << c.name;
}

class AcceptedImage : public testing::TestWithParam<Accepted>
{
};

TEST_P(AcceptedImage, ReadsAsItsGreys)
{
    const Accepted &c = GetParam();
    const auto picture = Picture(c.greys);
    const int side = SpriteSide * c.scale;
    const ImageTile read = TileFromPixels(side, side, Pixels(picture, c.colours, c.scale));
    ASSERT_EQ(RefusalString(read.Refused), "");
    EXPECT_EQ(read.Read, TileOf(picture));
}

const std::array<std::uint32_t, PaletteSize> OwnGreys{PaletteArgb(0), PaletteArgb(1),
                                                      PaletteArgb(2), PaletteArgb(3)};
const std::array<std::uint32_t, PaletteSize> CopyLevels{LevelArgb(0), LevelArgb(1), LevelArgb(2),
                                                        LevelArgb(3)};
const std::vector<int> AllGreys{GreyWhite, GreyLightGray, GreyDarkGray, GreyBlack};

INSTANTIATE_TEST_SUITE_P(
    Kinds, AcceptedImage,
    testing::Values(
        Accepted{"OwnGreys", OwnGreys, AllGreys}, Accepted{"CopyLevels", CopyLevels, AllGreys},
        Accepted{"OwnAndCopyMixed",
                 {PaletteArgb(0), LevelArgb(1), PaletteArgb(2), LevelArgb(3)},
                 AllGreys},
        Accepted{"OwnGreysEnlargedEightTimes", OwnGreys, AllGreys, 8},
        Accepted{"CopyLevelsEnlargedThreeTimes", CopyLevels, AllGreys, 3},
        Accepted{"LargestEnlargement", CopyLevels, AllGreys, ImageSideLimit / SpriteSide},
        // Four colours go by brightness, whatever their hue.
        Accepted{"GreenFourShades", {0xFFD4ECB0, 0xFF86B45E, 0xFF3A6E44, 0xFF0E2A1C}, AllGreys},
        Accepted{"HuesByBrightness", {0xFFFFFF00, 0xFF00C0C0, 0xFFFF0000, 0xFF0000FF}, AllGreys},
        Accepted{"FourDarkColoursSpreadOverAllGreys",
                 {0xFF0C0C0C, 0xFF080808, 0xFF040404, 0xFF000000},
                 AllGreys},
        // Two or three go to their nearest greys...
        Accepted{
            "TwoNearestPinkAndNavy", {0, 0xFFFFC0C0, 0, 0xFF000040}, {GreyLightGray, GreyBlack}},
        Accepted{"TwoOwnMiddleGreys", OwnGreys, {GreyLightGray, GreyDarkGray}},
        Accepted{"TwoCopyLevels", CopyLevels, {GreyWhite, GreyDarkGray}},
        Accepted{"ThreeNearest",
                 {0xFFE8E8E8, 0, 0xFF707070, 0xFF303030},
                 {GreyWhite, GreyDarkGray, GreyBlack}},
        Accepted{"ThreeOwnGreys", OwnGreys, {GreyWhite, GreyLightGray, GreyBlack}},
        Accepted{"OneColour", {0, 0, 0, 0xFF123456}, {GreyBlack}},
        // ...but never two in one.
        Accepted{"TwoNearBlack", {0, 0, 0xFF202020, 0xFF101010}, {GreyDarkGray, GreyBlack}},
        Accepted{"TwoNearWhite", {0xFFFFFFFF, 0xFFF0F0F0, 0, 0}, {GreyWhite, GreyLightGray}},
        Accepted{"ThreeNearBlack",
                 {0, 0xFF0A0A0A, 0xFF050505, 0xFF000000},
                 {GreyLightGray, GreyDarkGray, GreyBlack}},
        Accepted{"OwnAndCopyLightGreyApart",
                 {0, PaletteArgb(1), LevelArgb(1), 0},
                 {GreyLightGray, GreyDarkGray}},
        // Full transparency is White, whatever colour it hides; other alpha
        // is ignored.
        Accepted{"TransparentIsWhite",
                 {0x00000000, PaletteArgb(1), PaletteArgb(2), PaletteArgb(3)},
                 AllGreys},
        Accepted{"TransparentBesideWhite", {0x00123456, 0, 0, 0x80000000}, {GreyWhite, GreyBlack}},
        Accepted{"HalfTransparentKeepsItsColour",
                 {PaletteArgb(0), 0x40C0C0C0, 0x7F808080, 0x01000000},
                 AllGreys}),
    [](const testing::TestParamInfo<Accepted> &info) { return info.param.name; });

TEST(ImageTile, TransparentPixelsOfAnyColourFillOneBlock)
{
    // A 2x enlargement whose white blocks mix white and transparent pixels.
    const auto picture = Picture({GreyWhite, GreyBlack});
    std::vector<std::uint32_t> pixels = Pixels(picture, OwnGreys, 2);
    for (std::size_t i = 0; i < pixels.size(); i += 3)
        if (pixels[i] == PaletteArgb(GreyWhite))
            pixels[i] = static_cast<std::uint32_t>(i) & 0x00FFFFFF;
    const ImageTile read = TileFromPixels(16, 16, pixels);
    ASSERT_EQ(RefusalString(read.Refused), "");
    EXPECT_EQ(read.Read, TileOf(picture));
}

TEST(ImageTile, OwnGreysAndCopyLevelsKeepTheirGreysInEveryCombination)
{
    // Every set of distinct greys, each drawn in the palette's colour or the
    // written level: 2^4 ways to draw each of the 15 sets.
    for (unsigned set = 1; set < 16; ++set) {
        std::vector<int> greys;
        for (int grey = 0; grey < PaletteSize; ++grey)
            if (set & (1u << grey))
                greys.push_back(grey);
        for (unsigned drawn = 0; drawn < 16; ++drawn) {
            std::array<std::uint32_t, PaletteSize> colours{};
            for (int grey = 0; grey < PaletteSize; ++grey)
                colours[static_cast<std::size_t>(grey)] =
                    drawn & (1u << grey) ? LevelArgb(grey) : PaletteArgb(grey);
            const auto picture = Picture(greys);
            EXPECT_EQ(TileFromPixels(8, 8, Pixels(picture, colours, 1)).Read, TileOf(picture))
                << "greys " << set << ", levels " << drawn;
        }
    }
}

TEST(ImageTile, WrittenLevelsReadBackToTheSameTile)
{
    std::mt19937 random(18);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        Tile tile;
        for (int row = 0; row < SpriteSide; ++row) {
            // Some rounds use fewer greys: both planes alike, or one empty.
            tile.Light[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(byte(random));
            tile.Dark[static_cast<std::size_t>(row)] =
                round % 3 == 0 ? tile.Light[static_cast<std::size_t>(row)]
                               : static_cast<std::uint8_t>(round % 3 == 1 ? byte(random) : 0);
        }
        const auto levels = TileImageLevels(tile);
        std::vector<std::uint32_t> pixels;
        for (std::uint8_t level : levels)
            pixels.push_back(Opaque | level * 0x010101u);
        EXPECT_EQ(TileFromPixels(8, 8, pixels).Read, tile) << "round " << round;
    }
}

TEST(ImageTile, WrittenLevelsDarkenWithTheGrey)
{
    // Tools that sort an image's colours by brightness must find the greys
    // in the sprite's order.
    for (int grey = 1; grey < PaletteSize; ++grey)
        EXPECT_LT(ImageLevels[static_cast<std::size_t>(grey)],
                  ImageLevels[static_cast<std::size_t>(grey - 1)]);
}

struct Refused {
    const char *name;
    int width;
    int height;
    std::vector<std::uint32_t> pixels; // empty: all white
    std::string error;
    bool byHeader = false; // the size alone refuses it, before decoding
};

void PrintTo(const Refused &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedImage : public testing::TestWithParam<Refused>
{
};

TEST_P(RefusedImage, SaysWhy)
{
    const Refused &c = GetParam();
    std::vector<std::uint32_t> pixels = c.pixels;
    if (pixels.empty())
        pixels.assign(static_cast<std::size_t>(c.width * c.height), 0xFFFFFFFF);
    const ImageTile read = TileFromPixels(c.width, c.height, pixels);
    EXPECT_FALSE(read.Read);
    EXPECT_EQ(RefusalString(read.Refused), c.error);
    EXPECT_TRUE(RefusalString(read.Refused).starts_with("Cannot paste: "));
    EXPECT_EQ(RefusalString(ImageSizeRefusal(c.width, c.height)), c.byHeader ? c.error : "");
}

// `count` colours: count - 1 in the top row, White elsewhere and `extra` last.
std::vector<std::uint32_t> Colours(int count, std::uint32_t extra = 0xFFFFFFFF)
{
    std::vector<std::uint32_t> pixels(CellCount, 0xFFFFFFFF);
    for (int i = 0; i < count - 1; ++i)
        pixels[static_cast<std::size_t>(i)] = Opaque | static_cast<std::uint32_t>(i * 0x203040);
    pixels[CellCount - 1] = extra;
    return pixels;
}

std::vector<std::uint32_t> OneOffPixel(int scale, int x, int y)
{
    const auto picture = Picture({GreyWhite, GreyBlack});
    std::vector<std::uint32_t> pixels = Pixels(picture, OwnGreys, scale);
    auto &pixel = pixels[static_cast<std::size_t>(y * SpriteSide * scale + x)];
    pixel = pixel == PaletteArgb(GreyBlack) ? PaletteArgb(GreyWhite) : PaletteArgb(GreyBlack);
    return pixels;
}

const std::string Prefix = "Cannot paste: ";
const std::string LargestSide = std::to_string(ImageSideLimit);

INSTANTIATE_TEST_SUITE_P(
    Causes, RefusedImage,
    testing::Values(
        Refused{"TenByEight",
                10,
                8,
                {},
                "Cannot paste: the image is 10 \u00D7 8 pixels, not 8 \u00D7 8",
                true},
        Refused{"SevenBySeven",
                7,
                7,
                {},
                Prefix + "the image is 7 \u00D7 7 pixels, not 8 \u00D7 8",
                true},
        Refused{"SixteenByEight",
                16,
                8,
                {},
                Prefix + "the image is 16 \u00D7 8 pixels, not 8 \u00D7 8",
                true},
        Refused{"TwelveSquare",
                12,
                12,
                {},
                Prefix + "the image is 12 \u00D7 12 pixels, not 8 \u00D7 8",
                true},
        Refused{"Empty", 0, 0, {}, Prefix + "the image is 0 \u00D7 0 pixels, not 8 \u00D7 8", true},
        Refused{"OverTheLimit",
                ImageSideLimit + SpriteSide,
                ImageSideLimit + SpriteSide,
                {},
                Prefix + "the image is " + std::to_string(ImageSideLimit + SpriteSide) +
                    " \u00D7 " + std::to_string(ImageSideLimit + SpriteSide) +
                    " pixels, larger than " + LargestSide + " \u00D7 " + LargestSide,
                true},
        Refused{"WideOverTheLimit",
                ImageSideLimit + 1,
                8,
                {},
                Prefix + "the image is " + std::to_string(ImageSideLimit + 1) +
                    " \u00D7 8 pixels, larger than " + LargestSide + " \u00D7 " + LargestSide,
                true},
        Refused{"SixColours", 8, 8, Colours(6),
                "Cannot paste: the image has 6 colours; a sprite has at most 4"},
        Refused{"FiveColours", 8, 8, Colours(5, 0xFF000000),
                Prefix + "the image has 5 colours; a sprite has at most 4"},
        // Transparency is White, one colour more when White is not there.
        Refused{"FourColoursAndTransparency", 8, 8,
                [] {
                    std::vector<std::uint32_t> pixels(CellCount, 0xFFFF0000);
                    pixels[0] = 0xFF000000;
                    pixels[1] = 0xFF203040;
                    pixels[2] = 0xFF406080;
                    pixels[3] = 0x00FFFFFF;
                    return pixels;
                }(),
                Prefix + "the image has 5 colours; a sprite has at most 4"},
        Refused{"OnePixelOffInTheLastBlock", 16, 16, OneOffPixel(2, 15, 15),
                Prefix + "the image is 16 \u00D7 16 pixels, but its 2 \u00D7 2 blocks are not each "
                         "one colour"},
        Refused{"OnePixelOffInTheFirstRowOfABlock", 64, 64, OneOffPixel(8, 13, 0),
                Prefix + "the image is 64 \u00D7 64 pixels, but its 8 \u00D7 8 blocks are not each "
                         "one colour"},
        Refused{"TransparencyInABlackBlock", 16, 16,
                [] {
                    std::vector<std::uint32_t> pixels(256, PaletteArgb(GreyBlack));
                    pixels[17] = 0x00000000;
                    return pixels;
                }(),
                Prefix + "the image is 16 \u00D7 16 pixels, but its 2 \u00D7 2 blocks are not each "
                         "one colour"}),
    [](const testing::TestParamInfo<Refused> &info) { return info.param.name; });

// Sheets: images of more than one tile that are no sprite, one pixel a cell.
struct Sheet {
    const char *name;
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    std::vector<Tile> tiles;      // a sheet's, in order
    std::optional<Tile> one = {}; // read as one sprite instead
    std::string error = {};
};

void PrintTo(const Sheet &c, std::ostream *os)
{
    *os << c.name;
}

class SheetImage : public testing::TestWithParam<Sheet>
{
};

TEST_P(SheetImage, ReadsItsTilesInOrder)
{
    const Sheet &c = GetParam();
    const ImageTile read = TilesFromImage(c.width, c.height, c.pixels);
    EXPECT_EQ(RefusalString(read.Refused), c.error);
    EXPECT_EQ(read.Sheet, c.tiles);
    EXPECT_EQ(read.Read, c.tiles.empty() ? c.one : c.tiles.front());
    // Its rows as wide as the image's, for the picker to show them so.
    EXPECT_EQ(read.SheetColumns, c.tiles.empty() ? 0 : c.width / SpriteSide);
    // Only what its size alone refuses is refused before decoding.
    const std::string byHeader = RefusalString(ImageOrSheetSizeRefusal(c.width, c.height));
    EXPECT_TRUE(byHeader.empty() || byHeader == c.error) << byHeader;
}

using Pictures = std::vector<std::array<int, CellCount>>;

// The pictures side by side, `across` to a row, each grey in colours[grey].
Sheet Drawn(const char *name, const Pictures &pictures, int across,
            const std::array<std::uint32_t, PaletteSize> &colours = OwnGreys)
{
    const int down = static_cast<int>(pictures.size()) / across;
    Sheet c{name, across * SpriteSide, down * SpriteSide, {}, {}};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            c.pixels.push_back(colours[static_cast<std::size_t>(
                pictures[static_cast<std::size_t>((y / SpriteSide) * across + x / SpriteSide)]
                        [static_cast<std::size_t>((y % SpriteSide) * SpriteSide +
                                                  x % SpriteSide)])]);
    for (const auto &picture : pictures)
        c.tiles.push_back(TileOf(picture));
    return c;
}

Sheet Refusing(Sheet c, std::string error)
{
    c.tiles.clear();
    c.error = std::move(error);
    return c;
}

const auto First = Picture({GreyWhite, GreyBlack});
const auto Second = Picture({GreyLightGray, GreyDarkGray});
const auto Third = Picture(AllGreys);
const auto Fourth = Picture({GreyBlack, GreyLightGray, GreyWhite});

// A fifth colour in a sheet whose tiles each have four or fewer.
Sheet FifthColour(Sheet c, int x, int y)
{
    c.pixels[static_cast<std::size_t>(y * c.width + x)] = 0xFF123456;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetImage,
    testing::Values(
        Drawn("TwoAcross", {First, Second}, 2), Drawn("TwoDown", {First, Second}, 1),
        Drawn("FourTilesRowByRow", {First, Second, Third, Fourth}, 2),
        Drawn("ThreeRowsOfTwo", {Fourth, Third, Second, First, Third, Fourth}, 2),
        // Two greys in one tile and two in the other: dark as they all are,
        // together they take the four greys in order.
        Drawn("OneMappingForTheWholeSheet",
              {Picture({GreyWhite, GreyLightGray}), Picture({GreyDarkGray, GreyBlack})}, 2,
              {0xFF0C0C0C, 0xFF080808, 0xFF040404, 0xFF000000}),
        // An enlarged sprite stays one sprite.
        Sheet{"SixteenSquareEnlargedTwice", 16, 16, Pixels(Third, OwnGreys, 2), {}, TileOf(Third)},
        Refusing(FifthColour(Drawn("FiveColoursInTwoTiles", {Third, First}, 2), 15, 7),
                 Prefix + "the image has 5 colours; a sprite has at most 4"),
        // A square image that is neither is told why it is no sprite.
        Refusing(FifthColour(Drawn("FiveColoursInASquare", {Third, Third, Third, Third}, 2), 1, 0),
                 Prefix + "the image is 16 \u00D7 16 pixels, but its 2 \u00D7 2 blocks are not "
                          "each one colour"),
        Sheet{"TwelveByEight",
              12,
              8,
              std::vector<std::uint32_t>(96, 0xFFFFFFFF),
              {},
              {},
              Prefix + "the image is 12 \u00D7 8 pixels, not 8 \u00D7 8"},
        Sheet{"SixteenByTwelve",
              16,
              12,
              std::vector<std::uint32_t>(192, 0xFFFFFFFF),
              {},
              {},
              Prefix + "the image is 16 \u00D7 12 pixels, not 8 \u00D7 8"}),
    [](const testing::TestParamInfo<Sheet> &info) { return info.param.name; });

TEST(ImageTile, PixelsThatDoNotMatchTheSizeAreAnError)
{
    const std::vector<std::uint32_t> pixels(63, 0xFFFFFFFF);
    EXPECT_THROW((void)TileFromPixels(8, 8, pixels), std::invalid_argument);
    EXPECT_THROW((void)TileFromPixels(-8, -8, pixels), std::invalid_argument);
    EXPECT_THROW((void)TilesFromSheet(16, 8, pixels), std::invalid_argument);
}

} // namespace
