// Chooses one tile of many (a bank of raw tiles, a sheet): every tile an item
// of a grid, the arrows or a click move the choice, Enter takes it, Escape
// leaves.
#pragma once

#include "Tile.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QTableView;

// What one item shows: its tiles top to bottom, one tile or an 8 x 16 pair.
using PickerItem = std::vector<Tile>;

class TilePicker : public QDialog
{
    Q_OBJECT

public:
    // `columns` items to a row as they came, or 0 for the picker's own.
    TilePicker(std::vector<PickerItem> items, int columns = 0, QWidget *parent = nullptr);
    // One tile an item.
    TilePicker(const std::vector<Tile> &tiles, int columns = 0, QWidget *parent = nullptr);

    int current() const;
    void setCurrent(int index);
    // The item taken, or nothing when the dialog was left.
    static std::optional<std::size_t> choose(std::vector<PickerItem> items, int columns,
                                             QWidget *parent);
    static std::optional<std::size_t> choose(const std::vector<Tile> &tiles, int columns,
                                             QWidget *parent);
    // Sprites of `tiles` tiles each.
    static std::optional<std::size_t> choose(const std::vector<SpriteBytes> &sprites, int columns,
                                             int tiles, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCurrent();

    QTableView *m_view;
    QLabel *m_said;
};
