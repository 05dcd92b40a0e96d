#include "PrintCommand.h"

#include "ImageSupport.h"
#include "Import.h"
#include "PlaneText.h"
#include "RefusalText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

class PrintText
{
    Q_DECLARE_TR_FUNCTIONS(PrintText)
};

constexpr int UsageError = 2;

int Fail(int status, const QString &message)
{
    std::fprintf(stderr, "tilvarn: %s\n", message.toLocal8Bit().constData());
    return status;
}

int Misused(const QString &message)
{
    return Fail(UsageError, message + PrintText::tr("; see 'tilvarn --help'"));
}

QString Quoted(const std::string &arg)
{
    return QString::fromStdString(QuotedArgument(arg));
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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

std::optional<std::string> ReadAll(std::FILE *stream, std::size_t limit)
{
    std::string bytes(limit + 1, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    if (std::ferror(stream))
        return std::nullopt;
    bytes.resize(got);
    return bytes;
}

// Nullopt when the input could not be read, with errno set.
std::optional<Input> ReadInput(const PrintRequest &request)
{
    File file(stdin, [](std::FILE *) { return 0; });
    if (!request.Input.empty()) {
        file = File(std::fopen(request.Input.c_str(), "rbe"), std::fclose);
        if (!file)
            return std::nullopt;
    }
    Input input;
    const int tiles = request.Kind.Tiles();
    // Tiles in turn, each sprite of the kind's number of them.
    const auto sprites = [&input, tiles](ImportedTiles read, std::size_t size) {
        input.Refused = std::move(read.Refused);
        if (!input.Refused && read.Tiles.size() % static_cast<std::size_t>(tiles) != 0)
            input.Refused = Refusal{Refusal::Code::TileFileLength,
                                    {},
                                    size,
                                    static_cast<int>(size / read.Tiles.size()) * tiles};
        for (std::size_t at = 0; !input.Refused && at < read.Tiles.size();
             at += static_cast<std::size_t>(tiles)) {
            SpriteBytes sprite;
            std::copy_n(read.Tiles.begin() + static_cast<std::ptrdiff_t>(at), tiles,
                        sprite.Tiles.begin());
            input.Sprites.push_back(sprite);
        }
    };
    const std::optional<KindLayout> raw =
        request.Input.empty() ? std::nullopt : TileFileLayout(request.Input, request.Kind.Layout);
    if (raw) {
        const std::optional<std::string> bytes = ReadAll(file.get(), TileFileByteLimit);
        if (!bytes)
            return std::nullopt;
        input.RawLayout = raw;
        sprites(ImportTileFile(*bytes, *raw, request.Kind.LsbFirst), bytes->size());
        return input;
    }
    // Text of many tiles, read whole.
    if (request.TileAt || request.AllTiles) {
        const std::optional<std::string> bytes = ReadAll(file.get(), MostTilesText);
        if (!bytes)
            return std::nullopt;
        sprites(Quietly([&] { return ImportManyTiles(*bytes, request.Layout, request.Kind); }),
                bytes->size());
        return input;
    }
    const std::optional<Imported> read =
        Quietly([&] { return ImportStream(file.get(), request.Layout, request.Kind); });
    if (!read)
        return std::nullopt;
    if (!read->Choices.empty()) {
        // A sheet's tiles: one is chosen with --tile, as of a file of tiles.
        const std::size_t size = read->Choices.size() * sizeof(LaidOutTile);
        sprites({read->Choices, {}}, size);
        return input;
    }
    input.Refused = read->Refused;
    if (!read->Refused) {
        // One plane is the light plane, as Paste puts it into a new window.
        input.Sprites.push_back(read->Into(SpriteBytes{}, 0, TargetPlane::Light));
        input.OnePlane = read->How == ImportReading::OnePlane;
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
    case PrintPng: {
        const QByteArray png = Images()->Png(sprite, kind.Tiles());
        return {png.constData(), static_cast<std::size_t>(png.size())};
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
        if (kind.OneBit())
            return BuildGlyphLines(sprite, request.Output, kind) + '\n';
        if (input.OnePlane)
            return BuildPlaneLine(WrittenBytes(sprite.Tiles[0].Light, kind), request.Output) + '\n';
        return BuildSpriteLines(sprite, request.Output, kind) + '\n';
    }
}

bool WriteOut(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

} // namespace

int RunPrintCommand(const PrintRequest &request)
{
    const bool binary = request.Output == PrintPng || request.Output == PrintBinary;
    const QString format = QString::fromLatin1(OutputName(request.Output));
    if (request.Output == PrintPng && request.AllTiles)
        return Misused(PrintText::tr("png holds one tile; choose it with --tile N"));
    if (binary && request.OutputFile.empty() && ::isatty(STDOUT_FILENO))
        return Misused(
            PrintText::tr("%1 is not written to a terminal; use -o FILE or a pipe").arg(format));

    // Checked before anything is read: without it there is nothing to write.
    if (request.Output == PrintPng && !Images())
        return EXIT_FAILURE;

    const std::optional<Input> input = ReadInput(request);
    if (!input)
        return Fail(
            EXIT_FAILURE,
            request.Input.empty()
                ? PrintText::tr("cannot read standard input: %1").arg(Reason(errno))
                : PrintText::tr("cannot read %1: %2").arg(Quoted(request.Input), Reason(errno)));
    if (input->Refused)
        return Fail(EXIT_FAILURE, PrintRefusalText(*input->Refused));

    std::vector<SpriteBytes> chosen;
    const std::size_t count = input->Sprites.size();
    if (request.TileAt) {
        const auto at = static_cast<std::size_t>(*request.TileAt);
        if (at >= count)
            return Fail(EXIT_FAILURE, PrintRefusalText({Refusal::Code::NoSuchTile,
                                                        std::to_string(*request.TileAt), count}));
        chosen.push_back(input->Sprites[at]);
    } else if (request.AllTiles || count == 1) {
        chosen = input->Sprites;
    } else {
        return Fail(EXIT_FAILURE, PrintText::tr("found %1 tiles; choose one with --tile N, or "
                                                "print them all with --all")
                                      .arg(count));
    }

    std::string out;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0 && request.Output != PrintBinary)
            out += '\n';
        out += Printed(chosen[i], request, *input);
    }

    if (!request.OutputFile.empty()) {
        // All of it or nothing: a failed write leaves no empty or half file.
        QSaveFile file(QFile::decodeName(request.OutputFile.c_str()));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(out.data(), static_cast<qint64>(out.size())) !=
                static_cast<qint64>(out.size()) ||
            !file.commit())
            return Fail(EXIT_FAILURE, PrintText::tr("cannot write %1: %2")
                                          .arg(Quoted(request.OutputFile), file.errorString()));
        return EXIT_SUCCESS;
    }
    if (!WriteOut(out))
        return Fail(EXIT_FAILURE,
                    PrintText::tr("cannot write to standard output: %1").arg(Reason(errno)));
    return EXIT_SUCCESS;
}
