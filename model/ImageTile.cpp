#include "ImageTile.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{

constexpr std::uint32_t RgbMask = 0x00FFFFFF;
constexpr std::uint32_t RgbWhite = 0x00FFFFFF;

// Palette colours are 0x00BBGGRR; pixels are 0x00RRGGBB once alpha is gone.
std::uint32_t PixelOf(TColor color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// Full transparency shows the white under the sprite; other alpha is ignored
// so that one colour stays one colour however it was blended.
std::uint32_t ColourOf(std::uint32_t argb)
{
    return (argb >> 24) == 0 ? RgbWhite : argb & RgbMask;
}

// Luma weights of ITU-R BT.601, in whole numbers: 0 (black) to 255000.
int Brightness(std::uint32_t rgb)
{
    return 299 * static_cast<int>((rgb >> 16) & 0xFF) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
           114 * static_cast<int>(rgb & 0xFF);
}

// `colours` come lightest first. Each gets a grey so that lighter colours keep
// lighter greys, no two share one, and the brightness differences add up to
// the least: four colours simply take the four greys in order, and fewer go
// to their nearest greys unless two would meet in one. The palette's colours
// and the written levels are each nearest their own grey, so they keep it.
std::vector<int> NearestGreys(const std::vector<std::uint32_t> &colours)
{
    const auto count = static_cast<int>(colours.size());
    std::vector<int> best;
    int bestCost = std::numeric_limits<int>::max();
    for (unsigned chosen = 0; chosen < (1u << PaletteSize); ++chosen) {
        if (std::popcount(chosen) != count)
            continue;
        std::vector<int> greys;
        int cost = 0;
        for (int grey = 0; grey < PaletteSize; ++grey) {
            if (!(chosen & (1u << grey)))
                continue;
            cost += std::abs(Brightness(colours[greys.size()]) -
                             Brightness(PixelOf(Palette[grey].Color)));
            greys.push_back(grey);
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = std::move(greys);
        }
    }
    return best;
}

} // namespace

std::optional<Refusal> ImageSizeRefusal(int width, int height)
{
    if (width > ImageSideLimit || height > ImageSideLimit)
        return Refusal{Refusal::Code::ImageTooLarge, {}, 0, width, height};
    if (width <= 0 || width != height || width % SpriteSide != 0)
        return Refusal{Refusal::Code::ImageNotTileSize, {}, 0, width, height};
    return std::nullopt;
}

ImageTile TileFromPixels(int width, int height, std::span<const std::uint32_t> pixels)
{
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("pixels do not match the image's size");
    if (std::optional<Refusal> refusal = ImageSizeRefusal(width, height))
        return {{}, std::move(refusal)};

    // Each cell takes the colour of its block's top left pixel, which is the
    // first of the block in reading order; every other pixel must match it.
    const int scale = width / SpriteSide;
    std::array<std::uint32_t, CellCount> cells{};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = ColourOf(pixels[static_cast<std::size_t>(y * width + x)]);
            std::uint32_t &cell =
                cells[static_cast<std::size_t>((y / scale) * SpriteSide + x / scale)];
            if (y % scale == 0 && x % scale == 0)
                cell = colour;
            else if (cell != colour)
                return {{},
                        Refusal{Refusal::Code::ImageBlocks,
                                {},
                                static_cast<std::size_t>(scale),
                                width,
                                height}};
        }
    }

    std::vector<std::uint32_t> colours(cells.begin(), cells.end());
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (colours.size() > static_cast<std::size_t>(PaletteSize))
        return {{}, Refusal{Refusal::Code::ImageColours, {}, colours.size()}};

    // Lightest first; equally bright colours in a fixed order.
    std::stable_sort(colours.begin(), colours.end(), [](std::uint32_t a, std::uint32_t b) {
        return Brightness(a) > Brightness(b);
    });
    const std::vector<int> greys = NearestGreys(colours);

    SpriteState sprite;
    for (int cell = 0; cell < CellCount; ++cell) {
        const auto at =
            std::find(colours.begin(), colours.end(), cells[static_cast<std::size_t>(cell)]);
        SelectColor(sprite, greys[static_cast<std::size_t>(at - colours.begin())]);
        PaintPixel(sprite, cell);
    }
    return {PackSprite(sprite), {}};
}

std::array<std::uint8_t, CellCount> TileImageLevels(const Tile &tile)
{
    SpriteState sprite;
    UnpackSprite(sprite, tile);
    std::array<std::uint8_t, CellCount> levels{};
    for (int cell = 0; cell < CellCount; ++cell)
        levels[static_cast<std::size_t>(cell)] =
            ImageLevels[static_cast<std::size_t>(GreyAt(sprite, cell))];
    return levels;
}
