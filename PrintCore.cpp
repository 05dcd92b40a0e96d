#include "PrintCore.h"

#include "ColourChoice.h"
#include "Dialects.h"
#include "ImageTile.h"
#include "Import.h"
#include "MachinePalette.h"
#include "PaletteFile.h"
#include "PlaneText.h"
#include "TileImage.h"
#include "TileRange.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// libpng reports a damaged image on standard error itself; the command's one
// line names the cause instead.
template <typename Read> auto Quietly(Read read)
{
    std::fflush(stderr);
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool quiet = saved >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0;
    auto result = read();
    const int readError = errno;
    if (quiet)
        ::dup2(saved, STDERR_FILENO);
    for (int fd : {saved, null})
        if (fd >= 0)
            ::close(fd);
    errno = readError;
    return result;
}

// What came in: every sprite, each of the kind's tiles, and whether it was
// one plane alone.
struct Input {
    std::vector<SpriteBytes> Sprites;
    std::size_t TooLong = 0; // the bytes of an input over its limit
    std::size_t Limit = 0;
    bool OnePlane = false;
    std::optional<KindLayout> RawLayout; // the layout of raw tiles read
    std::optional<Refusal> Refused;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// The size of an input found over its limit, to say how far over it is: a
// file's own, or what the stream still gives, counted and dropped.
std::optional<std::size_t> FullSize(std::FILE *stream, std::size_t read)
{
    struct stat file {
    };
    if (::fstat(::fileno(stream), &file) == 0 && S_ISREG(file.st_mode))
        return static_cast<std::size_t>(file.st_size);
    char buffer[65536];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream))
        read += got;
    if (std::ferror(stream))
        return std::nullopt;
    return read;
}

// Appends what the stream still gives to `bytes`, up to `most` in all;
// false on a read error.
bool ReadMore(std::FILE *stream, std::string &bytes, std::size_t most)
{
    char buffer[65536];
    while (bytes.size() < most) {
        const std::size_t got =
            std::fread(buffer, 1, std::min(sizeof buffer, most - bytes.size()), stream);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return !std::ferror(stream);
}

// Passes over the first `offset` bytes: a file's by seeking, a pipe's by
// reading them. The bytes passed over, fewer at the end; nullopt on an error.
std::optional<std::size_t> Skip(std::FILE *stream, std::size_t offset)
{
    struct stat file {
    };
    if (::fstat(::fileno(stream), &file) == 0 && S_ISREG(file.st_mode)) {
        const auto size = static_cast<std::size_t>(file.st_size);
        const std::size_t skipped = std::min(offset, size);
        if (::fseeko(stream, static_cast<off_t>(skipped), SEEK_SET) == 0)
            return skipped;
    }
    char buffer[65536];
    std::size_t skipped = 0;
    while (skipped < offset) {
        const std::size_t got =
            std::fread(buffer, 1, std::min(sizeof buffer, offset - skipped), stream);
        if (got == 0)
            break;
        skipped += got;
    }
    if (std::ferror(stream))
        return std::nullopt;
    return skipped;
}

// The layout raw tiles are read in: the one asked for, else the one the
// file's name gives, else interleaved rows, as a .bin file's.
KindLayout RawLayout(const PrintRequest &request)
{
    const KindLayout named =
        TileFileLayout(request.Input.value_or(std::string()), request.Kind.Layout)
            .value_or(request.Kind.Layout);
    return named == KindLayout::Any ? KindLayout::Interleaved : named;
}

// Raw tiles, whatever the input's name or bytes: all of it, or the range that
// --offset and --count cut.
std::optional<Input> ReadRaw(const PrintRequest &request, std::FILE *stream)
{
    const KindLayout layout = RawLayout(request);
    const std::size_t tileBytes = LayoutRow(layout).TileBytes(SpriteSide);
    const std::optional<std::size_t> skipped = Skip(stream, request.Offset);
    if (!skipped)
        return std::nullopt;
    const std::size_t most = request.Count && *request.Count <= TileFileByteLimit / tileBytes
                                 ? *request.Count * tileBytes
                                 : TileFileByteLimit + 1;
    std::string bytes;
    if (!ReadMore(stream, bytes, most))
        return std::nullopt;
    Input input;
    const TileRange range =
        CutTileRange(*skipped + bytes.size(), request.Offset, request.Count, tileBytes);
    if (range.Refused) {
        input.Refused = range.Refused;
        return input;
    }
    if (bytes.size() > TileFileByteLimit) {
        const std::optional<std::size_t> size = FullSize(stream, *skipped + bytes.size());
        if (!size)
            return std::nullopt;
        input.TooLong = *size - request.Offset;
        input.Limit = TileFileByteLimit;
        return input;
    }
    const Intake read = TakeIn(bytes, Content::Of(Content::Is::RawTiles, "", layout),
                               request.Layout, request.Kind, 0, true);
    input.RawLayout = layout;
    input.Refused = read.Refused;
    input.Sprites = read.Sprites;
    return input;
}

// The colours --colours asks for: a preset or a choice as the settings keep
// it, else a palette file; the greys without it.
struct Colours {
    ColourSet Set = ImageLevelColours();
    bool Greys = true; // the image levels, as every greyscale image has them
    int Error = 0;     // errno of a file that could not be read
    std::optional<Refusal> Refused;
};

Colours ColoursAsked(const PrintRequest &request)
{
    Colours colours;
    if (!request.Colours)
        return colours;
    colours.Greys = false;
    // A machine's preset by its name alone too, in its own numbers.
    const std::optional<PresetCode> preset = PresetNamed(*request.Colours);
    if (const std::optional<ColourChoice> choice =
            preset ? PresetChoice(*preset) : ColourChoiceFromText(*request.Colours)) {
        colours.Greys = choice->Preset == PresetGreys;
        if (!colours.Greys)
            colours.Set = ColoursOf(*choice);
        return colours;
    }
    const File file(std::fopen(request.Colours->c_str(), "rbe"), std::fclose);
    std::string bytes;
    if (!file || !ReadMore(file.get(), bytes, PaletteFileByteLimit + 1)) {
        colours.Error = errno;
        return colours;
    }
    if (bytes.size() > PaletteFileByteLimit) {
        colours.Refused = Refusal{Refusal::Code::PaletteFileTooLarge};
        return colours;
    }
    const PaletteFileColours read = ReadPaletteFile(bytes);
    colours.Refused = read.Refused;
    if (read.Colours)
        colours.Set = *read.Colours;
    return colours;
}

// Nullopt when the input could not be read, with errno set. An image in
// exactly the `shown` colours is read by them.
std::optional<Input> ReadInput(const PrintRequest &request, std::FILE *standardInput,
                               const ColourSet *shown)
{
    File file(standardInput, [](std::FILE *) { return 0; });
    if (request.Input) {
        file = File(std::fopen(request.Input->c_str(), "rbe"), std::fclose);
        if (!file)
            return std::nullopt;
    }
    if (request.RawInput)
        return ReadRaw(request, file.get());
    // Text of many tiles only when one is chosen from them.
    const bool tilesAsked = request.TileAt || request.AllTiles;
    const std::size_t mostTiles = tilesAsked ? MostTilesText : 0;
    const std::string name = request.Input.value_or(std::string());
    Content what;
    std::optional<std::string> bytes =
        ReadForIntake(file.get(), name, request.Kind, mostTiles, what);
    if (!bytes)
        return std::nullopt;
    // Bytes no text holds, with a layout given, are raw tiles in it.
    if (what.What == Content::Is::Unknown && request.Kind.Layout != KindLayout::Any) {
        what = Content::Of(Content::Is::RawTiles, "", RawLayout(request));
        if (!ReadMore(file.get(), *bytes, TileFileByteLimit + 1))
            return std::nullopt;
    }
    Input input;
    // Raw tiles and a text of many, read whole up to their limit: over it,
    // only the size counts.
    const std::size_t limit = what.What == Content::Is::RawTiles             ? TileFileByteLimit
                              : what.What == Content::Is::Text && tilesAsked ? MostTilesText
                                                                             : 0;
    if (limit != 0 && bytes->size() > limit) {
        const std::optional<std::size_t> size = FullSize(file.get(), bytes->size());
        if (!size)
            return std::nullopt;
        input.TooLong = *size;
        input.Limit = limit;
        return input;
    }
    const Intake read = Quietly([&] {
        return TakeIn(*bytes, what, request.Layout, request.Kind, mostTiles, tilesAsked, shown);
    });
    if (what.What == Content::Is::RawTiles)
        input.RawLayout = what.Layout;
    input.Refused = read.Refused;
    if (read.Sprites.empty() && !read.Refused) {
        // One plane is the light plane, as Paste puts it into a new window.
        input.Sprites.push_back(read.Into(SpriteBytes{}, 0, TargetPlane::Light));
        input.OnePlane = read.How == Reading::OnePlane;
    } else {
        input.Sprites = read.Sprites;
    }
    return input;
}

// The kind the output is written in: a file's own layout unless one was asked.
TileKind OutputKind(const PrintRequest &request, const Input &input)
{
    TileKind kind = request.Kind;
    if (kind.Layout == KindLayout::Any && input.RawLayout)
        kind.Layout = *input.RawLayout;
    return kind;
}

std::string Printed(const SpriteBytes &sprite, const PrintRequest &request, const Input &input,
                    const Colours &colours)
{
    const TileKind kind = OutputKind(request, input);
    const auto tiles = static_cast<std::size_t>(kind.Tiles());
    switch (request.Output) {
    case PrintPng: {
        // In colours, its tiles stacked as the greyscale image stacks them.
        if (!colours.Greys)
            return SheetPng(std::span(sprite.Tiles).first(tiles), 1, SheetColours(colours.Set));
        const auto png = SpritePng(sprite, kind.Tiles());
        return std::string(png.data(), static_cast<std::size_t>(png.size()));
    }
    case PrintBinary: {
        std::string bytes;
        const TileLayout &layout =
            kind.Layout == KindLayout::Planar ? PlanarLayout : InterleavedLayout;
        for (std::size_t t = 0; t < tiles; ++t) {
            const Tile &tile = sprite.Tiles[t];
            const Tile written{WrittenBytes(tile.Light, kind), WrittenBytes(tile.Dark, kind)};
            if (kind.OneBit()) {
                bytes.append(written.Light.begin(), written.Light.end());
            } else {
                const LaidOutTile laid = LaidOut(written, layout);
                bytes.append(laid.begin(), laid.end());
            }
        }
        return bytes;
    }
    default:
        if (const Dialect *dialect = OutputDialect(request.Output)) {
            std::vector<std::uint8_t> bytes = SpriteOrder(sprite, kind);
            if (input.OnePlane)
                bytes.resize(sizeof(PlaneBytes));
            return DialectSprite(*dialect, bytes, DialectForm::Lines);
        }
        if (kind.OneBit())
            return BuildGlyphLines(sprite, request.Output, kind) + '\n';
        if (input.OnePlane)
            return BuildPlaneLine(WrittenBytes(sprite.Tiles[0].Light, kind), request.Output) + '\n';
        return BuildSpriteLines(sprite, request.Output, kind) + '\n';
    }
}

} // namespace

PrintOutcome PrintInput(const PrintRequest &request, std::FILE *standardInput)
{
    using Kind = PrintOutcome::Kind;
    const auto stop = [](Kind what) {
        PrintOutcome outcome;
        outcome.What = what;
        return outcome;
    };
    if (request.Output == PrintList) {
        PrintOutcome names;
        for (int output : PrintOutputs())
            (names.Output += OutputName(output)) += '\n';
        return names;
    }
    const Colours colours = ColoursAsked(request);
    if (colours.Error) {
        PrintOutcome outcome = stop(Kind::ColoursUnread);
        outcome.Error = colours.Error;
        return outcome;
    }
    if (colours.Refused) {
        PrintOutcome outcome = stop(Kind::ColoursRefused);
        outcome.Refused = colours.Refused;
        return outcome;
    }
    if (request.Output == PrintPalette) {
        PrintOutcome line;
        line.Output = PaletteLine(request.Machine, colours.Set, request.PaletteFormat) + '\n';
        return line;
    }
    const bool binary = request.Output == PrintPng || request.Output == PrintBinary;
    if (binary && request.OutputFile.empty() && ::isatty(STDOUT_FILENO))
        return stop(Kind::ToTerminal);
    const std::optional<Input> input =
        ReadInput(request, standardInput, colours.Greys ? nullptr : &colours.Set);
    if (!input) {
        PrintOutcome outcome = stop(Kind::ReadFailed);
        outcome.Error = errno;
        return outcome;
    }
    if (input->TooLong) {
        PrintOutcome outcome = stop(Kind::TooLong);
        outcome.Count = input->TooLong;
        outcome.Limit = input->Limit;
        return outcome;
    }
    if (input->Refused) {
        PrintOutcome outcome = stop(Kind::Refused);
        outcome.Refused = input->Refused;
        return outcome;
    }

    std::vector<SpriteBytes> chosen;
    const std::size_t count = input->Sprites.size();
    if (request.TileAt) {
        const auto at = static_cast<std::size_t>(*request.TileAt);
        if (at >= count) {
            PrintOutcome outcome = stop(Kind::Refused);
            outcome.Refused = {Refusal::Code::NoSuchTile, std::to_string(*request.TileAt), count};
            return outcome;
        }
        chosen.push_back(input->Sprites[at]);
    } else if (request.AllTiles || count == 1) {
        chosen = input->Sprites;
    } else {
        PrintOutcome outcome = stop(Kind::ManyTiles);
        outcome.Count = count;
        return outcome;
    }

    PrintOutcome printed;
    if (request.Output == PrintPng && request.AllTiles) {
        // One sheet of every sprite's tiles in order, as a sheet is read back.
        const auto each = static_cast<std::size_t>(OutputKind(request, *input).Tiles());
        std::vector<Tile> tiles;
        for (const SpriteBytes &sprite : chosen)
            tiles.insert(tiles.end(), sprite.Tiles.begin(),
                         sprite.Tiles.begin() + static_cast<std::ptrdiff_t>(each));
        printed.Output = SheetPng(tiles, request.Columns, SheetColours(colours.Set));
        return printed;
    }
    if (const Dialect *dialect = OutputDialect(request.Output); dialect && request.AllTiles) {
        // One block, each tile under a comment naming it.
        const TileKind kind = OutputKind(request, *input);
        std::vector<std::uint8_t> bytes;
        for (const SpriteBytes &sprite : chosen) {
            const std::vector<std::uint8_t> one = SpriteOrder(sprite, kind);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        printed.Output =
            DialectBank(*dialect, bytes, bytes.size() / chosen.size(), DialectForm::Lines);
        return printed;
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0 && request.Output != PrintBinary)
            printed.Output += '\n';
        std::string text = Printed(chosen[i], request, *input, colours);
        // Tiles go on in one initialiser: each but the last ends its list.
        if (request.Output == FormatArray && i + 1 < chosen.size())
            text.insert(text.size() - 1, PlaneFormats[FormatArray].ListEnd);
        printed.Output += text;
    }
    return printed;
}

bool WriteStandardOutput(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}
