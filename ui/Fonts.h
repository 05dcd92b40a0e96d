// The faces the main window asks for, resolved once to fonts that are installed.
#pragma once

#include <QFont>

// The classic face where it is installed, else a narrow look-alike, so that a
// whole data line fits its field with the least narrowing.
QFont WindowFont();
// The labels' face where it is installed, else the window's; bold.
QFont LabelFont();
