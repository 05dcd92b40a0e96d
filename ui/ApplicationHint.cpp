#include "ApplicationHint.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace
{
constexpr char HintProperty[] = "tilvarnHint";
}

ApplicationHint::ApplicationHint(QObject *parent) : QObject(parent)
{
    // aboutToBlock fires only when the loop is about to wait for new events,
    // so an idle program does no work here at all.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &ApplicationHint::refresh);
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
    setText(hintFrom(QApplication::widgetAt(QCursor::pos())));
}

void ApplicationHint::followMenu(QMenuBar *bar)
{
    connect(bar, &QMenuBar::hovered, this, [this](QAction *item) { setText(item->statusTip()); });
}

void ApplicationHint::followMenu(QMenu *menu)
{
    connect(menu, &QMenu::hovered, this, [this](QAction *item) { setText(item->statusTip()); });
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
