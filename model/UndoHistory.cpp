#include "UndoHistory.h"

bool UndoHistory::RecordIfChanged(const SpriteBytes &before, const SpriteBytes &now, int where)
{
    if (now == before)
        return false;
    undo_.push_back({before, where});
    if (undo_.size() > Depth)
        undo_.pop_front();
    redo_.clear();
    return true;
}

bool UndoHistory::RecordIfChanged(const Tile &before, const SpriteState &now)
{
    return RecordIfChanged(SpriteBytes{{before}}, SpriteBytes{{PackSprite(now)}});
}

bool UndoHistory::CanUndo() const
{
    return !undo_.empty();
}

bool UndoHistory::CanRedo() const
{
    return !redo_.empty();
}

void UndoHistory::Clear()
{
    undo_.clear();
    redo_.clear();
}

namespace
{

// Moves the sprite one step from `from`, keeping where it was in `to`.
template <typename From, typename To> bool Step(From &from, To &to, SpriteBytes &sprite)
{
    if (from.empty())
        return false;
    to.push_back({sprite, from.back().Where});
    sprite = from.back().Sprite;
    from.pop_back();
    return true;
}

bool StepTile(bool (UndoHistory::*step)(SpriteBytes &), UndoHistory &history, SpriteState &state)
{
    SpriteBytes sprite{{PackSprite(state)}};
    if (!(history.*step)(sprite))
        return false;
    UnpackSprite(state, sprite.Tiles[0]);
    return true;
}

} // namespace

bool UndoHistory::Undo(SpriteBytes &sprite)
{
    return Step(undo_, redo_, sprite);
}

bool UndoHistory::Redo(SpriteBytes &sprite)
{
    return Step(redo_, undo_, sprite);
}

bool UndoHistory::Undo(SpriteState &state)
{
    return StepTile(&UndoHistory::Undo, *this, state);
}

bool UndoHistory::Redo(SpriteState &state)
{
    return StepTile(&UndoHistory::Redo, *this, state);
}
