#include "TileImage.h"

#include "ImageTile.h"

#include <QBuffer>
#include <QImageReader>

#include <vector>

namespace
{

constexpr char PngSignature[] = "\x89PNG\r\n\x1a\n";

TileImageRead Refused(Refusal::Code what)
{
    return {{}, Refusal{what}};
}

} // namespace

bool HasPngSignature(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(PngSignature, sizeof PngSignature - 1));
}

TileImageRead ReadTileImage(const QByteArray &png)
{
    if (static_cast<std::size_t>(png.size()) > ImageByteLimit)
        return Refused(Refusal::Code::ImageFileTooLarge);
    if (!HasPngSignature(png))
        return Refused(Refusal::Code::NotPng);

    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The header alone gives the size.
    const QSize size = reader.size();
    if (!size.isValid())
        return Refused(Refusal::Code::DamagedPng);
    if (std::optional<Refusal> refusal = ImageSizeRefusal(size.width(), size.height()))
        return {{}, std::move(refusal)};
    QImage image;
    if (!reader.read(&image) || image.size() != size)
        return Refused(Refusal::Code::DamagedPng);

    image.convertTo(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        pixels.insert(pixels.end(), line, line + image.width());
    }
    ImageTile read = TileFromPixels(image.width(), image.height(), pixels);
    return {read.Read, std::move(read.Refused)};
}

QImage TileImage(const Tile &tile)
{
    const auto levels = TileImageLevels(tile);
    QImage image(SpriteSide, SpriteSide, QImage::Format_Grayscale8);
    for (int row = 0; row < SpriteSide; ++row)
        std::copy_n(levels.begin() + row * SpriteSide, SpriteSide, image.scanLine(row));
    return image;
}

QByteArray TilePng(const Tile &tile)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    TileImage(tile).save(&buffer, "PNG");
    return png;
}
