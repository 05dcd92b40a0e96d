// Reading pasted text: the lines people paste every day, and the slowest
// texts of the largest size Paste accepts.
#include "PasteText.h"
#include "PlaneText.h"
#include "Tile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Paste refuses longer text unread.
constexpr std::size_t Largest = 4096;

SpriteState SampleSprite(int format)
{
    SpriteState state;
    for (int cell = 0; cell < CellCount; ++cell) {
        SelectColor(state, (cell * 7 + cell / 8) % PaletteSize);
        PaintPixel(state, cell);
    }
    SetFormat(state, format);
    return state;
}

void Read(benchmark::State &run, const std::string &text)
{
    for (auto _ : run)
        benchmark::DoNotOptimize(ReadPastedText(text));
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * text.size()));
}

// One line as the program writes it, in each format.
void BM_PasteOneLine(benchmark::State &run)
{
    const SpriteState sprite = SampleSprite(static_cast<int>(run.range(0)));
    Read(run, BuildPlaneLine(PackPlane(sprite.LightPlane), sprite.FormatIndex));
}
BENCHMARK(BM_PasteOneLine)->DenseRange(0, 2);

// A typical tile: the two lines of Copy Both Lines, in each format.
void BM_PasteTypicalTile(benchmark::State &run)
{
    const SpriteState sprite = SampleSprite(static_cast<int>(run.range(0)));
    Read(run, BuildSpriteLines({{PackSprite(sprite)}}, sprite.FormatIndex, {}));
}
BENCHMARK(BM_PasteTypicalTile)->DenseRange(0, 2);

// A tile as a C source holds it: a comment, a declaration, two rows with
// comments and the closing brace.
void BM_PasteCArrayTile(benchmark::State &run)
{
    Read(run, "// the player\n"
              "const uint8_t player[16] = {\n"
              "    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // light\n"
              "    0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10  // dark\n"
              "};\n");
}
BENCHMARK(BM_PasteCArrayTile);

// Texts of exactly the largest size, each read to its end:
// 0: one line of numbers ("0,0,0,..."), refused for their count;
// 1: one number per line;
// 2: comment lines, then one plane;
// 3: spaces, then one plane;
// 4: one word of digits;
// 5: a comment opened and never closed.
std::string WorstCase(int kind)
{
    const std::string plane = "1,2,3,4,5,6,7,8";
    std::string text;
    switch (kind) {
    case 0:
        while (text.size() + 2 <= Largest)
            text += "0,";
        break;
    case 1:
        while (text.size() + 2 <= Largest)
            text += "0\n";
        break;
    case 2:
        while (text.size() + 16 + plane.size() <= Largest)
            text += "; a comment ...\n";
        text += plane;
        break;
    case 3:
        text.assign(Largest - plane.size(), ' ');
        text += plane;
        break;
    case 4:
        text = "0x" + std::string(Largest - 2, '0');
        break;
    case 5:
        text = "/* " + std::string(Largest - 3, 'x');
        break;
    }
    text.resize(Largest, ' ');
    return text;
}

void BM_PasteWorstCase(benchmark::State &run)
{
    Read(run, WorstCase(static_cast<int>(run.range(0))));
}
BENCHMARK(BM_PasteWorstCase)->DenseRange(0, 5);

} // namespace
