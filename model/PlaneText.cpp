#include "PlaneText.h"

#include "Checks.h"

#include <cstring>

namespace
{

int RowByteUnchecked(const Plane &plane, int row)
{
    const std::int32_t *cells = plane.data() + row * SpriteSide;
    int byte = 0;
    for (int column = 0; column < SpriteSide; ++column)
        byte = (byte << 1) | (cells[column] & 1);
    return byte;
}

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
template <std::size_t N> std::string ByteLine(const PlaneFormat &f, const std::array<int, N> &bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    const std::size_t lineLength = std::strlen(f.LinePrefix);
    const std::size_t byteLength = std::strlen(f.BytePrefix);
    std::string line(lineLength + N * (byteLength + 2) + (N - 1) * 2, '\0');
    char *out = Append(line.data(), f.LinePrefix, lineLength);
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            out = Append(out, ", ", 2);
        out = Append(out, f.BytePrefix, byteLength);
        *out++ = Digits[(bytes[i] >> 4) & 0xF];
        *out++ = Digits[bytes[i] & 0xF];
    }
    return line;
}

} // namespace

int RowByte(const Plane &plane, int row)
{
    RequireInRange("row", row, 0, SpriteSide - 1);
    return RowByteUnchecked(plane, row);
}

std::string BuildPlaneLine(const Plane &plane, int format)
{
    const PlaneFormat &f = FormatRow(format);
    std::array<int, SpriteSide> bytes;
    for (int row = 0; row < SpriteSide; ++row)
        bytes[static_cast<std::size_t>(row)] = RowByteUnchecked(plane, row);
    return ByteLine(f, bytes);
}

std::string BuildBothLines(const SpriteState &state)
{
    std::string lines = BuildPlaneLine(state.LightPlane, state.FormatIndex);
    lines += '\n';
    lines += BuildPlaneLine(state.DarkPlane, state.FormatIndex);
    return lines;
}

std::string BuildTileLine(const SpriteState &state)
{
    const PlaneFormat &f = FormatRow(state.FormatIndex);
    std::array<int, 2 * SpriteSide> bytes;
    for (int row = 0; row < SpriteSide; ++row) {
        bytes[static_cast<std::size_t>(2 * row)] = RowByteUnchecked(state.LightPlane, row);
        bytes[static_cast<std::size_t>(2 * row + 1)] = RowByteUnchecked(state.DarkPlane, row);
    }
    return ByteLine(f, bytes);
}
