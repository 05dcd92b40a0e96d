// The faces the main window asks for, resolved once to fonts that are installed.
#pragma once

#include <QFont>

// The classic face where it is installed, else a narrow look-alike, so that a
// whole data line fits its field with the least narrowing.
QFont WindowFont(qreal scale = 1);
// The labels' face where it is installed, else the window's; bold.
QFont LabelFont(qreal scale = 1);
// How much larger than the window's own the desktop's text is, and so how
// much the window grows with it: 1 up to an 11 point font, more for a larger
// one, whether the desktop or a style sheet sets it.
qreal DesktopTextScale();
