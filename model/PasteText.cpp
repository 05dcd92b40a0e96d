#include "PasteText.h"

#include "Formats.h"
#include "Palette.h"
#include "TextGrammar.h"
#include "TextTokens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

// The reader is a tokenizer (TextTokens.h) and a grammar table (TextGrammar.h)
// that says, token by token, what is data; here the data is gathered and
// shaped by the kind. Each character is looked at a bounded number of times,
// so the time grows with the text's length alone.

using namespace paste;

namespace
{

constexpr std::size_t PlaneSize = SpriteSide;
constexpr std::size_t TileSize = 2 * SpriteSide;
constexpr std::size_t RowPixels = SpriteSide;
constexpr std::size_t TileRows = SpriteSide;
constexpr std::size_t SpriteSize = MostTiles * TileSize;

PastedText TextRefused(Refusal::Code what, std::string_view word = {}, std::size_t count = 0)
{
    PastedText result;
    result.Refused = Refusal{what, std::string(word), count};
    return result;
}

PastedText RefusedWord(std::string_view word, Fault why)
{
    switch (why) {
    case Fault::TooBig:
        return TextRefused(Refusal::Code::TooBig, word);
    case Fault::NotOctal:
        return TextRefused(Refusal::Code::NotOctal, word);
    default:
        return TextRefused(Refusal::Code::NotANumber, word);
    }
}

bool HoldsNoText(std::string_view text)
{
    for (char c : text)
        if (c == ',' || (KindOf(c) != Separator && KindOf(c) != Break))
            return false;
    return true;
}

// --- Reading ------------------------------------------------------------------

struct Values {
    std::array<std::uint8_t, SpriteSize> Bytes{};
    std::size_t ByteCount = 0; // every byte read, even past the array
    SpriteBytes Rows;
    std::size_t RowCount = 0;
    // Bytes on the first eight lines that hold any, and how many lines do.
    std::array<std::size_t, 8> LineCounts{};
    std::size_t Lines = 0;
    std::size_t LastLine = SIZE_MAX;
    // Reading many tiles: every byte, and how many each line holds.
    std::vector<std::uint8_t> *All = nullptr;
    std::vector<std::size_t> *AllLines = nullptr;
    // The greys a graphics row may hold.
    TileKind Kind{};
    std::string_view PassedOver; // the first word of a line of symbols alone
};

// Whether a backslash carries the #define line that `rest` ends on to the
// next: a list spread over lines. A line that ends there is a constant.
bool ListGoesOn(std::string_view rest)
{
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    const std::size_t last = rest.substr(0, end).find_last_not_of(" \t\v\f");
    return last != rest.npos && rest[last] == '\\';
}

// Rows of four bytes each, one of every bit plane: a tile of 4 bits a pixel.
bool FourPlaneRows(const Values &v)
{
    if (v.ByteCount != 4 * TileRows || v.Lines != TileRows)
        return false;
    return std::all_of(v.LineCounts.begin(), v.LineCounts.end(),
                       [](std::size_t n) { return n == 4; });
}

// Adds a graphics row (`01233210); returns a refusal when it is none.
std::optional<PastedText> AddRow(std::string_view word, Values &v)
{
    const std::string_view digits = word.substr(1);
    unsigned light = 0, dark = 0;
    for (char c : digits) {
        const unsigned grey = static_cast<unsigned>(c - '0');
        if (grey >= static_cast<unsigned>(PaletteSize))
            return TextRefused(Refusal::Code::NotGraphicsRow, word);
        if (!v.Kind.Allows(static_cast<int>(grey)))
            return TextRefused(Refusal::Code::GreyInGlyph, word);
        light = (light << 1) | static_cast<unsigned>(Palette[grey].LightBit);
        dark = (dark << 1) | static_cast<unsigned>(Palette[grey].DarkBit);
    }
    if (digits.size() != RowPixels)
        return TextRefused(Refusal::Code::RowWidth, {}, digits.size());
    if (v.RowCount < MostTiles * TileRows) {
        Tile &tile = v.Rows.Tiles[v.RowCount / TileRows];
        tile.Light[v.RowCount % TileRows] = static_cast<std::uint8_t>(light);
        tile.Dark[v.RowCount % TileRows] = static_cast<std::uint8_t>(dark);
    }
    ++v.RowCount;
    return std::nullopt;
}

// Takes back the first byte of the current line.
void DropLineNumber(Values &v)
{
    if (v.All) {
        v.All->pop_back();
        if (--v.AllLines->back() == 0)
            v.AllLines->pop_back();
    }
    --v.ByteCount;
    if (v.Lines <= v.LineCounts.size())
        --v.LineCounts[v.Lines - 1];
    --v.Lines;
    v.LastLine = SIZE_MAX;
}

// The file an incbin line names: quoted, or its first word.
std::string_view IncludedFile(std::string_view rest)
{
    std::size_t at = 0;
    while (at < rest.size() && KindOf(rest[at]) == Separator)
        ++at;
    rest.remove_prefix(at);
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'' || rest[0] == '<')) {
        const char close = rest[0] == '<' ? '>' : rest[0];
        const std::size_t end = rest.find(close, 1);
        const std::size_t line = rest.find_first_of("\r\n");
        if (end != std::string_view::npos && end < line)
            return rest.substr(1, end - 1);
    }
    std::size_t end = 0;
    while (end < rest.size() && KindOf(rest[end]) == WordChar)
        ++end;
    return rest.substr(0, end);
}

inline void AddByte(unsigned value, std::size_t line, Values &v)
{
    if (v.All) {
        v.All->push_back(static_cast<std::uint8_t>(value));
        if (line != v.LastLine)
            v.AllLines->push_back(0);
        ++v.AllLines->back();
    }
    if (v.ByteCount < SpriteSize)
        v.Bytes[v.ByteCount] = static_cast<std::uint8_t>(value);
    ++v.ByteCount;
    if (line != v.LastLine) {
        ++v.Lines;
        v.LastLine = line;
    }
    if (v.Lines <= v.LineCounts.size())
        ++v.LineCounts[v.Lines - 1];
}

// The tile whose bytes start at `first`.
Tile InLayout(const Values &v, const TileLayout &layout, std::size_t first = 0)
{
    return FromLaidOut(v.Bytes.data() + first, layout);
}

// Whether `layout` names a layout of a tile's two planes, as the Paste items
// and the kinds that have one do: Any and One Bit per Pixel read 16 bytes by
// today's rules.
bool TileLayoutNamed(KindLayout layout)
{
    return layout == KindLayout::Interleaved || layout == KindLayout::Planar;
}

// Lines of exactly one plane each: what Copy Both Lines writes, for `planes`
// planes.
bool PlaneLines(const Values &v, std::size_t planes)
{
    if (v.Lines != planes)
        return false;
    for (std::size_t line = 0; line < planes; ++line)
        if (v.LineCounts[line] != PlaneSize)
            return false;
    return true;
}

// The layout of whole tiles: the one asked for, else the kind's, else two
// lines of 8 (or four, for two tiles) are planes in turn and anything else
// interleaved rows.
const TileLayout &LayoutOf(const Values &v, KindLayout layout, const TileKind &kind,
                           std::size_t tiles)
{
    if (!TileLayoutNamed(layout))
        layout = kind.Layout;
    if (!TileLayoutNamed(layout))
        return PlaneLines(v, 2 * tiles) ? PlanarLayout : InterleavedLayout;
    return LayoutRow(layout);
}

// Fills in one result, so that it is built in place.
PastedText Result(Values &v, KindLayout layout, const TileKind &kind)
{
    PastedText result;
    const auto refuse = [&result](Refusal::Code what, std::size_t count) {
        result.Refused = Refusal{what, {}, count};
    };
    if (kind.LsbFirst)
        for (std::uint8_t &byte : v.Bytes)
            byte = Mirrored(byte);
    const bool asked = TileLayoutNamed(layout);
    if (v.RowCount > 0) {
        if (v.RowCount == TileRows) {
            result.How = Reading::PixelRows;
            result.WholeTile = v.Rows.Tiles[0];
        } else if (kind.Tall && v.RowCount == MostTiles * TileRows) {
            result.How = Reading::SpritePixelRows;
            result.WholeTile = v.Rows.Tiles[0];
            result.LowerTile = v.Rows.Tiles[1];
        } else {
            refuse(kind.Tall ? Refusal::Code::TallRowCount : Refusal::Code::RowCount, v.RowCount);
        }
    } else if (kind.OneBit() && !asked) {
        // Each row byte of a glyph goes into both planes, as Black sets both.
        const auto glyph = [&v](std::size_t first) {
            Tile tile;
            std::copy_n(v.Bytes.begin() + static_cast<std::ptrdiff_t>(first), PlaneSize,
                        tile.Light.begin());
            tile.Dark = tile.Light;
            return tile;
        };
        if (v.ByteCount == PlaneSize) {
            result.How = Reading::Glyph;
            result.WholeTile = glyph(0);
        } else if (kind.Tall && v.ByteCount == 2 * PlaneSize) {
            result.How = Reading::TallGlyph;
            result.WholeTile = glyph(0);
            result.LowerTile = glyph(PlaneSize);
        } else {
            refuse(kind.Tall ? Refusal::Code::TallGlyphBytes : Refusal::Code::GlyphBytes,
                   v.ByteCount);
        }
    } else if (!asked && v.ByteCount == PlaneSize) {
        result.How = Reading::OnePlane;
        result.OnePlane = InLayout(v, PlanarLayout).Light;
    } else if (v.ByteCount == TileSize) {
        const TileLayout &tile = LayoutOf(v, layout, kind, 1);
        result.How = tile.PlanesInTurn ? Reading::PlanarTile : Reading::InterleavedTile;
        result.WholeTile = InLayout(v, tile);
    } else if (kind.Tall && v.ByteCount == SpriteSize) {
        const TileLayout &tile = LayoutOf(v, layout, kind, MostTiles);
        result.How = tile.PlanesInTurn ? Reading::PlanarSprite : Reading::InterleavedSprite;
        result.WholeTile = InLayout(v, tile);
        result.LowerTile = InLayout(v, tile, TileSize);
    } else if (!kind.Tall && FourPlaneRows(v)) {
        refuse(Refusal::Code::FourPlanes, v.ByteCount);
    } else if (kind.Tall) {
        refuse(asked ? Refusal::Code::TallTileBytes : Refusal::Code::TallTileOrPlaneBytes,
               v.ByteCount);
    } else {
        refuse(asked ? Refusal::Code::TileBytes : Refusal::Code::TileOrPlaneBytes, v.ByteCount);
    }
    return result;
}

// Reads every value of the text into `v`; a refusal when it cannot.
std::optional<PastedText> ReadValues(std::string_view text, Values &v)
{
    Tokenizer tokens{text};
    State state = State::Start;
    std::size_t depth = 0; // braces open: inside them is a C initialiser
    std::size_t line = 0;
    std::string_view first;    // the word a refusal of the line blames
    std::string_view constant; // the first constant's or lone name, blamed when no data follows
    Fault firstWhy = Fault::NotANumber;
    for (;;) {
        std::string_view spelling;
        Token token = tokens.Next(spelling);
        if (token == Token::End)
            break;
        Word word;
        if (token == Token::Word) {
            word = Classify(spelling, depth > 0);
            token = word.Kind;
        } else {
            spelling = tokens.Text.substr(tokens.At - 1, 1);
        }
        const Rule rule = Grammar[static_cast<std::size_t>(state)][static_cast<std::size_t>(token)];
        if (rule.Do == Act::Data && token == Token::Number) { // most tokens of most texts
            if (v.RowCount > 0)
                return TextRefused(Refusal::Code::MixesRowsAndBytes);
            AddByte(word.Value, line, v);
        } else {
            switch (rule.Do) {
            case Act::Skip:
                break;
            case Act::Data:
                if (token == Token::Row) {
                    if (v.ByteCount > 0)
                        return TextRefused(Refusal::Code::MixesRowsAndBytes);
                    if (auto refused = AddRow(spelling, v))
                        return *refused;
                } else {
                    if (v.RowCount > 0)
                        return TextRefused(Refusal::Code::MixesRowsAndBytes);
                    AddByte(word.Value, line, v);
                }
                break;
            case Act::Open:
                ++depth;
                break;
            case Act::Close:
                // A row copied without its opening brace still reads.
                depth -= depth > 0 ? 1 : 0;
                break;
            case Act::Remember:
                first = spelling;
                firstWhy = word.Why;
                break;
            case Act::RefuseWord:
                return RefusedWord(spelling, word.Why);
            case Act::RefuseFirst:
                return RefusedWord(first, firstWhy);
            case Act::RefuseWordSize:
                return TextRefused(Refusal::Code::WordsNotBytes, first);
            case Act::LineNumber:
                DropLineNumber(v);
                break;
            case Act::RefuseInFile:
                return TextRefused(Refusal::Code::DataInFile, IncludedFile(text.substr(tokens.At)));
            case Act::RefuseWide:
                return TextRefused(Refusal::Code::WordsNotBytes, spelling);
            case Act::DefinedList:
                if (!ListGoesOn(text.substr(tokens.At))) {
                    state = State::Ignoring;
                    continue;
                }
                if (v.RowCount > 0)
                    return TextRefused(Refusal::Code::MixesRowsAndBytes);
                AddByte(word.Value, line, v);
                break;
            case Act::Constant:
                if (constant.empty())
                    constant = first;
                break;
            case Act::PassOver:
                if (v.PassedOver.empty()) {
                    const std::string_view rest = text.substr(tokens.At - 1);
                    std::size_t end = 1;
                    while (end < rest.size() && KindOf(rest[end]) == WordChar)
                        ++end;
                    v.PassedOver = rest.substr(0, end);
                }
                break;
            }
        }
        if (token == Token::Break)
            ++line;
        state = rule.Next;
    }
    if (state == State::Named || state == State::Declared || state == State::Assigned ||
        state == State::NumberedBig)
        return RefusedWord(first, firstWhy);
    if (v.ByteCount == 0 && v.RowCount == 0 && HoldsNoText(text))
        return TextRefused(Refusal::Code::NoText);
    if (v.ByteCount == 0 && v.RowCount == 0 && !constant.empty())
        return RefusedWord(constant, Fault::NotANumber);
    return std::nullopt;
}

} // namespace

PastedText ReadPastedText(std::string_view text, KindLayout layout, const TileKind &kind)
{
    if (text.size() > MostPastedText)
        return TextRefused(Refusal::Code::TextTooLong);
    Values v;
    v.Kind = kind;
    if (std::optional<PastedText> refused = ReadValues(text, v))
        return *refused;
    PastedText read = Result(v, layout, kind);
    if (!read.Refused)
        read.PassedOver = v.PassedOver;
    return read;
}

PastedTiles ReadPastedTiles(std::string_view text, KindLayout layout, const TileKind &kind)
{
    PastedTiles read;
    if (text.size() > MostTilesText) {
        read.Refused = Refusal{Refusal::Code::TextTooLong};
        return read;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> lines;
    Values v;
    v.Kind = kind;
    v.All = &bytes;
    v.AllLines = &lines;
    if (std::optional<PastedText> refused = ReadValues(text, v)) {
        read.Refused = refused->Refused;
        return read;
    }
    // Graphics rows, and a single sprite, read as Paste reads them.
    const std::size_t tileSize = kind.Row().TileBytes(PlaneSize);
    if (v.RowCount > 0 || bytes.size() <= tileSize * static_cast<std::size_t>(kind.Tiles())) {
        PastedText one = Result(v, layout, kind);
        read.Refused = one.Refused;
        if (one.WholeTile) {
            read.Tiles.push_back(*one.WholeTile);
            if (one.LowerTile)
                read.Tiles.push_back(*one.LowerTile);
        } else if (one.OnePlane) {
            read.Tiles.push_back(Tile{*one.OnePlane, kind.OneBit() ? *one.OnePlane : PlaneBytes{}});
        }
        return read;
    }
    if (bytes.size() % tileSize != 0) {
        read.Refused =
            Refusal{Refusal::Code::TextTileLength, {}, bytes.size(), static_cast<int>(tileSize)};
        return read;
    }
    // Lines of one plane each are planes in turn, as two lines of 8 are.
    if (!TileLayoutNamed(layout))
        layout = kind.Layout;
    if (!TileLayoutNamed(layout))
        layout =
            std::all_of(lines.begin(), lines.end(), [](std::size_t n) { return n == PlaneSize; })
                ? KindLayout::Planar
                : KindLayout::Interleaved;
    const TileLayout &row = kind.OneBit() ? kind.Row() : LayoutRow(layout);
    read.How = row.Planes == 1    ? Reading::Glyph
               : row.PlanesInTurn ? Reading::PlanarTile
                                  : Reading::InterleavedTile;
    read.Tiles = TilesOf(bytes.data(), bytes.size(), row, kind.LsbFirst);
    return read;
}
