#include "Dialects.h"

#include "PlaneText.h"

#include <algorithm>
#include <stdexcept>

namespace
{

// A line holds a plane's bytes, as the formats write it.
constexpr std::size_t LineBytes = sizeof(PlaneBytes);
constexpr int LineNumberStep = 10;

void AppendByte(std::string &out, const Notation &n, std::uint8_t byte)
{
    out += n.Prefix;
    switch (n.Base) {
    case 16:
        // "0C3h": a word that starts with a letter would be a name.
        if ((n.Flags & DigitFirst) && byte >= 0xA0)
            out += '0';
        out += HexDigits[byte >> 4];
        out += HexDigits[byte & 0xF];
        break;
    case 2:
        for (int bit = 7; bit >= 0; --bit)
            out += static_cast<char>('0' + ((byte >> bit) & 1));
        break;
    default:
        out += std::to_string(byte);
    }
    out += n.Suffix;
}

// Adds lines to a text, each after its number where the dialect numbers
// them, and the indent.
class Writer
{
public:
    explicit Writer(const Dialect &dialect) : m_d(dialect), m_number(dialect.FirstLineNumber) {}

    void Comment(const std::string &text)
    {
        Begin();
        m_text += m_d.Comment;
        m_text += text;
        m_text += '\n';
    }

    void Bytes(std::span<const std::uint8_t> bytes)
    {
        Begin();
        m_text += m_d.Directive;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i > 0)
                m_text += m_d.Separator;
            AppendByte(m_text, Notations[m_d.Byte], bytes[i]);
        }
        m_text += m_d.LineEnd;
        m_text += '\n';
    }

    // One byte in binary, its pixels beside it: '#' set, '.' clear.
    void Picture(std::uint8_t byte, bool lsbFirst)
    {
        Begin();
        m_text += m_d.Directive;
        AppendByte(m_text, Notations[m_d.Bits], byte);
        m_text += m_d.LineEnd;
        m_text += m_d.CommentAfter;
        for (int pixel = 0; pixel < SpriteSide; ++pixel)
            m_text += (byte >> (lsbFirst ? pixel : SpriteSide - 1 - pixel)) & 1 ? '#' : '.';
        m_text += '\n';
    }

    void Write(std::span<const std::uint8_t> bytes, DialectForm form, bool lsbFirst)
    {
        if (form == DialectForm::Pictures) {
            for (std::uint8_t byte : bytes)
                Picture(byte, lsbFirst);
            return;
        }
        for (std::size_t at = 0; at < bytes.size(); at += LineBytes)
            Bytes(bytes.subspan(at, std::min(LineBytes, bytes.size() - at)));
    }

    std::string Text() && { return std::move(m_text); }

private:
    void Begin()
    {
        if (m_number > 0) {
            m_text += std::to_string(m_number);
            m_text += ' ';
            m_number += LineNumberStep;
        }
        m_text += m_d.Indent;
    }

    const Dialect &m_d;
    int m_number;
    std::string m_text;
};

} // namespace

const Dialect *FindDialect(std::string_view name)
{
    for (const Dialect &dialect : Dialects)
        if (name == dialect.Name)
            return &dialect;
    return nullptr;
}

std::vector<std::string_view> DialectNames()
{
    std::vector<std::string_view> names;
    for (const Dialect &dialect : Dialects)
        names.emplace_back(dialect.Name);
    return names;
}

std::string DialectSprite(const Dialect &dialect, std::span<const std::uint8_t> bytes,
                          DialectForm form, bool lsbFirst)
{
    Writer lines(dialect);
    lines.Write(bytes, form, lsbFirst);
    return std::move(lines).Text();
}

std::string DialectBank(const Dialect &dialect, std::span<const std::uint8_t> bytes,
                        std::size_t tileBytes, DialectForm form, bool lsbFirst)
{
    if (tileBytes == 0)
        throw std::invalid_argument("a tile of no bytes");
    Writer lines(dialect);
    for (std::size_t at = 0, tile = 0; at < bytes.size(); at += tileBytes, ++tile) {
        lines.Comment("tile " + std::to_string(tile));
        lines.Write(bytes.subspan(at, std::min(tileBytes, bytes.size() - at)), form, lsbFirst);
    }
    return std::move(lines).Text();
}

std::vector<std::uint8_t> SpriteOrder(const SpriteBytes &sprite, const TileKind &kind)
{
    const TileLayout &layout =
        kind.Layout == KindLayout::Interleaved ? InterleavedLayout : PlanarLayout;
    std::vector<std::uint8_t> bytes;
    for (int t = 0; t < kind.Tiles(); ++t) {
        const Tile &tile = sprite.Tiles[static_cast<std::size_t>(t)];
        const Tile written{WrittenBytes(tile.Light, kind), WrittenBytes(tile.Dark, kind)};
        if (kind.OneBit()) {
            bytes.insert(bytes.end(), written.Light.begin(), written.Light.end());
        } else {
            const LaidOutTile laid = LaidOut(written, layout);
            bytes.insert(bytes.end(), laid.begin(), laid.end());
        }
    }
    return bytes;
}
