#pragma once

#include "SpriteDocument.h"
#include "Tile.h"

#include <QCoreApplication>
#include <QString>

// What the program says to a screen reader beyond its controls' names, made
// here and nowhere else.
class Spoken
{
    Q_DECLARE_TR_FUNCTIONS(Spoken)

public:
    enum class Edge { None, Top, Bottom, Left, Right };

    static QString spriteTable();
    // Said with the window when it first shows: the only way into the grid.
    static QString startHint();
    // A cell of the grid by its place: "Row 2, column 4: Dark Gray", and in
    // the lower tile of an 8 x 16 sprite "Lower tile, row 1, column 4: ...".
    static QString cell(int cell, const QString &grey);
    static QString edge(Edge edge);
    static QString nothingToUndo();
    static QString nothingToRedo();
    // A result and what it changed under the keyboard, said as one.
    static QString thenRead(const QString &result, const QString &read);

    // The greys as runs, such as "Row 3: 3 White, 2 Black, 3 White".
    static QString row(const SpriteDocument &sprite, int row);
    static QString column(const SpriteDocument &sprite, int column);
    // Every row in turn, of every tile.
    static QString sprite(const SpriteDocument &sprite);
    // The same for tiles stacked top to bottom, as the picker shows them.
    static QString tiles(const std::vector<Tile> &tiles);
    // The same for a sprite of a bank, of `tiles` tiles.
    static QString spriteRows(const SpriteBytes &sprite, int tiles);
};
