// A range of raw tiles inside a larger file, as a ROM or a font file holds
// them among other bytes: where it starts and how many tiles it takes.
#pragma once

#include "Refusal.h"

#include <cstddef>
#include <optional>

struct TileRange {
    std::size_t Offset = 0;
    std::size_t Size = 0;           // bytes from Offset
    std::optional<Refusal> Refused; // exactly when the range is not there
};

// `count` tiles of `tileBytes` each from `offset` in `total` bytes; without a
// count, everything from `offset` on. Refused when the offset lies past the
// end or fewer bytes than the count needs follow it.
TileRange CutTileRange(std::size_t total, std::size_t offset, std::optional<std::size_t> count,
                       std::size_t tileBytes);
