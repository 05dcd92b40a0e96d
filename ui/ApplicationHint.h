#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;
class QWindow;

// The one hint text of the application. Whenever the event queue has run
// empty it takes the hint of the control under the pointer; highlighting a
// menu item takes the item's. Listeners hear of it only when it changes.
//
// The control under the pointer is where the last mouse event the program has
// handled put it, not where the pointer is now: the idle step must not get
// ahead of motion events still waiting in the queue.
class ApplicationHint : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationHint(QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);

    // The idle step: also what tests call to stand in for an idle moment.
    void refresh();

    void followMenu(QMenuBar *bar);
    void followMenu(QMenu *menu);

    // A control's own hint, kept apart from Qt's tooltips and status tips.
    static void setHint(QWidget *widget, const QString &hint);
    // The first hint found from `widget` outwards through its parents.
    static QString hintFrom(const QWidget *widget);

signals:
    void changed(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *widgetUnderPointer() const;

    QString m_text;
    // The window the pointer was last seen in, and where, as of the events
    // handled so far; none once it has left our windows.
    QPointer<QWindow> m_pointerWindow;
    QPointF m_pointerAt;
};
