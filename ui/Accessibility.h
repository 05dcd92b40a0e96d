#pragma once

#include <QList>

class QWidget;

// How a top-level window reads: a plain one as a filler, a small one of its
// own such as About as a dialog.
enum class AccessibleKind { Window, Dialog };

// Opens `window` to assistive technology: the coloured boxes get names,
// roles and a press action, the About window reads as a dialog, a field is
// named after the label that points to it as its buddy, and a button's name
// drops the padding around its caption. Call it once the window's controls
// exist; the first call also installs the interfaces.
void MakeAccessible(QWidget *window, AccessibleKind kind = AccessibleKind::Window);

// Installs the interfaces below. A widget's interface is made at its first
// event and kept, so call this before a window's controls are made.
void InstallAccessibleInterfaces();

// Opens the cells, given row by row with `columns` to a row, to assistive
// technology as the table `frame`: each cell keeps its name and press action
// and answers with its row and column. The number of rows is the number of
// cells over `columns`, so a taller sprite only needs more cells.
void MakeTable(QWidget *frame, const QList<QWidget *> &cells, int columns);

class QString;
// The words a caption shows: no access-letter marker, no padding, no
// trailing colon.
QString ShownWords(const QString &caption);
