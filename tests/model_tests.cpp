#include "PlaneText.h"
#include "SpriteState.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Paints the cells in order with the given greys, starting at `first`.
void PaintRun(SpriteState &s, int first, const std::vector<int> &greys)
{
    int cell = first;
    for (int grey : greys) {
        SelectColor(s, grey);
        PaintPixel(s, cell++);
    }
}

std::string Light(const SpriteState &s)
{
    return BuildPlaneLine(PackPlane(s.LightPlane), s.FormatIndex);
}
std::string Dark(const SpriteState &s)
{
    return BuildPlaneLine(PackPlane(s.DarkPlane), s.FormatIndex);
}

TEST(SpriteState, StartsWhiteInArrayFormatWithEmptyPlanes)
{
    const SpriteState s;
    EXPECT_EQ(s.ColorIndex, 0);
    EXPECT_EQ(s.DrawColor, 0xFFFFFFu);
    EXPECT_EQ(s.FormatIndex, 2);
    EXPECT_EQ(s.LightPlane, Plane{});
    EXPECT_EQ(s.DarkPlane, Plane{});
    EXPECT_EQ(Light(s), "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
}

TEST(SpriteState, SelectColorSetsIndexAndColourTogetherAndTouchesNoPlane)
{
    const TColor colours[] = {clWhite, clSilver, clGray, clBlack};
    SpriteState s;
    PaintRun(s, 0, {3, 1, 2});
    const SpriteState before = s;
    for (int grey = 0; grey < 4; ++grey) {
        SelectColor(s, grey);
        EXPECT_EQ(s.ColorIndex, grey);
        EXPECT_EQ(s.DrawColor, colours[grey]);
        EXPECT_EQ(s.LightPlane, before.LightPlane);
        EXPECT_EQ(s.DarkPlane, before.DarkPlane);
        EXPECT_EQ(s.FormatIndex, before.FormatIndex);
    }
}

TEST(SpriteState, PaintingSetsAndNeverToggles)
{
    SpriteState s;
    PaintRun(s, 9, {3});
    PaintPixel(s, 9); // same grey again
    EXPECT_EQ(s.LightPlane[9], 1);
    EXPECT_EQ(s.DarkPlane[9], 1);

    PaintRun(s, 9, {1}); // black repainted light grey keeps only the light bit
    EXPECT_EQ(s.LightPlane[9], 1);
    EXPECT_EQ(s.DarkPlane[9], 0);

    PaintRun(s, 9, {3, 0}); // black at 9, then white at 10 leaves 9 alone
    PaintRun(s, 9, {0});    // black repainted white clears both
    EXPECT_EQ(s.LightPlane, Plane{});
    EXPECT_EQ(s.DarkPlane, Plane{});
}

TEST(SpriteState, ClearKeepsGreyAndFormat)
{
    SpriteState s;
    SetFormat(s, 0);
    PaintRun(s, 0, {3, 2, 1});
    ClearSprite(s);
    EXPECT_EQ(s.LightPlane, Plane{});
    EXPECT_EQ(s.DarkPlane, Plane{});
    EXPECT_EQ(s.ColorIndex, 1);
    EXPECT_EQ(s.DrawColor, clSilver);
    EXPECT_EQ(s.FormatIndex, 0);

    PaintPixel(s, 63); // still light grey after the clear
    EXPECT_EQ(Light(s), ".db $00, $00, $00, $00, $00, $00, $00, $01");
    EXPECT_EQ(Dark(s), ".db $00, $00, $00, $00, $00, $00, $00, $00");
}

// --- Plane lines -----------------------------------------------------------

struct LineCase {
    const char *name;
    int format;
    std::vector<int> topRow; // greys of the first cells, painted in order
    const char *light;
    const char *dark;
    friend void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }
};

class PlaneLines : public testing::TestWithParam<LineCase>
{
};

TEST_P(PlaneLines, MatchExpectedText)
{
    const LineCase &c = GetParam();
    SpriteState s;
    SetFormat(s, c.format);
    PaintRun(s, 0, c.topRow);
    EXPECT_EQ(Light(s), c.light);
    EXPECT_EQ(Dark(s), c.dark);
}

INSTANTIATE_TEST_SUITE_P(Examples, PlaneLines,
                         testing::Values(LineCase{"WhiteArray",
                                                  2,
                                                  {},
                                                  "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00",
                                                  "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"},
                                         LineCase{"WhiteZ80",
                                                  0,
                                                  {},
                                                  ".db $00, $00, $00, $00, $00, $00, $00, $00",
                                                  ".db $00, $00, $00, $00, $00, $00, $00, $00"},
                                         LineCase{"BlackLightDarkTopRow68k",
                                                  1,
                                                  {3, 1, 2},
                                                  "dc.b $C0, $00, $00, $00, $00, $00, $00, $00",
                                                  "dc.b $A0, $00, $00, $00, $00, $00, $00, $00"},
                                         LineCase{"SecondRowDarkGreyArray",
                                                  2,
                                                  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
                                                  "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00",
                                                  "0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"},
                                         LineCase{"MixedRowUsesUpperCaseDigits",
                                                  0,
                                                  {3, 0, 1, 0, 3, 2, 3, 1},
                                                  ".db $AB, $00, $00, $00, $00, $00, $00, $00",
                                                  ".db $8E, $00, $00, $00, $00, $00, $00, $00"}),
                         [](const testing::TestParamInfo<LineCase> &info) {
                             return std::string(info.param.name);
                         });

// Each grey in column 0 and column 7 of every row lands in the right bit of
// the right byte, and only in the planes its palette row names.
TEST(PlaneText, BitOrderOfEveryRowForEveryGrey)
{
    for (int grey = 1; grey < 4; ++grey) {
        for (int row = 0; row < 8; ++row) {
            for (int column : {0, 7}) {
                SpriteState s;
                SelectColor(s, grey);
                PaintPixel(s, row * 8 + column);
                const int weight = column == 0 ? 0x80 : 0x01;
                for (int r = 0; r < 8; ++r) {
                    SCOPED_TRACE(testing::Message() << "grey " << grey << " row " << row
                                                    << " column " << column << " r " << r);
                    EXPECT_EQ(PackPlane(s.LightPlane)[static_cast<std::size_t>(r)],
                              r == row && (grey & 1) ? weight : 0);
                    EXPECT_EQ(PackPlane(s.DarkPlane)[static_cast<std::size_t>(r)],
                              r == row && (grey & 2) ? weight : 0);
                }
            }
        }
    }
}

TEST(PlaneText, AllBlackIsFFEverywhere)
{
    SpriteState s;
    SelectColor(s, 3);
    for (int cell = 0; cell < CellCount; ++cell)
        PaintPixel(s, cell);
    EXPECT_EQ(Light(s), "0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF");
    EXPECT_EQ(Dark(s), Light(s));
}

// One busy sprite in all three formats: fixed lengths, upper-case two-digit
// bytes, and once the prefixes are taken away the three lines are the same.
TEST(PlaneText, FormatsChangeOnlyPrefixes)
{
    SpriteState s;
    for (int cell = 0; cell < CellCount; ++cell) {
        SelectColor(s, (cell * 5 + cell / 3) % 4);
        PaintPixel(s, cell);
    }
    const std::size_t lengths[] = {42, 43, 46};
    const std::regex shape[] = {
        std::regex(R"(\.db \$[0-9A-F]{2}(, \$[0-9A-F]{2}){7})"),
        std::regex(R"(dc\.b \$[0-9A-F]{2}(, \$[0-9A-F]{2}){7})"),
        std::regex(R"(0x[0-9A-F]{2}(, 0x[0-9A-F]{2}){7})"),
    };
    for (const Plane *plane : {&s.LightPlane, &s.DarkPlane}) {
        std::string bytes[3];
        for (int format = 0; format < 3; ++format) {
            const std::string line = BuildPlaneLine(PackPlane(*plane), format);
            EXPECT_EQ(line.size(), lengths[format]) << line;
            EXPECT_TRUE(std::regex_match(line, shape[format])) << line;
            bytes[format] = std::regex_replace(line, std::regex(R"(^\.db |^dc\.b |\$|0x)"), "");
        }
        EXPECT_EQ(bytes[0], bytes[1]);
        EXPECT_EQ(bytes[1], bytes[2]);
    }
    EXPECT_NE(BuildPlaneLine(PackPlane(s.LightPlane), 2),
              BuildPlaneLine(PackPlane(s.DarkPlane), 2));
}

// --- Bad arguments ---------------------------------------------------------

TEST(BadArguments, ThrowNamingArgumentAndLeaveStateAlone)
{
    SpriteState s;
    PaintRun(s, 0, {3, 2});
    SetFormat(s, 1);
    const SpriteState before = s;

    auto expectRejected = [&](auto call, const std::string &words) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << words;
        } catch (const std::out_of_range &e) {
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
        EXPECT_EQ(s.ColorIndex, before.ColorIndex);
        EXPECT_EQ(s.DrawColor, before.DrawColor);
        EXPECT_EQ(s.FormatIndex, before.FormatIndex);
        EXPECT_EQ(s.LightPlane, before.LightPlane);
        EXPECT_EQ(s.DarkPlane, before.DarkPlane);
    };
    expectRejected([&] { PaintPixel(s, 64); }, "cell 64");
    expectRejected([&] { PaintPixel(s, -1); }, "cell -1");
    expectRejected([&] { SelectColor(s, 4); }, "grey index 4");
    expectRejected([&] { SelectColor(s, -1); }, "grey index -1");
    expectRejected([&] { SetFormat(s, 3); }, "format 3");
    expectRejected([&] { SetFormat(s, -1); }, "format -1");
    expectRejected([&] { (void)BuildPlaneLine(PackPlane(s.LightPlane), 3); }, "format 3");
}

TEST(BadArguments, CorruptGreyIsRejectedByPaint)
{
    SpriteState s;
    s.ColorIndex = 7; // only reachable by writing the field directly
    EXPECT_THROW(PaintPixel(s, 0), std::out_of_range);
    EXPECT_EQ(s.LightPlane, Plane{});
    EXPECT_EQ(s.DarkPlane, Plane{});
}

} // namespace
