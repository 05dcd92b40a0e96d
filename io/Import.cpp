#include "Import.h"

#include "ClipboardReader.h"
#include "DroppedFile.h"
#include "ImageTile.h"
#include "TileImage.h"

#include <string>

namespace
{

Imported NothingImported(Refusal refusal)
{
    Imported imported;
    imported.Refused = std::move(refusal);
    return imported;
}

ImportReading ReadingOf(PasteReading how)
{
    switch (how) {
    case PasteReading::PlanarTile:
        return ImportReading::PlanarTile;
    case PasteReading::InterleavedTile:
        return ImportReading::InterleavedTile;
    case PasteReading::PixelRows:
        return ImportReading::PixelRows;
    case PasteReading::Glyph:
        return ImportReading::Glyph;
    case PasteReading::TallGlyph:
        return ImportReading::TallGlyph;
    case PasteReading::PlanarSprite:
        return ImportReading::PlanarSprite;
    case PasteReading::InterleavedSprite:
        return ImportReading::InterleavedSprite;
    case PasteReading::SpritePixelRows:
        return ImportReading::SpritePixelRows;
    case PasteReading::OnePlane:
        break;
    }
    return ImportReading::OnePlane;
}

std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The image on the clipboard, after a text that did not read.
void ImportClipboardImage(ClipboardReader &clipboard, const TileKind &kind, bool noText,
                          Imported fromText, std::function<void(const Imported &)> done)
{
    clipboard.read(QStringLiteral("image/png"), ImageByteLimit,
                   [kind, noText, fromText = std::move(fromText),
                    done = std::move(done)](const ClipboardReply &png) {
                       using Status = ClipboardReply::Status;
                       // Bytes under the PNG type that are no PNG at all are no image.
                       if (png.status == Status::Ok && HasPngSignature(png.data)) {
                           const Imported image = ImportImage(png.data, kind);
                           if (!image.Refused || noText)
                               return done(image);
                       } else if (noText && png.status == Status::TooLarge) {
                           return done(NothingImported({Refusal::Code::ImageFileTooLarge}));
                       } else if (noText && png.status == Status::NoAnswer) {
                           return done(NothingImported({Refusal::Code::NoAnswer}));
                       }
                       done(fromText);
                   });
}

} // namespace

Tile Imported::Into(const Tile &sprite, TargetPlane target) const
{
    if (WholeTile)
        return *WholeTile;
    Tile after = sprite;
    if (OnePlane)
        (target == TargetPlane::Dark ? after.Dark : after.Light) = *OnePlane;
    return after;
}

SpriteBytes Imported::Into(const SpriteBytes &sprite, int tile, TargetPlane target) const
{
    SpriteBytes after = sprite;
    if (WholeTile && LowerTile) {
        after.Tiles = {*WholeTile, *LowerTile};
    } else {
        Tile &into = after.Tiles[static_cast<std::size_t>(tile)];
        into = Into(into, target);
    }
    return after;
}

Imported ImportText(std::string_view text, PasteLayout layout, const TileKind &kind)
{
    PastedText read = ReadPastedText(text, layout, kind);
    Imported imported;
    imported.WholeTile = read.WholeTile;
    imported.LowerTile = read.LowerTile;
    imported.OnePlane = read.OnePlane;
    imported.How = ReadingOf(read.How);
    imported.Refused = std::move(read.Refused);
    return imported;
}

Imported ImportImage(const QByteArray &png, const TileKind &kind)
{
    TileImageRead read = ReadTileImage(png, kind.Tiles());
    if (!read.Read)
        return NothingImported(std::move(*read.Refused));
    Imported imported;
    imported.WholeTile = read.Read;
    imported.LowerTile = read.Lower;
    imported.How = read.Lower ? ImportReading::SpriteImage : ImportReading::Image;
    return imported;
}

Imported ImportBytes(std::string_view bytes, PasteLayout layout, const TileKind &kind)
{
    if (HasPngSignature(bytes))
        return ImportImage(
            QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), kind);
    return ImportText(bytes, layout, kind);
}

ImportedFile ImportFile(const DroppedFile &file, const TileKind &kind)
{
    const DroppedBytes read = ReadDroppedFile(file, MostPastedText);
    if (read.Refused)
        return {read.Opened, NothingImported(*read.Refused)};
    if (file.Image)
        return {true, ImportImage(read.Bytes, kind)};
    // The file's own bytes, as the clipboard's text and standard input are read.
    return {true, ImportText(View(read.Bytes), PasteLayout::Automatic, kind)};
}

// Up to one byte more than a text is read, so that a longer one is refused as
// Paste refuses it, without reading the rest; a PNG image, known by its
// signature, likewise up to one byte past its own limit.
std::optional<Imported> ImportStream(std::FILE *stream, PasteLayout layout, const TileKind &kind)
{
    std::string input;
    std::size_t got = 0;
    const auto readUpTo = [&](std::size_t size) {
        input.resize(size);
        while (got < input.size()) {
            const std::size_t n = std::fread(input.data() + got, 1, input.size() - got, stream);
            if (n == 0)
                break;
            got += n;
        }
        input.resize(got);
    };
    readUpTo(MostPastedText + 1);
    if (HasPngSignature(input))
        readUpTo(ImageByteLimit + 1);
    if (std::ferror(stream))
        return std::nullopt;
    return ImportBytes(input, layout, kind);
}

void ImportClipboard(ClipboardReader &clipboard, PasteLayout layout, const TileKind &kind,
                     std::function<void(const Imported &)> done)
{
    clipboard.read(QLatin1String(ClipboardReader::PlainText), MostPastedText,
                   [&clipboard, layout, kind, done = std::move(done)](const ClipboardReply &text) {
                       using Status = ClipboardReply::Status;
                       if (text.status == Status::Busy)
                           return;
                       Imported fromText = text.status == Status::NoAnswer
                                               ? NothingImported({Refusal::Code::NoAnswer})
                                           : text.status == Status::TooLarge
                                               ? NothingImported({Refusal::Code::TextTooLong})
                                               : ImportText(View(text.data), layout, kind);
                       // A program that did not answer for its text is not asked again.
                       if (!fromText.Refused || text.status == Status::NoAnswer)
                           return done(fromText);
                       const bool noText = text.status == Status::Empty ||
                                           (text.status == Status::Ok && text.data.isEmpty());
                       ImportClipboardImage(clipboard, kind, noText, std::move(fromText), done);
                   });
}
