#include "PasteText.h"
#include "PlaneText.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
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
    const PastedText read = ReadPastedText(c.text);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.OnePlane, c.plane);
    EXPECT_EQ(read.WholeTile, c.tile);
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
                 Tile{OneToEight, NineToSixteen}},
        Accepted{"TwoLinesCrLfBlankLinesAndTrailingBreak",
                 "\r\n.db 1,2,3,4,5,6,7,8\r\n\r\n  \t\r\n.db 9,10,11,12,13,14,15,16\r\n",
                 {},
                 Tile{OneToEight, NineToSixteen}},
        Accepted{"TwoLinesOldMacBreaks",
                 "1 2 3 4 5 6 7 8\r\r9 10 11 12 13 14 15 16\r",
                 {},
                 Tile{OneToEight, NineToSixteen}},
        Accepted{"MultiLineCArray",
                 "// the player\n"
                 "const uint8_t player[16] = {\n"
                 "    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // light\n"
                 "    0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10  // dark\n"
                 "};\n",
                 {},
                 Tile{OneToEight, NineToSixteen}},
        Accepted{"SixteenInterleaved",
                 "1 9 2 10 3 11 4 12 5 13 6 14 7 15 8 16",
                 {},
                 Tile{OneToEight, NineToSixteen}}),
    [](const testing::TestParamInfo<Accepted> &info) { return std::string(info.param.name); });

TEST(AcceptedText, EveryByteDirective)
{
    for (const char *directive : {"db", ".db", "DC.B", ".dc.b", "defb", ".DEFB", "byte", ".Byte"}) {
        const PastedText read = ReadPastedText(std::string(directive) + " 1,2,3,4,5,6,7,8");
        EXPECT_EQ(read.OnePlane, OneToEight) << directive << ": " << read.Error;
    }
}

struct Refused {
    std::string text;
    const char *error;
};

TEST(RefusedText, SaysWhyAndGivesNothing)
{
    const std::string eight = "1,2,3,4,5,6,7,8";
    const Refused cases[] = {
        {"", "Cannot paste: the clipboard holds no text"},
        {" \t\r\n\n ", "Cannot paste: the clipboard holds no text"},
        {"1,2,3,4,5,6,7", "Cannot paste: expected 8 or 16 bytes, found 7"},
        {eight + ",9", "Cannot paste: expected 8 or 16 bytes, found 9"},
        {eight + "," + eight + ",1", "Cannot paste: expected 8 or 16 bytes, found 17"},
        {"; only a comment\n{\n};", "Cannot paste: expected 8 or 16 bytes, found 0"},
        {"256, 2, 3, 4, 5, 6, 7, 8", "Cannot paste: 256 does not fit in a byte"},
        {"$100", "Cannot paste: $100 does not fit in a byte"},
        {"%111111111", "Cannot paste: %111111111 does not fit in a byte"},
        // would wrap to 0 in 32 or 64 bits
        {"4294967296", "Cannot paste: 4294967296 does not fit in a byte"},
        {"0x10000000000000000", "Cannot paste: 0x10000000000000000 does not fit in a byte"},
        {"0x1G", "Cannot paste: \"0x1G\" is not a number"},
        {"1 2 3 $ 5", "Cannot paste: \"$\" is not a number"},
        {"0x", "Cannot paste: \"0x\" is not a number"},
        {"%102", "Cannot paste: \"%102\" is not a number"},
        {"C0h", "Cannot paste: \"C0h\" is not a number"},
        {"-1", "Cannot paste: \"-1\" is not a number"},
        {"1 db 2", "Cannot paste: \"db\" is not a number"},
        {"mov a, 5", "Cannot paste: \"mov\" is not a number"},
        {"garbage {" + eight + "}", "Cannot paste: \"garbage\" is not a number"},
        {"0x\xC3\xA9", "Cannot paste: \"0x\xC3\xA9\" is not a number"},
        {"\xEF\xBC\x91", "Cannot paste: \"\xEF\xBC\x91\" is not a number"},
        {std::string("1\0\x1B", 3), "Cannot paste: \"1??\" is not a number"},
        // cut short in the message, never inside a character
        {"x" + std::string(20, 'y') + "\xC3\xA9\xC3\xA9", "Cannot paste: \"x"
                                                          "yyyyyyyyyyyyyyyyyyyy"
                                                          "\xC3\xA9...\" is not a number"},
        {eight + "\n1,2,3,4,5,6,7", "Cannot paste: two lines need 8 bytes each, found 8 and 7"},
        {eight + "," + eight + "\n" + eight,
         "Cannot paste: two lines need 8 bytes each, found 16 and 8"},
        {eight + "\n" + eight + "\n\n" + eight, "Cannot paste: more than two lines hold numbers"},
    };
    for (const Refused &c : cases) {
        const PastedText read = ReadPastedText(c.text);
        EXPECT_EQ(read.Error, c.error) << c.text;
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
    EXPECT_EQ(read.Error.rfind("Cannot paste: ", 0), 0u) << read.Error;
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

TEST(RoundTrip, EveryLineTheProgramWritesReadsBack)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 200; ++round) {
        SpriteState s = RandomSprite(random);
        const Tile tile = PackSprite(s);
        for (int format = 0; format < FormatCount; ++format) {
            SetFormat(s, format);
            for (const Plane *plane : {&s.LightPlane, &s.DarkPlane}) {
                const std::string line = BuildPlaneLine(*plane, format);
                const PastedText read = ReadPastedText(line);
                ASSERT_TRUE(read.OnePlane) << line << ": " << read.Error;
                EXPECT_EQ(*read.OnePlane, PackPlane(*plane)) << line;
            }
            for (const std::string &text : {BuildBothLines(s), BuildTileLine(s)}) {
                const PastedText read = ReadPastedText(text);
                ASSERT_TRUE(read.WholeTile) << text << ": " << read.Error;
                EXPECT_EQ(*read.WholeTile, tile) << text;
            }
        }
    }
}

// Random and mangled text: always exactly one answer, and a refusal is one
// line. Run under the sanitizers this also guards every read.
TEST(Robustness, AnyBytesGiveOneAnswer)
{
    std::mt19937 random(99);
    const std::string alphabet = "0123456789abcdefhxABCDEFHXb$%{};/:., \t\r\n.dbc\0\x80\xC3\xFF-"s;
    SpriteState sprite = RandomSprite(random);
    std::vector<std::string> texts;
    for (int n = 0; n < 3000; ++n) {
        std::string text(random() % 80, ' ');
        for (char &c : text)
            c = alphabet[random() % alphabet.size()];
        texts.push_back(text);
        SetFormat(sprite, static_cast<int>(random() % FormatCount));
        std::string mangled = random() % 2 ? BuildTileLine(sprite) : BuildBothLines(sprite);
        mangled[random() % mangled.size()] = static_cast<char>(random());
        mangled.resize(random() % (mangled.size() + 1));
        texts.push_back(mangled);
    }
    for (const std::string &text : texts) {
        const PastedText read = ReadPastedText(text);
        const int answers =
            (read.OnePlane ? 1 : 0) + (read.WholeTile ? 1 : 0) + (read.Error.empty() ? 0 : 1);
        ASSERT_EQ(answers, 1) << text;
        if (!read.Error.empty()) {
            EXPECT_EQ(read.Error.rfind("Cannot paste: ", 0), 0u) << read.Error;
            EXPECT_EQ(read.Error.find_first_of("\r\n"), std::string::npos) << read.Error;
        }
    }
}

} // namespace
