// Writes every copy of one sprite in every format, and the bytes each must
// stand for, for tests/copies_assemble.sh to feed to the real tools:
//   COPY.FORMAT.txt  the copied text, as the Edit menu puts it on the clipboard
//   COPY.bin         the bytes an assembler or compiler must make of it
// Usage: write_copies DIRECTORY
#include "PlaneText.h"
#include "Tile.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

struct Copy {
    const char *Name;
    std::function<std::string(const SpriteBytes &, int format)> Text;
    std::vector<std::uint8_t> Bytes;
};

bool Write(const std::string &path, const void *data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: write_copies DIRECTORY\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    // Every grey, and no two rows alike.
    const Tile tile{{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C},
                    {0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}};
    const SpriteBytes sprite{{tile}};
    const TileKind kind;

    std::vector<std::uint8_t> light(tile.Light.begin(), tile.Light.end());
    std::vector<std::uint8_t> dark(tile.Dark.begin(), tile.Dark.end());
    std::vector<std::uint8_t> planar = light, interleaved;
    planar.insert(planar.end(), dark.begin(), dark.end());
    for (std::size_t row = 0; row < light.size(); ++row) {
        interleaved.push_back(light[row]);
        interleaved.push_back(dark[row]);
    }
    using S = const SpriteBytes &;
    const Copy copies[] = {
        {"light-line", [](S s, int f) { return BuildPlaneLine(s.Tiles[0].Light, f); }, light},
        {"dark-line", [](S s, int f) { return BuildPlaneLine(s.Tiles[0].Dark, f); }, dark},
        {"both-lines", [&kind](S s, int f) { return BuildSpriteLines(s, f, kind); }, planar},
        {"interleaved-tile",
         [&kind](S s, int f) { return BuildTileLines(s, f, InterleavedLayout, kind); },
         interleaved},
        {"planar-tile", [&kind](S s, int f) { return BuildTileLines(s, f, PlanarLayout, kind); },
         planar},
        {"light-binary-rows", [&kind](S s, int f) { return BuildBinaryRows(s, false, f, kind); },
         light},
        {"dark-binary-rows", [&kind](S s, int f) { return BuildBinaryRows(s, true, f, kind); },
         dark},
    };
    for (const Copy &copy : copies) {
        bool ok = Write(dir + '/' + copy.Name + ".bin", copy.Bytes.data(), copy.Bytes.size());
        for (int format = 0; format < FormatCount; ++format) {
            const std::string text = copy.Text(sprite, format) + '\n';
            ok = ok && Write(dir + '/' + copy.Name + '.' +
                                 PlaneFormats[static_cast<std::size_t>(format)].Name + ".txt",
                             text.data(), text.size());
        }
        if (!ok) {
            std::fprintf(stderr, "write_copies: cannot write into %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
