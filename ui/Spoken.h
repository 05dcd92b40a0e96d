#pragma once

#include "SpriteDocument.h"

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
    // The same for a sprite of a bank, of `tiles` tiles.
    static QString spriteRows(const SpriteBytes &sprite, int tiles);
};
