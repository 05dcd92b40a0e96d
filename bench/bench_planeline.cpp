#include "PlaneText.h"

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
        benchmark::DoNotOptimize(BuildPlaneLine(sprite.LightPlane, format));
}
BENCHMARK(BM_OneLine)->DenseRange(0, 2);

// What one refresh of the window builds: the light line and the dark line.
void BM_RefreshPair(benchmark::State &run)
{
    const SpriteState sprite = SampleSprite();
    for (auto _ : run) {
        benchmark::DoNotOptimize(BuildPlaneLine(sprite.LightPlane, sprite.FormatIndex));
        benchmark::DoNotOptimize(BuildPlaneLine(sprite.DarkPlane, sprite.FormatIndex));
    }
}
BENCHMARK(BM_RefreshPair);

} // namespace
