#include "TileImage.h"

#include "ImageTile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <span>
#include <vector>

namespace
{

TileImageRead ImageRefused(Refusal::Code what)
{
    return {{}, Refusal{what}};
}

quint32 BigEndianAt(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.data() + at);
}

// The bytes a header's image data inflates to: every row, of each of the
// seven passes when interlaced, is a filter byte and its pixels. 0 when the
// header's depth and colour type do not go together.
std::size_t ImageDataSize(QByteArrayView header)
{
    const std::size_t width = BigEndianAt(header, 0), height = BigEndianAt(header, 4);
    const int depth = header[8], colourType = header[9];
    const bool interlaced = header[12] == 1;
    // Channels and the depths allowed, by colour type.
    struct Type {
        int Type, Channels;
        std::initializer_list<int> Depths;
    };
    static const Type Types[] = {{0, 1, {1, 2, 4, 8, 16}},
                                 {2, 3, {8, 16}},
                                 {3, 1, {1, 2, 4, 8}},
                                 {4, 2, {8, 16}},
                                 {6, 4, {8, 16}}};
    const auto type = std::find_if(std::begin(Types), std::end(Types),
                                   [&](const Type &t) { return t.Type == colourType; });
    if (type == std::end(Types) ||
        std::find(type->Depths.begin(), type->Depths.end(), depth) == type->Depths.end())
        return 0;
    const std::size_t bits = static_cast<std::size_t>(depth * type->Channels);
    const auto rows = [bits](std::size_t w, std::size_t h) {
        return w == 0 ? 0 : h * (1 + (w * bits + 7) / 8);
    };
    if (!interlaced)
        return rows(width, height);
    struct Pass {
        std::size_t Left, Top, StepX, StepY;
    };
    static constexpr Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t size = 0;
    for (const Pass &p : Adam7)
        size += rows((width + p.StepX - 1 - p.Left) / p.StepX,
                     (height + p.StepY - 1 - p.Top) / p.StepY);
    return size;
}

// Whether the image data inflates to exactly what the header takes, with its
// checksum right. Inflated into a small buffer and thrown away, stopping as
// soon as there is more, so that a few bytes that inflate to a gigabyte cost
// no more than the image they claim to be. Asked once the header's size is
// known to be within limits.
bool ImageDataFitsHeader(QByteArrayView png)
{
    constexpr qsizetype HeaderAt = 8 + 8, HeaderSize = 13; // after the signature and IHDR's head
    if (png.size() < HeaderAt + HeaderSize || png.sliced(12, 4) != "IHDR" ||
        BigEndianAt(png, 8) != HeaderSize)
        return false;
    const std::size_t expected = ImageDataSize(png.sliced(HeaderAt, HeaderSize));
    z_stream stream{};
    if (expected == 0 || inflateInit(&stream) != Z_OK)
        return false;
    std::size_t inflated = 0;
    int status = Z_OK;
    unsigned char out[16 * 1024];
    for (qsizetype at = 8; inflated <= expected && status == Z_OK && png.size() - at >= 12;) {
        const quint32 length = BigEndianAt(png, at);
        if (length > static_cast<quint64>(png.size() - at - 12))
            break;
        const QByteArrayView type = png.sliced(at + 4, 4);
        if (type == "IEND")
            break;
        if (type == "IDAT") {
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(png.data() + at + 8));
            stream.avail_in = length;
            do {
                stream.next_out = out;
                stream.avail_out = sizeof out;
                status = inflate(&stream, Z_NO_FLUSH);
                inflated += sizeof out - stream.avail_out;
            } while (inflated <= expected && status == Z_OK && stream.avail_out == 0);
            // No progress: this chunk is used up, and the next one goes on.
            if (status == Z_BUF_ERROR)
                status = Z_OK;
        }
        at += 12 + static_cast<qsizetype>(length);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END && inflated == expected;
}

// Qt decodes a BMP or a GIF cut short without complaint, making up what is
// missing; these say whether the file is all there. A BMP's header holds the
// file's size.
bool WholeBmp(QByteArrayView bmp)
{
    return bmp.size() >= 6 && qFromLittleEndian<quint32>(bmp.data() + 2) <= quint64(bmp.size());
}

// Whether a GIF holds its first frame up to the end of its image data: every
// block before it, and each sub-block of its data up to the empty one.
bool WholeFirstGifFrame(QByteArrayView gif)
{
    const qsizetype size = gif.size();
    const auto byte = [gif](qsizetype at) { return static_cast<uchar>(gif[at]); };
    const auto colourTable = [](uchar flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
    qsizetype at = 13; // the signature and the screen's descriptor
    if (size < at)
        return false;
    at += colourTable(byte(10));
    const auto subBlocks = [&] {
        while (at < size) {
            const uchar length = byte(at++);
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    while (at < size) {
        const uchar block = byte(at++);
        if (block == 0x21) { // an extension: its label, then its sub-blocks
            ++at;
            if (!subBlocks())
                return false;
        } else if (block == 0x2C) { // the frame: its descriptor, then its data
            if (at + 9 > size)
                return false;
            at += 9 + colourTable(byte(at + 8)) + 1;
            return subBlocks();
        } else {
            return false;
        }
    }
    return false;
}

TileImageRead TileFromImage(QImage image, int tiles)
{
    // At 16 bits a channel, so that no colour of a 16-bit file is merged
    // with another before they are counted.
    image.convertTo(QImage::Format_RGBA64);
    std::vector<std::uint64_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgba64 *>(image.constScanLine(y));
        for (const QRgba64 &p : std::span(line, static_cast<std::size_t>(image.width())))
            pixels.push_back(std::uint64_t(p.alpha()) << 48 | std::uint64_t(p.red()) << 32 |
                             std::uint64_t(p.green()) << 16 | p.blue());
    }
    ImageTile read = TilesFromImage(image.width(), image.height(), pixels, tiles);
    return {read.Read, std::move(read.Refused), read.Lower, std::move(read.Sheet),
            read.SheetColumns};
}

} // namespace

TileImageRead ReadTileImage(std::string_view bytes, const char *format, int tiles)
{
    return ReadTileImage(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), format, tiles);
}

TileImageRead ReadTileImage(const QByteArray &png, int tiles)
{
    if (static_cast<std::size_t>(png.size()) > ImageByteLimit)
        return ImageRefused(Refusal::Code::ImageFileTooLarge);
    if (!HasPngSignature(png))
        return ImageRefused(Refusal::Code::NotPng);

    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The header alone gives the size.
    const QSize size = reader.size();
    if (!size.isValid())
        return ImageRefused(Refusal::Code::DamagedPng);
    if (std::optional<Refusal> refusal =
            ImageOrSheetSizeRefusal(size.width(), size.height(), tiles))
        return {{}, std::move(refusal)};
    QImage image;
    if (!ImageDataFitsHeader(png) || !reader.read(&image) || image.size() != size)
        return ImageRefused(Refusal::Code::DamagedPng);
    return TileFromImage(std::move(image), tiles);
}

TileImageRead ReadTileImage(const QByteArray &bytes, const char *format, int tiles)
{
    if (qstrcmp(format, "png") == 0)
        return ReadTileImage(bytes, tiles);
    if (static_cast<std::size_t>(bytes.size()) > ImageByteLimit)
        return ImageRefused(Refusal::Code::ImageFileTooLarge);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid())
        return ImageRefused(Refusal::Code::DamagedImage);
    if (std::optional<Refusal> refusal =
            ImageOrSheetSizeRefusal(size.width(), size.height(), tiles))
        return {{}, std::move(refusal)};
    const bool whole = qstrcmp(format, "bmp") == 0   ? WholeBmp(bytes)
                       : qstrcmp(format, "gif") == 0 ? WholeFirstGifFrame(bytes)
                                                     : true;
    QImage image;
    if (!whole || !reader.read(&image) || image.size() != size)
        return ImageRefused(Refusal::Code::DamagedImage);
    return TileFromImage(std::move(image), tiles);
}

QImage TileImage(const Tile &tile)
{
    return SpriteImage(SpriteBytes{{tile}}, 1);
}

QByteArray TilePng(const Tile &tile)
{
    return SpritePng(SpriteBytes{{tile}}, 1);
}

QImage SpriteImage(const SpriteBytes &sprite, int tiles)
{
    QImage image(SpriteSide, SpriteSide * tiles, QImage::Format_Grayscale8);
    for (int tile = 0; tile < tiles; ++tile) {
        const auto levels = TileImageLevels(sprite.Tiles[static_cast<std::size_t>(tile)]);
        for (int row = 0; row < SpriteSide; ++row)
            std::copy_n(levels.begin() + row * SpriteSide, SpriteSide,
                        image.scanLine(tile * SpriteSide + row));
    }
    return image;
}

QByteArray SpritePng(const SpriteBytes &sprite, int tiles)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    SpriteImage(sprite, tiles).save(&buffer, "PNG");
    return png;
}
