#include "PrintCore.h"

#include "ImageSupport.h"
#include "Import.h"
#include "PlaneText.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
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
    bool OnePlane = false;
    std::optional<KindLayout> RawLayout; // the layout of raw tiles read
    std::optional<Refusal> Refused;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// Nullopt when the input could not be read, with errno set.
std::optional<Input> ReadInput(const PrintRequest &request, std::FILE *standardInput)
{
    File file(standardInput, [](std::FILE *) { return 0; });
    if (!request.Input.empty()) {
        file = File(std::fopen(request.Input.c_str(), "rbe"), std::fclose);
        if (!file)
            return std::nullopt;
    }
    // Text of many tiles only when one is chosen from them.
    const bool tilesAsked = request.TileAt || request.AllTiles;
    const std::size_t mostTiles = tilesAsked ? MostTilesText : 0;
    Content what;
    const std::optional<Intake> read = Quietly([&] {
        return TakeInStream(file.get(), request.Input, request.Layout, request.Kind, mostTiles,
                            tilesAsked, what);
    });
    if (!read)
        return std::nullopt;
    Input input;
    if (what.What == Content::Is::RawTiles)
        input.RawLayout = what.Layout;
    input.Refused = read->Refused;
    if (read->Sprites.empty() && !read->Refused) {
        // One plane is the light plane, as Paste puts it into a new window.
        input.Sprites.push_back(read->Into(SpriteBytes{}, 0, TargetPlane::Light));
        input.OnePlane = read->How == Reading::OnePlane;
    } else {
        input.Sprites = read->Sprites;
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

std::string Printed(const SpriteBytes &sprite, const PrintRequest &request, const Input &input)
{
    const TileKind kind = OutputKind(request, input);
    const auto tiles = static_cast<std::size_t>(kind.Tiles());
    switch (request.Output) {
    case PrintPng:
        return Images()->Png(sprite, kind.Tiles());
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
    const bool binary = request.Output == PrintPng || request.Output == PrintBinary;
    if (request.Output == PrintPng && request.AllTiles)
        return stop(Kind::PngOfAll);
    if (binary && request.OutputFile.empty() && ::isatty(STDOUT_FILENO))
        return stop(Kind::ToTerminal);
    // Checked before anything is read: without it there is nothing to write.
    if (request.Output == PrintPng && !Images())
        return stop(Kind::NoImages);

    const std::optional<Input> input = ReadInput(request, standardInput);
    if (!input) {
        PrintOutcome outcome = stop(Kind::ReadFailed);
        outcome.Error = errno;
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
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0 && request.Output != PrintBinary)
            printed.Output += '\n';
        printed.Output += Printed(chosen[i], request, *input);
    }
    return printed;
}

bool WriteStandardOutput(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}
