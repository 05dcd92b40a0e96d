// What reading an image gives, in plain bytes, so that code without Qt can
// hand images over.
#pragma once

#include "Refusal.h"
#include "Tile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TileImageRead {
    std::optional<Tile> Read;
    std::optional<Refusal> Refused; // exactly when Read is empty
    std::optional<Tile> Lower{};    // the lower tile of an 8 x 16 image
    std::vector<Tile> Sheet{};      // every tile of a sheet, Read its first
    int SheetColumns = 0;           // tiles to a row of the sheet
};

// Qt's byte arrays, as the window holds images, seen as plain bytes.
template <typename T>
concept ByteArray = requires(const T &b)
{
    b.constData();
    b.size();
};
std::string_view ByteView(const ByteArray auto &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Whether the bytes start as every PNG file does.
inline bool HasPngSignature(std::string_view bytes)
{
    return bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8));
}
bool HasPngSignature(const ByteArray auto &bytes)
{
    return HasPngSignature(ByteView(bytes));
}
