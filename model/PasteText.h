// Reading sprite bytes back from text a user pastes: assembler or C source.
#pragma once

#include "Tile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How every refusal's message starts.
inline constexpr const char *PasteRefusalPrefix = "Cannot paste: ";
// The longest text read as a sprite, and why a longer one is refused unread.
inline constexpr std::size_t MostPastedText = 4096;
inline constexpr const char *PasteTooLong = "the text is over 4 KB, too long for a sprite";

// What a pasted text holds: one plane, a whole tile, or why it holds neither.
struct PastedText {
    std::optional<PlaneBytes> OnePlane; // one line of 8 bytes
    std::optional<Tile> WholeTile; // two lines of 8 (light, then dark), or one of 16 interleaved
    std::string Error;             // starts "Cannot paste: " exactly when both are empty
};

// `text` is the clipboard's plain text as UTF-8; "" means it holds no text.
// Numbers may be written $C0, 0xC0, 0C0h (hex), %11000000, 0b11000000
// (binary) or 192 (decimal), in any case, separated by commas, spaces or tabs.
// Each line may start with a label ("name:") and a byte directive (.db, db,
// dc.b, .dc.b, defb, .defb, byte, .byte) or a C array declaration up to its
// "{", and may end with "}" or "};" and a comment after ";" or "//". Lines
// with nothing else are skipped; any other text is refused with a reason.
PastedText ReadPastedText(std::string_view text);
