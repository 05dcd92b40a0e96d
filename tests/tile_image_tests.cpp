// PNG in and out: images made here, encoded by Qt, read back through the
// program's reader; damaged files refused. Needs no display at all.
#include "Colors.h"
#include "ImageTile.h"
#include "Import.h"
#include "PasteText.h"
#include "RefusalWords.h"
#include "TileQImage.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTest>
#include <QtEndian>

#include <random>

namespace
{

using Picture = std::array<int, CellCount>;
using Colours = std::array<QRgb, PaletteSize>;

// Uses every grey of `greys`, and is the same under no flip or turn.
Picture Draw(const std::vector<int> &greys)
{
    Picture picture{};
    for (int cell = 0; cell < CellCount; ++cell)
        picture[static_cast<std::size_t>(cell)] = greys[static_cast<std::size_t>(
            (cell * cell + cell / 3) % static_cast<int>(greys.size()))];
    return picture;
}

Tile TileOf(const Picture &picture)
{
    SpriteState s;
    for (int cell = 0; cell < CellCount; ++cell) {
        SelectColor(s, picture[static_cast<std::size_t>(cell)]);
        PaintPixel(s, cell);
    }
    return PackSprite(s);
}

QByteArray Bytes(const Tile &tile)
{
    QByteArray bytes;
    for (const PlaneBytes &plane : {tile.Light, tile.Dark})
        for (std::uint8_t b : plane)
            bytes.append(static_cast<char>(b));
    return bytes;
}

// Bytes with no name, as standard input brings them.
Intake Unnamed(const QByteArray &bytes)
{
    return TakeIn(ByteView(bytes), Classify(ByteView(bytes), "", {}), KindLayout::Any, {},
                  MostPastedText);
}

// The picture, `scale` times enlarged, in `colours`, stored as `format`.
QImage Image(const Picture &picture, const Colours &colours, int scale, QImage::Format format)
{
    const int side = SpriteSide * scale;
    const bool indexed = format == QImage::Format_Indexed8;
    QImage image(side, side, indexed ? format : QImage::Format_ARGB32);
    if (indexed)
        image.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int grey =
                picture[static_cast<std::size_t>((y / scale) * SpriteSide + x / scale)];
            if (indexed)
                image.setPixel(x, y, static_cast<uint>(grey));
            else
                image.setPixel(x, y, colours[static_cast<std::size_t>(grey)]);
        }
    }
    return indexed ? image : image.convertToFormat(format);
}

QByteArray Saved(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("Qt could not write a test image");
    return bytes;
}

QByteArray Png(const QImage &image)
{
    return Saved(image, "PNG");
}

Colours OwnGreys()
{
    Colours c{};
    for (int grey = 0; grey < PaletteSize; ++grey)
        c[static_cast<std::size_t>(grey)] =
            ToQColor(Palette[static_cast<std::size_t>(grey)].Color).rgb();
    return c;
}

Colours CopyLevels()
{
    Colours c{};
    for (int grey = 0; grey < PaletteSize; ++grey) {
        const int level = ImageLevels[static_cast<std::size_t>(grey)];
        c[static_cast<std::size_t>(grey)] = qRgb(level, level, level);
    }
    return c;
}

// --- Writing PNG files by hand, to damage them --------------------------------

quint32 Crc32(QByteArrayView data)
{
    quint32 crc = 0xFFFFFFFF;
    for (char byte : data) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char *type, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    return BigEndian(static_cast<quint32>(data.size())) + body + BigEndian(Crc32(body));
}

const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);

QByteArray Header(quint32 width, quint32 height)
{
    // 8-bit greyscale, no interlacing.
    return Chunk("IHDR",
                 BigEndian(width) + BigEndian(height) + QByteArray("\x08\x00\x00\x00\x00", 5));
}

// An 8 x 8 greyscale image, `rows` of its rows in the data.
QByteArray HandMadePng(int rows = SpriteSide, quint32 width = 8, quint32 height = 8)
{
    QByteArray raw;
    for (int row = 0; row < rows; ++row)
        raw += '\0' + QByteArray(SpriteSide, static_cast<char>(row % 2 ? 0 : 255));
    // qCompress puts the length before a zlib stream.
    return Signature + Header(width, height) + Chunk("IDAT", qCompress(raw).mid(4)) +
           Chunk("IEND", {});
}

// Offset of the first chunk of `type`.
qsizetype ChunkAt(const QByteArray &png, const char *type)
{
    return png.indexOf(QByteArray(type)) - 4;
}

quint32 BigEndianAt(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

QByteArray Flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

const QByteArray Valid = HandMadePng();

// `png` with the zlib stream of its one data chunk spread over chunks of
// `piece` bytes, and its checksum in a chunk of its own, as a writer that
// flushes its chunks as it goes may leave it.
QByteArray Rechunked(const QByteArray &png, qsizetype piece)
{
    const qsizetype idat = ChunkAt(png, "IDAT");
    const qsizetype length = BigEndianAt(png, idat);
    const QByteArray stream = png.mid(idat + 8, length);
    QByteArray chunks;
    for (qsizetype at = 0; at < stream.size() - 4; at += piece)
        chunks += Chunk("IDAT", stream.mid(at, std::min(piece, stream.size() - 4 - at)));
    return png.left(idat) + chunks + Chunk("IDAT", stream.right(4)) + png.mid(idat + 12 + length);
}

// A greyscale PNG of `picture` in black and white, `scale` times enlarged, at
// `depth` bits a pixel, Adam7-interlaced or not; its rows grown by `more`
// zero bytes (or cut short, when less than 0), and `adler` added to the zlib
// stream's checksum.
QByteArray GreyPng(const Picture &picture, int scale, int depth, bool interlaced,
                   qsizetype more = 0, quint32 adler = 0)
{
    const int side = SpriteSide * scale;
    const auto sample = [&](int x, int y) {
        return picture[static_cast<std::size_t>((y / scale) * SpriteSide + x / scale)] == GreyBlack
                   ? 0
                   : (1 << depth) - 1;
    };
    QByteArray raw;
    const auto row = [&](int y, int left, int step) {
        if (left >= side)
            return;
        raw += '\0';
        quint32 bits = 0;
        int held = 0;
        for (int x = left; x < side; x += step) {
            bits = (bits << depth) | static_cast<quint32>(sample(x, y));
            for (held += depth; held >= 8; held -= 8)
                raw += static_cast<char>(bits >> (held - 8));
        }
        if (held > 0)
            raw += static_cast<char>(bits << (8 - held));
    };
    if (interlaced) {
        for (const auto &[left, top, dx, dy] : {std::array{0, 0, 8, 8},
                                                {4, 0, 8, 8},
                                                {0, 4, 4, 8},
                                                {2, 0, 4, 4},
                                                {0, 2, 2, 4},
                                                {1, 0, 2, 2},
                                                {0, 1, 1, 2}})
            for (int y = top; y < side; y += dy)
                row(y, left, dx);
    } else {
        for (int y = 0; y < side; ++y)
            row(y, 0, 1);
    }
    raw.resize(raw.size() + more, '\0');
    QByteArray stream = qCompress(raw).mid(4);
    qToBigEndian(qFromBigEndian<quint32>(stream.constData() + stream.size() - 4) + adler,
                 stream.data() + stream.size() - 4);
    const QByteArray header = BigEndian(static_cast<quint32>(side)) +
                              BigEndian(static_cast<quint32>(side)) + static_cast<char>(depth) +
                              QByteArray(3, '\0') + static_cast<char>(interlaced);
    return Signature + Chunk("IHDR", header) + Chunk("IDAT", stream) + Chunk("IEND", {});
}

} // namespace

class TileImageTest : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QByteArray>("planes");
        const auto row = [](const char *name, const std::vector<int> &greys, const Colours &colours,
                            QImage::Format format, int scale = 1) {
            const Picture picture = Draw(greys);
            QTest::newRow(name) << Png(Image(picture, colours, scale, format))
                                << Bytes(TileOf(picture));
        };
        const std::vector<int> all{GreyWhite, GreyLightGray, GreyDarkGray, GreyBlack};
        row("own greys, RGB", all, OwnGreys(), QImage::Format_RGB32);
        row("copy's levels, greyscale", all, CopyLevels(), QImage::Format_Grayscale8);
        row("copy's levels, 16-bit greyscale", all, CopyLevels(), QImage::Format_Grayscale16);
        row("green four shades, indexed", all, {0xFFD4ECB0, 0xFF86B45E, 0xFF3A6E44, 0xFF0E2A1C},
            QImage::Format_Indexed8);
        row("green four shades, RGBA", all, {0xFFD4ECB0, 0xFF86B45E, 0xFF3A6E44, 0xFF0E2A1C},
            QImage::Format_ARGB32);
        row("two colours, one bit", {GreyWhite, GreyBlack}, {0xFFFFFFFF, 0, 0, 0xFF000000},
            QImage::Format_Mono);
        row("two colours nearest", {GreyLightGray, GreyBlack}, {0, 0xFFFFC0C0, 0, 0xFF000040},
            QImage::Format_RGB32);
        row("two near black, apart", {GreyDarkGray, GreyBlack}, {0, 0, 0xFF202020, 0xFF101010},
            QImage::Format_RGB32);
        row("three colours", {GreyWhite, GreyDarkGray, GreyBlack},
            {0xFFE8E8E8, 0, 0xFF707070, 0xFF303030}, QImage::Format_RGB888);
        row("eight times enlarged", all, OwnGreys(), QImage::Format_RGB32, 8);
        row("largest enlargement", all, CopyLevels(), QImage::Format_Grayscale8,
            ImageSideLimit / SpriteSide);
        row("transparent is White", all, {0x00000000, 0xFFC0C0C0, 0xFF808080, 0xFF000000},
            QImage::Format_ARGB32);
        row("transparent in an indexed palette", {GreyWhite, GreyBlack},
            {0x00FF00FF, 0, 0, 0xFF000000}, QImage::Format_Indexed8);
    }

    void accepted()
    {
        QFETCH(QByteArray, png);
        QFETCH(QByteArray, planes);
        const TileImageRead read = ReadTileImage(png);
        QCOMPARE(RefusalLine(read.Refused), QString());
        QVERIFY(read.Read);
        QCOMPARE(Bytes(*read.Read), planes);
    }

    // Standard input's bytes, told apart by how they begin.
    void importedBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("planes"); // empty when refused
        QTest::addColumn<QString>("error");
        const Picture picture = Draw({GreyWhite, GreyLightGray, GreyDarkGray, GreyBlack});
        const QByteArray planes = Bytes(TileOf(picture));
        const QImage image = Image(picture, CopyLevels(), 2, QImage::Format_RGB32);
        QTest::newRow("PNG") << Png(image) << planes << QString();
        QTest::newRow("BMP") << Saved(image, "BMP") << planes << QString();
        QTest::newRow("BMP of 10 x 8")
            << Saved(QImage(10, 8, QImage::Format_RGB32), "BMP") << QByteArray()
            << QStringLiteral("Cannot paste: the image is 10 × 8 pixels, not 8 × 8");
        const QByteArray bmp = Saved(image, "BMP");
        QTest::newRow("BMP cut short")
            << bmp.left(bmp.size() / 2) << QByteArray()
            << QStringLiteral("Cannot paste: the image is damaged or incomplete");
        QTest::newRow("JPEG")
            << Saved(image, "JPEG") << QByteArray()
            << QStringLiteral("Cannot paste: the image is a JPEG, whose colours are not exact");
        QTest::newRow("GIF's signature alone")
            << QByteArray("GIF89a") << QByteArray()
            << QStringLiteral("Cannot paste: the image is damaged or incomplete");
        QTest::newRow("bytes no text holds")
            << QByteArray("\x7F"
                          "ELF\x02\x01\x01\0\0",
                          9)
            << QByteArray() << QStringLiteral("Cannot paste: not an image Tilvarn can read");
        // Text that merely begins as a BMP does.
        QTest::newRow("text beginning with BM")
            << QByteArray("BM: db 1,2,3,4,5,6,7,8\ndb 9,10,11,12,13,14,15,16")
            << QByteArray("\1\2\3\4\5\6\7\b\t\n\v\f\r\x0E\x0F\x10") << QString();
        const QString text =
            QStringLiteral("; \u00E9t\u00E9\n.db 1,2,3,4,5,6,7,8\n.db 0,0,0,0,0,0,0,0\n");
        const QByteArray one("\1\2\3\4\5\6\7\b\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + text.toUtf8() << one << QString();
        const auto utf16 = [&text](QStringConverter::Encoding encoding) {
            QStringEncoder encode(encoding, QStringEncoder::Flag::WriteBom);
            return QByteArray(encode(text));
        };
        QTest::newRow("UTF-16LE") << utf16(QStringConverter::Utf16LE) << one << QString();
        QTest::newRow("UTF-16BE") << utf16(QStringConverter::Utf16BE) << one << QString();
    }

    void importedBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, planes);
        QFETCH(QString, error);
        const Intake read = Unnamed(bytes);
        QCOMPARE(RefusalLine(read.Refused), error);
        QCOMPARE(read.Sprites.empty() ? QByteArray() : Bytes(read.Sprites[0].Tiles[0]), planes);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const Picture picture = Draw({GreyWhite, GreyBlack});

        QTest::newRow("10 x 8") << Png(QImage(10, 8, QImage::Format_RGB32))
                                << QStringLiteral(
                                       "Cannot paste: the image is 10 × 8 pixels, not 8 × 8");
        QImage sixColours = Image(picture, OwnGreys(), 1, QImage::Format_RGB32);
        for (int x = 0; x < 4; ++x)
            sixColours.setPixel(x, 7, qRgb(10 * x, 200, 30));
        QTest::newRow("six colours")
            << Png(sixColours)
            << QStringLiteral("Cannot paste: the image has 6 colours; a sprite has at most 4");
        const QString notPng = QStringLiteral("Cannot paste: the file is not a PNG image");
        QByteArray bmp;
        {
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            Image(picture, OwnGreys(), 1, QImage::Format_RGB32).save(&buffer, "BMP");
        }
        QTest::newRow("BMP") << bmp << notPng;
        QTest::newRow("text") << QByteArray(".db $00, $00\n") << notPng;
        QTest::newRow("nothing") << QByteArray() << notPng;

        // Five colours, so that it is no sheet of four tiles either: a square
        // image is told why it is no sprite.
        QImage blocks = Image(picture, OwnGreys(), 2, QImage::Format_RGB32);
        for (int pixel = 1; pixel < 4; ++pixel)
            blocks.setPixel(14 + pixel / 2, 14 + pixel % 2, qRgb(40 * pixel, 200, 30));
        QTest::newRow("blocks of two colours")
            << Png(blocks)
            << QStringLiteral("Cannot paste: ") +
                   QStringLiteral("the image is 16 × 16 pixels, but its 2 × 2 blocks are not "
                                  "each one colour");

        const int over = ImageSideLimit + SpriteSide;
        QTest::newRow("over the side limit") << Png(QImage(over, over, QImage::Format_Mono))
                                             << RefusalLine(ImageSizeRefusal(over, over));
        // Only the header is real: decoding the pixels would fail.
        QTest::newRow("a header far over the limit")
            << Signature + Header(100000, 100000) + Chunk("IDAT", QByteArray(8, '\0')) +
                   Chunk("IEND", {})
            << RefusalLine(ImageSizeRefusal(100000, 100000));
        QTest::newRow("a 10 x 8 header, no pixels")
            << Signature + Header(10, 8) + Chunk("IDAT", QByteArray(8, '\0')) + Chunk("IEND", {})
            << QStringLiteral("Cannot paste: the image is 10 × 8 pixels, not 8 × 8");

        // A good 8 x 8 image grown by an ancillary chunk past the byte limit.
        const QByteArray grown = Valid.left(ChunkAt(Valid, "IEND")) +
                                 Chunk("tIMe", QByteArray(ImageByteLimit, 'x')) + Chunk("IEND", {});
        QTest::newRow("over 1 MB")
            << grown << QStringLiteral("Cannot paste: the image file is larger than 1 MB");
    }

    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const TileImageRead read = ReadTileImage(bytes);
        QVERIFY(!read.Read);
        QCOMPARE(RefusalLine(read.Refused), error);
    }

    // Every depth of greyscale, interlaced or not: the image data is checked
    // against the size its header gives, row by row and pass by pass.
    void greyDepthsAndInterlacing_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<int>("scale");
        for (int depth : {1, 2, 4, 8, 16})
            for (bool interlaced : {false, true})
                for (int scale : {1, 3})
                    QTest::addRow("%d bits%s, %dx", depth, interlaced ? ", interlaced" : "", scale)
                        << depth << interlaced << scale;
    }

    void greyDepthsAndInterlacing()
    {
        QFETCH(int, depth);
        QFETCH(bool, interlaced);
        QFETCH(int, scale);
        const Picture picture = Draw({GreyWhite, GreyBlack});
        QCOMPARE(ReadTileImage(GreyPng(picture, scale, depth, interlaced)).Read,
                 std::optional<Tile>(TileOf(picture)));
        QCOMPARE(ReadTileImage(Rechunked(GreyPng(picture, scale, depth, interlaced), 5)).Read,
                 std::optional<Tile>(TileOf(picture)));
        // One byte more, or one less, than the header allows.
        for (int more : {1, -1})
            QCOMPARE(RefusalLine(
                         ReadTileImage(GreyPng(picture, scale, depth, interlaced, more)).Refused),
                     QStringLiteral("Cannot paste: the PNG image is damaged or incomplete"));
    }

    // Data that inflates far past its header's size, or fails its checksum,
    // is refused however Qt's decoder would have taken it.
    void inflatedDataChecked_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QString>("error");
        const Picture picture = Draw({GreyWhite, GreyBlack});
        const QString damaged =
            QStringLiteral("Cannot paste: the PNG image is damaged or incomplete");
        QTest::newRow("16 MB of zeros after the rows")
            << GreyPng(picture, 1, 8, false, 16 << 20) << damaged;
        QTest::newRow("16 MB of zeros, interlaced")
            << GreyPng(picture, 1, 8, true, 16 << 20) << damaged;
        QTest::newRow("1 MB of zeros in 7-byte chunks")
            << Rechunked(GreyPng(picture, 1, 8, false, 1 << 20), 7) << damaged;
        QTest::newRow("checksum of the data off by one")
            << GreyPng(picture, 1, 8, false, 0, 1) << damaged;
        QTest::newRow("checksum of interlaced data off by one")
            << GreyPng(picture, 2, 1, true, 0, 0x10000) << damaged;
        QTest::newRow("checksum off by one, in a chunk of its own")
            << Rechunked(GreyPng(picture, 1, 8, false, 0, 1), 1 << 20) << damaged;
    }

    void inflatedDataChecked()
    {
        QFETCH(QByteArray, png);
        QFETCH(QString, error);
        QVERIFY(png.size() <= qsizetype(ImageByteLimit));
        const TileImageRead read = ReadTileImage(png);
        QVERIFY(!read.Read);
        QCOMPARE(RefusalLine(read.Refused), error);
    }

    // 16-bit images have their colours counted as the file holds them, not
    // as they would be after reduction to 8 bits.
    void sixteenBitColours_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QByteArray>("planes");
        const Picture five = Draw({0, 1, 2, 3, 4});
        // Each cell's level written as it is: QColor would round it to 8 bits.
        const auto grey16 = [](const Picture &picture, const std::vector<quint16> &levels,
                               QImage::Format format) {
            QImage image(SpriteSide, SpriteSide, format);
            for (int cell = 0; cell < CellCount; ++cell) {
                const quint16 level = levels[static_cast<std::size_t>(picture[std::size_t(cell)])];
                auto *line = reinterpret_cast<quint16 *>(image.scanLine(cell / SpriteSide));
                if (format == QImage::Format_Grayscale16)
                    line[cell % SpriteSide] = level;
                else
                    reinterpret_cast<QRgba64 *>(line)[cell % SpriteSide] =
                        QRgba64::fromRgba64(level, level, level, 0xFFFF);
            }
            return image;
        };
        // Two greys once reduced to 8 bits, five in the file.
        const std::vector<quint16> fiveNearTwo{0x0000, 0x0001, 0x0002, 0xFFFE, 0xFFFF};
        const QString fiveColours =
            QStringLiteral("Cannot paste: the image has 5 colours; a sprite has at most 4");
        QTest::newRow("five greys, 16-bit greyscale")
            << grey16(five, fiveNearTwo, QImage::Format_Grayscale16) << fiveColours << QByteArray();
        QTest::newRow("five greys, 16-bit RGBA")
            << grey16(five, fiveNearTwo, QImage::Format_RGBA64) << fiveColours << QByteArray();
        // Four greys one step apart, all black at 8 bits: still four greys.
        const Picture four = Draw({GreyWhite, GreyLightGray, GreyDarkGray, GreyBlack});
        QTest::newRow("four near-black greys, 16-bit")
            << grey16(four, {3, 2, 1, 0}, QImage::Format_Grayscale16) << QString()
            << Bytes(TileOf(four));
    }

    void sixteenBitColours()
    {
        QFETCH(QImage, image);
        QFETCH(QString, error);
        QFETCH(QByteArray, planes);
        const QByteArray png = Png(image);
        QCOMPARE(int(png[24]), 16); // stored at 16 bits, as asked
        const TileImageRead read = ReadTileImage(png);
        QCOMPARE(RefusalLine(read.Refused), error);
        QCOMPARE(read.Read ? Bytes(*read.Read) : QByteArray(), planes);
    }

    void byteLimitIsInclusive()
    {
        // Padded with a private ancillary chunk to exactly the limit: read.
        const qsizetype iend = ChunkAt(Valid, "IEND");
        const qsizetype padding = static_cast<qsizetype>(ImageByteLimit) - Valid.size() - 12;
        const QByteArray atLimit =
            Valid.left(iend) + Chunk("prVt", QByteArray(padding, 'x')) + Valid.mid(iend);
        QCOMPARE(atLimit.size(), static_cast<qsizetype>(ImageByteLimit));
        QVERIFY(ReadTileImage(atLimit).Read);
        QCOMPARE(RefusalLine(ReadTileImage(atLimit + '\0').Refused),
                 QStringLiteral("Cannot paste: the image file is larger than 1 MB"));
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString damaged =
            QStringLiteral("Cannot paste: the PNG image is damaged or incomplete");
        QVERIFY(ReadTileImage(Valid).Read);

        QTest::newRow("cut in the signature")
            << Valid.left(5) << QStringLiteral("Cannot paste: the file is not a PNG image");
        QTest::newRow("signature only") << Signature << damaged;
        QTest::newRow("cut in the header") << Valid.left(ChunkAt(Valid, "IHDR") + 15) << damaged;
        QTest::newRow("cut in the data") << Valid.left(ChunkAt(Valid, "IDAT") + 14) << damaged;
        QTest::newRow("cut before the data's CRC")
            << Valid.left(ChunkAt(Valid, "IEND") - 4) << damaged;
        QTest::newRow("wrong CRC of the header")
            << Flipped(Valid, ChunkAt(Valid, "IDAT") - 1) << damaged;
        QTest::newRow("wrong CRC of the data")
            << Flipped(Valid, ChunkAt(Valid, "IEND") - 1) << damaged;
        QByteArray stream = qCompress(QByteArray(72, '\x40')).mid(4);
        stream[stream.size() / 2] = static_cast<char>(stream[stream.size() / 2] ^ 0x10);
        QTest::newRow("damaged compressed data, right CRC")
            << Signature + Header(8, 8) + Chunk("IDAT", stream) + Chunk("IEND", {}) << damaged;
        QTest::newRow("largest dimensions in the header")
            << Signature + Header(0x7FFFFFFF, 0x7FFFFFFF) + Chunk("IEND", {}) << damaged;
        QTest::newRow("zero dimensions in the header")
            << Signature + Header(0, 0) + Chunk("IEND", {}) << damaged;
        QTest::newRow("no data") << Signature + Header(8, 8) + Chunk("IEND", {}) << damaged;
        QTest::newRow("data not compressed")
            << Signature + Header(8, 8) + Chunk("IDAT", QByteArray(72, '\0')) + Chunk("IEND", {})
            << damaged;
        QTest::newRow("too few rows") << HandMadePng(4) << damaged;
        QTest::newRow("a chunk length past the end")
            << Signature + Header(8, 8) + BigEndian(0x7FFFFFF0) + "IDAT" << damaged;
    }

    void malformed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const TileImageRead read = ReadTileImage(bytes);
        QVERIFY(!read.Read);
        QCOMPARE(RefusalLine(read.Refused), error);
    }

    void everyCutAndFlippedByteIsReadOrRefused()
    {
        // A 2x enlargement in four colours, every way it can be cut short or
        // have one bit turned: read to its tile, or refused.
        const Picture picture = Draw({GreyWhite, GreyLightGray, GreyDarkGray, GreyBlack});
        const QByteArray png = Png(Image(picture, OwnGreys(), 2, QImage::Format_ARGB32));
        const Tile tile = TileOf(picture);
        const auto check = [&](const QByteArray &bytes, const char *how, qsizetype at) {
            const TileImageRead read = ReadTileImage(bytes);
            if (read.Read)
                QVERIFY2(*read.Read == tile, qPrintable(QStringLiteral("%1 %2").arg(how).arg(at)));
            else
                QVERIFY2(RefusalLine(read.Refused).startsWith(QStringLiteral("Cannot paste: ")),
                         qPrintable(QStringLiteral("%1 %2").arg(how).arg(at)));
        };
        qsizetype refusedCuts = 0;
        for (qsizetype cut = 0; cut < png.size(); ++cut) {
            check(png.left(cut), "cut at", cut);
            refusedCuts += !ReadTileImage(png.left(cut)).Read;
        }
        for (qsizetype at = 0; at < png.size(); ++at)
            for (int bit = 0; bit < 8; bit += 3) {
                QByteArray bytes = png;
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
                check(bytes, "bit flipped at", at);
            }
        // Only the end chunk may go missing unnoticed.
        QVERIFY(refusedCuts >= png.size() - 12);
    }

    // A GIF and a BMP cut short are refused, whatever Qt makes of what is
    // left; with one bit turned they are read or refused, never past their
    // bytes.
    void otherImagesCutOrFlipped_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<qsizetype>("whole"); // the shortest cut that reads
        // 8 x 8 in the four written levels, as an image program saves it.
        const QByteArray gif = QByteArray::fromHex("47494638396108000800f103000000005555"
                                                   "55aaaaaaffffff21f90400000000002c00"
                                                   "000000080008000002"
                                                   "0a9c02a3cbed0fa364a000003b");
        QTest::newRow("GIF") << gif << gif.size() - 1; // all but its trailer
        const QByteArray bmp = Saved(
            Image(Draw({GreyWhite, GreyBlack}), CopyLevels(), 2, QImage::Format_RGB32), "BMP");
        QTest::newRow("BMP") << bmp << bmp.size();
    }

    void otherImagesCutOrFlipped()
    {
        QFETCH(QByteArray, image);
        QFETCH(qsizetype, whole);
        const auto import = [](const QByteArray &bytes) { return Unnamed(bytes); };
        QVERIFY2(!import(image).Sprites.empty(), qPrintable(RefusalLine(import(image).Refused)));
        for (qsizetype cut = 0; cut < whole; ++cut)
            QVERIFY2(import(image.left(cut)).Refused, qPrintable(QString::number(cut)));
        QVERIFY(!import(image.left(whole)).Sprites.empty());
        for (qsizetype at = 0; at < image.size(); ++at)
            for (int bit = 0; bit < 8; bit += 3) {
                QByteArray bytes = image;
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
                const Intake read = import(bytes);
                QVERIFY2(read.Sprites.empty() != !read.Refused, qPrintable(QString::number(at)));
            }
    }

    void writtenPng_data()
    {
        QTest::addColumn<QByteArray>("planes");
        for (const auto &[name, greys] :
             std::initializer_list<std::pair<const char *, std::vector<int>>>{
                 {"all greys", {GreyWhite, GreyLightGray, GreyDarkGray, GreyBlack}},
                 {"white only", {GreyWhite}},
                 {"light and dark grey", {GreyLightGray, GreyDarkGray}},
                 {"black and light grey", {GreyBlack, GreyLightGray}}})
            QTest::newRow(name) << Bytes(TileOf(Draw(greys)));
    }

    void writtenPng()
    {
        QFETCH(QByteArray, planes);
        Tile tile;
        std::copy_n(planes.begin(), SpriteSide, tile.Light.begin());
        std::copy_n(planes.begin() + SpriteSide, SpriteSide, tile.Dark.begin());
        const QByteArray png = TilePng(tile);

        // 8 x 8, 8 bits, greyscale or RGB: never an indexed palette.
        QVERIFY(HasPngSignature(png));
        QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), quint32(SpriteSide));
        QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), quint32(SpriteSide));
        QCOMPARE(int(png[24]), 8);
        const int colourType = png[25];
        QVERIFY2(colourType == 0 || colourType == 2, qPrintable(QString::number(colourType)));

        // One pixel per cell, in the cell's level.
        const QImage image = QImage::fromData(png, "PNG");
        SpriteState s;
        UnpackSprite(s, tile);
        for (int cell = 0; cell < CellCount; ++cell) {
            const int level = ImageLevels[static_cast<std::size_t>(GreyAt(s, cell))];
            QCOMPARE(image.pixel(cell % SpriteSide, cell / SpriteSide), qRgb(level, level, level));
        }
        QCOMPARE(ReadTileImage(png).Read, std::optional<Tile>(tile));
    }

    void randomTilesGoOutAndComeBack()
    {
        std::mt19937 random(18);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int round = 0; round < 100; ++round) {
            Tile tile;
            for (int row = 0; row < SpriteSide; ++row) {
                tile.Light[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(byte(random));
                tile.Dark[static_cast<std::size_t>(row)] =
                    round % 2 ? static_cast<std::uint8_t>(byte(random)) : 0;
            }
            QCOMPARE(ReadTileImage(TilePng(tile)).Read, std::optional<Tile>(tile));
        }
    }
};

QTEST_GUILESS_MAIN(TileImageTest)
#include "tile_image_tests.moc"
