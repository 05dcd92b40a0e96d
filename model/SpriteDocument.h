// The sprite being edited, its grey and format, the kind of tile it is, and
// its undo history. Every change goes through here, so each one is recorded
// once and reported once.
#pragma once

#include "Bank.h"
#include "SpriteState.h"
#include "Tile.h"
#include "UndoHistory.h"

#include <functional>
#include <optional>

class SpriteDocument
{
public:
    // What a change touched; a listener redraws just that.
    enum Aspect : unsigned { Planes = 1, Grey = 2, Format = 4, Kind = 8, BankShown = 16 };
    using Listener = std::function<void(unsigned aspects)>;

    // The grey, the format and the tile being drawn: the upper one, the
    // whole sprite of 8 x 8.
    const SpriteState &State() const { return m_state; }
    Tile Bytes() const { return m_sprite.Tiles[0]; }
    // Every tile, the lower one too while the sprite is 8 x 16.
    const SpriteBytes &Sprite() const { return m_sprite; }
    const TileKind &ChosenKind() const { return m_kind; }
    // Cells of the sprite: 64 per tile, the lower tile's after the upper's.
    int Cells() const { return CellCount * m_kind.Tiles(); }
    int GreyAt(int cell) const;
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // Whether a pixel of this kind can have this grey: one bit per pixel
    // leaves White and Black.
    static bool Allows(const TileKind &kind, int grey);

    // Called after every change, with what it touched.
    void SetListener(Listener listener) { m_listener = std::move(listener); }

    // Sprite changes: each returns whether the planes changed, and is then
    // exactly one undo step. Arguments out of range throw std::out_of_range
    // before anything changes. Without a tile number they act on the upper.
    bool PaintPixel(int cell);
    bool ClearSprite();
    bool ReplaceTile(const Tile &tile);
    bool ReplaceTile(int tile, const Tile &bytes);
    bool ReplacePlane(bool dark, const PlaneBytes &bytes);
    bool ReplacePlane(int tile, bool dark, const PlaneBytes &bytes);
    bool ReplaceSprite(const SpriteBytes &sprite);
    bool Transform(::Transform transform);
    // Steps through the history; false, with no change, at its end.
    bool Undo();
    bool Redo();

    // A bank of many sprites, its first one shown: the sprite edited is then
    // always one of its sprites, each change written into its bytes and
    // recorded with the sprite it changed. Opening and closing start the
    // history afresh; closing keeps the sprite shown as the one sprite.
    void OpenBank(Bank bank);
    void CloseBank();
    const Bank *OpenedBank() const { return m_bank ? &*m_bank : nullptr; }
    int CurrentSprite() const { return m_current; }
    int SpriteCount() const { return m_bank ? m_bank->SpriteCount(m_kind) : 1; }
    // Never an undo step; false for a sprite the bank does not have.
    bool GoToSprite(int sprite);
    // Whether the bank's bytes differ from those last saved or opened.
    bool Modified() const { return m_bank && m_bank->Bytes() != m_saved; }
    void MarkSaved();

    // Choices, never undo steps. A grey the kind does not allow is not taken.
    bool SelectColor(int index);
    void SetFormat(int index);
    // A grey one bit cannot show becomes Black, as the current grey and in
    // the sprite's tiles; the pixels as one undo step, which takes back the
    // greys alone and leaves the kind as chosen. Returns whether they changed.
    bool SetTileKind(const TileKind &kind);

private:
    bool ChangeTo(const SpriteBytes &after);
    void Put(const SpriteBytes &sprite);
    void Tell(unsigned aspects) const;
    bool Step(bool undo);
    void ShowSprite(int sprite);

    SpriteBytes m_sprite; // every tile alike
    SpriteState m_state;  // kept in step with the upper tile by Put

    TileKind m_kind;
    UndoHistory m_history;
    Listener m_listener;

    std::optional<Bank> m_bank;
    int m_current = 0;
    std::string m_saved; // the bank's bytes as on disk
};
