#include "Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QStringList>

namespace
{

// The first installed family of `preferred` and then of the window's faces;
// with none installed, the desktop's own. Checked against the database's own
// list, which the first font lookup fills anyway: asking for a missing family
// by name, or asking whether one exists, costs a fontconfig substitution each
// time.
QFont InstalledFont(const char *preferred, int pixelSize)
{
    static const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const char *name :
         {preferred, "MS Sans Serif", "Liberation Sans", "DejaVu Sans Condensed"})
        if (const QString family = QString::fromLatin1(name); installed.contains(family)) {
            font.setFamily(family);
            break;
        }
    font.setPixelSize(pixelSize);
    // Every text of the window is plain Latin that needs no shaping. Skipping
    // it halves the cost of refreshing a data line, and with one strategy for
    // every control they share their font engines.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

QFont WindowFont(qreal scale)
{
    return InstalledFont("MS Sans Serif", qRound(11 * scale));
}

QFont LabelFont(qreal scale)
{
    QFont font = InstalledFont("Copperplate Gothic Light", qRound(13 * scale));
    font.setBold(true);
    return font;
}

qreal DesktopTextScale()
{
    // The font a plain label gets, a style sheet's included.
    QLabel probe;
    probe.ensurePolished();
    const qreal points = QFontInfo(probe.font()).pointSizeF();
    constexpr qreal Largest = 11; // the window's text fits beside this
    return points > Largest ? points / Largest : 1;
}
