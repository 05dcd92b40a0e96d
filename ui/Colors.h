#pragma once

#include "Colours.h"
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

struct ColourChoice;

// The colour a grey is painted in: itself with the greys, otherwise its
// colour of the choice made in the Colours menu. A colour that is no grey is
// painted as it is. One choice for the whole program, as the settings hold one.
QColor ShownColour(TColor grey);
// ", shown as dark green" after a grey's name, or nothing with the greys.
QString ShownAs(TColor grey);
const ColourChoice &ShownColourChoice();
void SetShownColours(const ColourChoice &choice);
// The colours an image in them is read by, as they are shown; none with the
// greys, whose images are read by their brightness.
const ColourSet *ReadingColours();

// A word or two for a colour, such as "dark green", for a screen reader.
QString ColourWord(Rgb colour);
