#include "TileRange.h"

#include <string>

TileRange CutTileRange(std::size_t total, std::size_t offset, std::optional<std::size_t> count,
                       std::size_t tileBytes)
{
    TileRange range;
    if (offset > total) {
        range.Refused = Refusal{Refusal::Code::OffsetPastEnd, std::to_string(offset), total};
        return range;
    }
    const std::size_t left = total - offset;
    // A count too large for any file is as short of bytes as any other.
    if (count && (*count > left / tileBytes)) {
        range.Refused = Refusal{Refusal::Code::RangeShort, std::to_string(offset), left,
                                static_cast<int>(tileBytes)};
        range.Refused->Height = static_cast<int>(std::min<std::size_t>(*count, 1 << 30));
        return range;
    }
    range.Offset = offset;
    range.Size = count ? *count * tileBytes : left;
    return range;
}
