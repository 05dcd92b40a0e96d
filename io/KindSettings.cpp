#include "KindSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{

constexpr char LayoutKey[] = "tile/layout";

QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tilvarn/tilvarn.conf");
}

QSettings Settings()
{
    return QSettings(SettingsFile(), QSettings::IniFormat);
}

QString Key(const KindSwitch &s)
{
    return QStringLiteral("tile/") + QLatin1String(s.Option);
}

bool SwitchOn(const QSettings &settings, const KindSwitch &s)
{
    return settings.value(Key(s)).toString() == QLatin1String(s.Values[1]);
}

} // namespace

TileKind LoadTileKind()
{
    TileKind kind;
    // Most starts have nothing remembered: no settings are parsed then.
    if (!QFileInfo::exists(SettingsFile()))
        return kind;
    const QSettings settings = Settings();
    const QString layout = settings.value(QLatin1String(LayoutKey)).toString();
    for (const KindLayoutRow &row : KindLayouts)
        if (layout == QLatin1String(row.Name))
            kind.Layout = row.Layout;
    kind.Tall = SwitchOn(settings, TallSwitch);
    kind.LsbFirst = SwitchOn(settings, LsbSwitch);
    return kind;
}

void SaveTileKind(const TileKind &kind)
{
    // Back to the defaults, nothing is remembered: the next start reads no file.
    if (kind == TileKind{}) {
        QFile::remove(SettingsFile());
        return;
    }
    QSettings settings = Settings();
    for (const KindLayoutRow &row : KindLayouts)
        if (row.Layout == kind.Layout)
            settings.setValue(QLatin1String(LayoutKey), QLatin1String(row.Name));
    settings.setValue(Key(TallSwitch), QLatin1String(TallSwitch.Values[kind.Tall]));
    settings.setValue(Key(LsbSwitch), QLatin1String(LsbSwitch.Values[kind.LsbFirst]));
}
