// Reading and writing images needs QtGui. The window links it; --print, which
// converts text without it, loads it from the window's library only when an
// image comes in or goes out.
#pragma once

#include "Refusal.h"
#include "Tile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

struct TileImageRead {
    std::optional<Tile> Read;
    std::optional<Refusal> Refused; // exactly when Read is empty
    std::optional<Tile> Lower{};    // the lower tile of an 8 x 16 image
};

// Each for a sprite of `tiles` tiles: 1, or 2 for 8 x 16.
struct ImageSupport {
    TileImageRead (*Read)(const QByteArray &image, int tiles);
    QByteArray (*Png)(const SpriteBytes &sprite, int tiles);
};

// Linked in, or else loaded; nullptr, with a message on standard error, when
// it cannot be loaded.
const ImageSupport *Images();

// Whether the bytes start as every PNG file does.
bool HasPngSignature(QByteArrayView bytes);

// The window's library, opened once: next to the program in its build tree,
// or where it is installed; nullptr, with dlerror() set, when it is missing.
void *WindowLibrary();
