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

} // namespace

QString Spoken::spriteTable()
{
    return tr("Sprite");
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
    return tr("Row %1: %2").arg(row + 1).arg(Runs(SpriteSide, [&](int c) {
        return sprite.GreyAt(row * SpriteSide + c);
    }));
}

QString Spoken::column(const SpriteDocument &sprite, int column)
{
    return tr("Column %1: %2").arg(column + 1).arg(Runs(RowCount(sprite), [&](int r) {
        return sprite.GreyAt(r * SpriteSide + column);
    }));
}

QString Spoken::sprite(const SpriteDocument &state)
{
    QStringList rows;
    for (int r = 0; r < RowCount(state); ++r)
        rows << row(state, r);
    return rows.join(tr(". "));
}

QString Spoken::spriteRows(const SpriteBytes &sprite, int tiles)
{
    QStringList rows;
    for (int r = 0; r < tiles * SpriteSide; ++r)
        rows << tr("Row %1: %2").arg(r + 1).arg(Runs(SpriteSide, [&](int c) {
            return GreyOf(sprite.Tiles[static_cast<std::size_t>(r / SpriteSide)],
                          r % SpriteSide * SpriteSide + c);
        }));
    return rows.join(tr(". "));
}
