#pragma once

#include <QIcon>

// The program's picture with see-through corners, at 32 x 32 and at the sizes
// that keep it sharp at scales 1.5 and 2.
QIcon ArtworkIcon();

// The same pictures with their corners filled navy: the About window's own icon.
QIcon WithNavyCorners(const QIcon &artwork);
