#include "ApplicationHint.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSinglePointEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace
{
constexpr char HintProperty[] = "tilvarnHint";

// Also true while a menu is still opening, before it counts as the active popup.
bool MenuShown()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    return std::any_of(tops.begin(), tops.end(), [](const QWidget *w) {
        return w->windowType() == Qt::Popup && w->isVisible();
    });
}

} // namespace

ApplicationHint::ApplicationHint(QObject *parent) : QObject(parent)
{
    // aboutToBlock fires only when the loop is about to wait for new events,
    // so an idle program does no work here at all.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &ApplicationHint::refresh);
    // Every mouse event reaches a window before its widgets: watching the
    // windows' events follows the pointer in the order the program sees it.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ApplicationHint::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (const auto *pointer = dynamic_cast<const QSinglePointEvent *>(event)) {
            m_pointerWindow = static_cast<QWindow *>(watched);
            m_pointerAt = pointer->globalPosition();
        }
        break;
    case QEvent::Leave:
        // Entering the next window may come first. The leave events that
        // come with an opening menu or modal window do not move the pointer.
        if (event->spontaneous() && !MenuShown() && m_pointerWindow == watched)
            m_pointerWindow = nullptr;
        break;
    default:
        break;
    }
    return false;
}

QWidget *ApplicationHint::widgetUnderPointer() const
{
    if (!m_pointerWindow)
        return nullptr;
    const QPoint at = m_pointerAt.toPoint();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != m_pointerWindow || !top->isVisible())
            continue;
        const QPoint local = top->mapFromGlobal(at);
        if (!top->rect().contains(local))
            break; // a held button sends the moves to the window pressed
        QWidget *child = top->childAt(local);
        return child ? child : top;
    }
    return QApplication::widgetAt(at);
}

void ApplicationHint::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed(m_text);
}

void ApplicationHint::refresh()
{
    // An open menu owns the hint until it closes.
    if (QApplication::activePopupWidget())
        return;
    setText(hintFrom(widgetUnderPointer()));
}

// No menu item has a hint, so highlighting one empties the hint.
void ApplicationHint::followMenu(QMenuBar *bar)
{
    connect(bar, &QMenuBar::hovered, this, [this] { setText(QString()); });
}

void ApplicationHint::followMenu(QMenu *menu)
{
    connect(menu, &QMenu::hovered, this, [this] { setText(QString()); });
    connect(menu, &QMenu::aboutToHide, this, [this] { setText(QString()); });
}

void ApplicationHint::setHint(QWidget *widget, const QString &hint)
{
    widget->setProperty(HintProperty, hint);
}

QString ApplicationHint::hintFrom(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QString hint = widget->property(HintProperty).toString();
        if (!hint.isEmpty())
            return hint;
    }
    return {};
}
