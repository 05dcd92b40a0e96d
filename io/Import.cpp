#include "Import.h"

#include "ImageTile.h"
#include "TileImage.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{

Intake Refused(Refusal refusal)
{
    Intake in;
    in.Refused = std::move(refusal);
    return in;
}

// Whether `name` ends in `ending`, in any case.
bool EndsWith(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    name.remove_prefix(name.size() - ending.size());
    return std::equal(name.begin(), name.end(), ending.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
    });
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
        return refusal.Count >
               kind.Row().TileBytes(SpriteSide) * static_cast<std::size_t>(kind.Tiles());
    default:
        return false;
    }
}

// Tiles in turn, a sprite's number at a time.
Intake FromTiles(std::vector<Tile> tiles, const TileKind &kind, Reading one, int columns)
{
    const auto each = static_cast<std::size_t>(kind.Tiles());
    if (tiles.size() % each != 0)
        return Refused({Refusal::Code::UnpairedTiles, {}, tiles.size()});
    Intake in;
    in.Tiles = kind.Tiles();
    in.How = each == 1 ? one : TwoTileReading(one);
    in.Columns = columns % kind.Tiles() == 0 ? columns / kind.Tiles() : 0;
    in.Sprites.resize(tiles.size() / each);
    for (std::size_t at = 0; at < tiles.size(); ++at)
        in.Sprites[at / each].Tiles[at % each] = tiles[at];
    return in;
}

// One sprite, or one part of it: a tile of two, or a plane.
Intake FromOne(std::optional<Tile> upper, std::optional<Tile> lower,
               std::optional<PlaneBytes> plane, Reading how, const TileKind &kind)
{
    Intake in;
    in.Tiles = kind.Tiles();
    in.How = how;
    if (upper && (lower || kind.Tiles() == 1))
        in.Sprites.push_back({{*upper, lower.value_or(Tile{})}});
    else if (upper)
        in.OneTile = upper;
    else
        in.OnePlane = plane;
    return in;
}

// A text as Paste reads it; one of more whole tiles than a sprite, up to
// `mostTiles` characters, gives them all.
Intake TextIntake(std::string_view text, KindLayout layout, const TileKind &kind,
                  std::size_t mostTiles, bool tilesAsked)
{
    std::string decoded;
    if (!AsUtf8(text, decoded, 2 + 2 * std::max(mostTiles, MostPastedText)))
        return Refused({Refusal::Code::TextTooLong});
    if (tilesAsked) {
        PastedTiles tiles = ReadPastedTiles(text, layout, kind);
        if (tiles.Refused)
            return Refused(std::move(*tiles.Refused));
        return FromTiles(std::move(tiles.Tiles), kind, tiles.How, 0);
    }
    PastedText read = ReadPastedText(text, layout, kind);
    if (read.Refused && text.size() <= mostTiles &&
        (MoreThanASprite(*read.Refused, kind) ||
         read.Refused->What == Refusal::Code::TextTooLong)) {
        PastedTiles tiles = ReadPastedTiles(text, layout, kind);
        // Anything else keeps the refusal it had as one sprite.
        if (tiles.Tiles.size() > 1)
            return FromTiles(std::move(tiles.Tiles), kind, tiles.How, 0);
    }
    if (read.Refused)
        return Refused(std::move(*read.Refused));
    Intake one = FromOne(read.WholeTile, read.LowerTile, read.OnePlane, read.How, kind);
    one.PassedOver = std::move(read.PassedOver);
    return one;
}

Intake ImageIntake(std::string_view bytes, const char *format, const TileKind &kind,
                   const ColourSet *shown)
{
    TileImageRead read = ReadTileImage(bytes, format, kind.Tiles(), shown);
    if (!read.Read)
        return Refused(std::move(*read.Refused));
    if (!read.Sheet.empty())
        return FromTiles(std::move(read.Sheet), kind, Reading::Image, read.SheetColumns);
    return FromOne(read.Read, read.Lower, {}, read.Lower ? Reading::SpriteImage : Reading::Image,
                   kind);
}

Intake RawIntake(std::string_view bytes, KindLayout layout, const TileKind &kind)
{
    const TileLayout &row = LayoutRow(layout);
    const std::size_t tileSize = row.TileBytes(SpriteSide);
    if (bytes.empty() || bytes.size() % tileSize != 0 || bytes.size() > TileFileByteLimit)
        return Refused(
            {Refusal::Code::TileFileLength, {}, bytes.size(), static_cast<int>(tileSize)});
    return FromTiles(TilesOf(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size(),
                             row, kind.LsbFirst),
                     kind,
                     row.Planes == 1    ? Reading::Glyph
                     : row.PlanesInTurn ? Reading::PlanarTile
                                        : Reading::InterleavedTile,
                     0);
}

} // namespace

Content Classify(std::string_view bytes, std::string_view name, const TileKind &kind)
{
    using namespace std::string_view_literals;
    struct Signature {
        std::string_view Start;
        const char *Format; // nullptr: a text's mark
    };
    static constexpr Signature Signatures[] = {
        {"\x89PNG\r\n\x1a\n"sv, "png"}, {"GIF87a"sv, "gif"},     {"GIF89a"sv, "gif"},
        {"\xFF\xFE"sv, nullptr},        {"\xFE\xFF"sv, nullptr},
    };
    for (const Signature &s : Signatures)
        if (bytes.starts_with(s.Start))
            return s.Format ? Content::Image(s.Format) : Content::Text();
    const auto refused = [](Refusal::Code why) {
        Content refusal = Content::Of(Content::Is::Refused);
        refusal.Refused = Refusal{why};
        return refusal;
    };
    // Its colours are not exact.
    if (bytes.starts_with("\xFF\xD8\xFF"sv))
        return refused(Refusal::Code::LossyImage);
    // Text never holds a NUL byte; a BMP's header always does.
    const bool noText = bytes.find('\0') != std::string_view::npos;
    if (noText && bytes.starts_with("BM"))
        return Content::Image("bmp");
    if (const std::optional<KindLayout> raw = TileFileLayout(name, kind.Layout))
        return Content::Of(Content::Is::RawTiles, "",
                           *raw == KindLayout::Any ? KindLayout::Interleaved : *raw);
    // Named as an image, it is never read as text.
    if (EndsWith(name, ".png"))
        return refused(Refusal::Code::NotPng);
    for (std::string_view image : {".bmp", ".gif", ".jpg", ".jpeg"})
        if (EndsWith(name, image))
            return refused(Refusal::Code::NotAnImage);
    return noText ? Content::Of(Content::Is::Unknown) : Content::Text();
}

std::size_t MostBytes(const Content &what, std::size_t mostTiles)
{
    switch (what.What) {
    case Content::Is::Text:
        return 2 + 2 * std::max(mostTiles, MostPastedText);
    case Content::Is::Image:
        return ImageByteLimit;
    case Content::Is::RawTiles:
        return TileFileByteLimit;
    case Content::Is::Refused:
    case Content::Is::Unknown:
        break;
    }
    return 0;
}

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

SpriteBytes Intake::Into(const SpriteBytes &sprite, int tile, TargetPlane target,
                         std::size_t chosen) const
{
    SpriteBytes after = sprite;
    if (!Sprites.empty()) {
        std::copy_n(Sprites[chosen].Tiles.begin(), Tiles, after.Tiles.begin());
        return after;
    }
    Tile &into = after.Tiles[static_cast<std::size_t>(tile)];
    if (OneTile)
        into = *OneTile;
    else if (OnePlane)
        (target == TargetPlane::Dark ? into.Dark : into.Light) = *OnePlane;
    return after;
}

Intake TakeIn(std::string_view bytes, const Content &what, KindLayout layout, const TileKind &kind,
              std::size_t mostTiles, bool tilesAsked, const ColourSet *shown)
{
    switch (what.What) {
    case Content::Is::Image:
        return ImageIntake(bytes, what.Format, kind, shown);
    case Content::Is::RawTiles:
        return RawIntake(bytes, what.Layout, kind);
    case Content::Is::Refused:
        return Refused(*what.Refused);
    case Content::Is::Unknown:
        return Refused({Refusal::Code::NotAnImage});
    case Content::Is::Text:
        break;
    }
    return TextIntake(bytes, layout, kind, mostTiles, tilesAsked);
}

// The first bytes tell what it is, and so how far it is read.
std::optional<std::string> ReadForIntake(std::FILE *stream, std::string_view name,
                                         const TileKind &kind, std::size_t mostTiles, Content &what)
{
    std::string input;
    std::size_t got = 0;
    const auto readUpTo = [&](std::size_t size) {
        input.resize(std::max(size, got));
        while (got < input.size()) {
            const std::size_t n = std::fread(input.data() + got, 1, input.size() - got, stream);
            if (n == 0)
                break;
            got += n;
        }
        input.resize(got);
    };
    readUpTo(MostTextBytes + 1);
    what = Classify(input, name, kind);
    readUpTo(MostBytes(what, mostTiles) + 1);
    if (std::ferror(stream))
        return std::nullopt;
    return input;
}

std::optional<Intake> TakeInStream(std::FILE *stream, std::string_view name, KindLayout layout,
                                   const TileKind &kind, std::size_t mostTiles, bool tilesAsked,
                                   Content &what)
{
    const std::optional<std::string> input = ReadForIntake(stream, name, kind, mostTiles, what);
    if (!input)
        return std::nullopt;
    return TakeIn(*input, what, layout, kind, mostTiles, tilesAsked);
}
