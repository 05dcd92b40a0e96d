#pragma once

#include "Palette.h"

#include <QColor>

// Model colours are 0x00BBGGRR.
inline QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
