// Chooses one tile of many (a bank of raw tiles, a sheet): every tile shown in
// a grid, the arrows or a click move the choice, Enter takes it, Escape leaves.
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
    // `columns` tiles to a row as they came, or 0 for the picker's own.
    TilePicker(std::vector<Tile> tiles, int columns = 0, QWidget *parent = nullptr);

    int current() const;
    void setCurrent(int index);
    // The tile taken, or nothing when the dialog was left.
    static std::optional<std::size_t> choose(std::vector<Tile> tiles, int columns, QWidget *parent);

private:
    void showCurrent();

    TileGrid *m_grid;
    QLabel *m_said;
};
