// The colours the greys are shown in, and their words for a screen reader.
#include "Colors.h"

#include "ColourChoice.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

ColourChoice Chosen;
ColourSet Shown = ColoursOf(Chosen);

// The grey of a colour of the palette, or -1.
int GreyOf(TColor color)
{
    const auto row = std::find_if(Palette.begin(), Palette.end(),
                                  [color](const PaletteEntry &e) { return e.Color == color; });
    return row == Palette.end() ? -1 : int(row - Palette.begin());
}

// Hues by the degree each range ends at, red wrapping round past 330.
struct HueWord {
    int Below;
    const char *Word;
};
constexpr HueWord HueWords[] = {
    {15, QT_TRANSLATE_NOOP("ShownColours", "red")},
    {45, QT_TRANSLATE_NOOP("ShownColours", "orange")},
    {70, QT_TRANSLATE_NOOP("ShownColours", "yellow")},
    {165, QT_TRANSLATE_NOOP("ShownColours", "green")},
    {200, QT_TRANSLATE_NOOP("ShownColours", "cyan")},
    {260, QT_TRANSLATE_NOOP("ShownColours", "blue")},
    {290, QT_TRANSLATE_NOOP("ShownColours", "purple")},
    {330, QT_TRANSLATE_NOOP("ShownColours", "pink")},
    {361, QT_TRANSLATE_NOOP("ShownColours", "red")},
};

QString Tr(const char *text)
{
    return QCoreApplication::translate("ShownColours", text);
}

} // namespace

QColor ShownColour(TColor grey)
{
    const int index = GreyOf(grey);
    if (index < 0 || Chosen.Preset == PresetGreys)
        return ToQColor(grey);
    const Rgb c = Shown[std::size_t(index)];
    return QColor(c.R, c.G, c.B);
}

QString ShownAs(TColor grey)
{
    const int index = GreyOf(grey);
    if (index < 0 || Chosen.Preset == PresetGreys)
        return {};
    return QCoreApplication::translate("ShownColours", ", shown as %1")
        .arg(ColourWord(Shown[std::size_t(index)]));
}

const ColourChoice &ShownColourChoice()
{
    return Chosen;
}

const ColourSet *ReadingColours()
{
    return Chosen.Preset == PresetGreys ? nullptr : &Shown;
}

void SetShownColours(const ColourChoice &choice)
{
    Chosen = choice;
    Shown = ColoursOf(choice);
}

// Channels within 32 of each other make a grey, named by its relative
// luminance alone; any other colour is named by its hue, "dark" below a
// luminance of 0.1 and "light" above 0.5, as the eye ranks lightness.
QString ColourWord(Rgb colour)
{
    const int high = std::max({colour.R, colour.G, colour.B});
    const int low = std::min({colour.R, colour.G, colour.B});
    const double luminance = RelativeLuminance(colour);
    if (high - low < 32) {
        return luminance < 0.02  ? Tr("black")
               : luminance < 0.1 ? Tr("dark grey")
               : luminance < 0.5 ? Tr("grey")
               : luminance < 0.9 ? Tr("light grey")
                                 : Tr("white");
    }
    const double chroma = high - low;
    const double hue = high == colour.R   ? 60 * std::fmod((colour.G - colour.B) / chroma + 6, 6.0)
                       : high == colour.G ? 60 * ((colour.B - colour.R) / chroma + 2)
                                          : 60 * ((colour.R - colour.G) / chroma + 4);
    const auto word = std::find_if(std::begin(HueWords), std::end(HueWords),
                                   [hue](const HueWord &w) { return hue < w.Below; });
    const QString name = Tr(word->Word);
    if (luminance < 0.1)
        return QCoreApplication::translate("ShownColours", "dark %1").arg(name);
    if (luminance > 0.5)
        return QCoreApplication::translate("ShownColours", "light %1").arg(name);
    return name;
}
