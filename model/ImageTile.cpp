#include "ImageTile.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{

// Colours are compared at 16 bits a channel, 0xRRRRGGGGBBBB once alpha is
// gone, so that a 16-bit image's colours count as the file has them.
constexpr std::uint64_t RgbMask = 0xFFFF'FFFF'FFFF;
constexpr std::uint64_t RgbWhite = 0xFFFF'FFFF'FFFF;

// 8 bits to 16, as 0xAB becomes 0xABAB: white stays white.
std::uint64_t Widened(std::uint32_t argb)
{
    std::uint64_t wide = 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        wide = (wide << 16) | (((argb >> shift) & 0xFF) * 0x101);
    return wide;
}

// Palette colours are 0x00BBGGRR.
std::uint64_t PixelOf(TColor color)
{
    return Widened(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

std::uint64_t WideRgb(Rgb rgb)
{
    return Widened(std::uint32_t{rgb.R} << 16 | std::uint32_t{rgb.G} << 8 | rgb.B);
}

// Full transparency shows what is under the sprite: white, or the first of
// the colours it is shown in. Other alpha is ignored so that one colour stays
// one colour however it was blended.
std::uint64_t ColourOf(std::uint64_t argb, const ColourSet *shown = nullptr)
{
    if ((argb >> 48) == 0)
        return shown ? WideRgb((*shown)[0]) : RgbWhite;
    return argb & RgbMask;
}

// The grey shown in `colour`, the first of equal ones, or PaletteSize.
int ShownGrey(const ColourSet &shown, std::uint64_t colour)
{
    int grey = 0;
    while (grey < PaletteSize && WideRgb(shown[static_cast<std::size_t>(grey)]) != colour)
        ++grey;
    return grey;
}

bool AllShown(std::span<const std::uint64_t> pixels, const ColourSet &shown)
{
    return std::all_of(pixels.begin(), pixels.end(), [&shown](std::uint64_t argb) {
        return ShownGrey(shown, ColourOf(argb, &shown)) < PaletteSize;
    });
}

// Luma weights of ITU-R BT.601, in whole numbers: 0 (black) to 65535000.
int Brightness(std::uint64_t rgb)
{
    return 299 * static_cast<int>((rgb >> 32) & 0xFFFF) +
           587 * static_cast<int>((rgb >> 16) & 0xFFFF) + 114 * static_cast<int>(rgb & 0xFFFF);
}

// `colours` come lightest first. Each gets a grey so that lighter colours keep
// lighter greys, no two share one, and the brightness differences add up to
// the least: four colours simply take the four greys in order, and fewer go
// to their nearest greys unless two would meet in one. The palette's colours
// and the written levels are each nearest their own grey, so they keep it.
std::vector<int> NearestGreys(const std::vector<std::uint64_t> &colours)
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

struct CellGreys {
    std::vector<int> Of; // the grey of each cell
    std::optional<Refusal> Refused;
};

// One mapping of all the cells' colours to greys: with `shown`, which holds
// every one of them, the grey each is shown as; else by NearestGreys, refused
// past four colours.
CellGreys GreysOf(std::span<const std::uint64_t> cells, const ColourSet *shown)
{
    if (shown) {
        CellGreys mapped;
        for (const std::uint64_t colour : cells)
            mapped.Of.push_back(ShownGrey(*shown, colour));
        return mapped;
    }
    // Most images have few colours: they are gathered without sorting every
    // cell, which is left for counting the colours of one that has too many.
    std::vector<std::uint64_t> colours;
    for (const std::uint64_t colour : cells) {
        if (std::find(colours.begin(), colours.end(), colour) != colours.end())
            continue;
        if (colours.size() == static_cast<std::size_t>(PaletteSize)) {
            colours.assign(cells.begin(), cells.end());
            std::sort(colours.begin(), colours.end());
            colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
            return {{}, Refusal{Refusal::Code::ImageColours, {}, colours.size()}};
        }
        colours.push_back(colour);
    }
    // Lightest first; equally bright colours in a fixed order.
    std::sort(colours.begin(), colours.end());
    std::stable_sort(colours.begin(), colours.end(), [](std::uint64_t a, std::uint64_t b) {
        return Brightness(a) > Brightness(b);
    });
    const std::vector<int> greys = NearestGreys(colours);
    CellGreys mapped;
    mapped.Of.reserve(cells.size());
    for (const std::uint64_t colour : cells)
        mapped.Of.push_back(greys[static_cast<std::size_t>(
            std::find(colours.begin(), colours.end(), colour) - colours.begin())]);
    return mapped;
}

bool SheetSize(int width, int height)
{
    return width > 0 && height > 0 && width <= ImageSideLimit && height <= ImageSideLimit &&
           width % SpriteSide == 0 && height % SpriteSide == 0 &&
           (width > SpriteSide || height > SpriteSide);
}

void CheckPixelCount(int width, int height, std::size_t count)
{
    if (width < 0 || height < 0 ||
        count != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("pixels do not match the image's size");
}

ImageTile SpriteFromPixels(int width, int height, std::span<const std::uint64_t> pixels, int tiles,
                           const ColourSet *shown);
SheetTiles SheetFromPixels(int width, int height, std::span<const std::uint64_t> pixels,
                           const ColourSet *shown);
ImageTile ImageTiles(int width, int height, std::span<const std::uint64_t> pixels, int tiles,
                     const ColourSet *shown);

std::vector<std::uint64_t> WidePixels(std::span<const std::uint32_t> pixels)
{
    std::vector<std::uint64_t> wide(pixels.size());
    std::transform(pixels.begin(), pixels.end(), wide.begin(), Widened);
    return wide;
}

} // namespace

std::optional<Refusal> ImageSizeRefusal(int width, int height, int tiles)
{
    if (width > ImageSideLimit || height > ImageSideLimit)
        return Refusal{Refusal::Code::ImageTooLarge, {}, 0, width, height};
    const bool tileHigh = height == width || (tiles > 1 && height == tiles * width);
    if (width <= 0 || !tileHigh || width % SpriteSide != 0)
        return Refusal{tiles > 1 ? Refusal::Code::ImageNotSpriteSize
                                 : Refusal::Code::ImageNotTileSize,
                       {},
                       0,
                       width,
                       height};
    return std::nullopt;
}

ImageTile TileFromPixels(int width, int height, std::span<const std::uint32_t> pixels, int tiles)
{
    std::vector<std::uint64_t> wide(pixels.size());
    std::transform(pixels.begin(), pixels.end(), wide.begin(), Widened);
    return TileFromPixels(width, height, wide, tiles);
}

ImageTile TileFromPixels(int width, int height, std::span<const std::uint64_t> pixels, int tiles)
{
    return SpriteFromPixels(width, height, pixels, tiles, nullptr);
}

namespace
{

ImageTile SpriteFromPixels(int width, int height, std::span<const std::uint64_t> pixels, int tiles,
                           const ColourSet *shown)
{
    CheckPixelCount(width, height, pixels.size());
    if (std::optional<Refusal> refusal = ImageSizeRefusal(width, height, tiles))
        return {{}, std::move(refusal)};

    // Each cell takes the colour of its block's top left pixel, which is the
    // first of the block in reading order; every other pixel must match it.
    // The cells of a second tile follow the first's.
    const int scale = width / SpriteSide;
    std::array<std::uint64_t, MostTiles * CellCount> cells{};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint64_t colour =
                ColourOf(pixels[static_cast<std::size_t>(y * width + x)], shown);
            std::uint64_t &cell =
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

    const int cellCount = (height / scale) * SpriteSide;
    CellGreys greys = GreysOf(std::span(cells).first(static_cast<std::size_t>(cellCount)), shown);
    if (greys.Refused)
        return {{}, std::move(greys.Refused)};

    std::array<Tile, MostTiles> read;
    for (int tile = 0; tile * CellCount < cellCount; ++tile) {
        for (int cell = 0; cell < CellCount; ++cell)
            SetGrey(read[static_cast<std::size_t>(tile)], cell,
                    greys.Of[static_cast<std::size_t>(tile * CellCount + cell)]);
    }
    if (cellCount > CellCount)
        return {read[0], {}, read[1]};
    return {read[0], {}};
}

} // namespace

std::optional<Refusal> ImageOrSheetSizeRefusal(int width, int height, int tiles)
{
    if (SheetSize(width, height))
        return std::nullopt;
    return ImageSizeRefusal(width, height, tiles);
}

SheetTiles TilesFromSheet(int width, int height, std::span<const std::uint32_t> pixels)
{
    std::vector<std::uint64_t> wide(pixels.size());
    std::transform(pixels.begin(), pixels.end(), wide.begin(), Widened);
    return TilesFromSheet(width, height, wide);
}

SheetTiles TilesFromSheet(int width, int height, std::span<const std::uint64_t> pixels)
{
    return SheetFromPixels(width, height, pixels, nullptr);
}

namespace
{

SheetTiles SheetFromPixels(int width, int height, std::span<const std::uint64_t> pixels,
                           const ColourSet *shown)
{
    CheckPixelCount(width, height, pixels.size());
    if (!SheetSize(width, height))
        return {{}, ImageSizeRefusal(width, height)};
    std::vector<std::uint64_t> colours(pixels.size());
    std::transform(pixels.begin(), pixels.end(), colours.begin(),
                   [shown](std::uint64_t argb) { return ColourOf(argb, shown); });
    CellGreys greys = GreysOf(colours, shown);
    if (greys.Refused)
        return {{}, std::move(greys.Refused)};
    const int across = width / SpriteSide;
    const int down = height / SpriteSide;
    SheetTiles sheet;
    sheet.Tiles.reserve(static_cast<std::size_t>(across * down));
    for (int tileY = 0; tileY < down; ++tileY) {
        for (int tileX = 0; tileX < across; ++tileX) {
            Tile tile;
            for (int cell = 0; cell < CellCount; ++cell) {
                const int x = tileX * SpriteSide + cell % SpriteSide;
                const int y = tileY * SpriteSide + cell / SpriteSide;
                SetGrey(tile, cell, greys.Of[static_cast<std::size_t>(y * width + x)]);
            }
            sheet.Tiles.push_back(tile);
        }
    }
    return sheet;
}

} // namespace

ImageTile TilesFromImage(int width, int height, std::span<const std::uint32_t> pixels, int tiles)
{
    std::vector<std::uint64_t> wide(pixels.size());
    std::transform(pixels.begin(), pixels.end(), wide.begin(), Widened);
    return TilesFromImage(width, height, wide, tiles);
}

ImageTile TilesFromImage(int width, int height, std::span<const std::uint64_t> pixels, int tiles)
{
    return ImageTiles(width, height, pixels, tiles, nullptr);
}

namespace
{

ImageTile ImageTiles(int width, int height, std::span<const std::uint64_t> pixels, int tiles,
                     const ColourSet *shown)
{
    ImageTile sprite = SpriteFromPixels(width, height, pixels, tiles, shown);
    if (sprite.Read || !SheetSize(width, height))
        return sprite;
    SheetTiles sheet = SheetFromPixels(width, height, pixels, shown);
    if (!sheet.Tiles.empty())
        return {sheet.Tiles.front(), {}, {}, std::move(sheet.Tiles), width / SpriteSide};
    // A square image was most likely meant as one sprite: its own cause.
    if (width == height)
        return sprite;
    return {{}, std::move(sheet.Refused)};
}

} // namespace

ImageTile TilesFromImage(int width, int height, std::span<const std::uint32_t> pixels,
                         const ColourSet &shown, int tiles)
{
    return TilesFromImage(width, height, WidePixels(pixels), shown, tiles);
}

ImageTile TilesFromImage(int width, int height, std::span<const std::uint64_t> pixels,
                         const ColourSet &shown, int tiles)
{
    CheckPixelCount(width, height, pixels.size());
    if (!AllShown(pixels, shown))
        return TilesFromImage(width, height, pixels, tiles);
    return ImageTiles(width, height, pixels, tiles, &shown);
}

ImageTile TilesFromImage(int width, int height, std::span<const std::uint64_t> pixels,
                         const ColourSet &shown, std::span<const std::uint8_t> indices, int tiles)
{
    CheckPixelCount(width, height, pixels.size());
    if (AllShown(pixels, shown))
        return ImageTiles(width, height, pixels, tiles, &shown);
    if (indices.size() == pixels.size())
        if (std::optional<ImageTile> read = TilesFromIndices(width, height, indices, tiles))
            return std::move(*read);
    return TilesFromImage(width, height, pixels, tiles);
}

ColourSet ImageLevelColours()
{
    ColourSet levels{};
    for (std::size_t grey = 0; grey < levels.size(); ++grey)
        levels[grey] = Rgb{ImageLevels[grey], ImageLevels[grey], ImageLevels[grey]};
    return levels;
}

std::optional<ImageTile> TilesFromIndices(int width, int height,
                                          std::span<const std::uint8_t> indices, int tiles)
{
    // Each index drawn in its grey's written level, which reads back as it.
    const ColourSet levels = ImageLevelColours();
    std::vector<std::uint32_t> pixels(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= PaletteSize)
            return std::nullopt;
        pixels[i] = 0xFF000000u | ImageLevels[indices[i]] * 0x010101u;
    }
    return TilesFromImage(width, height, pixels, levels, tiles);
}

std::array<std::uint8_t, CellCount> TileImageLevels(const Tile &tile)
{
    std::array<std::uint8_t, CellCount> levels{};
    for (int cell = 0; cell < CellCount; ++cell)
        levels[static_cast<std::size_t>(cell)] =
            ImageLevels[static_cast<std::size_t>(GreyOf(tile, cell))];
    return levels;
}
