#include "Tile.h"

#include "Checks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{

static_assert(sizeof(PlaneBytes) == sizeof(std::uint64_t));

// The plane as one 64-bit word: row 0 in the top byte, so bit 63 is row 0,
// column 0 and bit 0 is row 7, column 7.
std::uint64_t ToWord(const PlaneBytes &bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes.data(), sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

PlaneBytes ToBytes(std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    PlaneBytes bytes;
    std::memcpy(bytes.data(), &word, sizeof word);
    return bytes;
}

std::uint64_t ReverseRows(std::uint64_t x)
{
    return __builtin_bswap64(x);
}

std::uint64_t ReverseColumns(std::uint64_t x)
{
    x = ((x >> 1) & 0x5555555555555555) | ((x & 0x5555555555555555) << 1);
    x = ((x >> 2) & 0x3333333333333333) | ((x & 0x3333333333333333) << 2);
    return ((x >> 4) & 0x0F0F0F0F0F0F0F0F) | ((x & 0x0F0F0F0F0F0F0F0F) << 4);
}

// Mirrors about the main diagonal (row 0, column 0 to row 7, column 7) by
// swapping ever larger blocks: bits, then 2 x 2, then 4 x 4.
std::uint64_t Transpose(std::uint64_t x)
{
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AA;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCC;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0;
    return x ^ t ^ (t << 28);
}

std::uint64_t Apply(std::uint64_t x, Transform t)
{
    switch (t) {
    case Transform::FlipHorizontal:
        return ReverseColumns(x);
    case Transform::FlipVertical:
        return ReverseRows(x);
    case Transform::RotateClockwise:
        // The new row r is the old column r read from the bottom up.
        return Transpose(ReverseRows(x));
    case Transform::ShiftUp:
        return (x << 8) | (x >> 56);
    case Transform::ShiftDown:
        return (x >> 8) | (x << 56);
    case Transform::ShiftLeft:
        return ((x << 1) & 0xFEFEFEFEFEFEFEFE) | ((x >> 7) & 0x0101010101010101);
    case Transform::ShiftRight:
        return ((x >> 1) & 0x7F7F7F7F7F7F7F7F) | ((x << 7) & 0x8080808080808080);
    }
    return x;
}

} // namespace

PlaneBytes PackPlane(const Plane &plane)
{
    PlaneBytes bytes;
    for (int row = 0; row < SpriteSide; ++row) {
        unsigned byte = 0;
        for (int column = 0; column < SpriteSide; ++column)
            byte = (byte << 1) | (plane[static_cast<std::size_t>(row * SpriteSide + column)] & 1);
        bytes[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(byte);
    }
    return bytes;
}

void UnpackPlane(Plane &plane, const PlaneBytes &bytes)
{
    for (int row = 0; row < SpriteSide; ++row)
        for (int column = 0; column < SpriteSide; ++column)
            plane[static_cast<std::size_t>(row * SpriteSide + column)] =
                (bytes[static_cast<std::size_t>(row)] >> (SpriteSide - 1 - column)) & 1;
}

LaidOutTile LaidOut(const Tile &tile, const TileLayout &layout)
{
    LaidOutTile bytes;
    for (std::size_t row = 0; row < SpriteSide; ++row) {
        bytes[layout.LightAt(row, SpriteSide)] = tile.Light[row];
        bytes[layout.DarkAt(row, SpriteSide)] = tile.Dark[row];
    }
    return bytes;
}

Tile FromLaidOut(const std::uint8_t *bytes, const TileLayout &layout)
{
    Tile tile;
    for (std::size_t row = 0; row < SpriteSide; ++row) {
        tile.Light[row] = bytes[layout.LightAt(row, SpriteSide)];
        tile.Dark[row] = bytes[layout.DarkAt(row, SpriteSide)];
    }
    return tile;
}

std::vector<Tile> TilesOf(const std::uint8_t *bytes, std::size_t size, const TileLayout &layout,
                          bool lsbFirst)
{
    const std::size_t tileSize = layout.TileBytes(SpriteSide);
    std::vector<Tile> tiles;
    tiles.reserve(size / tileSize);
    for (std::size_t at = 0; at + tileSize <= size; at += tileSize) {
        LaidOutTile tile{};
        for (std::size_t i = 0; i < tileSize; ++i)
            tile[i] = lsbFirst ? Mirrored(bytes[at + i]) : bytes[at + i];
        tiles.push_back(FromLaidOut(tile.data(), layout));
    }
    return tiles;
}

Tile PackSprite(const SpriteState &state)
{
    return {PackPlane(state.LightPlane), PackPlane(state.DarkPlane)};
}

void UnpackSprite(SpriteState &state, const Tile &tile)
{
    UnpackPlane(state.LightPlane, tile.Light);
    UnpackPlane(state.DarkPlane, tile.Dark);
}

Tile Transformed(const Tile &tile, Transform t)
{
    return {ToBytes(Apply(ToWord(tile.Light), t)), ToBytes(Apply(ToWord(tile.Dark), t))};
}

SpriteBytes Transformed(const SpriteBytes &sprite, int tiles, Transform t)
{
    SpriteBytes after = sprite;
    if (tiles == 1 ||
        (t != Transform::FlipVertical && t != Transform::ShiftUp && t != Transform::ShiftDown)) {
        for (int i = 0; i < tiles; ++i)
            after.Tiles[i] = Transformed(sprite.Tiles[i], t);
        return after;
    }
    // Two tiles, one plane at a time as two words of eight rows each.
    const auto planes = [&](PlaneBytes Tile::*plane) {
        const std::uint64_t upper = ToWord(sprite.Tiles[0].*plane);
        const std::uint64_t lower = ToWord(sprite.Tiles[1].*plane);
        std::uint64_t top, bottom;
        if (t == Transform::FlipVertical)
            top = ReverseRows(lower), bottom = ReverseRows(upper);
        else if (t == Transform::ShiftUp)
            top = (upper << 8) | (lower >> 56), bottom = (lower << 8) | (upper >> 56);
        else
            top = (upper >> 8) | (lower << 56), bottom = (lower >> 8) | (upper << 56);
        after.Tiles[0].*plane = ToBytes(top);
        after.Tiles[1].*plane = ToBytes(bottom);
    };
    planes(&Tile::Light);
    planes(&Tile::Dark);
    return after;
}

int GreyOf(const Tile &tile, int cell)
{
    const auto row = static_cast<std::size_t>(cell / SpriteSide);
    const int bit = SpriteSide - 1 - cell % SpriteSide;
    return (tile.Light[row] >> bit & 1) | (tile.Dark[row] >> bit & 1) << 1;
}

void SetGrey(Tile &tile, int cell, int grey)
{
    RequireInRange("cell", cell, 0, CellCount - 1);
    const PaletteEntry &row = PaletteRow(grey);
    const auto at = static_cast<std::size_t>(cell / SpriteSide);
    const auto bit = static_cast<std::uint8_t>(0x80 >> cell % SpriteSide);
    const auto put = [at, bit](PlaneBytes &plane, int on) {
        plane[at] = static_cast<std::uint8_t>(on ? plane[at] | bit : plane[at] & ~bit);
    };
    put(tile.Light, row.LightBit);
    put(tile.Dark, row.DarkBit);
}
