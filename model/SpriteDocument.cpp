#include "SpriteDocument.h"

#include "Checks.h"

#include <algorithm>

int SpriteDocument::GreyAt(int cell) const
{
    RequireInRange("cell", cell, 0, Cells() - 1);
    return GreyOf(m_sprite.Tiles[static_cast<std::size_t>(cell / CellCount)], cell % CellCount);
}

bool SpriteDocument::Allows(const TileKind &kind, int grey)
{
    return kind.Allows(grey);
}

// Painted alike on whichever tile holds the cell.
bool SpriteDocument::PaintPixel(int cell)
{
    RequireInRange("cell", cell, 0, Cells() - 1);
    SpriteBytes after = Sprite();
    SetGrey(after.Tiles[static_cast<std::size_t>(cell / CellCount)], cell % CellCount,
            m_state.ColorIndex);
    return ChangeTo(after);
}

bool SpriteDocument::ClearSprite()
{
    SpriteBytes after = Sprite();
    for (int tile = 0; tile < m_kind.Tiles(); ++tile)
        after.Tiles[static_cast<std::size_t>(tile)] = Tile{};
    return ChangeTo(after);
}

bool SpriteDocument::ReplaceTile(const Tile &tile)
{
    return ReplaceTile(0, tile);
}

bool SpriteDocument::ReplaceTile(int tile, const Tile &bytes)
{
    RequireInRange("tile", tile, 0, m_kind.Tiles() - 1);
    SpriteBytes after = Sprite();
    after.Tiles[static_cast<std::size_t>(tile)] = bytes;
    return ChangeTo(after);
}

bool SpriteDocument::ReplacePlane(bool dark, const PlaneBytes &bytes)
{
    return ReplacePlane(0, dark, bytes);
}

bool SpriteDocument::ReplacePlane(int tile, bool dark, const PlaneBytes &bytes)
{
    RequireInRange("tile", tile, 0, m_kind.Tiles() - 1);
    Tile after = Sprite().Tiles[static_cast<std::size_t>(tile)];
    (dark ? after.Dark : after.Light) = bytes;
    return ReplaceTile(tile, after);
}

bool SpriteDocument::ReplaceSprite(const SpriteBytes &sprite)
{
    return ChangeTo(sprite);
}

bool SpriteDocument::Transform(::Transform transform)
{
    return ChangeTo(Transformed(Sprite(), m_kind.Tiles(), transform));
}

bool SpriteDocument::Undo()
{
    return Step(true);
}

bool SpriteDocument::Redo()
{
    return Step(false);
}

// In a bank, a step first goes back to the sprite it changed.
bool SpriteDocument::Step(bool undo)
{
    if (!(undo ? m_history.CanUndo() : m_history.CanRedo()))
        return false;
    unsigned aspects = Planes;
    if (m_bank) {
        const int where = undo ? m_history.UndoWhere() : m_history.RedoWhere();
        if (where != m_current) {
            ShowSprite(where);
            aspects |= BankShown;
        }
    }
    SpriteBytes sprite = Sprite();
    undo ? m_history.Undo(sprite) : m_history.Redo(sprite);
    Put(sprite);
    Tell(aspects);
    return true;
}

void SpriteDocument::OpenBank(Bank bank)
{
    m_bank = std::move(bank);
    m_saved = m_bank->Bytes();
    m_history.Clear();
    m_current = 0;
    ShowSprite(0);
    Tell(Planes | BankShown);
}

void SpriteDocument::CloseBank()
{
    if (!m_bank)
        return;
    m_bank.reset();
    m_saved.clear();
    m_history.Clear();
    m_current = 0;
    Tell(Planes | BankShown);
}

bool SpriteDocument::GoToSprite(int sprite)
{
    if (!m_bank || sprite < 0 || sprite >= SpriteCount())
        return false;
    if (sprite != m_current) {
        ShowSprite(sprite);
        Tell(Planes | BankShown);
    }
    return true;
}

void SpriteDocument::MarkSaved()
{
    if (m_bank)
        m_saved = m_bank->Bytes();
    Tell(BankShown);
}

// The sprite read from the bank's bytes; a bank too short for one whole
// sprite of the kind shows a blank one.
void SpriteDocument::ShowSprite(int sprite)
{
    m_current = sprite;
    const SpriteBytes blank{};
    m_sprite = blank;
    if (sprite < SpriteCount())
        m_sprite = m_bank->Sprite(sprite, m_kind);
    UnpackSprite(m_state, m_sprite.Tiles[0]);
}

bool SpriteDocument::SelectColor(int index)
{
    // A grey that names no palette row throws before the kind is asked.
    RequireInRange("grey index", index, 0, PaletteSize - 1);
    if (!Allows(m_kind, index))
        return false;
    ::SelectColor(m_state, index);
    Tell(Grey);
    return true;
}

void SpriteDocument::SetFormat(int index)
{
    ::SetFormat(m_state, index);
    Tell(Format);
}

bool SpriteDocument::SetTileKind(const TileKind &kind)
{
    if (kind == m_kind)
        return false;
    const TileKind was = m_kind;
    m_kind = kind;
    unsigned aspects = Kind;
    // The bank is read again in the new kind, on the sprite that holds the
    // tile shown first; its edits are in its bytes, its steps of the old kind
    // no longer fit.
    if (m_bank) {
        if (!Allows(kind, m_state.ColorIndex)) {
            ::SelectColor(m_state, GreyBlack);
            aspects |= Grey;
        }
        m_history.Clear();
        const int last = std::max(SpriteCount() - 1, 0);
        ShowSprite(std::min(m_current * was.Tiles() / kind.Tiles(), last));
        Tell(aspects | Planes | BankShown);
        return false;
    }
    if (!Allows(kind, m_state.ColorIndex)) {
        ::SelectColor(m_state, GreyBlack);
        aspects |= Grey;
    }
    // Black sets both bits: a pixel with either set becomes Black. A hidden
    // lower tile is left alone until it is shown.
    const SpriteBytes before = Sprite();
    SpriteBytes after = before;
    if (kind.OneBit())
        for (int i = 0; i < kind.Tiles(); ++i) {
            Tile &tile = after.Tiles[static_cast<std::size_t>(i)];
            for (std::size_t row = 0; row < tile.Light.size(); ++row)
                tile.Light[row] = tile.Dark[row] =
                    static_cast<std::uint8_t>(tile.Light[row] | tile.Dark[row]);
        }
    if (m_history.RecordIfChanged(before, after)) {
        Put(after);
        aspects |= Planes;
    }
    Tell(aspects);
    return aspects & Planes;
}

// The one place where the planes change: the step is recorded only when
// they really differ.
bool SpriteDocument::ChangeTo(const SpriteBytes &after)
{
    const SpriteBytes before = m_sprite;
    if (after == before)
        return false;
    // A bank too short for one sprite of the kind has nothing to edit.
    if (m_bank && SpriteCount() == 0)
        return false;
    Put(after);
    m_history.RecordIfChanged(before, after, m_current);
    Tell(Planes);
    return true;
}

void SpriteDocument::Put(const SpriteBytes &sprite)
{
    m_sprite = sprite;
    if (m_bank)
        m_bank->Put(m_current, sprite, m_kind);
    UnpackSprite(m_state, sprite.Tiles[0]);
}

void SpriteDocument::Tell(unsigned aspects) const
{
    if (m_listener)
        m_listener(aspects);
}
