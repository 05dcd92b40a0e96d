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

namespace
{

// Moves the sprite one step from `from`, keeping where it was in `to`.
template <typename From, typename To> bool Step(From &from, To &to, SpriteState &state)
{
    if (from.empty())
        return false;
    to.push_back(PackSprite(state));
    UnpackSprite(state, from.back());
    from.pop_back();
    return true;
}

} // namespace

bool UndoHistory::Undo(SpriteState &state)
{
    return Step(undo_, redo_, state);
}

bool UndoHistory::Redo(SpriteState &state)
{
    return Step(redo_, undo_, state);
}
