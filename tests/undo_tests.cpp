#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One edit as the window makes it: snapshot, change, record.
bool Paint(UndoHistory &history, SpriteState &s, int grey, int cell)
{
    const Tile before = PackSprite(s);
    SelectColor(s, grey);
    PaintPixel(s, cell);
    return history.RecordIfChanged(before, s);
}

TEST(Undo, UnchangedSpriteRecordsNothing)
{
    UndoHistory history;
    SpriteState s;
    EXPECT_FALSE(Paint(history, s, GreyWhite, 5));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(Paint(history, s, GreyBlack, 5));
    EXPECT_FALSE(Paint(history, s, GreyBlack, 5));
    EXPECT_TRUE(history.Undo(s));
    EXPECT_FALSE(history.CanUndo());
}

TEST(Undo, StepsBackAndForthThroughEveryState)
{
    UndoHistory history;
    SpriteState s;
    std::vector<Tile> states{PackSprite(s)};
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(Paint(history, s, step, step * 9));
        states.push_back(PackSprite(s));
    }
    EXPECT_FALSE(history.Redo(s));
    for (int at = 2; at >= 0; --at) {
        ASSERT_TRUE(history.Undo(s));
        EXPECT_EQ(PackSprite(s), states[static_cast<std::size_t>(at)]);
        EXPECT_TRUE(history.CanRedo());
        EXPECT_EQ(history.CanUndo(), at > 0);
    }
    EXPECT_FALSE(history.Undo(s));
    EXPECT_EQ(PackSprite(s), states[0]);
    for (int at = 1; at <= 3; ++at) {
        ASSERT_TRUE(history.Redo(s));
        EXPECT_EQ(PackSprite(s), states[static_cast<std::size_t>(at)]);
        EXPECT_EQ(history.CanRedo(), at < 3);
    }
    EXPECT_FALSE(history.Redo(s));
    EXPECT_EQ(PackSprite(s), states[3]);
}

TEST(Undo, NewChangeAfterUndoDropsRedo)
{
    UndoHistory history;
    SpriteState s;
    Paint(history, s, GreyBlack, 0);
    Paint(history, s, GreyBlack, 1);
    history.Undo(s);
    ASSERT_TRUE(history.CanRedo());
    const Tile afterFirst = PackSprite(s);
    EXPECT_TRUE(Paint(history, s, GreyDarkGray, 7));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(s));
    history.Undo(s);
    EXPECT_EQ(PackSprite(s), afterFirst);
}

TEST(Undo, LeavesGreyAndFormatAlone)
{
    UndoHistory history;
    SpriteState s;
    Paint(history, s, GreyBlack, 3);
    SelectColor(s, GreyLightGray);
    SetFormat(s, 0);
    for (bool undo : {true, false}) {
        ASSERT_TRUE(undo ? history.Undo(s) : history.Redo(s));
        EXPECT_EQ(s.ColorIndex, GreyLightGray);
        EXPECT_EQ(s.DrawColor, clSilver);
        EXPECT_EQ(s.FormatIndex, 0);
    }
    EXPECT_EQ(GreyAt(s, 3), GreyBlack);
}

// Beyond the depth the oldest steps go and the newest stay, all of them.
TEST(Undo, KeepsTheNewestSteps)
{
    static_assert(UndoHistory::Depth >= 1000);
    UndoHistory history;
    SpriteState s;
    std::vector<Tile> states{PackSprite(s)};
    const std::size_t changes = UndoHistory::Depth + 25;
    for (std::size_t n = 1; n <= changes; ++n) {
        const Tile before = PackSprite(s);
        Tile next;
        next.Light[0] = static_cast<std::uint8_t>(n);
        next.Dark[7] = static_cast<std::uint8_t>(n >> 8);
        UnpackSprite(s, next);
        ASSERT_TRUE(history.RecordIfChanged(before, s));
        states.push_back(next);
    }
    for (std::size_t n = 0; n < UndoHistory::Depth; ++n)
        ASSERT_TRUE(history.Undo(s)) << n;
    EXPECT_EQ(PackSprite(s), states[changes - UndoHistory::Depth]);
    EXPECT_FALSE(history.Undo(s));
    for (std::size_t n = 0; n < UndoHistory::Depth; ++n)
        ASSERT_TRUE(history.Redo(s)) << n;
    EXPECT_EQ(PackSprite(s), states.back());
    EXPECT_FALSE(history.Redo(s));
}

} // namespace
