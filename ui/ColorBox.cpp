#include "ColorBox.h"

#include "Colors.h"
#include "Layout.h"

#include <QAccessible>
#include <QPainter>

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

QString ColorBox::shownAs() const
{
    return ShownAs(m_color);
}

void ColorBox::setRole(Role role, int cell)
{
    m_role = role;
    m_cell = cell;
}

void ColorBox::showCursor(bool shown)
{
    if (shown == m_cursorShown)
        return;
    m_cursorShown = shown;
    update();
}

void DrawSunkenBox(QPainter &p, const QRect &r, const QPalette &pal, const QColor &fill)
{
    // The platform's sunken panel: a dark and a shadow line at the top and
    // left, a light and a midlight line at the bottom and right. Painted as
    // five solid rectangles, each inside the one before and covering all of
    // it but its bottom and right lines: solid rectangles cost a fraction of
    // what pens and polylines do, and 69 boxes are painted at every start.
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 5 || h < 5)
        return;
    p.fillRect(x, y, w, h, pal.color(QPalette::Light));
    p.fillRect(x, y, w - 1, h - 1, pal.color(QPalette::Dark));
    p.fillRect(x + 1, y + 1, w - 2, h - 2, pal.color(QPalette::Midlight));
    p.fillRect(x + 1, y + 1, w - 3, h - 3, pal.color(QPalette::Shadow));
    p.fillRect(x + 2, y + 2, w - 4, h - 4, fill);
}

namespace
{

// The pixels just inside `r`, clockwise from its top-left: white, every other
// three of them black.
void DrawDashedRing(QPainter &p, const QRect &r)
{
    QList<QPoint> ring;
    for (int x = r.left(); x <= r.right(); ++x)
        ring << QPoint(x, r.top());
    for (int y = r.top() + 1; y <= r.bottom(); ++y)
        ring << QPoint(r.right(), y);
    for (int x = r.right() - 1; x >= r.left(); --x)
        ring << QPoint(x, r.bottom());
    for (int y = r.bottom() - 1; y > r.top(); --y)
        ring << QPoint(r.left(), y);
    for (qsizetype i = 0; i < ring.size(); ++i)
        p.fillRect(QRect(ring[i], QSize(1, 1)), (i / 3) % 2 ? Qt::white : Qt::black);
}

} // namespace

void ColorBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawSunkenBox(painter, rect(), palette(), ShownColour(m_color));
    // A swatch that cannot be chosen is hatched over its grey.
    if (!isEnabled())
        painter.fillRect(
            InnerArea(rect()),
            QBrush(palette().color(QPalette::Active, QPalette::WindowText), Qt::BDiagPattern));
    if (m_cursorShown) {
        // Two pixels wide and two in from the border: black dashes over
        // white, so that half of it stands out on any grey. Filled in
        // logical pixels, so that it widens with the screen's scale.
        for (int inset : {2 * Layout::BoxBorder, 2 * Layout::BoxBorder + 1})
            DrawDashedRing(painter, rect().adjusted(inset, inset, -inset, -inset));
    }
}

void ColorBox::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void ColorBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_click.doubleClickPress(event);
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
