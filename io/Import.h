// Every way a sprite comes in (the clipboard, a dropped file, standard input,
// a file named on the command line) ends here. What the bytes are is decided
// once, by Classify; TakeIn then reads them into the sprites of the kind, how
// they were read, or one refusal.
#pragma once

#include "Colours.h"
#include "ImageRead.h"
#include "PasteText.h"
#include "Reading.h"
#include "Refusal.h"
#include "Tile.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ClipboardReader;
struct DroppedFile;

// What some bytes are: text, an image in a format ReadTileImage takes, raw
// tiles in a layout, or refused unread.
struct Content {
    // Unknown: bytes of nothing read here, not even offered to be refused.
    enum class Is : std::uint8_t { Text, Image, RawTiles, Refused, Unknown };
    Is What = Is::Text;
    const char *Format = "";             // an image's: "png", "bmp" or "gif"
    KindLayout Layout = KindLayout::Any; // raw tiles': never Any
    std::optional<Refusal> Refused;      // exactly when refused

    static Content Text() { return {}; }
    static Content Image(const char *format) { return Of(Is::Image, format); }
    static Content Of(Is what, const char *format = "", KindLayout layout = KindLayout::Any)
    {
        Content c;
        c.What = what;
        c.Format = format;
        c.Layout = layout;
        return c;
    }
};

// From the first bytes and the file's name ("" for none), the signature
// before the name: a PNG, GIF or BMP is an image and a JPEG refused whatever
// the name; then raw tiles by their name's ending (TileFileKinds, .bin in
// the kind's layout, interleaved under Any); then a name of an image that
// holds none is refused; other bytes that no text holds are Unknown; the
// rest is text.
Content Classify(std::string_view bytes, std::string_view name, const TileKind &kind);

// Where one plane goes: in the window, the plane of the data line that has,
// or last had, the focus.
enum class TargetPlane { Light, Dark };

// What came in: whole sprites of the kind (several to choose from), or one
// part of a sprite (a tile of an 8 x 16 one, or one plane), or a refusal.
struct Intake {
    std::vector<SpriteBytes> Sprites; // each of `Tiles` tiles
    int Tiles = 1;
    int Columns = 0; // sprites to a row where they came so, as a sheet's
    std::optional<Tile> OneTile;
    std::optional<PlaneBytes> OnePlane;
    Reading How = Reading::OnePlane;
    std::optional<Refusal> Refused; // exactly when nothing came in
    std::string PassedOver;         // a line of symbols passed over: its first word

    // `sprite` with what came in: the sprite numbered `chosen`, or the one
    // part into the tile numbered `tile`, one plane into `target`.
    SpriteBytes Into(const SpriteBytes &sprite, int tile, TargetPlane target,
                     std::size_t chosen = 0) const;
};

// The most bytes a text the reader takes can fill: UTF-16 with its mark.
inline constexpr std::size_t MostTextBytes = 2 + 2 * MostPastedText;

// The most bytes worth reading of what was classified, a byte past which is
// enough to refuse it: for a text, of up to `mostTiles` characters of many
// tiles or a sprite's text, in UTF-16 with its mark.
std::size_t MostBytes(const Content &what, std::size_t mostTiles);

// UTF-16 without its mark as UTF-8: a half of a surrogate pair alone is '?',
// as Qt's own conversion gives it.
std::string Utf16AsUtf8(std::string_view bytes, bool littleEndian);

// Reads `bytes` as `what` says, in the kind's sprites. A text is UTF-8, also
// after its byte-order mark, or UTF-16 after its mark, read as Paste reads it
// in `layout`; one of more whole tiles than a sprite, up to `mostTiles`
// characters, gives them all (with `mostTiles` 0, it is one sprite or
// refused); with `tilesAsked`, as --tile and --all ask, it is read as tiles
// whatever it holds (ReadPastedTiles). Raw tiles, a sheet's tiles and a text's are taken a sprite's
// number at a time, upper then lower: an odd number of them is refused under
// 8 x 16.
// An image in exactly the `shown` colours reads by them (ReadTileImage).
Intake TakeIn(std::string_view bytes, const Content &what, KindLayout layout, const TileKind &kind,
              std::size_t mostTiles, bool tilesAsked = false, const ColourSet *shown = nullptr);

// A stream's bytes, read no further than what it holds is worth: a byte past
// its MostBytes, text up to `mostTiles` characters of many tiles, or a
// sprite's text; `what` tells what it held. Nullopt when it could not be read,
// with errno set.
std::optional<std::string> ReadForIntake(std::FILE *stream, std::string_view name,
                                         const TileKind &kind, std::size_t mostTiles,
                                         Content &what);
// The same, taken in.
std::optional<Intake> TakeInStream(std::FILE *stream, std::string_view name, KindLayout layout,
                                   const TileKind &kind, std::size_t mostTiles, bool tilesAsked,
                                   Content &what);

// The clipboard's text in `layout`; when it does not read, the clipboard's
// image; failing both, the text's refusal, or the image's when there was no
// text. `done` is called once, maybe later from the event loop, and not at
// all when a paste is already under way.
void ImportClipboard(ClipboardReader &clipboard, KindLayout layout, const TileKind &kind,
                     std::optional<ColourSet> shown, std::function<void(const Intake &)> done);

// A dropped file, and whether a plain file was there to read at all: a drop
// of a file that has gone, or turned into something else, is not taken.
struct ImportedFile {
    bool Opened = false;
    Intake Result;
};
ImportedFile ImportFile(const DroppedFile &file, const TileKind &kind,
                        const ColourSet *shown = nullptr);
