// The parts of the command line that need no Qt: the names of the outputs and
// the plain --print lines of build scripts.
#include "CommandLine.h"

#include "PasteText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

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
    return PlaneFormats[static_cast<std::size_t>(output)].Name;
}

namespace
{

enum class PlainOption { Print, Layout, Height, BitOrder, Tile, All, Output, Count };

struct PlainOptionName {
    std::string_view Name;
    PlainOption Option;
};

// How each is written here; QCommandLineParser reads more spellings, which
// go to it.
PlainOptionName PlainOptionNamed(std::string_view arg)
{
    const std::string_view height = TallSwitch.Option;
    const std::string_view bitOrder = LsbSwitch.Option;
    using enum PlainOption;
    for (const PlainOptionName option :
         {PlainOptionName{OptionNames::Print, Print}, PlainOptionName{OptionNames::Layout, Layout},
          PlainOptionName{height, Height}, PlainOptionName{bitOrder, BitOrder},
          PlainOptionName{OptionNames::Tile, Tile}, PlainOptionName{OptionNames::All, All},
          PlainOptionName{OptionNames::Output, Output}})
        if (arg == option.Name)
            return option;
    return {{}, Count};
}

// `value` among `names`: its index.
std::optional<std::size_t> Named(std::string_view value, const auto &names)
{
    const auto at = std::find_if(std::begin(names), std::end(names),
                                 [value](const auto &name) { return value == name; });
    if (at == std::end(names))
        return std::nullopt;
    return static_cast<std::size_t>(at - std::begin(names));
}

// Whether `value` is taken for `option`, into `request`.
bool Take(PrintRequest &request, PlainOption option, std::string_view value)
{
    switch (option) {
    case PlainOption::Print:
        for (int output = 0; output <= PrintBinary; ++output)
            if (value == OutputName(output)) {
                request.Output = output;
                return true;
            }
        return false;
    case PlainOption::Layout: {
        const auto at = std::find_if(std::begin(KindLayouts), std::end(KindLayouts),
                                     [value](const KindLayoutRow &l) { return value == l.Name; });
        if (at == std::end(KindLayouts))
            return false;
        request.Kind.Layout = at->Layout;
        request.Layout = at->Layout;
        return true;
    }
    case PlainOption::Height:
    case PlainOption::BitOrder: {
        const KindSwitch &kindSwitch = option == PlainOption::Height ? TallSwitch : LsbSwitch;
        const std::optional<std::size_t> at = Named(value, kindSwitch.Values);
        if (!at)
            return false;
        (option == PlainOption::Height ? request.Kind.Tall : request.Kind.LsbFirst) = *at == 1;
        return true;
    }
    case PlainOption::Tile: {
        long at = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), at);
        if (value.empty() || value.front() < '0' || value.front() > '9' || error != std::errc{} ||
            end != value.data() + value.size())
            return false;
        request.TileAt = at;
        return true;
    }
    case PlainOption::Output:
        request.OutputFile = value;
        return !value.empty();
    case PlainOption::All:
    case PlainOption::Count:
        break;
    }
    return false;
}

} // namespace

std::optional<PrintRequest> PlainPrintRequest(int argc, char **argv)
{
    PrintRequest request;
    bool seen[static_cast<std::size_t>(PlainOption::Count)] = {};
    bool file = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.empty())
            return std::nullopt;
        if (arg == "-" || arg.front() != '-') {
            if (file)
                return std::nullopt;
            file = true;
            if (arg != "-")
                request.Input = arg;
            continue;
        }
        const bool outputShort = arg.substr(1) == OptionNames::OutputShort;
        const std::string_view body = outputShort ? OptionNames::Output : arg.substr(2);
        if (!outputShort && !arg.starts_with("--"))
            return std::nullopt;
        const std::size_t equals = body.find('=');
        const PlainOptionName option = PlainOptionNamed(body.substr(0, equals));
        bool &once = seen[static_cast<std::size_t>(option.Option)];
        if (option.Option == PlainOption::Count || once)
            return std::nullopt;
        once = true;
        if (option.Option == PlainOption::All) {
            if (equals != std::string_view::npos)
                return std::nullopt;
            request.AllTiles = true;
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = body.substr(equals + 1);
        } else {
            // A value that looks like an option is the full reader's to judge.
            if (i + 1 >= argc || argv[i + 1][0] == '-')
                return std::nullopt;
            value = argv[++i];
        }
        if (!Take(request, option.Option, value))
            return std::nullopt;
    }
    if (!seen[static_cast<std::size_t>(PlainOption::Print)] || (request.TileAt && request.AllTiles))
        return std::nullopt;
    return request;
}
