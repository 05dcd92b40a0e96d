#include "PlaneField.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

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

bool PlaneField::wholeLineSelected() const
{
    return !text().isEmpty() && selectedText() == text();
}

void PlaneField::keyPressEvent(QKeyEvent *event)
{
    // Copying with nothing selected takes the whole line, as a click does,
    // rather than leaving an older line on the clipboard.
    if (event->matches(QKeySequence::Copy) && !hasSelectedText() && !text().isEmpty()) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PlaneField::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    m_click.press(event);
}

void PlaneField::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of a double-click is a click that selected and copied
    // the whole line; narrowing it to one word would make the next Ctrl+C
    // copy a fragment.
    const bool keepWholeLine = wholeLineSelected() && event->button() == Qt::LeftButton;
    QLineEdit::mouseDoubleClickEvent(event);
    m_click.doubleClickPress();
    if (keepWholeLine) {
        selectAll();
        m_holding = event->position().toPoint();
    }
}

void PlaneField::mouseReleaseEvent(QMouseEvent *event)
{
    m_holding.reset();
    QLineEdit::mouseReleaseEvent(event);
    if (m_click.release(event, InnerArea(rect())))
        emit clicked();
}

void PlaneField::mouseMoveEvent(QMouseEvent *event)
{
    if (m_holding && (event->position().toPoint() - *m_holding).manhattanLength() >=
                         QApplication::startDragDistance())
        m_holding.reset();
    if (!m_holding)
        QLineEdit::mouseMoveEvent(event);
    emit pointerMoved();
}
