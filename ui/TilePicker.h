// Chooses one sprite of many (a bank of raw tiles, a sheet): every sprite,
// of one tile or two stacked, shown in a grid, the arrows or a click move the choice, Enter takes
// it, Escape leaves.
#pragma once

#include "Tile.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class TileGrid;

class TilePicker : public QDialog
{
    Q_OBJECT

public:
    // `columns` sprites to a row as they came, or 0 for the picker's own;
    // each of `tiles` tiles.
    TilePicker(std::vector<SpriteBytes> sprites, int columns = 0, int tiles = 1,
               QWidget *parent = nullptr);

    int current() const;
    void setCurrent(int index);
    // The sprite taken, or nothing when the dialog was left.
    static std::optional<std::size_t> choose(std::vector<SpriteBytes> sprites, int columns,
                                             int tiles, QWidget *parent);

private:
    void showCurrent();

    TileGrid *m_grid;
    QLabel *m_said;
};
