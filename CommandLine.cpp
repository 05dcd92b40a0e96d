#include "CommandLine.h"

#include "Dialects.h"
#include "MachinePalette.h"
#include "PasteText.h"
#include "Words.h"

#include <algorithm>
#include <charconv>
#include <getopt.h>
#include <iterator>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace
{

enum class Kind {
    Help,
    Version,
    Print,
    Layout,
    Height,
    BitOrder,
    Tile,
    All,
    Input,
    Offset,
    Count,
    Columns,
    Colours,
    Machine,
    Format,
    Output,
    QtValue,
    QtFlag
};

struct Row {
    const char *Name;
    Kind What;
};

// Every option the program takes. Qt's own are read here only to be checked:
// the window gets them as they were given.
const Row Rows[] = {
    {"h", Kind::Help},
    {"help", Kind::Help},
    {"version", Kind::Version},
    {"print", Kind::Print},
    {"layout", Kind::Layout},
    {TallSwitch.Option, Kind::Height},
    {LsbSwitch.Option, Kind::BitOrder},
    {"tile", Kind::Tile},
    {"all", Kind::All},
    {"input", Kind::Input},
    {"offset", Kind::Offset},
    {"count", Kind::Count},
    {"columns", Kind::Columns},
    {"colours", Kind::Colours},
    {"machine", Kind::Machine},
    {"format", Kind::Format},
    {"o", Kind::Output},
    {"output", Kind::Output},
    {"display", Kind::QtValue},
    {"geometry", Kind::QtValue},
    {"icon", Kind::QtValue},
    {"name", Kind::QtValue},
    {"platform", Kind::QtValue},
    {"platformpluginpath", Kind::QtValue},
    {"platformtheme", Kind::QtValue},
    {"plugin", Kind::QtValue},
    {"qwindowgeometry", Kind::QtValue},
    {"qwindowicon", Kind::QtValue},
    {"qwindowtitle", Kind::QtValue},
    {"session", Kind::QtValue},
    {"style", Kind::QtValue},
    {"stylesheet", Kind::QtValue},
    {"title", Kind::QtValue},
    {"visual", Kind::QtValue},
    {"qmljsdebugger", Kind::QtValue},
    {"dograb", Kind::QtFlag},
    {"nograb", Kind::QtFlag},
    {"reverse", Kind::QtFlag},
    {"sync", Kind::QtFlag},
    {"testability", Kind::QtFlag},
    {"widgetcount", Kind::QtFlag},
};
constexpr int FirstRow = 256; // getopt's codes for the rows, clear of its own

bool TakesValue(Kind what)
{
    return what != Kind::Help && what != Kind::Version && what != Kind::All && what != Kind::QtFlag;
}

// Qt reads "-option=value" only for these, and would leave any other such
// argument unread, so that the window ran without what was asked for.
bool QtReadsJoined(std::string_view name)
{
    return name == "style" || name == "stylesheet" || name == "qmljsdebugger";
}

// An option as given: its argument, the name as spelled, its value.
struct Given {
    Kind What;
    std::string Arg;
    std::string Spelled; // "--name" or "-name", without a value
    std::string Value;
    bool Joined; // "name=value"
};

CommandLine Misused(std::string problem)
{
    CommandLine line;
    line.What = CommandLine::Action::Misused;
    line.Problem = std::move(problem);
    return line;
}

CommandLine Unknown(std::string_view arg)
{
    return Misused(Fill(_("unknown argument %1"), {QuotedArgument(arg)}));
}

std::string Choices(const std::vector<std::string_view> &names)
{
    std::string list(names.front());
    for (std::size_t i = 1; i < names.size(); ++i)
        list += std::string(i + 1 < names.size() ? _(", ") : _(" or ")) + std::string(names[i]);
    return list;
}

// The outputs' names in lines of at most `width` columns, every line after
// the first indented by `indent`.
std::string Wrapped(const std::vector<int> &outputs, std::size_t indent, std::size_t width)
{
    std::string text;
    std::size_t column = indent;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        std::string word(OutputName(outputs[i]));
        if (i + 1 < outputs.size())
            word += ',';
        if (i > 0 && column + 1 + word.size() > width) {
            text += '\n' + std::string(indent, ' ');
            column = indent;
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text;
}

std::optional<long> TileNumber(std::string_view value)
{
    long at = 0;
    const char *end = value.data() + value.size();
    if (value.empty() || value.front() < '0' || value.front() > '9')
        return std::nullopt;
    const auto [stop, error] = std::from_chars(value.data(), end, at);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return at;
}

// Decimal, or hex after "0x", as offsets into a file are given.
std::optional<long> ByteCount(std::string_view value)
{
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        long at = 0;
        const char *end = value.data() + value.size();
        if (value[2] == '-' || value[2] == '+')
            return std::nullopt;
        const auto [stop, error] = std::from_chars(value.data() + 2, end, at, 16);
        if (error != std::errc{} || stop != end)
            return std::nullopt;
        return at;
    }
    return TileNumber(value);
}

} // namespace

std::string QuotedArgument(std::string_view arg)
{
    return "'" + EscapedText(arg) + "'";
}

std::string_view OutputName(int output)
{
    if (output == PrintPng)
        return "png";
    if (output == PrintBinary)
        return "bin";
    if (output == PrintList)
        return "list";
    if (output == PrintPalette)
        return "palette";
    if (const Dialect *dialect = OutputDialect(output))
        return dialect->Name;
    return PlaneFormats[static_cast<std::size_t>(output)].Name;
}

const Dialect *OutputDialect(int output)
{
    const int row = output - PrintDialect;
    return row >= 0 && row < static_cast<int>(std::size(Dialects))
               ? &Dialects[static_cast<std::size_t>(row)]
               : nullptr;
}

std::vector<int> PrintOutputs()
{
    std::vector<int> outputs;
    for (int format = 0; format < FormatCount; ++format)
        outputs.push_back(format);
    for (std::size_t row = 0; row < std::size(Dialects); ++row)
        outputs.push_back(PrintDialect + static_cast<int>(row));
    outputs.push_back(PrintBinary);
    outputs.push_back(PrintPng);
    outputs.push_back(PrintPalette);
    return outputs;
}

std::string UsageText()
{
    std::vector<std::string_view> machines;
    for (const PaletteMachine &machine : PaletteMachines)
        machines.push_back(machine.Name);
    return Fill(
               _("Usage: tilvarn [OPTION] [BANK]\n"
                 "  or:  tilvarn --print FORMAT [--layout LAYOUT] [--height HEIGHT]\n"
                 "               [--bit-order ORDER] [--tile N | --all] [--input raw]\n"
                 "               [--offset BYTES] [--count N] [-o OUTPUT] [FILE | -]\n"
                 "Draw an 8 x 8 four-grey sprite with the mouse and click a data line to copy\n"
                 "its bit plane as assembler or C source. A BANK file of many tiles opens to\n"
                 "edit any of its sprites and save it back.\n"
                 "\n"
                 "  -h, --help     show this help and exit\n"
                 "      --version  show the version and exit\n"
                 "      --print FORMAT   read a sprite from FILE, or from standard input, as\n"
                 "                       Paste reads the clipboard, and print its lines in\n"
                 "                       FORMAT (below); png writes the sprite as a PNG\n"
                 "                       image instead, bin as the tile's raw bytes; a PNG image\n"
                 "                       is read as Paste reads one, and a file named .2bpp,\n"
                 "                       .chr, .1bpp or .bin as raw tiles; list names them all\n"
                 "      --layout LAYOUT  with --print, the machine's layout of a tile: any (as\n"
                 "                       Paste reads), interleaved or planar (16 bytes read as\n"
                 "                       such a tile, and bin written in it), or 1bpp (one bit\n"
                 "                       per pixel: 8 bytes a glyph, printed as one line)\n"
                 "      --height HEIGHT  with --print, 8 or 16: an 8 x 16 sprite is two tiles,\n"
                 "                       upper then lower, and prints four lines\n"
                 "      --bit-order ORDER  with --print, msb or lsb: lsb reads and writes every\n"
                 "                       byte with its leftmost pixel in bit 0\n"
                 "      --tile N         with --print, take tile N (from 0) of many\n"
                 "      --all            with --print, print every tile, a blank line between;\n"
                 "                       in a dialect, one block under a comment a tile\n"
                 "      --input INPUT    with --print, auto (as Paste reads) or raw: the bytes "
                 "are\n"
                 "                       raw tiles in the layout of --layout, whatever the name\n"
                 "      --offset BYTES   with --print, raw tiles from this byte on (0x for hex)\n"
                 "      --count N        with --print, N raw tiles from the offset\n"
                 "      --columns N      with --print png --all, tiles a row of the sheet (16)\n"
                 "      --colours COLOURS  with --print, the greys shown as a preset (greys, gb,\n"
                 "                       pocket, nes, c64), as the settings keep a choice\n"
                 "                       (nes:30,27,16,0F) or from a palette file: png and\n"
                 "                       palette write them, an image in them is read by them\n"
                 "      --machine MACHINE  with --print palette, the machine whose palette line\n"
                 "                       is written: %1\n"
                 "      --format FORMAT  with --print palette, z80, 68k or c (the default)\n"
                 "  -o, --output OUTPUT  with --print, write to OUTPUT: all of it or nothing\n"
                 "\n"
                 "Qt's standard options, such as -platform NAME or -display DISPLAY, also work.\n"),
               {Choices(machines)}) +
           Fill(_("\nFormats: %1\n"), {Wrapped(PrintOutputs(), 9, 79)});
}

CommandLine ReadCommandLine(int argc, char **argv)
{
    static const std::vector<option> options = [] {
        std::vector<option> list;
        for (const Row &row : Rows)
            list.push_back({row.Name, TakesValue(row.What) ? required_argument : no_argument,
                            nullptr, FirstRow + static_cast<int>(&row - Rows)});
        list.push_back({});
        return list;
    }();

    // getopt reads its own copy: the window gets the arguments as they came.
    std::vector<char *> args(argv, argv + argc);
    args.push_back(nullptr);
    std::vector<Given> given;
    std::vector<std::string> positional;
    std::optional<std::string> unknown, valueMissing;
    optind = 0; // from the start, whatever read before
    opterr = 0;
    // "-": arguments that are no option come back in turn; ":": a missing
    // value is told from an unknown option.
    for (;;) {
        const int at = std::max(optind, 1);
        const int code = ::getopt_long_only(argc, args.data(), "-:", options.data(), nullptr);
        if (code == -1)
            break;
        if (code == 1) {
            positional.emplace_back(optarg);
            continue;
        }
        const std::string arg = at < argc ? args[static_cast<std::size_t>(at)] : "";
        if (code == ':') {
            valueMissing = valueMissing.value_or(arg);
            continue;
        }
        const std::size_t dashes = arg.starts_with("--") ? 2 : 1;
        const std::size_t equals = arg.find('=');
        const std::string spelled = arg.substr(0, equals);
        const Row *row = code >= FirstRow ? &Rows[code - FirstRow] : nullptr;
        // getopt takes an abbreviation of a name too; no such thing is ours.
        if (!row || spelled.substr(dashes) != row->Name) {
            unknown = unknown.value_or(arg);
            continue;
        }
        given.push_back({row->What, arg, spelled, optarg ? optarg : "", equals != arg.npos});
    }
    for (int i = optind; i < argc; ++i)
        positional.emplace_back(args[static_cast<std::size_t>(i)]);

    const auto first = [&given](Kind what) -> const Given * {
        const auto at = std::find_if(given.begin(), given.end(),
                                     [what](const Given &g) { return g.What == what; });
        return at == given.end() ? nullptr : &*at;
    };
    const auto values = [&given](Kind what) {
        std::vector<std::string> found;
        for (const Given &g : given)
            if (g.What == what)
                found.push_back(g.Value);
        return found;
    };
    if (first(Kind::Help))
        return {CommandLine::Action::Help, {}, {}};
    if (first(Kind::Version))
        return {CommandLine::Action::Version, {}, {}};
    if (unknown)
        return Unknown(*unknown);
    if (valueMissing)
        return Misused(Fill(_("option %1 needs a value"), {QuotedArgument(*valueMissing)}));
    for (const Given &g : given)
        if (g.What == Kind::QtValue && g.Joined &&
            !QtReadsJoined(g.Spelled.substr(g.Spelled.find_first_not_of('-'))))
            return Misused(
                Fill(_("unknown argument %1 (Qt takes '%2 %3')"),
                     {QuotedArgument(g.Arg), EscapedText(g.Spelled), EscapedText(g.Value)}));

    if (!first(Kind::Print)) {
        // One file there is for the window to open as its bank; a word that
        // names none stays an argument we do not know.
        const auto names_file = [](const std::string &arg) {
            struct stat st {
            };
            return arg != "-" && ::stat(arg.c_str(), &st) == 0;
        };
        if (!positional.empty() && !names_file(positional.front()))
            return Unknown(positional.front());
        if (positional.size() > 1)
            return Unknown(positional[1]);
        for (const Kind what : {Kind::Layout, Kind::Height, Kind::BitOrder, Kind::Output,
                                Kind::Tile, Kind::All, Kind::Input, Kind::Offset, Kind::Count,
                                Kind::Columns, Kind::Colours, Kind::Machine, Kind::Format})
            if (const Given *g = first(what))
                return Misused(Fill(_("%1 needs --print"), {g->Spelled}));
        return {};
    }

    // Printing opens no display, so Qt's options mean nothing to it.
    for (const Given &g : given)
        if (g.What == Kind::QtValue || g.What == Kind::QtFlag)
            return Unknown(g.Arg);
    if (positional.size() > 1)
        return Unknown(positional[1]);

    CommandLine line;
    line.What = CommandLine::Action::Print;
    PrintRequest &request = line.Print;
    for (const std::string &value : values(Kind::Print)) {
        std::vector<int> outputs = PrintOutputs();
        outputs.push_back(PrintList);
        const auto named = std::find_if(outputs.begin(), outputs.end(), [&value](int output) {
            return value == OutputName(output);
        });
        if (named == outputs.end())
            return Misused(Fill(_("unknown format %1 for --print ('tilvarn --print list' names "
                                  "them)"),
                                {QuotedArgument(value)}));
        request.Output = *named;
    }
    for (const std::string &value : values(Kind::Layout)) {
        const auto known =
            std::find_if(std::begin(KindLayouts), std::end(KindLayouts),
                         [&value](const KindLayoutRow &l) { return value == l.Name; });
        if (known == std::end(KindLayouts)) {
            std::vector<std::string_view> names;
            for (const KindLayoutRow &l : KindLayouts)
                names.push_back(l.Name);
            return Misused(Fill(_("unknown layout %1 for --layout (%2)"),
                                {QuotedArgument(value), Choices(names)}));
        }
        request.Kind.Layout = known->Layout;
        request.Layout = known->Layout;
    }
    // The two switches: their words, off first.
    for (const auto &[what, kindSwitch, on] :
         {std::tuple{Kind::Height, &TallSwitch, &request.Kind.Tall},
          std::tuple{Kind::BitOrder, &LsbSwitch, &request.Kind.LsbFirst}}) {
        const std::vector<std::string_view> names{kindSwitch->Values[0], kindSwitch->Values[1]};
        for (const std::string &value : values(what)) {
            if (std::find(names.begin(), names.end(), value) == names.end())
                return Misused(Fill(_("unknown value %1 for --%2 (%3)"),
                                    {QuotedArgument(value), kindSwitch->Option, Choices(names)}));
            *on = value == names[1];
        }
    }
    if (first(Kind::Tile) && first(Kind::All))
        return Misused(_("--tile and --all cannot go together"));
    if (first(Kind::Tile)) {
        const std::string value = values(Kind::Tile).back();
        request.TileAt = TileNumber(value);
        if (!request.TileAt)
            return Misused(
                Fill(_("--tile takes a tile number from 0, not %1"), {QuotedArgument(value)}));
    }
    request.AllTiles = first(Kind::All) != nullptr;
    for (const std::string &value : values(Kind::Input)) {
        const std::vector<std::string_view> names{"auto", "raw"};
        if (std::find(names.begin(), names.end(), value) == names.end())
            return Misused(Fill(_("unknown value %1 for --input (%2)"),
                                {QuotedArgument(value), Choices(names)}));
        request.RawInput = value == names[1];
    }
    if (first(Kind::Offset)) {
        const std::string value = values(Kind::Offset).back();
        const std::optional<long> offset = ByteCount(value);
        if (!offset)
            return Misused(Fill(_("--offset takes a number of bytes, such as 4096 or 0x1000, "
                                  "not %1"),
                                {QuotedArgument(value)}));
        request.Offset = static_cast<std::size_t>(*offset);
        request.RawInput = true;
    }
    if (first(Kind::Count)) {
        const std::string value = values(Kind::Count).back();
        const std::optional<long> count = TileNumber(value);
        if (!count || *count == 0)
            return Misused(
                Fill(_("--count takes a number of tiles from 1, not %1"), {QuotedArgument(value)}));
        request.Count = static_cast<std::size_t>(*count);
        request.RawInput = true;
    }
    if (first(Kind::Columns)) {
        const std::string value = values(Kind::Columns).back();
        const std::optional<long> columns = TileNumber(value);
        if (!columns || *columns == 0 || *columns > 4096)
            return Misused(Fill(_("--columns takes a number of tiles a row, 1 to 4096, not %1"),
                                {QuotedArgument(value)}));
        request.Columns = static_cast<int>(*columns);
    }
    if (first(Kind::Colours)) {
        request.Colours = values(Kind::Colours).back();
        if (request.Colours->empty())
            return Misused(_("--colours takes a name of colours or a palette file"));
    }
    for (const std::string &value : values(Kind::Machine)) {
        std::vector<std::string_view> names;
        for (const PaletteMachine &machine : PaletteMachines)
            names.push_back(machine.Name);
        const std::optional<MachineCode> machine = MachineNamed(value);
        if (!machine)
            return Misused(Fill(_("unknown machine %1 for --machine (%2)"),
                                {QuotedArgument(value), Choices(names)}));
        request.Machine = *machine;
    }
    for (const std::string &value : values(Kind::Format)) {
        std::vector<std::string_view> names;
        for (const PlaneFormat &format : PlaneFormats)
            names.push_back(format.Name);
        const auto named = std::find(names.begin(), names.end(), value);
        if (named == names.end())
            return Misused(Fill(_("unknown format %1 for --format (%2)"),
                                {QuotedArgument(value), Choices(names)}));
        request.PaletteFormat = static_cast<int>(named - names.begin());
    }
    if (request.Output == PrintPalette && request.Machine < 0)
        return Misused(_("palette needs --machine"));
    if (request.Output != PrintPalette) {
        for (const Kind what : {Kind::Machine, Kind::Format})
            if (const Given *g = first(what))
                return Misused(Fill(_("%1 goes with --print palette"), {g->Spelled}));
    }
    if (const Given *output = first(Kind::Output)) {
        const std::string value = values(Kind::Output).back();
        if (value.empty())
            return Misused(
                Fill(_("option %1 needs a file name"), {QuotedArgument(output->Spelled)}));
        // "-", as for the input, is the standard stream.
        request.OutputFile = value == "-" ? "" : value;
    }
    if (!positional.empty() && positional.front() != "-")
        request.Input = positional.front();
    return line;
}
