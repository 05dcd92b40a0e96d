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

char *Append(char *out, const char *text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

} // namespace

int RowByte(const Plane &plane, int row)
{
    RequireInRange("row", row, 0, SpriteSide - 1);
    return RowByteUnchecked(plane, row);
}

std::string BuildPlaneLine(const Plane &plane, int format)
{
    RequireInRange("format", format, 0, FormatCount - 1);
    static constexpr char Digits[] = "0123456789ABCDEF";
    const PlaneFormat &f = PlaneFormats[static_cast<std::size_t>(format)];

    // Built in a local buffer and turned into a string once: the line is
    // longer than the small-string buffer, so this is its one allocation.
    char buffer[64];
    char *out = Append(buffer, f.LinePrefix);
    for (int row = 0; row < SpriteSide; ++row) {
        if (row > 0)
            out = Append(out, ", ");
        const int byte = RowByteUnchecked(plane, row);
        out = Append(out, f.BytePrefix);
        *out++ = Digits[byte >> 4];
        *out++ = Digits[byte & 0xF];
    }
    return std::string(buffer, out);
}
