#include "SpriteDocument.h"

bool SpriteDocument::PaintPixel(int cell)
{
    SpriteState after = m_state;
    ::PaintPixel(after, cell);
    return ChangeTo(PackSprite(after));
}

bool SpriteDocument::ClearSprite()
{
    return ChangeTo(Tile{});
}

bool SpriteDocument::ReplaceTile(const Tile &tile)
{
    return ChangeTo(tile);
}

bool SpriteDocument::ReplacePlane(bool dark, const PlaneBytes &bytes)
{
    Tile after = Bytes();
    (dark ? after.Dark : after.Light) = bytes;
    return ChangeTo(after);
}

bool SpriteDocument::Transform(::Transform transform)
{
    return ChangeTo(Transformed(Bytes(), transform));
}

bool SpriteDocument::Undo()
{
    if (!m_history.Undo(m_state))
        return false;
    Tell(Planes);
    return true;
}

bool SpriteDocument::Redo()
{
    if (!m_history.Redo(m_state))
        return false;
    Tell(Planes);
    return true;
}

void SpriteDocument::SelectColor(int index)
{
    ::SelectColor(m_state, index);
    Tell(Grey);
}

void SpriteDocument::SetFormat(int index)
{
    ::SetFormat(m_state, index);
    Tell(Format);
}

// The one place where the planes change: the step is recorded only when
// they really differ.
bool SpriteDocument::ChangeTo(const Tile &after)
{
    const Tile before = Bytes();
    if (after == before)
        return false;
    UnpackSprite(m_state, after);
    m_history.RecordIfChanged(before, m_state);
    Tell(Planes);
    return true;
}

void SpriteDocument::Tell(unsigned aspects) const
{
    if (m_listener)
        m_listener(aspects);
}
