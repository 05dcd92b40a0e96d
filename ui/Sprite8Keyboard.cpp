// Painting with the keyboard: the cell cursor, its keys and how it ends.
#include "Sprite8unit.h"

#include "PlaneField.h"
#include "Spoken.h"

#include <QKeyEvent>
#include <QStatusBar>

// While painting with the keyboard, keys the focused cell leaves alone come
// here: they move the cursor, paint, choose a grey or end the painting.
// Shortcuts are taken before, so every menu key keeps working.
void TSPRT8::keyPressEvent(QKeyEvent *event)
{
    if (!keyboardPainting())
        return QMainWindow::keyPressEvent(event);
    static constexpr void (TSPRT8::*Swatches[])() = {
        &TSPRT8::Select_WhiteClick, &TSPRT8::Select_LightgrayClick, &TSPRT8::Select_DarkgrayClick,
        &TSPRT8::Select_BlackClick};
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && key == Qt::Key_Escape)
        EndKeyboardPainting(m_lastField);
    else if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        PaintAtCursor();
    else if (plain && key >= Qt::Key_1 && key < Qt::Key_1 + PaletteSize)
        (this->*Swatches[key - Qt::Key_1])();
    else if (plain && (key == Qt::Key_R || key == Qt::Key_C || key == Qt::Key_S))
        ReadAtCursor(key);
    else if (const Spoken::Edge edge = m_cursor.edge(*event); edge != Spoken::Edge::None)
        Announce(Spoken::edge(edge));
    else if (const int cell = m_cursor.target(*event); cell >= 0)
        m_cursor.moveTo(cell);
    else if (!SayHistoryEnd(*event))
        QMainWindow::keyPressEvent(event);
}

// Tab and Shift+Tab from the grid end painting with the keyboard rather than
// walking the cells.
bool TSPRT8::focusNextPrevChild(bool next)
{
    if (!keyboardPainting())
        return QMainWindow::focusNextPrevChild(next);
    EndKeyboardPainting(m_lastField);
    return true;
}

void TSPRT8::PaintWithKeyboard1Click()
{
    // The item has already changed its check mark. Behind another window of
    // ours, such as About, it changes nothing: the keys would go there.
    if (!isActiveWindow()) {
        PaintWithKeyboard1->setChecked(!PaintWithKeyboard1->isChecked());
        return;
    }
    if (PaintWithKeyboard1->isChecked())
        StartKeyboardPainting();
    else
        EndKeyboardPainting(m_lastField);
}

// Painted as a click paints; the cell's new name is heard even where the
// change of name is not carried to the screen reader.
void TSPRT8::PaintAtCursor()
{
    PanelClick(m_cursor.cell());
    m_rereadCell = false;
    Announce(CellName(m_cursor.cell()));
}

// The row, the column or the whole sprite, read from the cursor's cell as
// one utterance.
void TSPRT8::ReadAtCursor(int key)
{
    const SpriteDocument &sprite = m_document;
    const int cell = m_cursor.cell();
    Announce(key == Qt::Key_R   ? Spoken::row(sprite, cell / SpriteSide)
             : key == Qt::Key_C ? Spoken::column(sprite, cell % SpriteSide)
                                : Spoken::sprite(sprite));
}

void TSPRT8::StartKeyboardPainting()
{
    PaintWithKeyboard1->setChecked(true);
    m_cursor.show(CursorDescription());
    ShowStatus(KeyboardGuidance());
    ForgetStartHint();
}

void TSPRT8::EndKeyboardPainting(PlaneField *focusTo)
{
    PaintWithKeyboard1->setChecked(false);
    m_cursor.hide();
    if (StatusBar1->currentMessage() == KeyboardGuidance())
        ShowStatus(QString());
    focusTo->setFocus(Qt::OtherFocusReason);
}

// The window names F9 until the keyboard first paints or leaves it.
void TSPRT8::ForgetStartHint()
{
    if (!accessibleDescription().isEmpty())
        setAccessibleDescription(QString());
}
