#include "Colours.h"
#include "ImageTile.h"
#include "MachinePalette.h"
#include "PaletteFile.h"
#include "RefusalText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

static void PrintTo(const Rgb &c, std::ostream *os)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.R, c.G, c.B);
    *os << hex;
}

namespace
{

// The presets' published colours, written out here from the pages their
// table names, lightest first.
struct Published {
    PresetCode Preset;
    const char *Name;
    ColourSet Colours;
};

void PrintTo(const Published &p, std::ostream *os)
{
    *os << p.Name;
}

class PresetColours : public testing::TestWithParam<Published>
{
};

TEST_P(PresetColours, AreThePublishedOnes)
{
    const Published &p = GetParam();
    const ColourPreset &preset = ColourPresets[p.Preset];
    EXPECT_STREQ(preset.Name, p.Name);
    EXPECT_EQ(preset.Colours, p.Colours);
    EXPECT_EQ(PresetNamed(p.Name), p.Preset);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetColours,
    testing::Values(
        // Today's four greys: clWhite, clSilver, clGray, clBlack.
        Published{PresetGreys, "greys", {{{255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {}}}},
        Published{
            PresetGameBoy,
            "gb",
            {{{0x9B, 0xBC, 0x0F}, {0x8B, 0xAC, 0x0F}, {0x30, 0x62, 0x30}, {0x0F, 0x38, 0x0F}}}},
        Published{
            PresetPocket,
            "pocket",
            {{{0xC4, 0xCF, 0xA1}, {0x8B, 0x95, 0x6D}, {0x4D, 0x53, 0x3C}, {0x1F, 0x1F, 0x1F}}}},
        // $30, $27, $16 and $0F of the 2C02 table.
        Published{PresetNes, "nes", {{{252, 252, 252}, {252, 160, 68}, {248, 56, 0}, {0, 0, 0}}}},
        // Pepto's white, light blue, blue and black.
        Published{PresetC64,
                  "c64",
                  {{{0xFF, 0xFF, 0xFF}, {0x6C, 0x5E, 0xB5}, {0x35, 0x28, 0x79}, {0, 0, 0}}}}),
    [](const testing::TestParamInfo<Published> &info) { return std::string(info.param.Name); });

TEST(MachineTables, HoldThePublishedEntries)
{
    // A few entries from each end and the middle, where a row typed in the
    // wrong place would show.
    EXPECT_EQ(NesColours[0x00], (Rgb{124, 124, 124}));
    EXPECT_EQ(NesColours[0x01], (Rgb{0, 0, 252}));
    EXPECT_EQ(NesColours[0x1C], (Rgb{0, 136, 136}));
    EXPECT_EQ(NesColours[0x2A], (Rgb{88, 216, 84}));
    EXPECT_EQ(NesColours[0x3C], (Rgb{0, 252, 252}));
    EXPECT_EQ(NesColours[0x3D], (Rgb{216, 216, 216}));
    EXPECT_EQ(C64Colours[2], (Rgb{0x68, 0x37, 0x2B}));  // red
    EXPECT_EQ(C64Colours[7], (Rgb{0xB8, 0xC7, 0x6F}));  // yellow
    EXPECT_EQ(C64Colours[15], (Rgb{0x95, 0x95, 0x95})); // light grey
    EXPECT_EQ(PresetNamed("NES"), std::nullopt);
    EXPECT_EQ(PresetNamed("green"), std::nullopt);
}

TEST(HexColour, ReadsSixDigitsWithOrWithoutTheMark)
{
    EXPECT_EQ(HexColour("9BBC0F"), (Rgb{0x9B, 0xBC, 0x0F}));
    EXPECT_EQ(HexColour("#9bbc0f"), (Rgb{0x9B, 0xBC, 0x0F}));
    EXPECT_EQ(HexColour("#000000"), Rgb{});
    for (const char *text :
         {"", "#", "9BBC0", "9BBC0F0", "##9BBC0F", "9BBCOF", " 9BBC0F", "0x9BBC"})
        EXPECT_EQ(HexColour(text), std::nullopt) << text;
}

// Palette files.

std::string PaletteWords(const PaletteFileColours &read)
{
    return read.Refused ? PaletteRefusalText(*read.Refused) : std::string();
}

struct GoodFile {
    const char *Name;
    std::string Text;
    ColourSet Colours;
};

void PrintTo(const GoodFile &f, std::ostream *os)
{
    *os << f.Name;
}

class PaletteFileRead : public testing::TestWithParam<GoodFile>
{
};

TEST_P(PaletteFileRead, TakesTheFirstFourColours)
{
    const PaletteFileColours read = ReadPaletteFile(GetParam().Text);
    ASSERT_EQ(PaletteWords(read), "");
    EXPECT_EQ(read.Colours, GetParam().Colours);
}

const ColourSet Warm{
    {{0xF8, 0xE8, 0xC8}, {0xD0, 0x90, 0x58}, {0x80, 0x38, 0x28}, {0x20, 0x10, 0x18}}};

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteFileRead,
    testing::Values(
        // As a paint program writes it: CR LF and more colours than four.
        GoodFile{"JascCrLf",
                 "JASC-PAL\r\n0100\r\n6\r\n248 232 200\r\n208 144 88\r\n128 56 40\r\n32 16 "
                 "24\r\n0 0 0\r\n255 255 255\r\n",
                 Warm},
        GoodFile{"JascBlankLinesAndSpaces",
                 "JASC-PAL\n0100\n4\n\n  248 232 200\n208\t144 88  \n\n128 56 40\n32 16 24\n\n",
                 Warm},
        GoodFile{"GimpNamesCommentsAndColumns",
                 "GIMP Palette\nName: Warm four\nColumns: 4\n#\n# lightest first\n"
                 "248 232 200\tCream\n208 144  88 Light brown\n128  56  40\n 32  16  24 Near "
                 "black\n",
                 Warm},
        GoodFile{"HexList", "F8E8C8\nD09058\n803828\n201018\n", Warm},
        GoodFile{"HexListMarkedWithBomAndBlanks",
                 "\xEF\xBB\xBF#f8e8c8\r\n\r\n#D09058\r\n#803828\r\n#201018\r\n#FFFFFF\r\n", Warm}),
    [](const testing::TestParamInfo<GoodFile> &info) { return std::string(info.param.Name); });

struct BadFile {
    const char *Name;
    std::string Text;
    const char *Words; // after "Cannot read the palette: "
};

void PrintTo(const BadFile &f, std::ostream *os)
{
    *os << f.Name;
}

class PaletteFileRefused : public testing::TestWithParam<BadFile>
{
};

TEST_P(PaletteFileRefused, SaysWhy)
{
    const PaletteFileColours read = ReadPaletteFile(GetParam().Text);
    EXPECT_EQ(read.Colours, std::nullopt);
    EXPECT_EQ(PaletteWords(read), std::string("Cannot read the palette: ") + GetParam().Words);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteFileRefused,
    testing::Values(
        BadFile{"Empty", "", "the palette has no colours; it needs 4, one for each grey"},
        BadFile{"JascOfThree", "JASC-PAL\n0100\n3\n255 255 255\n128 128 128\n0 0 0\n",
                "the palette has 3 colours; it needs 4, one for each grey"},
        BadFile{"GimpOfOne", "GIMP Palette\nName: one\n0 0 0 Black\n",
                "the palette has 1 colour; it needs 4, one for each grey"},
        BadFile{"HexListOfTwo", "FFFFFF\n000000\n",
                "the palette has 2 colours; it needs 4, one for each grey"},
        BadFile{"JascCutShort", "JASC-PAL\n0100\n16\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n",
                "the JASC palette says it has 16 colours but holds 4"},
        BadFile{"JascVersion", "JASC-PAL\n0200\n4\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n",
                "the JASC palette's header is damaged at line 2"},
        BadFile{"JascNoCount", "JASC-PAL\n0100\nsixteen\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n",
                "the JASC palette's header is damaged at line 3"},
        BadFile{"JascHeaderOnly", "JASC-PAL\n", "the JASC palette's header is damaged at line 2"},
        BadFile{"JascTwoNumbers", "JASC-PAL\n0100\n4\n1 2 3\n4 5\n7 8 9\n10 11 12\n",
                "line 5, \"4 5\", is not a colour: three numbers from 0 to 255"},
        BadFile{"JascNamed", "JASC-PAL\n0100\n4\n1 2 3\n4 5 6 Grey\n7 8 9\n10 11 12\n",
                "line 5, \"4 5 6 Grey\", is not a colour: three numbers from 0 to 255"},
        BadFile{"JascPastAByte", "JASC-PAL\n0100\n4\n1 2 3\n4 256 6\n7 8 9\n10 11 12\n",
                "line 5, \"4 256 6\", is not a colour: three numbers from 0 to 255"},
        BadFile{"JascNegative", "JASC-PAL\n0100\n4\n1 2 3\n4 5 6\n7 -8 9\n10 11 12\n",
                "line 6, \"7 -8 9\", is not a colour: three numbers from 0 to 255"},
        BadFile{"GimpHex", "GIMP Palette\n0x10 0x20 0x30 Blue\n",
                "line 2, \"0x10 0x20 0x30 Blue\", is not a colour: three numbers from 0 to 255"},
        BadFile{"GimpNameStuckToNumber", "GIMP Palette\n# c\n10 20 30\n10 20 30dark\n",
                "line 4, \"10 20 30dark\", is not a colour: three numbers from 0 to 255"},
        // Past the fourth colour too: the file is read whole.
        BadFile{"HexListBadFifth", "FFFFFF\nAAAAAA\n555555\n000000\n\nrgb(1, 2, 3)\n",
                "line 6, \"rgb(1, 2, 3)\", is not a colour: RRGGBB or #RRGGBB in hex"},
        BadFile{"HexListShort", "FFFFFF\nAAAAA\n",
                "line 2, \"AAAAA\", is not a colour: RRGGBB "
                "or #RRGGBB in hex"},
        BadFile{"NotAPalette", "GIMP palette\n1 2 3\n",
                "line 1, \"GIMP palette\", is not a colour: RRGGBB or #RRGGBB in hex"},
        BadFile{"TooLarge", std::string(PaletteFileByteLimit + 1, '\n'),
                "the palette file is larger than 64 KB"}),
    [](const testing::TestParamInfo<BadFile> &info) { return std::string(info.param.Name); });

TEST(PaletteFileLimit, ReadsAFileOfExactlyTheLimit)
{
    std::string text;
    while (text.size() + 7 <= PaletteFileByteLimit)
        text += "C0FFEE\n";
    text.resize(PaletteFileByteLimit, '\n');
    const PaletteFileColours read = ReadPaletteFile(text);
    ASSERT_EQ(PaletteWords(read), "");
    EXPECT_EQ((*read.Colours)[3], (Rgb{0xC0, 0xFF, 0xEE}));
}

// The palette in each machine's own form. Each line worked out by hand from
// the machine's documented bit layout, from the top bits of each channel.

struct Written {
    const char *Name;
    MachineCode Machine;
    ColourSet Colours;
    FormatCode Format;
    const char *Line;
};

void PrintTo(const Written &w, std::ostream *os)
{
    *os << w.Name;
}

class MachineLine : public testing::TestWithParam<Written>
{
};

TEST_P(MachineLine, IsWorkedOutByHand)
{
    const Written &w = GetParam();
    EXPECT_EQ(PaletteLine(w.Machine, w.Colours, w.Format), w.Line);
}

// White and the three primaries: where each channel goes.
const ColourSet Primaries{{{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
// The green screen: channels whose low bits are not zero, so that rounding
// instead of cutting them off shows ($0F keeps 1 of 5 bits, not 2).
const ColourSet Green{
    {{0x9B, 0xBC, 0x0F}, {0x8B, 0xAC, 0x0F}, {0x30, 0x62, 0x30}, {0x0F, 0x38, 0x0F}}};
const ColourSet Greys{{{255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {0, 0, 0}}};

INSTANTIATE_TEST_SUITE_P(
    Machines, MachineLine,
    testing::Values(
        Written{"GbcPrimaries", MachineGbc, Primaries, FormatZ80, ".dw $7FFF, $001F, $03E0, $7C00"},
        Written{"GbcGreen", MachineGbc, Green, FormatZ80, ".dw $06F3, $06B1, $1986, $04E1"},
        Written{"GbcGreys", MachineGbc, Greys, FormatArray, "0x7FFF, 0x6318, 0x4210, 0x0000"},
        Written{"SnesPrimaries", MachineSnes, Primaries, Format68kDcb,
                "dc.w $7FFF, $001F, $03E0, $7C00"},
        Written{"NesPrimaries", MachineNes, Primaries, FormatArray, "0x30, 0x16, 0x19, 0x01"},
        Written{"NesGreen", MachineNes, Green, FormatZ80, ".db $29, $18, $0A, $0B"},
        Written{"NesGreys", MachineNes, Greys, Format68kDcb, "dc.b $30, $10, $00, $0F"},
        // The preset's own numbers: its black is $0F, not $0D, $0E, ...
        Written{"NesPreset", MachineNes, ColourPresets[PresetNes].Colours, FormatZ80,
                ".db $30, $27, $16, $0F"},
        Written{"AmigaPrimaries", MachineAmiga, Primaries, Format68kDcb,
                "dc.w $0FFF, $0F00, $00F0, $000F"},
        Written{"AmigaGreen", MachineAmiga, Green, Format68kDcb, "dc.w $09B0, $08A0, $0363, $0030"},
        Written{"SmsPrimaries", MachineSms, Primaries, FormatZ80, ".db $3F, $03, $0C, $30"},
        Written{"SmsGreen", MachineSms, Green, FormatArray, "0x0A, 0x0A, 0x04, 0x00"},
        Written{"GameGearPrimaries", MachineGameGear, Primaries, FormatArray,
                "0x0FFF, 0x000F, 0x00F0, 0x0F00"},
        Written{"GameGearGreen", MachineGameGear, Green, FormatZ80,
                ".dw $00B9, $00A8, $0363, $0030"},
        Written{"MegaDrivePrimaries", MachineMegaDrive, Primaries, Format68kDcb,
                "dc.w $0EEE, $000E, $00E0, $0E00"},
        Written{"MegaDriveGreen", MachineMegaDrive, Green, Format68kDcb,
                "dc.w $00A8, $00A8, $0262, $0020"}),
    [](const testing::TestParamInfo<Written> &info) { return std::string(info.param.Name); });

TEST(MachineLines, RefusesMachinesAndFormatsThatAreNot)
{
    EXPECT_THROW(PaletteLine(-1, Greys, FormatZ80), std::out_of_range);
    EXPECT_THROW(PaletteLine(MachineCount, Greys, FormatZ80), std::out_of_range);
    EXPECT_THROW(PaletteLine(MachineGbc, Greys, FormatCount), std::out_of_range);
}

TEST(MachineLines, PresetsOfTheNesColoursKeepTheirNumbers)
{
    // A preset of an avoided number, or of one whose colour an earlier number
    // has too, would be written as another.
    bool checked = false;
    for (const ColourPreset &preset : ColourPresets) {
        if (preset.Machine.data() != NesColours.data())
            continue;
        checked = true;
        for (std::size_t grey = 0; grey < preset.Entries.size(); ++grey) {
            EXPECT_EQ(NearestEntry(PaletteMachines[MachineNes], preset.Colours[grey]),
                      preset.Entries[grey])
                << preset.Name << ' ' << grey;
        }
    }
    EXPECT_TRUE(checked);
}

TEST(MachineLines, MachinesAreFoundByTheirNames)
{
    const std::pair<const char *, MachineCode> names[] = {
        {"gbc", MachineGbc},     {"snes", MachineSnes}, {"nes", MachineNes},
        {"amiga", MachineAmiga}, {"sms", MachineSms},   {"gg", MachineGameGear},
        {"md", MachineMegaDrive}};
    for (const auto &[name, machine] : names)
        EXPECT_EQ(MachineNamed(name), machine) << name;
    EXPECT_EQ(MachineNamed("GBC"), std::nullopt);
    EXPECT_EQ(MachineNamed(""), std::nullopt);
}

// Images read by the colours the sprite is shown in.

constexpr std::uint32_t Argb(Rgb c)
{
    return 0xFF000000u | std::uint32_t{c.R} << 16 | std::uint32_t{c.G} << 8 | c.B;
}

// A picture no flip or turn maps onto itself, of the given greys.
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

// The picture drawn with colours[grey] for each grey.
std::vector<std::uint32_t> Drawn(const std::array<int, CellCount> &picture,
                                 const std::array<std::uint32_t, PaletteSize> &colours)
{
    std::vector<std::uint32_t> pixels;
    for (const int grey : picture)
        pixels.push_back(colours[static_cast<std::size_t>(grey)]);
    return pixels;
}

std::array<std::uint32_t, PaletteSize> ArgbOf(const ColourSet &set)
{
    return {Argb(set[0]), Argb(set[1]), Argb(set[2]), Argb(set[3])};
}

struct ShownImage {
    const char *Name;
    PresetCode Shown;
    std::array<std::uint32_t, PaletteSize> Colours; // drawn for each grey of the picture
    std::vector<int> Drawn;                         // the greys the picture uses
    std::vector<int> Read;                          // what each of those reads as
};

void PrintTo(const ShownImage &c, std::ostream *os)
{
    *os << c.Name;
}

class ImageInShownColours : public testing::TestWithParam<ShownImage>
{
};

TEST_P(ImageInShownColours, ReadsAsTheGreysShownInThem)
{
    const ShownImage &c = GetParam();
    const auto picture = Picture(c.Drawn);
    std::array<int, CellCount> expected{};
    for (std::size_t cell = 0; cell < picture.size(); ++cell)
        for (std::size_t i = 0; i < c.Drawn.size(); ++i)
            if (picture[cell] == c.Drawn[i])
                expected[cell] = c.Read[i];
    const ImageTile read =
        TilesFromImage(8, 8, Drawn(picture, c.Colours), ColourPresets[c.Shown].Colours);
    ASSERT_EQ(read.Refused, std::nullopt);
    EXPECT_EQ(read.Read, TileOf(expected));
}

const auto GreenArgb = ArgbOf(ColourPresets[PresetGameBoy].Colours);

INSTANTIATE_TEST_SUITE_P(
    Images, ImageInShownColours,
    testing::Values(
        ShownImage{"AllFourGreens", PresetGameBoy, GreenArgb, {0, 1, 2, 3}, {0, 1, 2, 3}},
        // By brightness the lightest green would be Dark Gray.
        ShownImage{"LightestAndDarkestGreen", PresetGameBoy, GreenArgb, {0, 3}, {0, 3}},
        ShownImage{"MiddleGreens", PresetGameBoy, GreenArgb, {1, 2}, {1, 2}},
        ShownImage{"LightestGreenAlone", PresetGameBoy, GreenArgb, {0}, {0}},
        ShownImage{"TransparentIsTheFirstGrey",
                   PresetGameBoy,
                   {0x00000000, GreenArgb[1], 0x00123456, GreenArgb[3]},
                   {0, 1, 2, 3},
                   {0, 1, 0, 3}},
        ShownImage{"C64Blues", PresetC64, ArgbOf(ColourPresets[PresetC64].Colours), {1, 2}, {1, 2}},
        // White is no green: today's rule, by brightness, for every colour.
        ShownImage{"NotAllShownGoesByBrightness",
                   PresetGameBoy,
                   {0xFFFFFFFF, GreenArgb[0], 0, 0},
                   {0, 1},
                   {GreyWhite, GreyDarkGray}}),
    [](const testing::TestParamInfo<ShownImage> &info) { return std::string(info.param.Name); });

TEST(ShownColours, NotAllShownIsReadAsToday)
{
    const auto pixels =
        Drawn(Picture({0, 1, 2, 3}), {0xFFFFFFFF, GreenArgb[0], 0xFF336699, 0xFF000000});
    const ImageTile shown = TilesFromImage(8, 8, pixels, ColourPresets[PresetGameBoy].Colours);
    const ImageTile today = TilesFromImage(8, 8, pixels);
    EXPECT_EQ(shown.Read, today.Read);
    EXPECT_EQ(shown.Refused, today.Refused);
}

TEST(ShownColours, SheetTilesShareTheShownGreys)
{
    // Two tiles side by side, each in the middle greens alone.
    const auto left = Picture({1, 2});
    const auto right = Picture({2, 1});
    std::vector<std::uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const auto cell = static_cast<std::size_t>(y * 8 + x);
            pixels[static_cast<std::size_t>(y * 16 + x)] = GreenArgb[left[cell]];
            pixels[static_cast<std::size_t>(y * 16 + 8 + x)] = GreenArgb[right[cell]];
        }
    const ImageTile read = TilesFromImage(16, 8, pixels, ColourPresets[PresetGameBoy].Colours);
    ASSERT_EQ(read.Refused, std::nullopt);
    EXPECT_EQ(read.Sheet, (std::vector<Tile>{TileOf(left), TileOf(right)}));
}

TEST(ShownColours, SixteenBitColoursMatchOnlyExactly)
{
    const ColourSet &green = ColourPresets[PresetGameBoy].Colours;
    const auto wide = [](Rgb c, std::uint64_t low) {
        return 0xFFFF'0000'0000'0000u | (c.R * 0x101u + low) << 32 |
               std::uint64_t{c.G * 0x101u} << 16 | c.B * 0x101u;
    };
    const auto picture = Picture({0, 3});
    std::vector<std::uint64_t> exact;
    std::vector<std::uint64_t> near;
    for (const int grey : picture) {
        exact.push_back(wide(green[static_cast<std::size_t>(grey)], 0));
        near.push_back(wide(green[static_cast<std::size_t>(grey)], grey == 0 ? 1 : 0));
    }
    EXPECT_EQ(TilesFromImage(8, 8, exact, green).Read, TileOf(picture));
    // Off by one in sixteen bits: by brightness, the lightest green is Dark Gray.
    EXPECT_EQ(TilesFromImage(8, 8, near, green).Read, TileOf(Picture({GreyDarkGray, GreyBlack})));
}

TEST(ImageByIndices, IndicesAreTheGreys)
{
    for (const std::vector<int> &greys :
         {std::vector<int>{0, 1, 2, 3}, std::vector<int>{1, 2}, std::vector<int>{3}}) {
        const auto picture = Picture(greys);
        const std::vector<std::uint8_t> indices(picture.begin(), picture.end());
        const std::optional<ImageTile> read = TilesFromIndices(8, 8, indices);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Read, TileOf(picture));
    }
    std::vector<std::uint8_t> tall(8 * 16, 0);
    tall.back() = 3;
    const std::optional<ImageTile> read = TilesFromIndices(8, 16, tall, 2);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->Lower);
    EXPECT_EQ(read->Lower->Light[7], 0x01);
    EXPECT_EQ(read->Lower->Dark[7], 0x01);
}

TEST(ImageByIndices, AnIndexPastTheGreysLeavesItToTheColours)
{
    std::vector<std::uint8_t> indices(64, 1);
    indices[63] = 4;
    EXPECT_EQ(TilesFromIndices(8, 8, indices), std::nullopt);
}

// An indexed image in the colours shown reads by them; in other colours, by
// its indices when each is a grey's; else, by brightness, as today.
TEST(ImageByIndices, ShownColoursThenIndicesThenBrightness)
{
    const auto wide = [](std::uint32_t argb) {
        std::uint64_t pixel = 0;
        for (int shift = 24; shift >= 0; shift -= 8)
            pixel = pixel << 16 | (argb >> shift & 0xFF) * 0x101u;
        return pixel;
    };
    const auto picture = Picture({0, 3});
    std::array<int, CellCount> swapped{};
    std::vector<std::uint64_t> greens, blackAndWhite;
    std::vector<std::uint8_t> indices, backwards;
    for (std::size_t cell = 0; cell < picture.size(); ++cell) {
        const int grey = picture[cell];
        swapped[cell] = 3 - grey;
        greens.push_back(wide(GreenArgb[static_cast<std::size_t>(grey)]));
        // White's pixels drawn black and Black's white: brightness reads them swapped.
        blackAndWhite.push_back(wide(grey == 0 ? 0xFF000000u : 0xFFFFFFFFu));
        indices.push_back(static_cast<std::uint8_t>(grey));
        backwards.push_back(static_cast<std::uint8_t>(3 - grey));
    }
    const ColourSet &green = ColourPresets[PresetGameBoy].Colours;
    EXPECT_EQ(TilesFromImage(8, 8, greens, green, backwards).Read, TileOf(picture));
    EXPECT_EQ(TilesFromImage(8, 8, blackAndWhite, green, indices).Read, TileOf(picture));
    indices[0] = 4;
    EXPECT_EQ(TilesFromImage(8, 8, blackAndWhite, green, indices).Read, TileOf(swapped));
}

// Contrast, by WCAG 2's formula.

TEST(Contrast, KnownRatios)
{
    const Rgb white{255, 255, 255};
    EXPECT_DOUBLE_EQ(RelativeLuminance(white), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance({}), 0.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, {}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({}, white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({0x12, 0x34, 0x56}, {0x12, 0x34, 0x56}), 1.0);
    // #767676 is the lightest grey of 4.5 : 1 on white, #777777 falls short.
    EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, white), 4.54, 0.005);
    EXPECT_NEAR(ContrastRatio({0x77, 0x77, 0x77}, white), 4.48, 0.005);
    // Green counts for far more than blue.
    EXPECT_NEAR(RelativeLuminance({0, 255, 0}), 0.7152, 1e-9);
    EXPECT_NEAR(RelativeLuminance({0, 0, 255}), 0.0722, 1e-9);
}

TEST(Contrast, CellCursorStandsOutOnEveryPresetColour)
{
    // The cursor's dashes, black over white, as the window paints them.
    EXPECT_EQ(CursorDashColours[0], Rgb{});
    EXPECT_EQ(CursorDashColours[1], (Rgb{255, 255, 255}));
    for (const ColourPreset &preset : ColourPresets)
        for (const Rgb &colour : preset.Colours) {
            double best = 0;
            for (const Rgb &dash : CursorDashColours)
                best = std::max(best, ContrastRatio(colour, dash));
            EXPECT_GE(best, 3.0) << preset.Name << ' ' << testing::PrintToString(colour);
        }
}

} // namespace
