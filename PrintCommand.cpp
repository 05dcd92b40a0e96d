#include "PrintCommand.h"

#include "PasteText.h"
#include "PlaneText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

constexpr int UsageError = 2;

struct LayoutName {
    std::string_view Name;
    PasteLayout Layout;
};
constexpr LayoutName Layouts[] = {{"interleaved", PasteLayout::Interleaved},
                                  {"planar", PasteLayout::Planar}};

// "z80, 68k or c", from the table of formats.
std::string Choices()
{
    std::string choices;
    for (int f = 0; f < FormatCount; ++f) {
        if (f > 0)
            choices += f + 1 < FormatCount ? ", " : " or ";
        choices += PlaneFormats[static_cast<std::size_t>(f)].Name;
    }
    return choices;
}

int Fail(int status, const std::string &message)
{
    std::fprintf(stderr, "tilvarn: %s\n", message.c_str());
    return status;
}

int Misused(const std::string &message)
{
    return Fail(UsageError, message + "; see 'tilvarn --help'");
}

// "--name value" or "--name=value": the value, advancing `i` past it.
bool OptionValue(int argc, char **argv, int &i, std::string_view name, std::string_view &value)
{
    const std::string_view arg = argv[i];
    if (arg == name && i + 1 < argc) {
        value = argv[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

// Standard input, up to one byte more than Paste reads, so that a longer text
// is refused as Paste refuses it, without reading the rest.
bool ReadInput(std::string &text)
{
    text.resize(MostPastedText + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const std::size_t n = std::fread(text.data() + got, 1, text.size() - got, stdin);
        if (n == 0)
            break;
        got += n;
    }
    text.resize(got);
    return !std::ferror(stdin);
}

} // namespace

bool IsPrintOption(std::string_view arg, bool &takesValue)
{
    for (std::string_view option : {"--print", "--layout"}) {
        if (arg == option) {
            takesValue = true;
            return true;
        }
        if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=') {
            takesValue = false;
            return true;
        }
    }
    return false;
}

int RunPrintCommand(int argc, char **argv)
{
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and version are answered as they always are.
        if (arg == "--help" || arg == "-h" || arg == "--version")
            return -1;
        bool takesValue = false;
        asked = asked || IsPrintOption(arg, takesValue);
    }
    if (!asked)
        return -1;

    int format = -1;
    bool layoutGiven = false;
    PasteLayout layout = PasteLayout::Automatic;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (OptionValue(argc, argv, i, "--print", value)) {
            format = -1;
            for (int f = 0; f < FormatCount; ++f)
                if (value == PlaneFormats[static_cast<std::size_t>(f)].Name)
                    format = f;
            if (format < 0)
                return Misused("unknown format '" + std::string(value) + "' for --print (" +
                               Choices() + ")");
        } else if (OptionValue(argc, argv, i, "--layout", value)) {
            layoutGiven = false;
            for (const LayoutName &l : Layouts)
                if (value == l.Name) {
                    layout = l.Layout;
                    layoutGiven = true;
                }
            if (!layoutGiven)
                return Misused("unknown layout '" + std::string(value) +
                               "' for --layout (interleaved or planar)");
        } else if (arg == "--print" || arg == "--layout") {
            return Misused("option '" + std::string(arg) + "' needs a value");
        } else {
            return Misused("unknown argument '" + std::string(arg) + "'");
        }
    }
    if (format < 0)
        return Misused("--layout needs --print");

    std::string text;
    if (!ReadInput(text))
        return Fail(EXIT_FAILURE,
                    std::string("cannot read standard input: ") + std::strerror(errno));
    const PastedText read = ReadPastedText(text, layout);
    if (!read.Error.empty()) {
        std::string_view reason = read.Error;
        reason.remove_prefix(std::strlen(PasteRefusalPrefix));
        return Fail(EXIT_FAILURE, reason == PasteNoTextReason ? "standard input holds no text"
                                                              : std::string(reason));
    }
    const std::string lines = read.WholeTile ? BuildBothLines(*read.WholeTile, format)
                                             : BuildPlaneLine(*read.OnePlane, format);
    if (std::printf("%s\n", lines.c_str()) < 0 || std::fflush(stdout) != 0)
        return Fail(EXIT_FAILURE,
                    std::string("cannot write to standard output: ") + std::strerror(errno));
    return EXIT_SUCCESS;
}
