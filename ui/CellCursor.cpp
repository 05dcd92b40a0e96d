#include "CellCursor.h"

#include "ColorBox.h"

#include <QKeyEvent>

#include <algorithm>

void CellCursor::show(const QString &description)
{
    m_description = description;
    m_shown = true;
    place(true);
}

void CellCursor::hide()
{
    m_shown = false;
    place(false);
}

void CellCursor::moveTo(int cell)
{
    if (cell == m_cell)
        return;
    if (m_shown)
        place(false);
    m_cell = cell;
    m_description.clear();
    if (m_shown)
        place(true);
}

void CellCursor::setRows(int rows)
{
    m_rows = rows;
    if (m_cell >= rows * SpriteSide)
        moveTo((rows - 1) * SpriteSide + m_cell % SpriteSide);
}

// Only the cursor's cell can take the focus, so it alone reads as focusable.
// The description goes first, so that the focus arrives with it.
void CellCursor::place(bool shown)
{
    ColorBox *box = m_cells[m_cell];
    box->showCursor(shown);
    box->setAccessibleDescription(shown ? m_description : QString());
    box->setFocusPolicy(shown ? Qt::TabFocus : Qt::NoFocus);
    if (shown)
        box->setFocus(Qt::OtherFocusReason);
}

int CellCursor::target(const QKeyEvent &key) const
{
    const int row = m_cell / SpriteSide, column = m_cell % SpriteSide;
    const auto at = [this](int r, int c) {
        return std::clamp(r, 0, m_rows - 1) * SpriteSide + std::clamp(c, 0, SpriteSide - 1);
    };
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        if (key.key() == Qt::Key_Home)
            return 0;
        if (key.key() == Qt::Key_End)
            return m_rows * SpriteSide - 1;
        return -1;
    }
    if (modifiers != Qt::NoModifier)
        return -1;
    switch (key.key()) {
    case Qt::Key_Left:
        return at(row, column - 1);
    case Qt::Key_Right:
        return at(row, column + 1);
    case Qt::Key_Up:
        return at(row - 1, column);
    case Qt::Key_Down:
        return at(row + 1, column);
    case Qt::Key_Home:
        return at(row, 0);
    case Qt::Key_End:
        return at(row, SpriteSide - 1);
    // The same place in the other tile of an 8 x 16 sprite.
    case Qt::Key_PageUp:
        return m_rows > SpriteSide ? at(row >= SpriteSide ? row - SpriteSide : row, column) : -1;
    case Qt::Key_PageDown:
        return m_rows > SpriteSide ? at(row < SpriteSide ? row + SpriteSide : row, column) : -1;
    default:
        return -1;
    }
}

Spoken::Edge CellCursor::edge(const QKeyEvent &key) const
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || target(key) != m_cell)
        return Spoken::Edge::None;
    switch (key.key()) {
    case Qt::Key_Up:
        return Spoken::Edge::Top;
    case Qt::Key_Down:
        return Spoken::Edge::Bottom;
    case Qt::Key_Left:
        return Spoken::Edge::Left;
    case Qt::Key_Right:
        return Spoken::Edge::Right;
    default:
        return Spoken::Edge::None;
    }
}
