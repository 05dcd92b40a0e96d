#include "Spoken.h"

#include "Colors.h"

#include <QStringList>

namespace
{

// Counts of equal neighbours, in order: "3 White, 2 Black, 3 White".
template <typename GreyOf> QString Runs(int count, GreyOf greyOf)
{
    QStringList runs;
    for (int i = 0; i < count;) {
        const int grey = greyOf(i);
        int end = i + 1;
        while (end < count && greyOf(end) == grey)
            ++end;
        runs << Spoken::tr("%1 %2").arg(end - i).arg(GreyName(grey));
        i = end;
    }
    return runs.join(Spoken::tr(", "));
}

// Rows follow from the cells, so a taller sprite reads its every row.
int RowCount(const SpriteDocument &sprite)
{
    return sprite.Cells() / SpriteSide;
}

// Row `row` of the cells `greyOf` gives, as R reads it.
template <typename GreyOf> QString RowRead(int row, GreyOf greyOf)
{
    return Spoken::tr("Row %1: %2").arg(row + 1).arg(Runs(SpriteSide, [&](int c) {
        return greyOf(row * SpriteSide + c);
    }));
}

// Every row in turn, as S reads them.
template <typename GreyOf> QString RowsRead(int rows, GreyOf greyOf)
{
    QStringList read;
    for (int r = 0; r < rows; ++r)
        read << RowRead(r, greyOf);
    return read.join(Spoken::tr(". "));
}

} // namespace

QString Spoken::spriteTable()
{
    return tr("Sprite");
}

QString Spoken::startHint()
{
    return tr("F9 paints with the keyboard");
}

QString Spoken::cell(int cell, const QString &grey)
{
    const int row = cell % CellCount / SpriteSide + 1, column = cell % SpriteSide + 1;
    return (cell < CellCount ? tr("Row %1, column %2: %3")
                             : tr("Lower tile, row %1, column %2: %3"))
        .arg(row)
        .arg(column)
        .arg(grey);
}

QString Spoken::edge(Edge edge)
{
    switch (edge) {
    case Edge::Top:
        return tr("Top edge");
    case Edge::Bottom:
        return tr("Bottom edge");
    case Edge::Left:
        return tr("Left edge");
    case Edge::Right:
        return tr("Right edge");
    case Edge::None:
        break;
    }
    return QString();
}

QString Spoken::nothingToUndo()
{
    return tr("Nothing to undo");
}

QString Spoken::nothingToRedo()
{
    return tr("Nothing to redo");
}

QString Spoken::thenRead(const QString &result, const QString &read)
{
    return tr("%1. %2").arg(result, read);
}

QString Spoken::row(const SpriteDocument &sprite, int row)
{
    return RowRead(row, [&](int cell) { return sprite.GreyAt(cell); });
}

QString Spoken::column(const SpriteDocument &sprite, int column)
{
    return tr("Column %1: %2").arg(column + 1).arg(Runs(RowCount(sprite), [&](int r) {
        return sprite.GreyAt(r * SpriteSide + column);
    }));
}

QString Spoken::sprite(const SpriteDocument &sprite)
{
    return RowsRead(RowCount(sprite), [&](int cell) { return sprite.GreyAt(cell); });
}

QString Spoken::tiles(const std::vector<Tile> &tiles)
{
    return RowsRead(int(tiles.size()) * SpriteSide, [&](int cell) {
        return GreyOf(tiles[std::size_t(cell / CellCount)], cell % CellCount);
    });
}

QString Spoken::spriteRows(const SpriteBytes &sprite, int tiles)
{
    return Spoken::tiles({sprite.Tiles.begin(), sprite.Tiles.begin() + tiles});
}
