// Undo and redo of the sprite's planes, kept as snapshots of its bytes.
#pragma once

#include "Tile.h"

#include <cstddef>
#include <deque>
#include <vector>

class UndoHistory
{
public:
    // Steps kept; the oldest is dropped beyond this, so memory stays bounded.
    static constexpr std::size_t Depth = 1000;

    // Records `before` as one undo step when the sprite no longer equals it,
    // dropping every redo step. Returns whether it recorded.
    // `where` is kept with the step: the sprite of a bank it changed.
    bool RecordIfChanged(const SpriteBytes &before, const SpriteBytes &now, int where = 0);
    // The same for an 8 x 8 sprite's one tile.
    bool RecordIfChanged(const Tile &before, const SpriteState &now);
    bool CanUndo() const;
    bool CanRedo() const;
    // The sprite the next undo or redo step changed.
    int UndoWhere() const { return undo_.back().Where; }
    int RedoWhere() const { return redo_.back().Where; }
    void Clear();
    // Put the sprite back (or forward) one step and touch nothing else;
    // false, with no change, when there is no such step.
    bool Undo(SpriteBytes &sprite);
    bool Redo(SpriteBytes &sprite);
    bool Undo(SpriteState &state);
    bool Redo(SpriteState &state);

    struct Entry {
        SpriteBytes Sprite;
        int Where;
    };

private:
    std::deque<Entry> undo_;
    std::vector<Entry> redo_;
};
