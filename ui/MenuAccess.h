#pragma once

#include <QStringList>

// Gives every caption without an access letter the first letter or digit of
// its text that no other caption of the same menu uses yet (compared in upper
// case). Captions that mark their own letter with '&' keep it.
QStringList WithAccessLetters(const QStringList &captions);

class QMenu;
class QMenuBar;
void AssignAccessLetters(QMenu *menu);
void AssignAccessLetters(QMenuBar *bar);
