#include "PasteText.h"
#include "PlaneText.h"
#include "Tile.h"
#include "UndoHistory.h"

#include <benchmark/benchmark.h>

namespace
{

SpriteState SampleSprite()
{
    SpriteState state;
    for (int cell = 0; cell < CellCount; ++cell) {
        SelectColor(state, (cell * 7 + cell / 8) % PaletteSize);
        PaintPixel(state, cell);
    }
    return state;
}

void BM_OneLine(benchmark::State &run)
{
    const SpriteState sprite = SampleSprite();
    const int format = static_cast<int>(run.range(0));
    for (auto _ : run)
        benchmark::DoNotOptimize(BuildPlaneLine(PackPlane(sprite.LightPlane), format));
}
BENCHMARK(BM_OneLine)->DenseRange(0, 2);

// What one refresh of the window builds: the light line and the dark line.
void BM_RefreshPair(benchmark::State &run)
{
    const Tile tile = PackSprite(SampleSprite());
    for (auto _ : run) {
        benchmark::DoNotOptimize(BuildPlaneLine(tile.Light, FormatArray));
        benchmark::DoNotOptimize(BuildPlaneLine(tile.Dark, FormatArray));
    }
}
BENCHMARK(BM_RefreshPair);

void BM_TileLine(benchmark::State &run)
{
    const SpriteBytes sprite{{PackSprite(SampleSprite())}};
    for (auto _ : run)
        benchmark::DoNotOptimize(BuildTileLines(sprite, FormatArray, InterleavedLayout, {}));
}
BENCHMARK(BM_TileLine);

// Reading back one line the program wrote, in each format.
void BM_ReadPastedLine(benchmark::State &run)
{
    const SpriteState sprite = SampleSprite();
    const std::string line =
        BuildPlaneLine(PackPlane(sprite.LightPlane), static_cast<int>(run.range(0)));
    for (auto _ : run)
        benchmark::DoNotOptimize(ReadPastedText(line));
}
BENCHMARK(BM_ReadPastedLine)->DenseRange(0, 2);

// A hand-written line: label, directive, every notation, a comment.
void BM_ReadPastedMixedLine(benchmark::State &run)
{
    const std::string line = "tile: DB $C0, 0xA0, 0FFh, %10101010, 0b01010101, 17, 0, 255 ; top";
    for (auto _ : run)
        benchmark::DoNotOptimize(ReadPastedText(line));
}
BENCHMARK(BM_ReadPastedMixedLine);

void BM_ReadPastedTile(benchmark::State &run)
{
    const SpriteBytes sprite{{PackSprite(SampleSprite())}};
    const auto format = static_cast<int>(run.range(0));
    const std::string text = run.range(1) ? BuildTileLines(sprite, format, InterleavedLayout, {})
                                          : BuildSpriteLines(sprite, format, {});
    for (auto _ : run)
        benchmark::DoNotOptimize(ReadPastedText(text));
}
// Second argument: 0 both lines, 1 the interleaved line.
BENCHMARK(BM_ReadPastedTile)->ArgsProduct({{0, 1, 2}, {0, 1}});

void BM_Transform(benchmark::State &run)
{
    const auto transform = static_cast<Transform>(run.range(0));
    Tile tile = PackSprite(SampleSprite());
    for (auto _ : run) {
        tile = Transformed(tile, transform);
        benchmark::DoNotOptimize(tile);
    }
}
// Flip horizontally, flip vertically, rotate, shift up, down, left, right.
BENCHMARK(BM_Transform)->DenseRange(0, static_cast<int>(Transform::ShiftRight));

// What a transform costs the window: unpack into the planes, pack back.
void BM_TransformSprite(benchmark::State &run)
{
    SpriteState sprite = SampleSprite();
    for (auto _ : run) {
        UnpackSprite(sprite, Transformed(PackSprite(sprite), Transform::RotateClockwise));
        benchmark::DoNotOptimize(sprite);
    }
}
BENCHMARK(BM_TransformSprite);

// One recorded edit with a full history, the cost a click adds.
void BM_RecordStep(benchmark::State &run)
{
    SpriteState sprite = SampleSprite();
    UndoHistory history;
    int cell = 0;
    for (auto _ : run) {
        const Tile before = PackSprite(sprite);
        sprite.LightPlane[static_cast<std::size_t>(cell)] ^= 1;
        cell = (cell + 1) % CellCount;
        benchmark::DoNotOptimize(history.RecordIfChanged(before, sprite));
    }
}
BENCHMARK(BM_RecordStep);

void BM_UndoRedo(benchmark::State &run)
{
    SpriteState sprite = SampleSprite();
    UndoHistory history;
    const Tile before = PackSprite(sprite);
    sprite.LightPlane[0] ^= 1;
    history.RecordIfChanged(before, sprite);
    for (auto _ : run) {
        history.Undo(sprite);
        history.Redo(sprite);
        benchmark::DoNotOptimize(sprite);
    }
}
BENCHMARK(BM_UndoRedo);

} // namespace
