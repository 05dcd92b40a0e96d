// One bit plane written as a line of source text: eight row bytes in hex.
#pragma once

#include "Formats.h"
#include "SpriteState.h"
#include "Tile.h"

#include <string>

// Throws std::out_of_range for a format that is not 0..2.
std::string BuildPlaneLine(const Plane &plane, int format);

std::string BuildPlaneLine(const PlaneBytes &bytes, int format);

// The light line, one line break and the dark line, in the sprite's format.
// In C the first line ends with a comma, so both go inside one pair of braces.
std::string BuildBothLines(const SpriteState &state);
std::string BuildBothLines(const Tile &tile, int format);

// One line of 16 bytes in the sprite's format, the line prefix once: light
// byte and dark byte of row 0, then of row 1, and so on down.
std::string BuildTileLine(const SpriteState &state);

// One line of 16 bytes in the sprite's format: the 8 light bytes, then the 8
// dark bytes.
std::string BuildPlanarTileLine(const SpriteState &state);

// One line of the tile's 16 bytes in `layout`, the line prefix once.
std::string BuildTileLine(const Tile &tile, int format, const TileLayout &layout);

// Eight lines, one per pixel row, each the grey digits of its pixels:
// "dw `01233210".
std::string BuildGraphicsRows(const SpriteState &state);

// Eight lines, one byte of the plane per row in binary, in the format's own
// notation: ".db %00111100", "dc.b %00111100" or "0b00111100,".
std::string BuildBinaryRows(const Plane &plane, int format);

// The same writers for a sprite of any kind: its tiles top to bottom (two for
// 8 x 16), each byte with its leftmost pixel where the kind keeps it. With the
// default kind each writes exactly what the one above it does.

// A plane's bytes as the kind writes them.
PlaneBytes WrittenBytes(const PlaneBytes &bytes, const TileKind &kind);

// Every plane's line, light then dark of each tile, the list going on from
// each but the last.
std::string BuildSpriteLines(const SpriteBytes &sprite, int format, const TileKind &kind);
// Each tile's glyph, its light plane, as one line: how one bit per pixel is
// written on its own.
std::string BuildGlyphLines(const SpriteBytes &sprite, int format, const TileKind &kind);
// One line of 16 bytes per tile in `layout`.
std::string BuildTileLines(const SpriteBytes &sprite, int format, const TileLayout &layout,
                           const TileKind &kind);
// One graphics row per pixel row of every tile.
std::string BuildGraphicsRows(const SpriteBytes &sprite, const TileKind &kind);
// One binary row per pixel row of every tile, of the light or dark plane.
std::string BuildBinaryRows(const SpriteBytes &sprite, bool dark, int format, const TileKind &kind);
