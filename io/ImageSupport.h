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
};

struct ImageSupport {
    // "png", "bmp" or "gif", as ReadTileImage takes them.
    TileImageRead (*Read)(const QByteArray &image, const char *format);
    QByteArray (*Png)(const Tile &tile);
};

// Linked in, or else loaded; nullptr, with a message on standard error, when
// it cannot be loaded.
const ImageSupport *Images();

// Whether the bytes start as every PNG file does.
bool HasPngSignature(QByteArrayView bytes);

// The window's library, opened once: next to the program in its build tree,
// or where it is installed; nullptr, with dlerror() set, when it is missing.
void *WindowLibrary();
