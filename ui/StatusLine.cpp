#include "StatusLine.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

QRect StatusLine::messageArea() const
{
    // Where QStatusBar writes its message when it holds no widgets.
    return rect().adjusted(6, 0, -12, 0);
}

QString StatusLine::shownText() const
{
    const QString whole = currentMessage();
    const QFontMetrics metrics = fontMetrics();
    const int room = messageArea().width();
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    const qsizetype open = whole.indexOf(u'"'), close = whole.lastIndexOf(u'"');
    if (open >= 0 && close > open + 1) {
        const QString before = whole.first(open + 1),
                      word = whole.sliced(open + 1, close - open - 1), after = whole.sliced(close);
        // Kerning where the parts meet may take a pixel more than their sum.
        for (int left = room - metrics.horizontalAdvance(before + after);
             left > metrics.horizontalAdvance(QChar(0x2026)); --left) {
            const QString shown = before + metrics.elidedText(word, Qt::ElideMiddle, left) + after;
            if (metrics.horizontalAdvance(shown) <= room)
                return shown;
        }
    }
    return metrics.elidedText(whole, Qt::ElideRight, room);
}

void StatusLine::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == currentMessage())
        return QStatusBar::paintEvent(event);
    // As QStatusBar paints itself, with the shortened line.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    painter.setPen(palette().windowText().color());
    painter.drawText(messageArea(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     shown);
}
