#include "TilePicker.h"

#include "Colors.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// The sprites, as many to a row as their sheet had, or else DefaultColumns
// (a bank's usual width), each pixel Zoom screen pixels, with a gap that the
// frame of the current one is drawn in.
class TileGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultColumns = 16;
    static constexpr int MostColumns = 32;
    static constexpr int Zoom = 3;
    static constexpr int Gap = 4;
    static constexpr int Pitch = SpriteSide * Zoom + Gap;

    TileGrid(std::vector<SpriteBytes> sprites, int columns, int tiles, QWidget *parent)
        : QWidget(parent), m_tiles(std::move(sprites)),
          m_columns(columns > 0 && columns <= MostColumns ? columns : DefaultColumns),
          m_height(tiles * SpriteSide * Zoom + Gap)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const int count = static_cast<int>(m_tiles.size());
        const int rows = (count + m_columns - 1) / m_columns;
        return {std::min(count, m_columns) * Pitch + Gap, rows * m_height + Gap};
    }

    int count() const { return static_cast<int>(m_tiles.size()); }
    int current() const { return m_current; }
    void setCurrent(int index)
    {
        index = std::clamp(index, 0, count() - 1);
        if (index == m_current)
            return;
        update(cellRect(m_current));
        m_current = index;
        update(cellRect(m_current));
        emit currentChanged(index);
    }
    QRect cellRect(int index) const
    {
        return {(index % m_columns) * Pitch, (index / m_columns) * m_height, Pitch + Gap,
                m_height + Gap};
    }

signals:
    void currentChanged(int index);
    void taken();

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), palette().window());
        for (int i = 0; i < count(); ++i) {
            const QRect cell = cellRect(i);
            if (!event->rect().intersects(cell))
                continue;
            const SpriteBytes &sprite = m_tiles[static_cast<std::size_t>(i)];
            const QPoint origin = cell.topLeft() + QPoint(Gap, Gap);
            const int rows = m_height - Gap;
            for (int row = 0; row < rows / Zoom; ++row)
                for (int column = 0; column < SpriteSide; ++column) {
                    const Tile &tile = sprite.Tiles[static_cast<std::size_t>(row / SpriteSide)];
                    const int grey = GreyOf(tile, row % SpriteSide * SpriteSide + column);
                    p.fillRect(origin.x() + column * Zoom, origin.y() + row * Zoom, Zoom, Zoom,
                               ToQColor(PaletteRow(grey).Color));
                }
            if (i == m_current) {
                // In the highlight colour, inside the gap around the tile.
                QPen pen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid), 2);
                pen.setJoinStyle(Qt::MiterJoin);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                const int side = SpriteSide * Zoom;
                p.drawRect(QRectF(origin.x() - 2, origin.y() - 2, side + 4, rows + 4)
                               .adjusted(1, 1, -1, -1));
            }
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int page = m_columns * 4;
        switch (event->key()) {
        case Qt::Key_Left:
            return setCurrent(m_current - 1);
        case Qt::Key_Right:
            return setCurrent(m_current + 1);
        // Up and down stay in the column, and at an end stay put.
        case Qt::Key_Up:
            return setCurrent(m_current >= m_columns ? m_current - m_columns : m_current);
        case Qt::Key_Down:
            return setCurrent(m_current + m_columns < count() ? m_current + m_columns : m_current);
        case Qt::Key_PageUp:
            return setCurrent(m_current - page);
        case Qt::Key_PageDown:
            return setCurrent(m_current + page);
        case Qt::Key_Home:
            return setCurrent(0);
        case Qt::Key_End:
            return setCurrent(count() - 1);
        default:
            QWidget::keyPressEvent(event);
        }
    }

    int indexAt(QPoint at) const
    {
        const int column = at.x() / Pitch;
        const int index = at.y() / m_height * m_columns + column;
        return column < m_columns && index < count() ? index : -1;
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        if (const int index = indexAt(event->position().toPoint()); index >= 0)
            setCurrent(index);
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()) >= 0)
            emit taken();
    }

    void focusInEvent(QFocusEvent *) override { update(cellRect(m_current)); }
    void focusOutEvent(QFocusEvent *) override { update(cellRect(m_current)); }

private:
    std::vector<SpriteBytes> m_tiles;
    int m_columns;
    int m_height; // of a row of sprites
    int m_current = 0;
};

TilePicker::TilePicker(std::vector<SpriteBytes> sprites, int columns, int tiles, QWidget *parent)
    : QDialog(parent), m_grid(new TileGrid(std::move(sprites), columns, tiles, this)),
      m_said(new QLabel(this))
{
    setWindowTitle(tr("Choose a Tile"));
    setObjectName(QStringLiteral("TilePicker"));
    m_grid->setObjectName(QStringLiteral("TileGrid"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_grid);
    scroll->setFocusProxy(m_grid);
    scroll->setWidgetResizable(false);
    const QSize grid = m_grid->sizeHint();
    scroll->setMinimumSize(grid.width() + scroll->verticalScrollBar()->sizeHint().width() + 4,
                           std::min(grid.height(), TileGrid::Pitch * 12) + 4);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Paste"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(m_said);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &TileGrid::taken, this, &QDialog::accept);
    connect(m_grid, &TileGrid::currentChanged, this, [this, scroll] {
        scroll->ensureVisible(m_grid->cellRect(m_grid->current()).center().x(),
                              m_grid->cellRect(m_grid->current()).center().y(), TileGrid::Pitch,
                              TileGrid::Pitch);
        showCurrent();
    });
    m_grid->setFocus();
    showCurrent();
}

int TilePicker::current() const
{
    return m_grid->current();
}

void TilePicker::setCurrent(int index)
{
    m_grid->setCurrent(index);
}

void TilePicker::showCurrent()
{
    // Numbered from 0, as --tile and the bank number them.
    const QString said = tr("Tile %1 of %2").arg(m_grid->current()).arg(m_grid->count());
    m_said->setText(said);
    m_grid->setAccessibleName(said);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(m_grid, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

std::optional<std::size_t> TilePicker::choose(std::vector<SpriteBytes> sprites, int columns,
                                              int tiles, QWidget *parent)
{
    TilePicker picker(std::move(sprites), columns, tiles, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return static_cast<std::size_t>(picker.current());
}

#include "TilePicker.moc"
