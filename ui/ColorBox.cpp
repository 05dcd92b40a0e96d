#include "ColorBox.h"

#include "Colors.h"

#include <QAccessible>
#include <QPainter>
#include <qdrawutil.h>

ColorBox::ColorBox(TColor color, QWidget *parent) : QWidget(parent), m_color(color)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A box is a control of its own: its pointer movement never reaches the window behind it.
    setAttribute(Qt::WA_NoMousePropagation);
}

void ColorBox::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    // The accessible name carries the grey, so a screen reader hears the change.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void ColorBox::setRole(Role role, int cell)
{
    m_role = role;
    m_cell = cell;
}

void ColorBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QBrush fill(ToQColor(m_color));
    qDrawWinPanel(&painter, rect(), palette(), true, &fill);
}

void ColorBox::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void ColorBox::mouseDoubleClickEvent(QMouseEvent *)
{
    m_click.doubleClickPress();
}

void ColorBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, InnerArea(rect())))
        emit clicked();
}

void ColorBox::mouseMoveEvent(QMouseEvent *)
{
    emit pointerMoved();
}
