#include "TileImage.h"

#include "ImageTile.h"

#include <QBuffer>
#include <QImageReader>

#include <vector>

namespace
{

constexpr char PngSignature[] = "\x89PNG\r\n\x1a\n";

TileImageRead Refused(const std::string &error)
{
    return {{}, QString::fromStdString(error)};
}

} // namespace

bool HasPngSignature(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(PngSignature, sizeof PngSignature - 1));
}

TileImageRead ReadTileImage(const QByteArray &png)
{
    if (static_cast<std::size_t>(png.size()) > ImageByteLimit)
        return Refused(ImageFileTooLargeRefusal());
    if (!HasPngSignature(png))
        return Refused(NotPngRefusal());

    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The header alone gives the size.
    const QSize size = reader.size();
    if (!size.isValid())
        return Refused(DamagedPngRefusal());
    if (const std::string refusal = ImageSizeRefusal(size.width(), size.height()); !refusal.empty())
        return Refused(refusal);
    QImage image;
    if (!reader.read(&image) || image.size() != size)
        return Refused(DamagedPngRefusal());

    image.convertTo(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        pixels.insert(pixels.end(), line, line + image.width());
    }
    ImageTile read = TileFromPixels(image.width(), image.height(), pixels);
    if (!read.Read)
        return Refused(read.Error);
    return {read.Read, {}};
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
