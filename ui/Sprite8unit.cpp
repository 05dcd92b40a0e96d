// The main window's words: the status bar's guidance under the pointer, the
// result of every command, and what a screen reader hears of them. The rest
// of the window builds on these; they call nothing of it.
#include "Sprite8unit.h"

#include "Announcement.h"
#include "ColorBox.h"
#include "Colors.h"
#include "Import.h"
#include "PlaneField.h"
#include "Spoken.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStatusBar>

#include <utility>

void TSPRT8::data_lightMouseMove()
{
    ShowStatus(tr("Click to copy the data for the Light Plane"));
}

void TSPRT8::data_darkMouseMove()
{
    ShowStatus(tr("Click to copy the data for the Dark Plane"));
}

void TSPRT8::data_lower_lightMouseMove()
{
    ShowStatus(tr("Click to copy the data for the Lower Light Plane"));
}

void TSPRT8::data_lower_darkMouseMove()
{
    ShowStatus(tr("Click to copy the data for the Lower Dark Plane"));
}

void TSPRT8::Select_WhiteMouseMove()
{
    ShowStatus(tr("Click to draw in White"));
}

void TSPRT8::Select_LightgrayMouseMove()
{
    ShowStatus(tr("Click to draw in Light Gray"));
}

void TSPRT8::Select_DarkgrayMouseMove()
{
    ShowStatus(tr("Click to draw in Dark Gray"));
}

void TSPRT8::Select_BlackMouseMove()
{
    ShowStatus(tr("Click to draw in Black"));
}

void TSPRT8::CViewMouseMove()
{
    ShowStatus(tr("Current Color: %1").arg(GreyName(m_document.State().ColorIndex)));
}

void TSPRT8::FormMouseMove()
{
    ShowStatus(QString());
}

// While painting with the keyboard, its guidance stands wherever the
// pointer would leave the status bar empty.
void TSPRT8::ShowStatus(const QString &text)
{
    const QString &shown = text.isEmpty() && keyboardPainting() ? KeyboardGuidance() : text;
    if (StatusBar1->currentMessage() != shown)
        StatusBar1->showMessage(shown);
}

// A result the status bar shows is heard as well.
void TSPRT8::ShowResult(const QString &text)
{
    ShowStatus(text);
    Announce(text);
}

// Only while assistive technology listens: nothing is made otherwise.
void TSPRT8::Announce(const QString &text)
{
    const bool reread = std::exchange(m_rereadCell, false) && keyboardPainting();
    if (!QAccessible::isActive())
        return;
    if (!m_announcement)
        m_announcement = new Announcement(this);
    m_announcement->say(reread ? Spoken::thenRead(text, CellName(m_cursor.cell())) : text);
}

QString TSPRT8::PlaneName(const PlaneField *field) const
{
    if (field && field == data_lower_light)
        return tr("Lower Light Plane");
    if (field && field == data_lower_dark)
        return tr("Lower Dark Plane");
    return field == data_dark ? tr("Dark Plane") : tr("Light Plane");
}

bool TSPRT8::IsDataField(const QObject *watched) const
{
    return watched && (watched == data_light || watched == data_dark ||
                       watched == data_lower_light || watched == data_lower_dark);
}

QString TSPRT8::CursorDescription() const
{
    return tr("Painting with %1").arg(GreyName(m_document.State().ColorIndex));
}

QString TSPRT8::KeyboardGuidance()
{
    return tr("Arrows move, Space paints, 1–4 choose a grey, Esc ends");
}

// After every paste and drop that changed the sprite.
QString TSPRT8::ReadingText(Reading how, TargetPlane target, int tile)
{
    switch (how) {
    case Reading::OnePlane:
        if (tile > 0)
            return target == TargetPlane::Dark ? tr("Pasted into the Lower Dark Plane")
                                               : tr("Pasted into the Lower Light Plane");
        return target == TargetPlane::Dark ? tr("Pasted into the Dark Plane")
                                           : tr("Pasted into the Light Plane");
    case Reading::PlanarTile:
        return tr("Pasted a planar tile: light plane, then dark plane");
    case Reading::InterleavedTile:
        return tr("Pasted an interleaved tile: light and dark byte of each row");
    case Reading::PixelRows:
        return tr("Pasted a tile from its pixel rows");
    case Reading::Image:
        return tr("Pasted a tile from an image");
    case Reading::Glyph:
        return tr("Pasted a one-bit glyph");
    case Reading::TallGlyph:
        return tr("Pasted an 8 \u00D7 16 one-bit glyph");
    case Reading::PlanarSprite:
        return tr("Pasted an 8 \u00D7 16 sprite: planes in turn");
    case Reading::InterleavedSprite:
        return tr("Pasted an 8 \u00D7 16 sprite: interleaved rows");
    case Reading::SpritePixelRows:
        return tr("Pasted an 8 \u00D7 16 sprite from its pixel rows");
    case Reading::SpriteImage:
        return tr("Pasted an 8 \u00D7 16 sprite from an image");
    }
    return {};
}

QString TSPRT8::CellName(int cell) const
{
    if (!QAccessible::isActive())
        return QString();
    return QAccessible::queryAccessibleInterface(Panel[cell])->text(QAccessible::Name);
}

// Undo and Redo are off at the ends of the history, so their keys arrive as
// plain keys: a screen reader hears why nothing happened.
bool TSPRT8::SayHistoryEnd(const QKeyEvent &key)
{
    const QKeySequence pressed(key.keyCombination());
    if (!Undo1->isEnabled() && Undo1->shortcuts().contains(pressed))
        Announce(Spoken::nothingToUndo());
    else if (!Redo1->isEnabled() && Redo1->shortcuts().contains(pressed))
        Announce(Spoken::nothingToRedo());
    else
        return false;
    return true;
}
