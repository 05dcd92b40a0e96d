#include "BankView.h"

#include "Colors.h"
#include "Spoken.h"
#include "SpriteDocument.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace
{

constexpr int Zoom = 4;
constexpr int Gap = 4;
constexpr int ItemWidth = 64;

// The sprite, its number under it and, on the current one, its offset.
class SpriteDelegate : public QStyledItemDelegate
{
public:
    SpriteDelegate(const SpriteDocument &document, QObject *parent)
        : QStyledItemDelegate(parent), m_document(document)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int text = option.fontMetrics.height();
        return {ItemWidth,
                m_document.ChosenKind().Tiles() * SpriteSide * Zoom + 2 * text + 3 * Gap};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const bool current = index.row() == m_document.CurrentSprite();
        p->fillRect(r, option.palette.base());
        const auto sprite = index.data(BankModel::SpriteRole).value<QByteArray>();
        const int rows = m_document.ChosenKind().Tiles() * SpriteSide;
        // Asked while the bank changes under the view: nothing to draw yet.
        if (sprite.size() < rows * SpriteSide)
            return;
        const QPoint origin(r.left() + (r.width() - SpriteSide * Zoom) / 2, r.top() + Gap);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < SpriteSide; ++column) {
                const int cell = row * SpriteSide + column;
                const int grey = static_cast<unsigned char>(sprite.at(cell));
                p->fillRect(origin.x() + column * Zoom, origin.y() + row * Zoom, Zoom, Zoom,
                            ShownColour(PaletteRow(grey).Color));
            }
        QRect text(r.left(), origin.y() + rows * Zoom + Gap, r.width(),
                   option.fontMetrics.height());
        p->setPen(option.palette.color(QPalette::Text));
        p->drawText(text, Qt::AlignCenter, QString::number(index.row()));
        if (current) {
            text.translate(0, text.height());
            p->drawText(text, Qt::AlignCenter, index.data(BankModel::OffsetRole).toString());
            QPen pen(option.palette.color((option.state & QStyle::State_HasFocus) ||
                                                  option.state & QStyle::State_Active
                                              ? QPalette::Highlight
                                              : QPalette::Mid),
                     2);
            pen.setJoinStyle(Qt::MiterJoin);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(
                QRectF(origin.x() - 2, origin.y() - 2, SpriteSide * Zoom + 4, rows * Zoom + 4)
                    .adjusted(1, 1, -1, -1));
        }
    }

private:
    const SpriteDocument &m_document;
};

} // namespace

BankModel::BankModel(const SpriteDocument &document, QObject *parent)
    : QAbstractListModel(parent), m_document(document)
{
}

int BankModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant BankModel::data(const QModelIndex &index, int role) const
{
    const Bank *bank = m_document.OpenedBank();
    if (!bank || !index.isValid() || index.row() >= rowCount())
        return {};
    const TileKind &kind = m_document.ChosenKind();
    const auto sprite = [&] { return bank->Sprite(index.row(), kind); };
    switch (role) {
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return tr("Sprite %1 of %2").arg(index.row()).arg(rowCount());
    case Qt::AccessibleDescriptionRole:
        return Spoken::spriteRows(sprite(), kind.Tiles());
    case SpriteRole: {
        // One grey a byte, cell by cell: what the delegate paints.
        const SpriteBytes s = sprite();
        QByteArray greys(kind.Tiles() * CellCount, '\0');
        for (int cell = 0; cell < greys.size(); ++cell)
            greys[cell] = static_cast<char>(
                GreyOf(s.Tiles[static_cast<std::size_t>(cell / CellCount)], cell % CellCount));
        return greys;
    }
    case OffsetRole:
        return QStringLiteral("0x") +
               QString::number(static_cast<qulonglong>(bank->SpriteOffset(index.row(), kind)), 16)
                   .toUpper();
    default:
        return {};
    }
}

void BankModel::reload()
{
    beginResetModel();
    m_rows = m_document.OpenedBank() ? m_document.SpriteCount() : 0;
    endResetModel();
}

void BankModel::spriteChanged(int sprite)
{
    if (sprite < rowCount())
        emit dataChanged(index(sprite), index(sprite));
}

BankView::BankView(const SpriteDocument &document, QWidget *parent)
    : QListView(parent), m_document(document), m_model(new BankModel(document, this))
{
    setObjectName(QStringLiteral("BankView"));
    setAccessibleName(tr("Bank"));
    setModel(m_model);
    setItemDelegate(new SpriteDelegate(document, this));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four sprites to a row, and the scroll bar.
    setFixedWidth(4 * ItemWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 4);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &at) {
        if (!m_following)
            emit spriteChosen(at.row());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now) {
                if (!m_following && now.isValid())
                    emit spriteChosen(now.row());
            });
    // The model was made before the view asked for its selection model.
    connect(m_model, &QAbstractItemModel::modelReset, this, &BankView::showCurrent);
}

void BankView::showCurrent()
{
    if (!m_document.OpenedBank())
        return;
    const QModelIndex old = currentIndex();
    const QModelIndex now = m_model->index(m_document.CurrentSprite());
    if (now != old) {
        m_following = true;
        setCurrentIndex(now);
        m_following = false;
        update(old);
    }
    update(now);
    scrollTo(now);
}
