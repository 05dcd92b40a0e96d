// The sprite being edited, its grey and format, and its undo history. Every
// change goes through here, so each one is recorded once and reported once.
#pragma once

#include "SpriteState.h"
#include "Tile.h"
#include "UndoHistory.h"

#include <functional>

class SpriteDocument
{
public:
    // What a change touched; a listener redraws just that.
    enum Aspect : unsigned { Planes = 1, Grey = 2, Format = 4 };
    using Listener = std::function<void(unsigned aspects)>;

    const SpriteState &State() const { return m_state; }
    Tile Bytes() const { return PackSprite(m_state); }
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }

    // Called after every change, with what it touched.
    void SetListener(Listener listener) { m_listener = std::move(listener); }

    // Sprite changes: each returns whether the planes changed, and is then
    // exactly one undo step. Arguments out of range throw std::out_of_range
    // before anything changes.
    bool PaintPixel(int cell);
    bool ClearSprite();
    bool ReplaceTile(const Tile &tile);
    bool ReplacePlane(bool dark, const PlaneBytes &bytes);
    bool Transform(::Transform transform);
    // Steps through the history; false, with no change, at its end.
    bool Undo();
    bool Redo();

    // Choices, never undo steps.
    void SelectColor(int index);
    void SetFormat(int index);

private:
    bool ChangeTo(const Tile &after);
    void Tell(unsigned aspects) const;

    SpriteState m_state;
    UndoHistory m_history;
    Listener m_listener;
};
