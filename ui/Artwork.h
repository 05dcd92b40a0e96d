#pragma once

#include <QPixmap>

// The program's 32 x 32 picture as drawn, navy corners included.
QPixmap ArtworkPicture();

// A copy in which every pixel of the bottom-left pixel's colour is transparent.
QPixmap WithoutCornerColour(const QPixmap &picture);
