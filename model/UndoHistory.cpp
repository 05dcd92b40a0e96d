#include "UndoHistory.h"

bool UndoHistory::RecordIfChanged(const Tile &before, const SpriteState &now)
{
    if (PackSprite(now) == before)
        return false;
    undo_.push_back(before);
    if (undo_.size() > Depth)
        undo_.pop_front();
    redo_.clear();
    return true;
}

bool UndoHistory::CanUndo() const
{
    return !undo_.empty();
}

bool UndoHistory::CanRedo() const
{
    return !redo_.empty();
}

bool UndoHistory::Undo(SpriteState &state)
{
    if (undo_.empty())
        return false;
    redo_.push_back(PackSprite(state));
    UnpackSprite(state, undo_.back());
    undo_.pop_back();
    return true;
}

bool UndoHistory::Redo(SpriteState &state)
{
    if (redo_.empty())
        return false;
    undo_.push_back(PackSprite(state));
    UnpackSprite(state, redo_.back());
    redo_.pop_back();
    return true;
}

void UndoHistory::Clear()
{
    undo_.clear();
    redo_.clear();
}
