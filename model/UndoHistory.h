// Undo and redo of the sprite's planes, kept as 16-byte snapshots.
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

    // Records `before` as one undo step when the sprite's planes no longer
    // equal it, dropping every redo step. Returns whether it recorded.
    bool RecordIfChanged(const Tile &before, const SpriteState &now);
    bool CanUndo() const;
    bool CanRedo() const;
    // Put the planes back (or forward) one step and touch nothing else;
    // false, with no change, when there is no such step.
    bool Undo(SpriteState &state);
    bool Redo(SpriteState &state);

private:
    std::deque<Tile> undo_;
    std::vector<Tile> redo_;
};
