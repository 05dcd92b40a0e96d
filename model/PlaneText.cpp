#include "PlaneText.h"

#include "Checks.h"
#include "Tile.h"

#include <algorithm>
#include <cstring>

namespace
{

char *Append(char *out, const char *text, std::size_t length)
{
    std::memcpy(out, text, length);
    return out + length;
}

const PlaneFormat &FormatRow(int format)
{
    RequireInRange("format", format, 0, FormatCount - 1);
    return PlaneFormats[static_cast<std::size_t>(format)];
}

// Writes the bytes in the format into a string sized for exactly them, so no
// prefix, however long, can write past the end.
template <std::size_t N>
std::string ByteLine(const PlaneFormat &f, const std::array<std::uint8_t, N> &bytes)
{
    const std::string_view bytePrefix = Notations[f.Hex].Prefix;
    const std::size_t lineLength = std::strlen(f.LinePrefix);
    const std::size_t byteLength = bytePrefix.size();
    std::string line(lineLength + N * (byteLength + 2) + (N - 1) * 2, '\0');
    char *out = Append(line.data(), f.LinePrefix, lineLength);
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            out = Append(out, ", ", 2);
        out = Append(out, bytePrefix.data(), byteLength);
        *out++ = HexDigits[(bytes[i] >> 4) & 0xF];
        *out++ = HexDigits[bytes[i] & 0xF];
    }
    return line;
}

// Adds a line to a list of them, the list going on from the one before.
void AppendLine(std::string &lines, const PlaneFormat &f, const std::string &line)
{
    if (!lines.empty()) {
        lines += f.ListEnd;
        lines += '\n';
    }
    lines += line;
}

std::string BinaryRows(const PlaneFormat &f, const PlaneBytes &bytes)
{
    std::string rows;
    for (std::size_t row = 0; row < bytes.size(); ++row) {
        if (row > 0)
            rows += '\n';
        rows += f.LinePrefix;
        rows += Notations[f.Binary].Prefix;
        for (int bit = SpriteSide - 1; bit >= 0; --bit)
            rows += static_cast<char>('0' + ((bytes[row] >> bit) & 1));
        rows += f.ListEnd;
    }
    return rows;
}

// Eight graphics rows, one per pixel row: "dw `01233210".
std::string GraphicsRows(const Tile &tile)
{
    std::string rows;
    for (int row = 0; row < SpriteSide; ++row) {
        if (row > 0)
            rows += '\n';
        rows += GraphicsRowDirective;
        rows += ' ';
        rows += GraphicsRowMark;
        for (int column = 0; column < SpriteSide; ++column)
            rows += static_cast<char>('0' + GreyOf(tile, row * SpriteSide + column));
    }
    return rows;
}

} // namespace

std::string BuildPlaneLine(const PlaneBytes &bytes, int format)
{
    return ByteLine(FormatRow(format), bytes);
}

PlaneBytes WrittenBytes(const PlaneBytes &bytes, const TileKind &kind)
{
    if (!kind.LsbFirst)
        return bytes;
    PlaneBytes mirrored;
    std::transform(bytes.begin(), bytes.end(), mirrored.begin(), Mirrored);
    return mirrored;
}

std::string BuildSpriteLines(const SpriteBytes &sprite, int format, const TileKind &kind)
{
    const PlaneFormat &f = FormatRow(format);
    std::string lines;
    for (int tile = 0; tile < kind.Tiles(); ++tile) {
        const Tile &t = sprite.Tiles[static_cast<std::size_t>(tile)];
        for (const PlaneBytes *plane : {&t.Light, &t.Dark})
            AppendLine(lines, f, ByteLine(f, WrittenBytes(*plane, kind)));
    }
    return lines;
}

std::string BuildGlyphLines(const SpriteBytes &sprite, int format, const TileKind &kind)
{
    const PlaneFormat &f = FormatRow(format);
    std::string lines;
    for (int tile = 0; tile < kind.Tiles(); ++tile)
        AppendLine(
            lines, f,
            ByteLine(f, WrittenBytes(sprite.Tiles[static_cast<std::size_t>(tile)].Light, kind)));
    return lines;
}

std::string BuildTileLines(const SpriteBytes &sprite, int format, const TileLayout &layout,
                           const TileKind &kind)
{
    const PlaneFormat &f = FormatRow(format);
    std::string lines;
    for (int tile = 0; tile < kind.Tiles(); ++tile) {
        const Tile &t = sprite.Tiles[static_cast<std::size_t>(tile)];
        AppendLine(lines, f,
                   ByteLine(f, LaidOut({WrittenBytes(t.Light, kind), WrittenBytes(t.Dark, kind)},
                                       layout)));
    }
    return lines;
}

std::string BuildGraphicsRows(const SpriteBytes &sprite, const TileKind &kind)
{
    std::string rows;
    for (int tile = 0; tile < kind.Tiles(); ++tile) {
        if (tile > 0)
            rows += '\n';
        rows += GraphicsRows(sprite.Tiles[static_cast<std::size_t>(tile)]);
    }
    return rows;
}

std::string BuildBinaryRows(const SpriteBytes &sprite, bool dark, int format, const TileKind &kind)
{
    const PlaneFormat &f = FormatRow(format);
    std::string rows;
    for (int tile = 0; tile < kind.Tiles(); ++tile) {
        const Tile &t = sprite.Tiles[static_cast<std::size_t>(tile)];
        if (tile > 0)
            rows += '\n';
        rows += BinaryRows(f, WrittenBytes(dark ? t.Dark : t.Light, kind));
    }
    return rows;
}
