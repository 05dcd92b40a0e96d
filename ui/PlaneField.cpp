#include "PlaneField.h"

#include "PlaneText.h"
#include "Tile.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace
{

// How much narrower each character must be for every line to fit in `room`.
// Without shaping, widths add up, so the widest line of each format is its
// rows written with the widest hex digit, and letter spacing adds to every
// character's advance: one measurement per format gives the exact squeeze.
qreal NeededSqueeze(const QFontMetricsF &metrics, qreal room)
{
    int widest = 0;
    for (int digit = 1; digit < 16; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(HexDigits[digit])) >
            metrics.horizontalAdvance(QLatin1Char(HexDigits[widest])))
            widest = digit;
    // Every row the byte written with that digit twice.
    PlaneBytes rows;
    rows.fill(static_cast<std::uint8_t>(widest * 0x11));
    qreal squeeze = 0;
    for (int format = 0; format < FormatCount; ++format) {
        const QString line = QString::fromLatin1(BuildPlaneLine(rows, format));
        squeeze = std::max(squeeze, (metrics.horizontalAdvance(line) - room) / line.size());
    }
    return squeeze;
}

} // namespace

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
}

// Closes up the letters just enough for the widest line to fit, so that no
// line ever scrolls its first characters out of view. Measured, not assumed:
// the face, its hinting and the style's margins differ from system to system.
// Letter spacing keeps the font engine the window already has, where a
// narrower stretch would load another.
void PlaneField::fitWidestLine()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    // QLineEdit keeps 2 pixels either side of the text and 1 for the cursor.
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() -
                     margins.left() - margins.right() - 2 * 2 - 1;

    const QFont shown = font();
    const qreal current =
        shown.letterSpacingType() == QFont::AbsoluteSpacing ? shown.letterSpacing() : 0;
    // Measured unspaced and unshaped, so that the widths add up.
    QFont measuring = shown;
    measuring.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    measuring.setStyleStrategy(
        QFont::StyleStrategy(measuring.styleStrategy() | QFont::PreferNoShaping));
    qreal spacing = -NeededSqueeze(QFontMetricsF(measuring, this), room);
    // Spacing is kept in 1/64 pixel; round towards narrower.
    spacing = std::min<qreal>(0, std::floor(spacing * 64) / 64);
    if (spacing == current)
        return;
    // Only the spacing is the field's own: face and size still follow the
    // window, or a style sheet where one gives them.
    QFont spaced = testAttribute(Qt::WA_StyleSheet) ? shown : QFont();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    // The font change this makes needs no second measurement.
    m_spacing = true;
    setFont(spaced);
    m_spacing = false;
}

void PlaneField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fitWidestLine();
}

void PlaneField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || (event->type() == QEvent::FontChange && !m_spacing))
        fitWidestLine();
}

// A line without its selection shows the keyboard by the style's focus
// border alone, too faint to find: a ring in the text colour just inside the
// border marks it, in logical pixels so that it widens with the screen.
void PlaneField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    for (int inset : {1, 2})
        painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

// The selection that comes and goes with the focus, or with a new line, is
// not told to assistive technology on its own: a screen reader would say
// "unselected" for the line being left and read the entered line twice,
// once for its selection and once for its focus, which tells the selection.
// QLineEdit tells through its line control, whose signals wait meanwhile.
template <typename Change> void PlaneField::quietly(Change change)
{
    QObject *control = nullptr;
    for (QObject *child : children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            control = child;
    const QSignalBlocker blocker(control);
    change();
    update();
}

void PlaneField::showLine(const QString &line)
{
    quietly([this] { deselect(); });
    setText(line);
}

void PlaneField::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText()) {
        // Selected as QLineEdit selects on Tab, before the focus is told.
        quietly([this] { selectAll(); });
    }
    QLineEdit::focusInEvent(event);
}

void PlaneField::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        quietly([this] { deselect(); });
    QLineEdit::focusOutEvent(event);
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
    m_click.doubleClickPress(event);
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
