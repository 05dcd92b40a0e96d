#include "Bank.h"

#include "Checks.h"

#include <stdexcept>

Bank::Bank(std::string bytes, KindLayout layout, std::size_t offset)
    : m_bytes(std::move(bytes)), m_form(Form::Raw),
      m_layout(layout == KindLayout::Any ? KindLayout::Interleaved : layout),
      m_offset(std::min(offset, m_bytes.size()))
{
}

Bank::Bank(const std::vector<Tile> &tiles, Form form, int columns)
    : m_form(form), m_layout(KindLayout::Interleaved), m_offset(0), m_columns(columns)
{
    m_bytes.reserve(tiles.size() * TileSize());
    for (const Tile &tile : tiles) {
        const LaidOutTile laid = LaidOut(tile, InterleavedLayout);
        m_bytes.append(reinterpret_cast<const char *>(laid.data()), laid.size());
    }
}

std::size_t Bank::TileSize() const
{
    return LayoutRow(m_layout).TileBytes(SpriteSide);
}

std::size_t Bank::TileCount() const
{
    return (m_bytes.size() - m_offset) / TileSize();
}

int Bank::SpriteCount(const TileKind &kind) const
{
    return static_cast<int>(TileCount() / static_cast<std::size_t>(kind.Tiles()));
}

std::size_t Bank::SpriteOffset(int sprite, const TileKind &kind) const
{
    RequireInRange("sprite", sprite, 0, SpriteCount(kind) - 1);
    return m_offset +
           static_cast<std::size_t>(sprite) * static_cast<std::size_t>(kind.Tiles()) * TileSize();
}

SpriteBytes Bank::Sprite(int sprite, const TileKind &kind) const
{
    const std::size_t at = SpriteOffset(sprite, kind);
    const auto tiles = TilesOf(reinterpret_cast<const std::uint8_t *>(m_bytes.data()) + at,
                               static_cast<std::size_t>(kind.Tiles()) * TileSize(),
                               LayoutRow(m_layout), Mirrors(kind));
    SpriteBytes out;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        out.Tiles[i] = tiles[i];
    return out;
}

void Bank::Put(int sprite, const SpriteBytes &bytes, const TileKind &kind)
{
    std::size_t at = SpriteOffset(sprite, kind);
    const KindLayoutRow &row = LayoutRow(m_layout);
    for (int t = 0; t < kind.Tiles(); ++t) {
        Tile tile = bytes.Tiles[static_cast<std::size_t>(t)];
        // A glyph's one byte a row holds whatever pixel is not White.
        if (row.Planes == 1)
            for (std::size_t r = 0; r < SpriteSide; ++r)
                tile.Light[r] = tile.Dark[r] =
                    static_cast<std::uint8_t>(tile.Light[r] | tile.Dark[r]);
        const LaidOutTile laid = LaidOut(tile, row);
        for (std::size_t i = 0; i < TileSize(); ++i)
            m_bytes[at + i] = static_cast<char>(Mirrors(kind) ? Mirrored(laid[i]) : laid[i]);
        at += TileSize();
    }
}

std::vector<Tile> Bank::Tiles(const TileKind &kind) const
{
    return TilesOf(reinterpret_cast<const std::uint8_t *>(m_bytes.data()) + m_offset,
                   m_bytes.size() - m_offset, LayoutRow(m_layout), Mirrors(kind));
}
