// Every way a sprite comes in (the clipboard, a dropped file, standard input)
// ends here: in a change of the sprite and how it was read, or in one refusal.
// Whether the bytes are text or an image, how much of them is read and where
// one plane goes are decided here alone.
#pragma once

#include "ImageRead.h"
#include "PasteText.h"
#include "Refusal.h"
#include "Tile.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ClipboardReader;
struct DroppedFile;

// How an accepted import was read.
enum class ImportReading {
    OnePlane,        // 8 bytes
    PlanarTile,      // 16 bytes: light plane, then dark plane
    InterleavedTile, // 16 bytes: light and dark byte of each row
    PixelRows,       // 8 graphics rows
    Image,           // an image's pixels
    // Only for the kinds of tile that read them:
    Glyph,             // 8 bytes of one bit per pixel
    TallGlyph,         // 16 bytes of one bit per pixel: an 8 x 16 glyph
    PlanarSprite,      // 32 bytes: each tile's planes in turn
    InterleavedSprite, // 32 bytes: each tile's interleaved rows
    SpritePixelRows,   // 16 graphics rows
    SpriteImage,       // an 8 x 16 image's pixels
};

// Where one plane goes: in the window, the plane of the data line that has,
// or last had, the focus.
enum class TargetPlane { Light, Dark };

struct Imported {
    std::optional<Tile> WholeTile;
    std::optional<Tile> LowerTile; // with WholeTile: an 8 x 16 sprite
    std::optional<PlaneBytes> OnePlane;
    ImportReading How = ImportReading::OnePlane;
    std::optional<Refusal> Refused; // exactly when nothing came in
    // Many tiles, of which the user takes one: WholeTile is then the first.
    std::vector<Tile> Choices;
    int ChoiceColumns = 0; // tiles to a row where they came so, as a sheet's

    // `sprite` with what came in: the whole tile, or one plane in `target`.
    Tile Into(const Tile &sprite, TargetPlane target) const;
    // `sprite` with what came in: both tiles, or one tile or plane into the
    // tile numbered `tile`.
    SpriteBytes Into(const SpriteBytes &sprite, int tile, TargetPlane target) const;
};

// The most bytes a text the reader takes can fill: UTF-16 with its mark.
inline constexpr std::size_t MostTextBytes = 2 + 2 * MostPastedText;
// The same for a dropped text file, which may hold many tiles.
inline constexpr std::size_t MostTilesTextBytes = 2 + 2 * MostTilesText;

// UTF-16 without its mark as UTF-8: a half of a surrogate pair alone is '?',
// as Qt's own conversion gives it.
std::string Utf16AsUtf8(std::string_view bytes, bool littleEndian);

// Each reads as the kind of tile says, the default kind as ever.
// UTF-8, also after its byte-order mark, or UTF-16 after its mark. A text of
// more whole tiles than one sprite (ReadPastedTiles) gives them as Choices.
Imported ImportText(std::string_view text, PasteLayout layout, const TileKind &kind = {});
// A PNG image, or one of another format ReadTileImage takes; a sheet's tiles
// are the Choices.
Imported ImportImage(std::string_view bytes, const char *format = "png", const TileKind &kind = {});
Imported ImportImage(const ByteArray auto &bytes, const char *format = "png",
                     const TileKind &kind = {})
{
    return ImportImage(ByteView(bytes), format, kind);
}
// Known by their signatures: a PNG, BMP or GIF image, a JPEG (refused, its
// colours are not exact), other bytes that no text holds (refused), or text.
Imported ImportBytes(std::string_view bytes, PasteLayout layout, const TileKind &kind = {});
// A file of raw tiles: one tile, or many to choose from.
Imported ImportRawTiles(std::string_view bytes, KindLayout layout, bool lsbFirst);
// A dropped file, and whether a plain file was there to read at all: a drop
// of a file that has gone, or turned into something else, is not taken. A
// text file is read up to MostTilesTextBytes, for its tiles to choose from.
struct ImportedFile {
    bool Opened = false;
    Imported Result;
};
ImportedFile ImportFile(const DroppedFile &file, const TileKind &kind = {});
// What ImportFile reads a dropped file's bytes as: a text, up to MostTilesText
// characters when it holds many tiles; an image known by its signature,
// refused when there is none, as a PNG when `namedPng`.
Imported ImportFileText(std::string_view text, const TileKind &kind);
Imported ImportFileImage(std::string_view bytes, bool namedPng, const TileKind &kind);
// Standard input, read no further than the largest text or image taken;
// nullopt when it could not be read, with errno set. A text of many tiles is
// refused as one sprite: those are read whole by ImportManyTiles.
std::optional<Imported> ImportStream(std::FILE *stream, PasteLayout layout,
                                     const TileKind &kind = {});

// The clipboard's text in `layout`; when it does not read, the clipboard's
// image; failing both, the text's refusal, or the image's when there was no
// text. `done` is called once, maybe later from the event loop, and not at
// all when a paste is already under way.
void ImportClipboard(ClipboardReader &clipboard, PasteLayout layout, const TileKind &kind,
                     std::function<void(const Imported &)> done);

// Raw tiles, as a file of TileFileKinds holds them: every tile, in order.
struct ImportedTiles {
    std::vector<Tile> Tiles;
    std::optional<Refusal> Refused; // exactly when Tiles is empty
};
// Text of many tiles (ReadPastedTiles), or one image (a sheet's tiles), from
// a file or standard input read whole.
ImportedTiles ImportManyTiles(std::string_view bytes, PasteLayout layout, const TileKind &kind);
// Any is read as interleaved rows; with `lsbFirst`, each byte's leftmost
// pixel is its bit 0.
ImportedTiles ImportTileFile(std::string_view bytes, KindLayout layout, bool lsbFirst);
