#include "KindSettings.h"

#include "OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The translation context of why a choice was not remembered.
class KindSettings
{
    Q_DECLARE_TR_FUNCTIONS(KindSettings)

public:
    static QString NotPlainFile() { return tr("the settings file is not a plain file"); }
};

constexpr char Section[] = "[tile]";
constexpr char LayoutKey[] = "layout";
constexpr char ColoursKey[] = "colours";

QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tilvarn/tilvarn.conf");
}

// The window is not up yet: the one place to say it is standard error.
void Ignore(const QString &path, const QByteArray &why)
{
    std::fprintf(stderr, "tilvarn: ignored the settings in %s: %s\n", qPrintable(path),
                 why.constData());
}

// The file's bytes when it is a plain file of sane size, read as every
// plain file is (ReadPlainFile): nothing put there can hold up the start.
std::optional<QByteArray> ReadSettings(const QString &path)
{
    int error = 0;
    const std::optional<std::string> bytes =
        ReadPlainFile(QFile::encodeName(path).toStdString(), MostSettingsBytes, error);
    if (bytes)
        return QByteArray::fromStdString(*bytes);
    // Most starts have nothing remembered.
    if (error == ENOENT)
        return std::nullopt;
    Ignore(path, error == NotAPlainFile || error == EISDIR ? QByteArray("not a plain file")
                 : error == EFBIG
                     ? "larger than " + QByteArray::number(MostSettingsBytes / 1024) + " KB"
                     : QByteArray(std::strerror(error)));
    return std::nullopt;
}

// The value of each key of the section, as QSettings wrote them: the last
// one given, blanks around key and value left out.
struct Values {
    QByteArray Layout, Tall, Lsb, Colours;
};

Values ReadValues(const QByteArray &text)
{
    Values values;
    bool inSection = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inSection = line == Section;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSection || equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        QByteArray *value = key == LayoutKey           ? &values.Layout
                            : key == TallSwitch.Option ? &values.Tall
                            : key == LsbSwitch.Option  ? &values.Lsb
                            : key == ColoursKey        ? &values.Colours
                                                       : nullptr;
        if (value)
            *value = line.mid(equals + 1).trimmed();
    }
    return values;
}

// The lines as QSettings wrote them, its keys in its order; the greys, the
// default colours, leave theirs out.
QByteArray Lines(const TileKind &kind, const QByteArray &colours)
{
    QByteArray text = QByteArray(Section) + '\n';
    const auto line = [&text](const char *key, const char *value) {
        text += QByteArray(key) + '=' + value + '\n';
    };
    if (!colours.isEmpty())
        line(ColoursKey, colours.constData());
    line(LsbSwitch.Option, LsbSwitch.Values[kind.LsbFirst]);
    line(TallSwitch.Option, TallSwitch.Values[kind.Tall]);
    for (const KindLayoutRow &row : KindLayouts)
        if (row.Layout == kind.Layout)
            line(LayoutKey, row.Name);
    return text;
}

TileKind KindOf(const Values &values)
{
    TileKind kind;
    for (const KindLayoutRow &row : KindLayouts)
        if (values.Layout == row.Name)
            kind.Layout = row.Layout;
    kind.Tall = values.Tall == TallSwitch.Values[1];
    kind.LsbFirst = values.Lsb == LsbSwitch.Values[1];
    return kind;
}

// The colours as written, or nothing for the greys and for what does not read.
QByteArray ColoursText(const QByteArray &value)
{
    const std::optional<ColourChoice> choice =
        ColourChoiceFromText(std::string_view(value.constData(), std::size_t(value.size())));
    return choice ? QByteArray::fromStdString(ColourChoiceText(*choice)) : QByteArray();
}

Values LoadValues(const QString &path)
{
    const std::optional<QByteArray> text = ReadSettings(path);
    return text ? ReadValues(*text) : Values{};
}

ColourChoice ColoursOf(const Values &values)
{
    const QByteArray text = ColoursText(values.Colours);
    if (text.isEmpty())
        return {};
    return *ColourChoiceFromText(std::string_view(text.constData(), std::size_t(text.size())));
}

// Both choices together, as `change` makes them of those in the file: a file
// holds one of each. Only a plain file is read for the one left as it is.
std::optional<QString> Save(const std::function<void(TileKind &, ColourChoice &)> &change)
{
    const QString path = SettingsFile();
    QString target = path;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        target = S_ISLNK(st.st_mode) ? QFileInfo(path).canonicalFilePath() : QString();
        if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &st) != 0 ||
            !S_ISREG(st.st_mode)) {
            // Never read, so the defaults are remembered as they are.
            TileKind kind;
            ColourChoice colours;
            change(kind, colours);
            if (kind == TileKind{} && colours == ColourChoice{})
                return std::nullopt;
            return KindSettings::NotPlainFile();
        }
    }
    const Values old = LoadValues(target);
    TileKind kind = KindOf(old);
    ColourChoice colours = ColoursOf(old);
    change(kind, colours);
    const bool defaults = kind == TileKind{} && colours == ColourChoice{};
    // Back to the defaults, nothing is remembered: the next start reads no
    // file. A link of the user's stays, and what it leads to holds them.
    if (defaults && target == path) {
        if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
            return qt_error_string(errno);
        return std::nullopt;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The program's one writer: a file of its own beside the old one, put in
    // its place only when whole.
    const QByteArray lines = Lines(kind, QByteArray::fromStdString(ColourChoiceText(colours)));
    if (const int error =
            WriteOutputFile(QFile::encodeName(target).toStdString(),
                            std::string_view(lines.constData(), std::size_t(lines.size()))))
        return qt_error_string(error);
    return std::nullopt;
}

} // namespace

TileKind LoadTileKind()
{
    return LoadChoices().Kind;
}

RememberedChoices LoadChoices()
{
    const Values values = LoadValues(SettingsFile());
    return {KindOf(values), ColoursOf(values)};
}

std::optional<QString> SaveTileKind(const TileKind &kind)
{
    return Save([&kind](TileKind &saved, ColourChoice &) { saved = kind; });
}

std::optional<QString> SaveColourChoice(const ColourChoice &choice)
{
    return Save([&choice](TileKind &, ColourChoice &saved) { saved = choice; });
}
