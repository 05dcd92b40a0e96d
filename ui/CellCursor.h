#pragma once

#include "Spoken.h"
#include "SpriteState.h"
#include "Tile.h"

#include <QString>

#include <array>

class ColorBox;
class QKeyEvent;

// Where the keyboard paints: one cell of the grid. Shown, its cell is framed
// and holds the keyboard focus; the cell it is shown on carries a description
// for assistive technology until the first move, so that it is heard once and
// not at every cell. Hidden, it only remembers the cell for next time.
class CellCursor
{
public:
    using Cells = std::array<ColorBox *, MostTiles * CellCount>;
    explicit CellCursor(const Cells &cells) : m_cells(cells) {}

    int cell() const { return m_cell; }
    // The rows it moves over: 8, or 16 for two tiles. A cursor below them
    // comes up to the last.
    void setRows(int rows);
    bool shown() const { return m_shown; }

    void show(const QString &description);
    void hide();
    void moveTo(int cell);

    // The cell a moving key leads to from the cursor's, which is the cursor's
    // own at an edge; -1 for a key that moves nothing.
    int target(const QKeyEvent &key) const;
    // The edge an arrow key runs against from the cursor's cell, if any.
    Spoken::Edge edge(const QKeyEvent &key) const;

private:
    void place(bool shown);

    const Cells &m_cells;
    int m_cell = 0;
    int m_rows = SpriteSide;
    bool m_shown = false;
    QString m_description;
};
