#include "Import.h"

#include "ImageTile.h"
#include "TileImage.h"

#include <algorithm>
#include <array>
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

enum class Content { Text, Utf16Text, Png, Bmp, Gif, Jpeg, Binary };

// What bytes hold, by how they begin.
Content ContentOf(std::string_view bytes)
{
    struct Signature {
        std::string_view Start;
        Content What;
    };
    using namespace std::string_view_literals;
    static constexpr Signature Signatures[] = {
        {"\x89PNG\r\n\x1a\n"sv, Content::Png},
        {"GIF87a"sv, Content::Gif},
        {"GIF89a"sv, Content::Gif},
        {"\xFF\xD8\xFF"sv, Content::Jpeg},
        {"\xFF\xFE"sv, Content::Utf16Text},
        {"\xFE\xFF"sv, Content::Utf16Text},
    };
    for (const Signature &s : Signatures)
        if (bytes.starts_with(s.Start))
            return s.What;
    // Text never holds a NUL byte; a BMP's header always does.
    if (bytes.find('\0') == std::string_view::npos)
        return Content::Text;
    return bytes.starts_with("BM") ? Content::Bmp : Content::Binary;
}

void AppendUtf8(std::string &out, char32_t c)
{
    const auto byte = [&out](char32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// UTF-8 without its byte-order mark, or UTF-16 after its mark decoded into
// `decoded`; false for UTF-16 past `limit`, which was cut short where it was
// read.
bool AsUtf8(std::string_view &text, std::string &decoded, std::size_t limit)
{
    const bool littleEndian = text.starts_with("\xFF\xFE");
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    } else if (littleEndian || text.starts_with("\xFE\xFF")) {
        if (text.size() > limit)
            return false;
        decoded = Utf16AsUtf8(text.substr(2), littleEndian);
        text = decoded;
    }
    return true;
}

// Whether a text refused as one sprite held more bytes than a sprite has.
bool MoreThanASprite(const Refusal &refusal, const TileKind &kind)
{
    switch (refusal.What) {
    case Refusal::Code::TileBytes:
    case Refusal::Code::TileOrPlaneBytes:
    case Refusal::Code::TallTileBytes:
    case Refusal::Code::TallTileOrPlaneBytes:
    case Refusal::Code::GlyphBytes:
    case Refusal::Code::TallGlyphBytes:
        return refusal.Count > TileBytes(kind.OneBit()) * static_cast<std::size_t>(kind.Tiles());
    default:
        return false;
    }
}

// A text as Paste reads it; one of more whole tiles than a sprite, up to
// `mostTiles` characters, gives them to choose from. With `mostTiles` 0 it is
// one sprite or refused.
Imported TextImport(std::string_view text, PasteLayout layout, const TileKind &kind,
                    std::size_t mostTiles)
{
    std::string decoded;
    if (!AsUtf8(text, decoded, 2 + 2 * std::max(mostTiles, MostPastedText)))
        return NothingImported({Refusal::Code::TextTooLong});
    PastedText read = ReadPastedText(text, layout, kind);
    Imported imported;
    if (read.Refused && text.size() <= mostTiles &&
        (MoreThanASprite(*read.Refused, kind) ||
         read.Refused->What == Refusal::Code::TextTooLong)) {
        PastedTiles tiles = ReadPastedTiles(text, layout, kind);
        // Anything else keeps the refusal it had as one sprite.
        if (tiles.Tiles.size() > 1) {
            imported.WholeTile = tiles.Tiles.front();
            imported.How = ReadingOf(tiles.How);
            imported.Choices = std::move(tiles.Tiles);
            return imported;
        }
    }
    imported.WholeTile = read.WholeTile;
    imported.LowerTile = read.LowerTile;
    imported.OnePlane = read.OnePlane;
    imported.How = ReadingOf(read.How);
    imported.Refused = std::move(read.Refused);
    return imported;
}

Imported BytesImport(std::string_view bytes, PasteLayout layout, const TileKind &kind,
                     std::size_t mostTiles)
{
    const auto image = [bytes, &kind](const char *format) {
        return ImportImage(bytes, format, kind);
    };
    switch (ContentOf(bytes)) {
    case Content::Png:
        return image("png");
    case Content::Bmp:
        return image("bmp");
    case Content::Gif:
        return image("gif");
    case Content::Jpeg:
        return NothingImported({Refusal::Code::LossyImage});
    case Content::Binary:
        return NothingImported({Refusal::Code::NotAnImage});
    case Content::Text:
    case Content::Utf16Text:
        break;
    }
    return TextImport(bytes, layout, kind, mostTiles);
}

} // namespace

std::string Utf16AsUtf8(std::string_view bytes, bool littleEndian)
{
    const std::size_t units = bytes.size() / 2; // an odd last byte is no character
    const auto unit = [bytes, littleEndian](std::size_t i) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        return littleEndian ? b0 | b1 << 8 : b0 << 8 | b1;
    };
    const auto high = [](char32_t u) { return u >= 0xD800 && u < 0xDC00; };
    const auto low = [](char32_t u) { return u >= 0xDC00 && u < 0xE000; };
    std::string out;
    out.reserve(units * 3);
    // A mark right after the one taken off goes too, as Qt's decoder drops it.
    for (std::size_t i = units > 0 && unit(0) == 0xFEFF ? 1 : 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (high(u) && i + 1 < units && low(unit(i + 1))) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (high(u) || low(u)) {
            out += '?';
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

Imported ImportRawTiles(std::string_view bytes, KindLayout layout, bool lsbFirst)
{
    ImportedTiles read = ImportTileFile(bytes, layout, lsbFirst);
    if (read.Refused)
        return NothingImported(std::move(*read.Refused));
    Imported imported;
    imported.WholeTile = read.Tiles.front();
    imported.How = layout == KindLayout::OneBit   ? ImportReading::Glyph
                   : layout == KindLayout::Planar ? ImportReading::PlanarTile
                                                  : ImportReading::InterleavedTile;
    if (read.Tiles.size() > 1)
        imported.Choices = std::move(read.Tiles);
    return imported;
}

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
    return TextImport(text, layout, kind, MostPastedText);
}

Imported ImportImage(std::string_view bytes, const char *format, const TileKind &kind)
{
    TileImageRead read = ReadTileImage(bytes, format, kind.Tiles());
    if (!read.Read)
        return NothingImported(std::move(*read.Refused));
    Imported imported;
    imported.WholeTile = read.Read;
    imported.LowerTile = read.Lower;
    imported.How = read.Lower ? ImportReading::SpriteImage : ImportReading::Image;
    imported.Choices = std::move(read.Sheet);
    imported.ChoiceColumns = read.SheetColumns;
    return imported;
}

Imported ImportBytes(std::string_view bytes, PasteLayout layout, const TileKind &kind)
{
    return BytesImport(bytes, layout, kind, MostPastedText);
}

Imported ImportFileText(std::string_view text, const TileKind &kind)
{
    return TextImport(text, PasteLayout::Automatic, kind, MostTilesText);
}

Imported ImportFileImage(std::string_view bytes, bool namedPng, const TileKind &kind)
{
    // Known by its signature, not its name: a file named as an image that
    // holds none is refused, never read as text.
    const Content what = ContentOf(bytes);
    if (what != Content::Png && what != Content::Bmp && what != Content::Gif &&
        what != Content::Jpeg)
        return NothingImported({namedPng ? Refusal::Code::NotPng : Refusal::Code::NotAnImage});
    return ImportBytes(bytes, PasteLayout::Automatic, kind);
}

// Up to one byte more than a text is read, so that a longer one is refused as
// Paste refuses it, without reading the rest; an image, known by its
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
    readUpTo(MostTextBytes + 1);
    if (const Content what = ContentOf(input);
        what == Content::Png || what == Content::Bmp || what == Content::Gif)
        readUpTo(ImageByteLimit + 1);
    if (std::ferror(stream))
        return std::nullopt;
    return BytesImport(input, layout, kind, 0);
}

ImportedTiles ImportTileFile(std::string_view bytes, KindLayout layout, bool lsbFirst)
{
    // One bit per pixel: a byte a row, the glyph in both planes.
    const bool oneBit = layout == KindLayout::OneBit;
    const std::size_t tileSize = TileBytes(oneBit);
    ImportedTiles imported;
    if (bytes.empty() || bytes.size() % tileSize != 0 || bytes.size() > TileFileByteLimit) {
        imported.Refused =
            Refusal{Refusal::Code::TileFileLength, {}, bytes.size(), static_cast<int>(tileSize)};
        return imported;
    }
    imported.Tiles =
        TilesOf(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size(),
                layout == KindLayout::Planar ? PlanarLayout : InterleavedLayout, oneBit, lsbFirst);
    return imported;
}

ImportedTiles ImportManyTiles(std::string_view bytes, PasteLayout layout, const TileKind &kind)
{
    ImportedTiles imported;
    const Content what = ContentOf(bytes);
    if (what != Content::Text && what != Content::Utf16Text) {
        // An image, or what is refused: a sheet's tiles, or one sprite.
        Imported one = ImportBytes(bytes, layout, kind);
        imported.Refused = one.Refused;
        if (!one.Choices.empty())
            imported.Tiles = std::move(one.Choices);
        else if (one.WholeTile)
            imported.Tiles.push_back(*one.WholeTile);
        if (one.LowerTile)
            imported.Tiles.push_back(*one.LowerTile);
        return imported;
    }
    std::string decoded;
    if (!AsUtf8(bytes, decoded, MostTilesText)) {
        imported.Refused = Refusal{Refusal::Code::TextTooLong};
        return imported;
    }
    PastedTiles read = ReadPastedTiles(bytes, layout, kind);
    imported.Tiles = std::move(read.Tiles);
    imported.Refused = std::move(read.Refused);
    return imported;
}
