// Reading and writing the sprite as a PNG: the common case, the largest image
// that is decoded, and the refusals that must stay cheap.
#include "ImageTile.h"
#include "TileQImage.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <random>

namespace
{

QByteArray Png(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

Tile SampleTile()
{
    Tile tile;
    for (int row = 0; row < SpriteSide; ++row) {
        tile.Light[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(0x3C ^ (row * 37));
        tile.Dark[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(0x81 ^ (row * 91));
    }
    return tile;
}

void Read(benchmark::State &run, const QByteArray &png, bool accepted)
{
    if (ReadTileImage(png).Read.has_value() != accepted)
        run.SkipWithError("unexpected outcome");
    for (auto _ : run)
        benchmark::DoNotOptimize(ReadTileImage(png));
    run.counters["bytes"] = static_cast<double>(png.size());
}

void BM_ReadSprite(benchmark::State &run)
{
    Read(run, TilePng(SampleTile()), true);
}
BENCHMARK(BM_ReadSprite);

// The largest image that is decoded in full and accepted: 1024 x 1024.
void BM_ReadLargestEnlargement(benchmark::State &run)
{
    Read(run,
         Png(TileImage(SampleTile())
                 .scaled(ImageSideLimit, ImageSideLimit, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation)),
         true);
}
BENCHMARK(BM_ReadLargestEnlargement)->Unit(benchmark::kMillisecond);

// A sheet of 256 tiles in the four written levels, each pixel its own.
void BM_ReadSheet128(benchmark::State &run)
{
    QImage sheet(128, 128, QImage::Format_Grayscale8);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.scanLine(y)[x] =
                ImageLevels[static_cast<std::size_t>((x * 7 + y * 3 + x * y) % 4)];
    Read(run, Png(sheet), true);
}
BENCHMARK(BM_ReadSheet128)->Unit(benchmark::kMicrosecond);

// The most work a refusal can cost: 1024 x 1024 pixels of noise that
// compress badly, just under the byte limit, decoded before being refused.
void BM_ReadNoiseUnderTheByteLimit(benchmark::State &run)
{
    QImage noise(ImageSideLimit, ImageSideLimit, QImage::Format_Grayscale8);
    std::mt19937 random(1);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = static_cast<uchar>(random() & 0xFE);
    const QByteArray png = Png(noise);
    if (static_cast<std::size_t>(png.size()) > ImageByteLimit)
        run.SkipWithError("noise over the byte limit");
    Read(run, png, false);
}
BENCHMARK(BM_ReadNoiseUnderTheByteLimit)->Unit(benchmark::kMillisecond);

// Refused unread: one byte over the limit.
void BM_RefuseOverTheByteLimit(benchmark::State &run)
{
    QByteArray png = TilePng(SampleTile());
    png.append(QByteArray(static_cast<qsizetype>(ImageByteLimit) - png.size() + 1, '\0'));
    Read(run, png, false);
}
BENCHMARK(BM_RefuseOverTheByteLimit);

// Refused from the header: pixels past the side limit are never decoded.
void BM_RefuseOverTheSideLimit(benchmark::State &run)
{
    Read(run, Png(QImage(8 * ImageSideLimit, 8 * ImageSideLimit, QImage::Format_Mono)), false);
}
BENCHMARK(BM_RefuseOverTheSideLimit);

void BM_WriteSprite(benchmark::State &run)
{
    const Tile tile = SampleTile();
    for (auto _ : run)
        benchmark::DoNotOptimize(TilePng(tile));
}
BENCHMARK(BM_WriteSprite);

} // namespace
