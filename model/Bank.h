// A file of many tiles opened for editing. Its bytes are kept as they were
// read, and each edit is written into the bytes of its own sprite alone, so
// that a save gives back every other byte unchanged: a header before the
// offset, the tiles not touched, a short tail after the last whole tile.
#pragma once

#include "Formats.h"
#include "Tile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Bank
{
public:
    // What the bank was read from, and so how it is saved: raw tiles as its
    // bytes, a sheet as an image, a text of tiles as text or raw tiles.
    enum class Form : std::uint8_t { Raw, Sheet, Text };

    // Raw tiles in `layout` (never Any) from `offset` on.
    Bank(std::string bytes, KindLayout layout, std::size_t offset = 0);
    // Tiles that came from a sheet or a text, kept as interleaved rows;
    // `columns` tiles to a row of the sheet.
    Bank(const std::vector<Tile> &tiles, Form form, int columns = 0);

    Form From() const { return m_form; }
    KindLayout Layout() const { return m_layout; }
    std::size_t Offset() const { return m_offset; }
    int Columns() const { return m_columns; }
    const std::string &Bytes() const { return m_bytes; }
    // A sheet's own colour of each grey, 0xAARRGGBB, so that it is saved in
    // them; none for a sheet in the written grey levels.
    using SheetColours = std::array<std::uint32_t, 4>;
    const std::optional<SheetColours> &Colours() const { return m_colours; }
    void SetColours(const SheetColours &colours) { m_colours = colours; }

    // Whole tiles after the offset.
    std::size_t TileCount() const;
    // Sprites of the kind: tiles taken two at a time under 8 x 16, an odd
    // last tile left out.
    int SpriteCount(const TileKind &kind) const;
    // Where a sprite's bytes start in the file.
    std::size_t SpriteOffset(int sprite, const TileKind &kind) const;

    // Throw std::out_of_range for a sprite the bank does not have.
    SpriteBytes Sprite(int sprite, const TileKind &kind) const;
    void Put(int sprite, const SpriteBytes &bytes, const TileKind &kind);
    // Every tile in order, as the kind reads them.
    std::vector<Tile> Tiles(const TileKind &kind) const;

private:
    std::size_t TileSize() const;
    // A byte order of its own only for raw tiles: what a sheet or a text
    // held was read already.
    bool Mirrors(const TileKind &kind) const { return m_form == Form::Raw && kind.LsbFirst; }

    std::string m_bytes;
    Form m_form;
    KindLayout m_layout;
    std::size_t m_offset;
    int m_columns = 0;
    std::optional<SheetColours> m_colours;
};
