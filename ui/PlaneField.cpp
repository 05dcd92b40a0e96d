#include "PlaneField.h"

PlaneField::PlaneField(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setCursor(Qt::DragMoveCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    // Read-only, yet drawn like an editable field rather than greyed.
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::Active, QPalette::Base));
    p.setColor(QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
    // Plain hex needs no text shaping, and skipping it halves the cost of a refresh.
    QFont f = font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    setFont(f);
}

void PlaneField::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    m_click.press(event);
}

void PlaneField::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    m_click.doubleClickPress();
}

void PlaneField::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_click.release(event, InnerArea(rect())))
        emit clicked();
}

void PlaneField::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    emit pointerMoved();
}
