// The document: every change of the sprite is one undo step when, and only
// when, the planes change, and every change is reported once.
#include "SpriteDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace
{

struct Edit {
    const char *Name;
    std::function<bool(SpriteDocument &)> Apply;
    bool ChangesPlanes; // on the sprite SetUp leaves
};

class DocumentEdit : public testing::TestWithParam<Edit>
{
};

TEST_P(DocumentEdit, RecordsOneStepExactlyWhenThePlanesChange)
{
    SpriteDocument d;
    d.SelectColor(GreyBlack);
    ASSERT_TRUE(d.PaintPixel(0));
    // Start from a document whose history holds just the corner pixel.
    const Tile start = d.Bytes();
    std::vector<unsigned> told;
    d.SetListener([&told](unsigned aspects) { told.push_back(aspects); });

    const bool changed = GetParam().Apply(d);
    EXPECT_EQ(changed, GetParam().ChangesPlanes);
    EXPECT_EQ(changed, d.Bytes() != start);
    if (changed) {
        EXPECT_EQ(told, std::vector<unsigned>{SpriteDocument::Planes});
        ASSERT_TRUE(d.Undo());
        EXPECT_EQ(d.Bytes(), start);
        ASSERT_TRUE(d.Undo()); // the corner pixel, and nothing else
        EXPECT_FALSE(d.CanUndo());
    } else {
        EXPECT_TRUE(told.empty());
        ASSERT_TRUE(d.Undo());
        EXPECT_FALSE(d.CanUndo());
    }
    EXPECT_EQ(d.State().ColorIndex, GreyBlack);
}

Tile Corner()
{
    Tile t;
    t.Light[0] = t.Dark[0] = 0x80;
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, DocumentEdit,
    testing::Values(
        Edit{"PaintNewPixel", [](SpriteDocument &d) { return d.PaintPixel(9); }, true},
        Edit{"PaintSamePixel", [](SpriteDocument &d) { return d.PaintPixel(0); }, false},
        Edit{"Clear", [](SpriteDocument &d) { return d.ClearSprite(); }, true},
        Edit{"SameTile", [](SpriteDocument &d) { return d.ReplaceTile(Corner()); }, false},
        Edit{"OtherTile", [](SpriteDocument &d) { return d.ReplaceTile(Tile{}); }, true},
        Edit{"SameDarkPlane", [](SpriteDocument &d) { return d.ReplacePlane(true, Corner().Dark); },
             false},
        Edit{"OtherLightPlane",
             [](SpriteDocument &d) { return d.ReplacePlane(false, PlaneBytes{1}); }, true},
        Edit{"Shift", [](SpriteDocument &d) { return d.Transform(Transform::ShiftRight); }, true}),
    [](const testing::TestParamInfo<Edit> &info) { return info.param.Name; });

TEST(Document, ChoicesAreToldButNeverUndone)
{
    SpriteDocument d;
    std::vector<unsigned> told;
    d.SetListener([&told](unsigned aspects) { told.push_back(aspects); });
    d.SelectColor(GreyDarkGray);
    d.SetFormat(FormatZ80);
    EXPECT_EQ(told, (std::vector<unsigned>{SpriteDocument::Grey, SpriteDocument::Format}));
    EXPECT_FALSE(d.CanUndo());
    EXPECT_EQ(d.State().DrawColor, Palette[GreyDarkGray].Color);
    ASSERT_TRUE(d.PaintPixel(63));
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.State().ColorIndex, GreyDarkGray);
    EXPECT_EQ(d.State().FormatIndex, FormatZ80);
}

TEST(Document, UndoAndRedoAreToldAndStopAtTheEnds)
{
    SpriteDocument d;
    std::vector<unsigned> told;
    d.SelectColor(GreyLightGray);
    d.PaintPixel(5);
    d.SetListener([&told](unsigned aspects) { told.push_back(aspects); });
    EXPECT_TRUE(d.Undo());
    EXPECT_FALSE(d.Undo());
    EXPECT_TRUE(d.Redo());
    EXPECT_FALSE(d.Redo());
    EXPECT_EQ(told, (std::vector<unsigned>{SpriteDocument::Planes, SpriteDocument::Planes}));
    EXPECT_EQ(GreyAt(d.State(), 5), GreyLightGray);
}

TEST(Document, BadArgumentsChangeNothing)
{
    SpriteDocument d;
    d.SelectColor(GreyBlack);
    d.PaintPixel(1);
    const SpriteState before = d.State();
    EXPECT_THROW(d.PaintPixel(64), std::out_of_range);
    EXPECT_THROW(d.PaintPixel(-1), std::out_of_range);
    EXPECT_THROW(d.SelectColor(4), std::out_of_range);
    EXPECT_THROW(d.SetFormat(3), std::out_of_range);
    EXPECT_EQ(d.Bytes(), PackSprite(before));
    EXPECT_EQ(d.State().ColorIndex, before.ColorIndex);
    EXPECT_EQ(d.State().FormatIndex, before.FormatIndex);
    ASSERT_TRUE(d.Undo());
    EXPECT_FALSE(d.CanUndo());
}

} // namespace
