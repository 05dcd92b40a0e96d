// One bit plane written as a line of source text: eight row bytes in hex.
#pragma once

#include "Formats.h"
#include "SpriteState.h"
#include "Tile.h"

#include <string>

// One plane's line in the format: its eight row bytes in hex. Throws
// std::out_of_range for a format that is not 0..2.
std::string BuildPlaneLine(const PlaneBytes &bytes, int format);

// The writers of the copies, for a sprite of any kind: its tiles top to
// bottom (two for 8 x 16), each byte with its leftmost pixel where the kind
// keeps it.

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
