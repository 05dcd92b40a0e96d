// The main window's status bar, whose one line keeps its end in view.
#pragma once

#include <QStatusBar>

// A status bar whose message, when too long for it, is shortened in its
// quoted word, elided in the middle, so that the cause that follows the word
// stays in view; a line without one is elided at its end. The message itself,
// which assistive technology reads, stays whole.
class StatusLine : public QStatusBar
{
public:
    using QStatusBar::QStatusBar;

    // The message as it is painted, and where.
    QString shownText() const;
    QRect messageArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
