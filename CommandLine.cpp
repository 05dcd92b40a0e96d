#include "CommandLine.h"

#include "PasteText.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace
{

// The translation context of the command line's words.
class CommandLineText
{
    Q_DECLARE_TR_FUNCTIONS(CommandLineText)

public:
    static std::string Usage();
    static std::string Choices(const QStringList &names);
};

std::string Std(const QString &text)
{
    return text.toStdString();
}

// Arguments go through the parser as Latin-1, one character per byte, so
// that a value comes back byte for byte: a file name or a word a message
// quotes may be in any encoding, or in none.
QString Arg(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString &arg)
{
    return arg.toLatin1().toStdString();
}

QString Quoted(const QString &arg)
{
    return QString::fromStdString(QuotedArgument(Bytes(arg)));
}

// Qt's own options; QApplication takes them out of argv itself. Qt reads
// "-option=value" only for the few in `QtJoined`, and would leave any other
// such argument unread, so that the program ran without what was asked for.
constexpr const char *QtWithValue[] = {"display",       "geometry",     "icon",
                                       "name",          "platform",     "platformpluginpath",
                                       "platformtheme", "plugin",       "qwindowgeometry",
                                       "qwindowicon",   "qwindowtitle", "session",
                                       "style",         "stylesheet",   "title",
                                       "visual",        "qmljsdebugger"};
constexpr const char *QtJoined[] = {"style", "stylesheet", "qmljsdebugger"};
constexpr const char *QtFlags[] = {"dograb", "nograb",      "reverse",
                                   "sync",   "testability", "widgetcount"};

bool Among(const QString &name, const auto &list)
{
    return std::any_of(std::begin(list), std::end(list),
                       [&name](const char *n) { return name == QLatin1String(n); });
}

// The options of --print, apart from --print itself.
constexpr std::string_view PrintOnly[] = {OptionNames::Layout, TallSwitch.Option,
                                          LsbSwitch.Option,    OptionNames::OutputShort,
                                          OptionNames::Tile,   OptionNames::All};

QString Name(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// "--name", "-name" or either with "=value": the name.
QString OptionName(const QString &arg)
{
    if (!arg.startsWith(u'-') || arg == QLatin1String("-"))
        return {};
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

// How an option is spelled for a message: as given, without a value.
QString Spelled(const QStringList &args, const QString &name)
{
    for (const QString &arg : args)
        if (OptionName(arg) == name)
            return arg.left(arg.indexOf(u'='));
    return QLatin1String(name.size() == 1 ? "-" : "--") + name;
}

QString OutputNameOf(int output)
{
    return QString::fromLatin1(OutputName(output));
}

std::optional<int> OutputNamed(const QString &name)
{
    for (int output = 0; output <= PrintBinary; ++output)
        if (name == OutputNameOf(output))
            return output;
    return std::nullopt;
}

CommandLine Misused(const QString &problem)
{
    CommandLine line;
    line.What = CommandLine::Action::Misused;
    line.Problem = Std(problem);
    return line;
}

} // namespace

std::string CommandLineText::Usage()
{
    return Std(
        tr("Usage: tilvarn [OPTION]\n"
           "  or:  tilvarn --print FORMAT [--layout LAYOUT] [--height HEIGHT]\n"
           "               [--bit-order ORDER] [--tile N | --all] [-o OUTPUT] [FILE | -]\n"
           "Draw an 8 x 8 four-grey sprite with the mouse and click a data line to copy\n"
           "its bit plane as assembler or C source.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --print FORMAT   read a sprite from FILE, or from standard input, as\n"
           "                       Paste reads the clipboard, and print its lines in\n"
           "                       FORMAT: z80, 68k or c; png writes the sprite as a PNG\n"
           "                       image instead, bin as the tile's raw bytes; a PNG image\n"
           "                       is read as Paste reads one, and a file named .2bpp,\n"
           "                       .chr, .1bpp or .bin as raw tiles\n"
           "      --layout LAYOUT  with --print, the machine's layout of a tile: any (as\n"
           "                       Paste reads), interleaved or planar (16 bytes read as\n"
           "                       such a tile, and bin written in it), or 1bpp (one bit\n"
           "                       per pixel: 8 bytes a glyph, printed as one line)\n"
           "      --height HEIGHT  with --print, 8 or 16: an 8 x 16 sprite is two tiles,\n"
           "                       upper then lower, and prints four lines\n"
           "      --bit-order ORDER  with --print, msb or lsb: lsb reads and writes every\n"
           "                       byte with its leftmost pixel in bit 0\n"
           "      --tile N         with --print, take tile N (from 0) of many\n"
           "      --all            with --print, print every tile, a blank line between\n"
           "  -o, --output OUTPUT  with --print, write to OUTPUT: all of it or nothing\n"
           "\n"
           "Qt's standard options, such as -platform NAME or -display DISPLAY, also work.\n"));
}

std::string CommandLineText::Choices(const QStringList &names)
{
    QString list = names.first();
    for (qsizetype i = 1; i < names.size(); ++i)
        list += (i + 1 < names.size() ? tr(", ") : tr(" or ")) + names[i];
    return Std(list);
}

std::string UsageText()
{
    return CommandLineText::Usage();
}

CommandLine ReadCommandLine(int argc, char **argv)
{
    using Text = CommandLineText;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << Arg(argv[i]);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption print(Name(OptionNames::Print), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption layout(Name(OptionNames::Layout), {}, QStringLiteral("LAYOUT"));
    const QCommandLineOption height(QString::fromLatin1(TallSwitch.Option), {},
                                    QStringLiteral("HEIGHT"));
    const QCommandLineOption bitOrder(QString::fromLatin1(LsbSwitch.Option), {},
                                      QStringLiteral("ORDER"));
    const QCommandLineOption tile(Name(OptionNames::Tile), {}, QStringLiteral("N"));
    const QCommandLineOption all(Name(OptionNames::All));
    const QCommandLineOption output(
        QStringList{Name(OptionNames::OutputShort), Name(OptionNames::Output)}, {},
        QStringLiteral("OUTPUT"));
    parser.addOptions({help, version, print, layout, height, bitOrder, tile, all, output});
    for (const char *name : QtWithValue)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("VALUE")));
    for (const char *name : QtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    const bool parsed = parser.parse(args);
    if (parser.isSet(help))
        return {CommandLine::Action::Help, {}, {}};
    if (parser.isSet(version))
        return {CommandLine::Action::Version, {}, {}};

    const auto unknown = [](const QString &arg) {
        return Misused(Text::tr("unknown argument %1").arg(Quoted(arg)));
    };
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().first();
        for (const QString &arg : args.mid(1))
            if (OptionName(arg) == name)
                return unknown(arg);
    }
    if (!parsed) {
        // A value missing can only be the last argument's; a value given to
        // an option that takes none makes the whole argument unknown.
        for (const QString &arg : args.mid(1))
            if (arg.contains(u'=') && parser.optionNames().contains(OptionName(arg)) &&
                parser.value(OptionName(arg)).isEmpty() && !arg.endsWith(u'='))
                return unknown(arg);
        return Misused(Text::tr("option %1 needs a value").arg(Quoted(args.last())));
    }
    for (const QString &arg : args.mid(1)) {
        const QString name = OptionName(arg);
        if (arg.contains(u'=') && Among(name, QtWithValue) && !Among(name, QtJoined)) {
            const QString value = arg.mid(arg.indexOf(u'=') + 1);
            return Misused(
                Text::tr("unknown argument %1 (Qt takes '%2 %3')")
                    .arg(Quoted(arg),
                         QString::fromStdString(EscapedText(Bytes(arg.left(arg.indexOf(u'='))))),
                         QString::fromStdString(EscapedText(Bytes(value)))));
        }
    }

    const QStringList positional = parser.positionalArguments();
    if (!parser.isSet(print)) {
        if (!positional.isEmpty())
            return unknown(positional.first());
        for (const std::string_view name : PrintOnly)
            if (parser.isSet(Name(name)))
                return Misused(Text::tr("%1 needs --print").arg(Spelled(args, Name(name))));
        return {};
    }

    // Printing opens no display, so Qt's options mean nothing to it.
    for (const QString &arg : args.mid(1)) {
        const QString name = OptionName(arg);
        if (Among(name, QtWithValue) || Among(name, QtFlags))
            return unknown(arg);
    }
    if (positional.size() > 1)
        return unknown(positional[1]);

    CommandLine line;
    line.What = CommandLine::Action::Print;
    PrintRequest &request = line.Print;
    for (const QString &value : parser.values(print)) {
        const std::optional<int> named = OutputNamed(value);
        if (!named) {
            QStringList names;
            for (int o = 0; o <= PrintBinary; ++o)
                names << OutputNameOf(o);
            return Misused(Text::tr("unknown format %1 for --print (%2)")
                               .arg(Quoted(value), QString::fromStdString(Text::Choices(names))));
        }
        request.Output = *named;
    }
    for (const QString &value : parser.values(layout)) {
        const auto known = std::find_if(
            std::begin(KindLayouts), std::end(KindLayouts),
            [&value](const KindLayoutRow &l) { return value == QLatin1String(l.Name); });
        if (known == std::end(KindLayouts)) {
            QStringList names;
            for (const KindLayoutRow &l : KindLayouts)
                names << QString::fromLatin1(l.Name);
            return Misused(Text::tr("unknown layout %1 for --layout (%2)")
                               .arg(Quoted(value), QString::fromStdString(Text::Choices(names))));
        }
        request.Kind.Layout = known->Layout;
        request.Layout = known->Layout;
    }
    // The two switches: their words, off first.
    for (const auto &[option, kindSwitch, on] :
         {std::tuple{&height, &TallSwitch, &request.Kind.Tall},
          std::tuple{&bitOrder, &LsbSwitch, &request.Kind.LsbFirst}}) {
        for (const QString &value : parser.values(*option)) {
            const QStringList names{QString::fromLatin1(kindSwitch->Values[0]),
                                    QString::fromLatin1(kindSwitch->Values[1])};
            if (!names.contains(value))
                return Misused(Text::tr("unknown value %1 for --%2 (%3)")
                                   .arg(Quoted(value), QString::fromLatin1(kindSwitch->Option),
                                        QString::fromStdString(Text::Choices(names))));
            *on = value == names[1];
        }
    }
    if (parser.isSet(tile) && parser.isSet(all))
        return Misused(Text::tr("--tile and --all cannot go together"));
    if (parser.isSet(tile)) {
        bool number = false;
        const QString value = parser.values(tile).last();
        const long at = value.toLong(&number);
        if (!number || at < 0 || value.startsWith(u'+'))
            return Misused(
                Text::tr("--tile takes a tile number from 0, not %1").arg(Quoted(value)));
        request.TileAt = at;
    }
    request.AllTiles = parser.isSet(all);
    if (parser.isSet(output)) {
        request.OutputFile = Bytes(parser.values(output).last());
        if (request.OutputFile.empty())
            return Misused(Text::tr("option %1 needs a file name")
                               .arg(Quoted(Spelled(args, Name(OptionNames::OutputShort)))));
    }
    if (!positional.isEmpty() && positional.first() != QLatin1String("-"))
        request.Input = Bytes(positional.first());
    return line;
}
