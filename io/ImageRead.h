// What reading and writing an image gives, and the routines that do it, as
// the window links them and --print loads them (ImageSupport.h).
#pragma once

#include "Refusal.h"
#include "Tile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

struct TileImageRead {
    std::optional<Tile> Read;
    std::optional<Refusal> Refused; // exactly when Read is empty
    std::optional<Tile> Lower{};    // the lower tile of an 8 x 16 image
    std::vector<Tile> Sheet{};      // every tile of a sheet, Read its first
};

// Each for a sprite of `tiles` tiles: 1, or 2 for 8 x 16.
struct ImageSupport {
    // "png", "bmp" or "gif", as ReadTileImage takes them.
    TileImageRead (*Read)(const QByteArray &image, const char *format, int tiles);
    QByteArray (*Png)(const SpriteBytes &sprite, int tiles);
};

// Whether the bytes start as every PNG file does.
inline bool HasPngSignature(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}
