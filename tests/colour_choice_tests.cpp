// The colours chosen, as the settings file keeps them.
#include "ColourChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

ColourChoice Nes(PaletteEntries entries)
{
    ColourChoice choice = PresetChoice(PresetNes);
    choice.Entries = entries;
    return choice;
}

struct Kept {
    const char *Case;
    ColourChoice Choice;
    const char *Text;
};

void PrintTo(const Kept &k, std::ostream *os)
{
    *os << k.Case;
}

class KeptChoice : public testing::TestWithParam<Kept>
{
};

TEST_P(KeptChoice, IsWrittenAndReadBack)
{
    const Kept &k = GetParam();
    EXPECT_EQ(ColourChoiceText(k.Choice), k.Text);
    if (*k.Text) {
        EXPECT_EQ(ColourChoiceFromText(k.Text), k.Choice);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, KeptChoice,
    testing::Values(
        // The default leaves the key out.
        Kept{"Greys", {}, ""}, Kept{"GameBoy", PresetChoice(PresetGameBoy), "gb"},
        Kept{"Pocket", PresetChoice(PresetPocket), "pocket"},
        // A machine's preset names its numbers, even those it comes with.
        Kept{"NesOffered", PresetChoice(PresetNes), "nes:30,27,16,0F"},
        Kept{"NesTyped", Nes({0x0F, 0x16, 0x27, 0x30}), "nes:0F,16,27,30"},
        Kept{"C64Offered", PresetChoice(PresetC64), "c64:01,0E,06,00"},
        Kept{"Own",
             OwnChoice({{{0x0C, 0x22, 0x38}, {0xAB, 0xCD, 0xEF}, {0xFF, 0xFF, 0xFF}, {0, 0, 1}}}),
             "custom:0C2238,ABCDEF,FFFFFF,000001"}),
    [](const testing::TestParamInfo<Kept> &info) { return std::string(info.param.Case); });

TEST(KeptChoiceText, IsReadInEitherCase)
{
    EXPECT_EQ(ColourChoiceFromText("nes:0f,16,2a,3d"), Nes({0x0F, 0x16, 0x2A, 0x3D}));
    EXPECT_EQ(ColourChoiceFromText("custom:abcdef,ABCDEF,aBcDeF,000000"),
              OwnChoice({{{0xAB, 0xCD, 0xEF}, {0xAB, 0xCD, 0xEF}, {0xAB, 0xCD, 0xEF}, {}}}));
    EXPECT_EQ(ColourChoiceFromText("greys"), ColourChoice{});
}

// Anything else is no choice: the window then shows the greys.
TEST(KeptChoiceText, RefusesWhatItNeverWrites)
{
    for (const char *text : {"",
                             "gameboy",
                             "GB",
                             "gb:",
                             "gb:01,02,03,04",
                             "nes",
                             "nes:",
                             "nes:0F,16,27",
                             "nes:0F,16,27,30,",
                             "nes:0F,16,27,30,00",
                             "nes:0F,16,27,40",
                             "nes:0F,16,,30",
                             "nes:00F,16,27,30",
                             "nes:+F,16,27,30",
                             "nes:$0F,16,27,30",
                             "c64:00,01,02,10",
                             "custom",
                             "custom:",
                             "custom:123456,ABCDEF,FEDCBA",
                             "custom:#123456,ABCDEF,FEDCBA,000001",
                             "custom:12345G,ABCDEF,FEDCBA,000001",
                             "custom:1234567,ABCDEF,FEDCBA,000001"})
        EXPECT_EQ(ColourChoiceFromText(text), std::nullopt) << text;
}

// The NES's $0F, $16, $27 and $30 are black, red, orange and white.
TEST(ChosenColours, AreThoseOfTheNumbers)
{
    EXPECT_EQ(ColoursOf(Nes({0x0F, 0x16, 0x27, 0x30})),
              (ColourSet{{{0, 0, 0}, {248, 56, 0}, {252, 160, 68}, {252, 252, 252}}}));
    EXPECT_EQ(ColoursOf(ColourChoice{}),
              (ColourSet{{{255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {0, 0, 0}}}));
}

} // namespace
