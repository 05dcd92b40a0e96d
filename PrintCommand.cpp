#include "PrintCommand.h"

#include "Import.h"
#include "PlaneText.h"
#include "RefusalText.h"
#include "TileImage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace
{

constexpr int UsageError = 2;

// --print png writes the sprite as an image instead of lines; its number
// follows the line formats'.
constexpr std::string_view ImageFormatName = "png";
constexpr int ImageFormat = FormatCount;

std::string_view FormatName(int format)
{
    return format == ImageFormat ? ImageFormatName
                                 : PlaneFormats[static_cast<std::size_t>(format)].Name;
}

// "z80, 68k, c or png", from the table of formats.
std::string Choices()
{
    std::string choices;
    for (int f = 0; f <= ImageFormat; ++f) {
        if (f > 0)
            choices += f < ImageFormat ? ", " : " or ";
        choices += FormatName(f);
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

// libpng reports a damaged image on standard error itself; the command's one
// line names the cause instead.
std::optional<Imported> ImportQuietly(PasteLayout layout, const TileKind &kind)
{
    std::fflush(stderr);
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool quiet = saved >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0;
    std::optional<Imported> read = ImportStream(stdin, layout, kind);
    const int readError = errno;
    if (quiet)
        ::dup2(saved, STDERR_FILENO);
    for (int fd : {saved, null})
        if (fd >= 0)
            ::close(fd);
    errno = readError;
    return read;
}

int PrintRefusal(const Refusal &refusal)
{
    return Fail(EXIT_FAILURE, PrintRefusalText(refusal).toStdString());
}

bool Write(const char *bytes, std::size_t size)
{
    return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

} // namespace

std::string QuotedArgument(std::string_view arg)
{
    return "'" + EscapedText(arg) + "'";
}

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
    const TileKind kind;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (OptionValue(argc, argv, i, "--print", value)) {
            format = -1;
            for (int f = 0; f <= ImageFormat; ++f)
                if (value == FormatName(f))
                    format = f;
            if (format < 0)
                return Misused("unknown format " + QuotedArgument(value) + " for --print (" +
                               Choices() + ")");
        } else if (OptionValue(argc, argv, i, "--layout", value)) {
            layoutGiven = false;
            for (const TileLayout &l : TileLayouts)
                if (value == l.Name) {
                    layout = l.Layout;
                    layoutGiven = true;
                }
            if (!layoutGiven)
                return Misused("unknown layout " + QuotedArgument(value) + " for --layout (" +
                               InterleavedLayout.Name + " or " + PlanarLayout.Name + ")");
        } else if (arg == "--print" || arg == "--layout") {
            return Misused("option " + QuotedArgument(arg) + " needs a value");
        } else {
            return Misused("unknown argument " + QuotedArgument(arg));
        }
    }
    if (format < 0)
        return Misused("--layout needs --print");

    const std::optional<Imported> read = ImportQuietly(layout, kind);
    if (!read)
        return Fail(EXIT_FAILURE,
                    std::string("cannot read standard input: ") + std::strerror(errno));
    if (read->Refused)
        return PrintRefusal(*read->Refused);
    // One plane or tile goes into the upper tile, as Paste puts it into a new window.
    const SpriteBytes sprite = read->Into(SpriteBytes{}, 0, TargetPlane::Light);
    const bool onePlane = read->How == ImportReading::OnePlane;
    bool written;
    if (format == ImageFormat) {
        const QByteArray png = SpritePng(sprite, kind.Tiles());
        written = Write(png.constData(), static_cast<std::size_t>(png.size()));
    } else {
        const std::string lines =
            (onePlane        ? BuildPlaneLine(WrittenBytes(sprite.Tiles[0].Light, kind), format)
             : kind.OneBit() ? BuildGlyphLines(sprite, format, kind)
                             : BuildSpriteLines(sprite, format, kind)) +
            '\n';
        written = Write(lines.data(), lines.size());
    }
    if (!written)
        return Fail(EXIT_FAILURE,
                    std::string("cannot write to standard output: ") + std::strerror(errno));
    return EXIT_SUCCESS;
}
