#pragma once

#include "Palette.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>

// Model colours are 0x00BBGGRR.
inline QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A grey's name as the user reads it: the palette's English name, translated
// in a context of its own.
inline QString GreyName(int index)
{
    return QCoreApplication::translate("Palette", PaletteRow(index).Name);
}
