// Reading sprite bytes back from text a user pastes: assembler or C source.
#pragma once

#include "MessageText.h"
#include "Reading.h"
#include "Refusal.h"
#include "Tile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Far more than any sprite needs; longer text is refused unread.
inline constexpr std::size_t MostPastedText = 4096;

// What a pasted text holds: one plane, a whole tile, or why it holds neither.
struct PastedText {
    std::optional<PlaneBytes> OnePlane;
    std::optional<Tile> WholeTile;
    std::optional<Tile> LowerTile;   // with WholeTile: the two tiles of an 8 x 16 sprite
    Reading How = Reading::OnePlane; // only meaningful when accepted
    std::optional<Refusal> Refused;  // exactly when both are empty
    // The first word of the first line of symbols alone (".byte <label")
    // passed over, the numbers making the sprite without it; "" for none.
    std::string PassedOver;
};

// `text` is the clipboard's plain text as UTF-8; "" means it holds no text.
// It is read as a list of values whatever its line breaks, skipping what is
// not data: comments (";", "//", "# ", "/* */"), labels ("name:"), byte
// directives (db, .byte, dc.b, defb, BASIC's DATA also after a line number;
// dw before graphics rows), a C declaration up to its "{", "#define NAME {",
// a Python list's "name = [", casts such as "(unsigned char)", braces,
// brackets and separators, and the lines of a whole source file that hold no
// data (SECTION, org, .align, .globl, #include, REM, ...). Values are bytes in
// assembler, C or BASIC notation ($3C, #3C, &3C, &H3C, 0x3C, 3Ch, %00111100,
// @00111100, 0b00111100, 00111100b, 60, 60u) or graphics rows (`01233210, one
// grey 0..3 per pixel). Inside braces a number with a leading 0 is octal, as
// in C; elsewhere it is decimal. An incbin line is refused, naming its file.
//
// 8 bytes are one plane; 16 bytes a tile in `layout`; 8 graphics rows a tile.
// Anything else is refused, naming the cause. The kind of tile says more:
// under Any its layout reads 16 bytes; one bit per pixel reads 8 bytes
// as a glyph; 8 x 16 adds 32 bytes and 16 graphics rows (16 bytes of one bit)
// as the whole sprite; and each byte may hold the leftmost pixel in bit 0.
PastedText ReadPastedText(std::string_view text, KindLayout layout = KindLayout::Any,
                          const TileKind &kind = {});

// Text of many tiles, as a source file holds a bank: every tile in order,
// each of 16 bytes in `layout` (or the kind's; lines of one plane each are
// planes in turn), 8 for one bit per pixel. Graphics rows and 16 bytes or
// fewer read as ReadPastedText reads them.
inline constexpr std::size_t MostTilesText = 4 * 1024 * 1024;
struct PastedTiles {
    std::vector<Tile> Tiles;
    std::optional<Refusal> Refused; // exactly when Tiles is empty
    // Of more bytes than one sprite: Glyph, PlanarTile or InterleavedTile.
    Reading How = Reading::InterleavedTile;
};
PastedTiles ReadPastedTiles(std::string_view text, KindLayout layout, const TileKind &kind = {});
