#include "Accessibility.h"

#include "Announcement.h"
#include "ColorBox.h"
#include "PlaneField.h"
#include "Spoken.h"
#include "SpriteState.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include <algorithm>

namespace
{

// Marks a window that declared itself a dialog.
constexpr const char *DialogProperty = "tilvarnAccessibleDialog";
// A table's frame holds its cells, row by row, and how many make a row; the
// widget the cells sit in holds the frame, and leaves the cells to the table.
constexpr const char *TableCellsProperty = "tilvarnTableCells";
constexpr const char *TableColumnsProperty = "tilvarnTableColumns";
constexpr const char *HoldsTableProperty = "tilvarnHoldsTable";

QObjectList CellsOf(const QObject *table)
{
    return table ? table->property(TableCellsProperty).value<QObjectList>() : QObjectList();
}

// The table that lists `cell`, kept by the widget it sits in. Asked only while
// assistive technology listens, where marking each cell would cost every start.
QObject *TableOf(const QObject *cell)
{
    const QObject *holder = cell->parent();
    QObject *table = holder ? holder->property(HoldsTableProperty).value<QObject *>() : nullptr;
    return CellsOf(table).contains(cell) ? table : nullptr;
}

int ColumnsOf(const QObject *table)
{
    return table ? table->property(TableColumnsProperty).toInt() : 0;
}

QString GreyName(TColor color)
{
    const auto row = std::find_if(Palette.begin(), Palette.end(),
                                  [color](const PaletteEntry &e) { return e.Color == color; });
    if (row == Palette.end())
        return QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0'));
    return QString::fromLatin1(row->Name);
}

// Cells and swatches are buttons whose press action is a click; the preview
// is a text that names the current grey. The box's role is read on every
// question, so an interface made before the role was set still answers right.
// A cell of a table reads as a table cell there, with its row and column.
class BoxInterface : public QAccessibleWidget, public QAccessibleTableCellInterface
{
public:
    explicit BoxInterface(ColorBox *box) : QAccessibleWidget(box) {}

    ColorBox *box() const { return static_cast<ColorBox *>(object()); }
    QObject *frame() const { return TableOf(object()); }
    int index() const { return CellsOf(frame()).indexOf(object()); }
    bool inTable() const { return box()->role() == ColorBox::Role::Cell && index() >= 0; }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && inTable())
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface *parent() const override
    {
        if (inTable())
            return QAccessible::queryAccessibleInterface(frame());
        return QAccessibleWidget::parent();
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index() % ColumnsOf(frame()); }
    int rowIndex() const override { return index() / ColumnsOf(frame()); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override
    {
        return QAccessible::queryAccessibleInterface(frame());
    }

    bool pressable() const
    {
        return box()->role() == ColorBox::Role::Cell || box()->role() == ColorBox::Role::Swatch;
    }

    QAccessible::Role role() const override
    {
        switch (box()->role()) {
        case ColorBox::Role::Cell:
            return inTable() ? QAccessible::Cell : QAccessible::Button;
        case ColorBox::Role::Swatch:
            return QAccessible::Button;
        case ColorBox::Role::Preview:
            return QAccessible::StaticText;
        case ColorBox::Role::Plain:
            break;
        }
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || box()->role() == ColorBox::Role::Plain)
            return QAccessibleWidget::text(t);
        const QString grey = GreyName(box()->color()) + box()->shownAs();
        switch (box()->role()) {
        case ColorBox::Role::Cell:
            return Spoken::cell(box()->cell(), grey);
        case ColorBox::Role::Preview:
            // Named by its label, if it has one, like the fields.
            if (const QString label = box()->accessibleName(); !label.isEmpty())
                return label + QStringLiteral(": ") + grey;
            return grey;
        case ColorBox::Role::Swatch:
        case ColorBox::Role::Plain:
            break;
        }
        return grey;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && pressable())
            emit box()->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

// The frame around the cells, read as their table. Nothing in it is ever
// selected: the keyboard's cell is the focused one.
class TableInterface : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TableInterface(QWidget *frame) : QAccessibleWidget(frame, QAccessible::Table) {}

    QObjectList cells() const { return CellsOf(object()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return int(cells().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList all = cells();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(cells().indexOf(child->object())) : -1;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return child(row * columnCount() + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return ColumnsOf(object()); }
    int rowCount() const override { return columnCount() ? childCount() / columnCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}
};

// The widget the cells sit in: its children are its other controls and the
// table, which holds the cells.
class HolderInterface : public QAccessibleWidget
{
public:
    explicit HolderInterface(QWidget *w) : QAccessibleWidget(w) {}

    QList<QAccessibleInterface *> kept() const
    {
        QList<QAccessibleInterface *> children;
        for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i)
            if (QAccessibleInterface *c = QAccessibleWidget::child(i); c && !TableOf(c->object()))
                children << c;
        return children;
    }
    int childCount() const override { return int(kept().size()); }
    QAccessibleInterface *child(int index) const override { return kept().value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(kept().indexOf(const_cast<QAccessibleInterface *>(child)));
    }
};

// A data line's text. Qt's own interface for a line edit reports an empty
// attribute run at every offset; readers that join runs to split a line by
// language then stop one character short, and the line's last digit is not
// heard on focus. Here the whole line is one run.
class LineInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LineInterface(QLineEdit *line) : QAccessibleWidget(line, QAccessible::EditableText) {}

    QLineEdit *line() const { return static_cast<QLineEdit *>(object()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? line()->text() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = line()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = -1;
        if (index == 0 && line()->hasSelectedText()) {
            *start = line()->selectionStart();
            *end = *start + line()->selectionLength();
        }
    }
    int selectionCount() const override { return line()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            line()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            line()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return line()->cursorPosition(); }
    void setCursorPosition(int position) override { line()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return line()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(line()->text().size()); }

    // Measured from the start of the text, which never scrolls in a data line.
    QRect characterRect(int offset) const override
    {
        const QString all = line()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics metrics(line()->font());
        const QRect inside = line()->contentsRect().marginsRemoved(line()->textMargins());
        // QLineEdit keeps two pixels before the text.
        const int left = inside.left() + 2 + metrics.horizontalAdvance(all.left(offset));
        const QRect r(left, inside.center().y() - metrics.height() / 2,
                      metrics.horizontalAdvance(all.at(offset)), metrics.height());
        return QRect(line()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return line()->cursorPositionAt(line()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = -1;
        if (offset >= 0 && offset <= characterCount()) {
            *start = 0;
            *end = characterCount();
        }
        return QString();
    }
};

// A notification that reads its text; it belongs to its window but stays out
// of the window's children, which are its controls. Readers hear it as the
// status bar's, plainly, where the window has one.
class AnnouncementInterface : public QAccessibleObject
{
public:
    explicit AnnouncementInterface(Utterance *u) : QAccessibleObject(u) {}

    QAccessibleInterface *parent() const override
    {
        QObject *window = object()->parent();
        if (auto *bar = window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
            return QAccessible::queryAccessibleInterface(bar);
        return QAccessible::queryAccessibleInterface(window);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Utterance *>(object())->text() : QString();
    }
};

// The menu that lists `action` as one of its items, if any.
QMenu *MenuOf(QAction *action)
{
    for (QObject *o : action->associatedObjects())
        if (auto *m = qobject_cast<QMenu *>(o); m && m->actions().contains(action))
            return m;
    return nullptr;
}

// An item of a menu. A switch or one of a group of choices reads as a check
// box or a radio button with its state, so that an unchecked one says so too,
// where Qt reads every menu item as a command. Its access letter is its
// mnemonic.
class ChoiceItemInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit ChoiceItemInterface(QAction *action) : m_action(action) {}

    QMenu *menu() const { return m_action ? MenuOf(m_action) : nullptr; }

    bool isValid() const override { return menu(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return menu() ? menu()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return {};
        if (t == QAccessible::Name)
            return ShownWords(m_action->text());
        if (t == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }

    QRect rect() const override
    {
        QMenu *m = menu();
        if (!m)
            return {};
        const QRect r = m->actionGeometry(m_action);
        return {m->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::Role role() const override
    {
        if (m_action && m_action->isSeparator())
            return QAccessible::Separator;
        if (!m_action || !m_action->isCheckable())
            return QAccessible::MenuItem;
        const QActionGroup *group = m_action->actionGroup();
        return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QMenu *m = menu();
        if (!m || !m_action)
            return s;
        s.invisible = !m->isVisible() || !m_action->isVisible();
        s.focusable = true;
        s.focused = m->activeAction() == m_action;
        s.disabled = !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && m_action && m_action->isEnabled())
            m_action->trigger();
    }
    // Mnemonic, path and shortcut, as readers take them.
    QStringList keyBindingsForAction(const QString &) const override
    {
        const QKeySequence letter =
            m_action ? QKeySequence::mnemonic(m_action->text()) : QKeySequence();
        return {letter.toString(QKeySequence::NativeText), QString(),
                text(QAccessible::Accelerator)};
    }

private:
    QPointer<QAction> m_action;
};

// A menu of such items: Qt's own counts only plain items as its children, so
// that a reader would find a check box's place in its menu nowhere.
class MenuInterface : public QAccessibleWidget
{
public:
    explicit MenuInterface(QMenu *menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QMenu *menu() const { return static_cast<QMenu *>(object()); }

    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> actions = menu()->actions();
        if (index < 0 || index >= actions.size())
            return nullptr;
        // A submenu's item is the submenu itself.
        QAction *action = actions[index];
        return action->menu() ? QAccessible::queryAccessibleInterface(action->menu())
                              : QAccessible::queryAccessibleInterface(action);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const QList<QAction *> actions = menu()->actions();
        for (int i = 0; i < actions.size(); ++i)
            if (actions[i] == child->object() ||
                (actions[i]->menu() && actions[i]->menu() == child->object()))
                return i;
        return -1;
    }
    // The item of the menu bar that opens it.
    QAccessibleInterface *parent() const override
    {
        QAction *opener = menu()->menuAction();
        for (QObject *o : opener->associatedObjects())
            if (auto *bar = qobject_cast<QMenuBar *>(o))
                if (QAccessibleInterface *barIface = QAccessible::queryAccessibleInterface(bar))
                    return barIface->child(int(bar->actions().indexOf(opener)));
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? ShownWords(menu()->title()) : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *Interfaces(const QString &, QObject *object)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        return new MenuInterface(menu);
    if (auto *action = qobject_cast<QAction *>(object); action && !action->menu() && MenuOf(action))
        return new ChoiceItemInterface(action);
    if (auto *box = qobject_cast<ColorBox *>(object))
        return new BoxInterface(box);
    if (auto *utterance = qobject_cast<Utterance *>(object))
        return new AnnouncementInterface(utterance);
    if (auto *line = qobject_cast<PlaneField *>(object))
        return new LineInterface(line);
    if (object->isWidgetType() && object->property(TableCellsProperty).isValid())
        return new TableInterface(static_cast<QWidget *>(object));
    if (object->isWidgetType() && object->property(HoldsTableProperty).isValid())
        return new HolderInterface(static_cast<QWidget *>(object));
    // A plain widget would read as a filler.
    if (object->isWidgetType() && object->property(DialogProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    Q_UNUSED(installed);
}

void MakeTable(QWidget *frame, const QList<QWidget *> &cells, int columns)
{
    InstallAccessibleInterfaces();
    const QObjectList all(cells.begin(), cells.end());
    // The widget the cells sit in keeps the table, not each cell.
    if (!cells.isEmpty())
        cells.front()->parentWidget()->setProperty(
            HoldsTableProperty, QVariant::fromValue(static_cast<QObject *>(frame)));
    frame->setProperty(TableColumnsProperty, columns);
    frame->setProperty(TableCellsProperty, QVariant::fromValue(all));
    if (frame->accessibleName().isEmpty())
        frame->setAccessibleName(Spoken::spriteTable());
}

void MakeAccessible(QWidget *window, AccessibleKind kind)
{
    if (kind == AccessibleKind::Dialog)
        window->setProperty(DialogProperty, true);
    InstallAccessibleInterfaces();

    for (const QLabel *label : window->findChildren<QLabel *>())
        if (QWidget *buddy = label->buddy(); buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(ShownWords(label->text()));
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->accessibleName().isEmpty() && button->text() != button->text().trimmed())
            button->setAccessibleName(ShownWords(button->text()));
}

QString ShownWords(const QString &caption)
{
    QString words;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (++i == caption.size())
                break;
        }
        words += caption[i];
    }
    words = words.trimmed();
    if (words.endsWith(QLatin1Char(':')))
        words.chop(1);
    return words;
}
