// Image files made here byte by byte: BMPs and GIFs in the forms other
// programs write, read to their tile; files that do not hold every pixel of
// their image, refused.
#include "ImageTile.h"
#include "RefusalWords.h"
#include "TileImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Black at the top left and the bottom right, White elsewhere: a row or a
// column read in the wrong order shows.
bool Black(int x, int y)
{
    return (x == 0 && y == 0) || (x == 7 && y == 7);
}
const Tile Corners{{0x80, 0, 0, 0, 0, 0, 0, 0x01}, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
// Black along the top row alone.
const Tile TopRow{{0xFF, 0, 0, 0, 0, 0, 0, 0}, {0xFF, 0, 0, 0, 0, 0, 0, 0}};

const std::string Damaged = "Cannot paste: the image is damaged or incomplete";

std::string Little(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
    return out;
}

// --- BMP ---------------------------------------------------------------------------------

struct BmpFile {
    int Width = 8;
    int Height = 8; // negative: top row first
    int Depth = 8;
    std::uint32_t Compression = 0;
    std::string Palette{};   // as the file holds it
    std::string Pixels{};    // as the file holds them
    std::uint32_t Size = 0;  // the pixel data's size in the header
    std::string Masks{};     // after a 40-byte header
    int InfoSize = 40;       // 12, 40 or 124
    std::string Header124{}; // a 124-byte header's bytes from its masks on
};

// White and black, as 4-byte entries.
const std::string WhiteBlack("\xFF\xFF\xFF\0\0\0\0\0", 8);

std::string Bmp(const BmpFile &f)
{
    std::string info;
    if (f.InfoSize == 12) {
        info = Little(12, 4) + Little(std::uint32_t(f.Width), 2) +
               Little(std::uint32_t(f.Height), 2) + Little(1, 2) +
               Little(std::uint32_t(f.Depth), 2);
    } else {
        info = Little(std::uint32_t(f.InfoSize), 4) + Little(std::uint32_t(f.Width), 4) +
               Little(std::uint32_t(f.Height), 4) + Little(1, 2) +
               Little(std::uint32_t(f.Depth), 2) + Little(f.Compression, 4) + Little(f.Size, 4) +
               std::string(8, '\0') + Little(std::uint32_t(f.Palette.size() / 4), 4) +
               Little(0, 4); // the colours used, then those that matter (all)
        if (f.InfoSize == 124)
            info += f.Header124 + std::string(124 - 40 - f.Header124.size(), '\0');
    }
    const std::string before = info + f.Masks + f.Palette;
    const std::size_t offset = 14 + before.size();
    return "BM" + Little(std::uint32_t(offset + f.Pixels.size()), 4) + Little(0, 4) +
           Little(std::uint32_t(offset), 4) + before + f.Pixels;
}

// The picture's rows, bottom first unless told otherwise, each `pixel(x, y)`
// of `bits` bits packed from the high end, padded to whole 32-bit words.
std::string Rows(int bits, const std::function<std::uint32_t(int, int)> &pixel,
                 bool topFirst = false)
{
    std::string rows;
    for (int i = 0; i < 8; ++i) {
        const int y = topFirst ? i : 7 - i;
        std::string row;
        if (bits >= 8) {
            for (int x = 0; x < 8; ++x)
                row += Little(pixel(x, y), bits / 8);
        } else {
            std::uint32_t held = 0;
            for (int x = 0; x < 8; ++x)
                held = held << bits | pixel(x, y);
            row = Little(held << (32 - 8 * bits), 4); // one big-endian word at most
            std::reverse(row.begin(), row.end());
            row.resize(std::size_t(bits)); // 8 pixels of `bits` bits
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        rows += row;
    }
    return rows;
}

std::uint32_t Index(int x, int y)
{
    return Black(x, y) ? 1 : 0;
}

// Run-length data: `rle` as written, bottom row first.
std::string Rle(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out += static_cast<char>(b);
    return out;
}

struct ReadCase {
    const char *Name;
    std::string Bytes;
    const char *Format;
    Tile Expected;
};

void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.Name;
}

// A row's name as GoogleTest takes it.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char c : std::string(info.param.Name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class GoodFiles : public testing::TestWithParam<ReadCase>
{
};

TEST_P(GoodFiles, ReadToTheirTile)
{
    const TileImageRead read = ReadTileImage(GetParam().Bytes, GetParam().Format);
    EXPECT_EQ(RefusalString(read.Refused), "");
    ASSERT_TRUE(read.Read);
    EXPECT_EQ(*read.Read, GetParam().Expected);
}

// White or black, in 5 bits a colour.
std::uint32_t Rgb555(int x, int y)
{
    return Black(x, y) ? 0 : 0x7FFF;
}

const std::string Masks32 = Little(0xFF0000, 4) + Little(0xFF00, 4) + Little(0xFF, 4);

INSTANTIATE_TEST_SUITE_P(
    Bmp, GoodFiles,
    testing::Values(
        ReadCase{"1 bit", Bmp({.Depth = 1, .Palette = WhiteBlack, .Pixels = Rows(1, Index)}), "bmp",
                 Corners},
        ReadCase{"4 bits, two colours used of sixteen",
                 Bmp({.Depth = 4,
                      .Palette = WhiteBlack + std::string(14 * 4, '\x40'),
                      .Pixels = Rows(4, Index)}),
                 "bmp", Corners},
        ReadCase{"8 bits", Bmp({.Depth = 8, .Palette = WhiteBlack, .Pixels = Rows(8, Index)}),
                 "bmp", Corners},
        ReadCase{"8 bits, top row first",
                 Bmp({.Height = -8, .Palette = WhiteBlack, .Pixels = Rows(8, Index, true)}), "bmp",
                 Corners},
        ReadCase{"16 bits, 5 a colour", Bmp({.Depth = 16, .Pixels = Rows(16, Rgb555)}), "bmp",
                 Corners},
        ReadCase{"24 bits",
                 Bmp({.Depth = 24,
                      .Pixels = Rows(24, [](int x, int y) { return Black(x, y) ? 0 : 0xFFFFFF; })}),
                 "bmp", Corners},
        ReadCase{"32 bits, masks after the header",
                 Bmp({.Depth = 32,
                      .Compression = 3,
                      .Pixels = Rows(32, [](int x, int y) { return Black(x, y) ? 0 : 0xFFFFFF; }),
                      .Masks = Masks32}),
                 "bmp", Corners},
        // A transparent pixel is White, whatever its colour.
        ReadCase{"32 bits with alpha, 124-byte header",
                 Bmp({.Depth = 32,
                      .Compression = 3,
                      .Pixels = Rows(32,
                                     [](int x, int y) -> std::uint32_t {
                                         return x == 3 && y == 3 ? 0x00000000
                                                : Black(x, y)    ? 0xFF000000
                                                                 : 0xFFFFFFFF;
                                     }),
                      .InfoSize = 124,
                      .Header124 = Masks32 + Little(0xFF000000, 4)}),
                 "bmp", Corners},
        ReadCase{"OS/2 header, 3-byte colours",
                 Bmp({.Depth = 1,
                      .Palette = std::string("\xFF\xFF\xFF\0\0\0", 6),
                      .Pixels = Rows(1, Index),
                      .InfoSize = 12}),
                 "bmp", Corners},
        // Rows of a run of 8, each ended; the top row comes last.
        ReadCase{"RLE8",
                 Bmp({.Compression = 1,
                      .Palette = WhiteBlack,
                      .Pixels = Rle({8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0,
                                     8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 1, 0, 1})}),
                 "bmp", TopRow},
        // Pixels as they are, 3 at a time and padded, then a run.
        ReadCase{"RLE8, pixels as they are",
                 Bmp({.Compression = 1,
                      .Palette = WhiteBlack,
                      .Pixels = Rle({0, 3, 1, 0, 0, 0, 5, 0, 0, 0, 0, 3, 0, 0, 0, 0, 5,
                                     0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0,
                                     0, 0, 8, 0, 0, 0, 0, 3, 1, 1, 1, 0, 5, 1, 0, 1})}),
                 "bmp", Tile{{0xFF, 0, 0, 0, 0, 0, 0, 0x80}, {0xFF, 0, 0, 0, 0, 0, 0, 0x80}}},
        ReadCase{"RLE4",
                 Bmp({.Depth = 4,
                      .Compression = 2,
                      .Palette = WhiteBlack,
                      .Pixels = Rle({8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0,    0, 0,
                                     8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0x11, 0, 1})}),
                 "bmp", TopRow},
        // Two indices in turn: black, white, ...
        ReadCase{"RLE4, a run of two colours",
                 Bmp({.Depth = 4,
                      .Compression = 2,
                      .Palette = WhiteBlack,
                      .Pixels = Rle({8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0,    0, 0,
                                     8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0x10, 0, 1})}),
                 "bmp", Tile{{0xAA, 0, 0, 0, 0, 0, 0, 0}, {0xAA, 0, 0, 0, 0, 0, 0, 0}}}),
    CaseName<ReadCase>);

// --- GIF ---------------------------------------------------------------------------------

// LZW codes of 3 bits, packed from the low end: pixels of 2 bits take the
// codes 0 to 3, 4 clears the table and 5 ends the data.
constexpr int Clear = 4, End = 5;

std::string Packed(const std::vector<int> &codes, int bits = 3)
{
    std::string out;
    std::uint32_t held = 0;
    int count = 0;
    for (const int code : codes) {
        held |= std::uint32_t(code) << count;
        for (count += bits; count >= 8; count -= 8, held >>= 8)
            out += static_cast<char>(held & 0xFF);
    }
    if (count > 0)
        out += static_cast<char>(held);
    return out;
}

// Each pixel as its own code, the table cleared before every second one so
// that it never grows past 3-bit codes.
std::vector<int> Codes(const std::vector<int> &pixels, bool end = true)
{
    std::vector<int> codes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(Clear);
        codes.push_back(pixels[i]);
    }
    if (end)
        codes.push_back(End);
    return codes;
}

std::vector<int> Pixels(int width, int height, const std::function<int(int, int)> &pixel)
{
    std::vector<int> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(pixel(x, y));
    return out;
}

const std::vector<int> CornerPixels = Pixels(8, 8, [](int x, int y) { return Black(x, y); });

struct GifFile {
    int ScreenWidth = 8, ScreenHeight = 8;
    int Left = 0, Top = 0, Width = 8, Height = 8;
    std::string Colours = std::string("\xFF\xFF\xFF\0\0\0", 6); // the screen's, of two
    std::string Data = Packed(Codes(CornerPixels));
    std::string Control{}; // a control block before the frame
    bool Interlaced = false;
};

std::string Gif(const GifFile &f)
{
    std::string data;
    for (std::size_t at = 0; at < f.Data.size(); at += 255) {
        const std::string block = f.Data.substr(at, 255);
        data += static_cast<char>(block.size()) + block;
    }
    const char flags = f.Colours.empty() ? '\0' : '\x80'; // two colours, when there are any
    return "GIF89a" + Little(std::uint32_t(f.ScreenWidth), 2) +
           Little(std::uint32_t(f.ScreenHeight), 2) + flags + std::string(2, '\0') + f.Colours +
           f.Control + ',' + Little(std::uint32_t(f.Left), 2) + Little(std::uint32_t(f.Top), 2) +
           Little(std::uint32_t(f.Width), 2) + Little(std::uint32_t(f.Height), 2) +
           (f.Interlaced ? '\x40' : '\0') + '\x02' + data + '\0' + ';';
}

// The rows of an interlaced frame as the file holds them.
std::vector<int> InterlacedPixels(const std::vector<int> &rows)
{
    std::vector<int> out;
    for (int y : {0, 4, 2, 6, 1, 3, 5, 7})
        out.insert(out.end(), rows.begin() + y * 8, rows.begin() + y * 8 + 8);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Gif, GoodFiles,
    testing::Values(
        ReadCase{"first frame", Gif({}), "gif", Corners},
        ReadCase{"interlaced",
                 Gif({.Data = Packed(Codes(InterlacedPixels(CornerPixels))), .Interlaced = true}),
                 "gif", Corners},
        // Index 1 transparent: black is White, the picture blank.
        ReadCase{"transparent black",
                 Gif({.Control = std::string("\x21\xF9\x04\x01\0\0\x01\0", 8)}), "gif", Tile{}},
        ReadCase{"cut after the frame", Gif({}).substr(0, Gif({}).size() - 1), "gif", Corners}),
    CaseName<ReadCase>);

// --- Files that do not hold every pixel ----------------------------------------------------

struct DamagedCase {
    const char *Name;
    std::string Bytes;
    const char *Format;
    std::string Words = Damaged;
};

void PrintTo(const DamagedCase &c, std::ostream *out)
{
    *out << c.Name;
}

class DamagedFiles : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedFiles, AreRefused)
{
    const TileImageRead read = ReadTileImage(GetParam().Bytes, GetParam().Format);
    EXPECT_FALSE(read.Read);
    EXPECT_EQ(RefusalString(read.Refused), GetParam().Words);
}

// RLE8 rows of 8 black, each ended.
std::string BlackRows(int rows)
{
    std::string out;
    for (int i = 0; i < rows; ++i)
        out += Rle({8, 1, 0, 0});
    return out;
}

std::string Rle8(const std::string &data, std::uint32_t size = 0)
{
    return Bmp({.Compression = 1, .Palette = WhiteBlack, .Pixels = data, .Size = size});
}

const std::string WholeGif = Gif({});

// After a clear the next free code is 6: 7 is no code yet. Pixels enough
// follow for any reading of it.
std::vector<int> BadCodeThenPixels()
{
    std::vector<int> codes{Clear, 1, 7};
    const std::vector<int> rest = Codes(std::vector<int>(64, 0));
    codes.insert(codes.end(), rest.begin(), rest.end());
    return codes;
}
const std::vector<int> BadCode = BadCodeThenPixels();

INSTANTIATE_TEST_SUITE_P(
    Bmp, DamagedFiles,
    testing::Values(
        DamagedCase{"RLE8 ending after one run", Rle8(Rle({8, 1})), "bmp"},
        DamagedCase{
            "RLE4 ending after one run",
            Bmp({.Depth = 4, .Compression = 2, .Palette = WhiteBlack, .Pixels = Rle({8, 0x11})}),
            "bmp"},
        DamagedCase{"RLE8, the end of the image after one row", Rle8(BlackRows(1) + Rle({0, 1})),
                    "bmp"},
        DamagedCase{"RLE8, a line ended half full",
                    Rle8(Rle({4, 1, 0, 0}) + BlackRows(7) + Rle({0, 1})), "bmp"},
        DamagedCase{"RLE8, a jump over pixels",
                    Rle8(Rle({0, 2, 0, 1}) + BlackRows(7) + Rle({0, 1})), "bmp"},
        DamagedCase{"RLE8, a run past its row", Rle8(Rle({9, 1}) + BlackRows(8)), "bmp"},
        DamagedCase{"RLE8, pixels as they are, cut short", Rle8(Rle({0, 8, 1, 1, 1})), "bmp"},
        DamagedCase{"RLE8, an index past the colours", Rle8(Rle({8, 2, 0, 0}) + BlackRows(7)),
                    "bmp"},
        DamagedCase{"RLE8, its data longer in the header than in the file",
                    Rle8(BlackRows(8), 8 * 4 + 1), "bmp"},
        DamagedCase{"24 bits, a byte less than its rows",
                    Bmp({.Depth = 24, .Pixels = std::string(8 * 24 - 1, '\0')}), "bmp"},
        DamagedCase{"8 bits, an index past the colours",
                    Bmp({.Palette = WhiteBlack,
                         .Pixels = Rows(8, [](int x, int) { return x == 5 ? 2u : 0u; })}),
                    "bmp"},
        DamagedCase{"the file's size past its end",
                    Bmp({.Depth = 24, .Pixels = std::string(192, '\0')}).replace(2, 1, 1, '\xFF'),
                    "bmp"},
        // Refused from the header, before any pixel is looked for.
        DamagedCase{"over the side limit, no pixels",
                    Bmp({.Width = 100000, .Height = 100000, .Depth = 24}), "bmp",
                    "Cannot paste: the image is 100000 × 100000 pixels, larger than 1024 × 1024"},
        DamagedCase{"masks of bits not together",
                    Bmp({.Depth = 32,
                         .Compression = 3,
                         .Pixels = std::string(256, '\0'),
                         .Masks = Little(0xF0F000, 4) + Little(0xFF00, 4) + Little(0xFF, 4)}),
                    "bmp"}),
    CaseName<DamagedCase>);

INSTANTIATE_TEST_SUITE_P(
    Gif, DamagedFiles,
    testing::Values(
        DamagedCase{"no LZW data", Gif({.Data = ""}), "gif"},
        DamagedCase{"LZW data for two rows",
                    Gif({.Data = Packed(Codes({CornerPixels.begin(), CornerPixels.begin() + 16}))}),
                    "gif"},
        DamagedCase{
            "LZW data stopping with no end code",
            Gif({.Data = Packed(Codes({CornerPixels.begin(), CornerPixels.begin() + 16}, false))}),
            "gif"},
        DamagedCase{"an LZW code not yet defined", Gif({.Data = Packed(BadCode)}), "gif"},
        DamagedCase{"cut in the LZW data", WholeGif.substr(0, WholeGif.size() - 12), "gif"},
        DamagedCase{"cut before the data's last empty block",
                    WholeGif.substr(0, WholeGif.size() - 2), "gif"},
        DamagedCase{
            "a frame taller than its screen",
            Gif({.Height = 16, .Data = Packed(Codes(Pixels(8, 16, [](int, int) { return 0; })))}),
            "gif"},
        DamagedCase{"a frame past the screen's right edge", Gif({.Left = 4}), "gif"},
        DamagedCase{"a frame leaving part of its screen empty",
                    Gif({.ScreenWidth = 16, .ScreenHeight = 16}), "gif"},
        DamagedCase{
            "an index past the colours",
            Gif({.Data = Packed(Codes(Pixels(8, 8, [](int x, int) { return x == 3 ? 2 : 0; })))}),
            "gif"},
        DamagedCase{"no colours at all", Gif({.Colours = ""}), "gif"},
        // Cheap refusals stay before any data is read.
        DamagedCase{"a screen over the side limit, no data",
                    Gif({.ScreenWidth = 60000, .ScreenHeight = 60000, .Data = ""}), "gif",
                    "Cannot paste: the image is 60000 × 60000 pixels, larger than 1024 × 1024"}),
    CaseName<DamagedCase>);

const std::string Sprite = SpritePng(SpriteBytes{{Corners}}, 1);

INSTANTIATE_TEST_SUITE_P(
    Png, DamagedFiles,
    testing::Values(DamagedCase{"cut in its end chunk", Sprite.substr(0, Sprite.size() - 4), "png",
                                "Cannot paste: the PNG image is damaged or incomplete"},
                    DamagedCase{"cut in its data", Sprite.substr(0, Sprite.size() - 20), "png",
                                "Cannot paste: the PNG image is damaged or incomplete"}),
    CaseName<DamagedCase>);

// The sprite's PNG: 8-bit greyscale, read back to the sprite, 8 x 16 too.
TEST(WrittenPng, IsGreyscaleAndReadsBack)
{
    const SpriteBytes tall{{Corners, TopRow}};
    const std::string png = SpritePng(tall, 2);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x08\0\0\0\x10", 8)); // 8 x 16
    EXPECT_EQ(png[24], 8);                                                // bits
    EXPECT_EQ(png[25], 0);                                                // greyscale
    const TileImageRead read = ReadTileImage(png, "png", 2);
    ASSERT_TRUE(read.Read && read.Lower);
    EXPECT_EQ(*read.Read, Corners);
    EXPECT_EQ(*read.Lower, TopRow);
}

} // namespace
