#include "TilePicker.h"

#include "Colors.h"
#include "Spoken.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int DefaultColumns = 16; // a bank's usual width
constexpr int MostColumns = 32;
constexpr int ShownRows = 12;
// Each pixel Zoom screen pixels, with a gap around the tile that the frame of
// the current item is drawn in.
constexpr int Zoom = 3;
constexpr int Gap = 4;
constexpr int Pitch = SpriteSide * Zoom + Gap;

// The items as many to a row as their sheet had. Each is named and described
// for a screen reader, which hears the item that takes the focus; the cells
// after the last item are empty and cannot be chosen.
class ItemModel : public QAbstractTableModel
{
public:
    ItemModel(std::vector<PickerItem> items, int columns, QObject *parent)
        : QAbstractTableModel(parent), m_items(std::move(items)),
          m_columns(columns > 0 && columns <= MostColumns ? columns : DefaultColumns)
    {
    }

    int count() const { return int(m_items.size()); }
    int columns() const { return m_columns; }
    // Tiles in each item, the most of any.
    int tilesHigh() const
    {
        std::size_t most = 1;
        for (const PickerItem &item : m_items)
            most = std::max(most, item.size());
        return int(most);
    }
    const PickerItem *item(const QModelIndex &index) const
    {
        const int at = index.row() * m_columns + index.column();
        return index.isValid() && at < count() ? &m_items[std::size_t(at)] : nullptr;
    }
    QModelIndex indexOf(int at) const { return index(at / m_columns, at % m_columns); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : (count() + m_columns - 1) / m_columns;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : std::min(count(), m_columns);
    }
    // The headers are hidden: nothing for a reader to say of them either.
    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return item(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const PickerItem *shown = item(index);
        if (!shown)
            return {};
        // Numbered from 0, as --tile and the bank number them.
        if (role == Qt::AccessibleTextRole)
            return TilePicker::tr("Tile %1 of %2")
                .arg(index.row() * m_columns + index.column())
                .arg(count());
        if (role == Qt::AccessibleDescriptionRole)
            return Spoken::tiles(*shown);
        return {};
    }

private:
    std::vector<PickerItem> m_items;
    int m_columns;
};

class ItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        p->fillRect(option.rect, option.palette.window());
        const auto *model = static_cast<const ItemModel *>(index.model());
        const PickerItem *item = model->item(index);
        if (!item)
            return;
        const QPoint origin = option.rect.topLeft() + QPoint(Gap / 2, Gap / 2);
        for (int cell = 0; cell < int(item->size()) * CellCount; ++cell) {
            const int grey = GreyOf((*item)[std::size_t(cell / CellCount)], cell % CellCount);
            p->fillRect(origin.x() + cell % SpriteSide * Zoom,
                        origin.y() + cell / SpriteSide * Zoom, Zoom, Zoom,
                        ShownColour(PaletteRow(grey).Color));
        }
        if (!(option.state & QStyle::State_Selected))
            return;
        // In the highlight colour while the grid has the keyboard.
        QPen pen(option.palette.color(option.state & QStyle::State_HasFocus ? QPalette::Highlight
                                                                            : QPalette::Mid),
                 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    }
};

// Left and Right run on through the rows; Up and Down stay in the column and
// at an end stay put; Home and End are the first and last item.
class ItemView : public QTableView
{
public:
    using QTableView::QTableView;

    ItemModel *items() const { return static_cast<ItemModel *>(model()); }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers) override
    {
        const int count = items()->count(), columns = items()->columns();
        const int at = currentIndex().row() * columns + currentIndex().column();
        const int page = columns * 4;
        int to = at;
        switch (action) {
        case MoveLeft:
        case MovePrevious:
            to = at - 1;
            break;
        case MoveRight:
        case MoveNext:
            to = at + 1;
            break;
        case MoveUp:
            to = at >= columns ? at - columns : at;
            break;
        case MoveDown:
            to = at + columns < count ? at + columns : at;
            break;
        case MovePageUp:
            to = at - page;
            break;
        case MovePageDown:
            to = at + page;
            break;
        case MoveHome:
            to = 0;
            break;
        case MoveEnd:
            to = count - 1;
            break;
        }
        return items()->indexOf(std::clamp(to, 0, count - 1));
    }
};

// One tile an item.
std::vector<PickerItem> Singles(const std::vector<Tile> &tiles)
{
    std::vector<PickerItem> items;
    items.reserve(tiles.size());
    for (const Tile &tile : tiles)
        items.push_back({tile});
    return items;
}

} // namespace

TilePicker::TilePicker(std::vector<PickerItem> items, int columns, QWidget *parent)
    : QDialog(parent), m_view(new ItemView(this)), m_said(new QLabel(this))
{
    setWindowTitle(tr("Choose a Tile"));
    setObjectName(QStringLiteral("TilePicker"));
    auto *model = new ItemModel(std::move(items), columns, m_view);
    m_view->setObjectName(QStringLiteral("TileGrid"));
    m_view->setAccessibleName(tr("Tiles"));
    m_view->setModel(model);
    m_view->setItemDelegate(new ItemDelegate(m_view));
    m_view->setShowGrid(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    const int itemHeight = model->tilesHigh() * SpriteSide * Zoom + Gap;
    for (QHeaderView *header : {m_view->horizontalHeader(), m_view->verticalHeader()}) {
        header->hide();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
    }
    m_view->horizontalHeader()->setDefaultSectionSize(Pitch);
    m_view->verticalHeader()->setDefaultSectionSize(itemHeight);
    const int frame = 2 * m_view->frameWidth();
    const int rows = model->rowCount();
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(rows > ShownRows ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
    m_view->setFixedWidth(model->columnCount() * Pitch + frame +
                          (rows > ShownRows ? m_view->verticalScrollBar()->sizeHint().width() : 0));
    m_view->setMinimumHeight(std::min(rows, ShownRows) * itemHeight + frame);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Paste"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(m_said);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TilePicker::showCurrent);
    setCurrent(0);
    m_view->setFocus();
}

TilePicker::TilePicker(const std::vector<Tile> &tiles, int columns, QWidget *parent)
    : TilePicker(Singles(tiles), columns, parent)
{
}

int TilePicker::current() const
{
    const QModelIndex at = m_view->currentIndex();
    return at.row() * static_cast<ItemModel *>(m_view->model())->columns() + at.column();
}

void TilePicker::setCurrent(int index)
{
    const auto *model = static_cast<ItemModel *>(m_view->model());
    if (model->count() == 0)
        return;
    const QModelIndex at = model->indexOf(std::clamp(index, 0, model->count() - 1));
    m_view->setCurrentIndex(at);
    m_view->scrollTo(at);
}

// The keyboard is in the grid as soon as the picker shows, so that its first
// key, Escape too, is the picker's.
void TilePicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
    m_view->setFocus(Qt::ActiveWindowFocusReason);
}

// Shown beneath the grid; a screen reader hears the item itself take the focus.
void TilePicker::showCurrent()
{
    m_said->setText(m_view->currentIndex().data(Qt::AccessibleTextRole).toString());
}

std::optional<std::size_t> TilePicker::choose(std::vector<PickerItem> items, int columns,
                                              QWidget *parent)
{
    TilePicker picker(std::move(items), columns, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return static_cast<std::size_t>(picker.current());
}

std::optional<std::size_t> TilePicker::choose(const std::vector<Tile> &tiles, int columns,
                                              QWidget *parent)
{
    return choose(Singles(tiles), columns, parent);
}

std::optional<std::size_t> TilePicker::choose(const std::vector<SpriteBytes> &sprites, int columns,
                                              int tiles, QWidget *parent)
{
    std::vector<PickerItem> items;
    items.reserve(sprites.size());
    for (const SpriteBytes &sprite : sprites)
        items.emplace_back(sprite.Tiles.begin(), sprite.Tiles.begin() + tiles);
    return choose(std::move(items), columns, parent);
}
