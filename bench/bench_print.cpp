// The processor time of whole --print calls, as a build script pays it: the
// program started, its input read, its output written, beside the floor of a
// plain filter doing the same in the same run. Each call's user and system
// time come from the kernel's account of the finished child.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

std::string g_tilvarn;
std::string g_floor;
std::string g_work;

const char *const Tile = "0x3C, 0x42, 0xA5, 0x81, 0xA5, 0x99, 0x42, 0x3C,\n"
                         "0x00, 0x3C, 0x7E, 0x7E, 0x7E, 0x66, 0x3C, 0x00\n";

std::string WriteFile(const std::string &name, const std::string &bytes)
{
    const std::string path = g_work + '/' + name;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        std::abort();
    return path;
}

// Runs one call with `input` on standard input and output to /dev/null;
// returns its processor time in seconds.
double Call(const std::vector<std::string> &args, const std::string &input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    int status;
    rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Measure(benchmark::State &state, const std::vector<std::string> &args,
             const std::string &input)
{
    double cpu = 0;
    for (auto _ : state)
        cpu += Call(args, input);
    state.counters["cpu_ms"] =
        benchmark::Counter(1000 * cpu / static_cast<double>(state.iterations()));
}

void FloorFilter(benchmark::State &state)
{
    Measure(state, {g_floor}, WriteFile("tile.c", Tile));
}

void PrintOneTile(benchmark::State &state)
{
    Measure(state, {g_tilvarn, "--print", "z80"}, WriteFile("tile.c", Tile));
}

// A whole bank: 512 tiles, every line of them.
void PrintBank(benchmark::State &state)
{
    std::string bank;
    for (int i = 0; i < 512 * 16; ++i)
        bank += static_cast<char>((i * 7 + i / 16) & 0xFF);
    const std::string path = WriteFile("bank.chr", bank);
    Measure(state, {g_tilvarn, "--print", "c", "--all", path}, "/dev/null");
}

// A PNG sprite in, the lines out: the image is made by the program itself.
void PrintImage(benchmark::State &state)
{
    const std::string png = g_work + "/tile.png";
    Call({g_tilvarn, "--print", "png", "-o", png}, WriteFile("tile.c", Tile));
    Measure(state, {g_tilvarn, "--print", "c", png}, "/dev/null");
}

// A 128 x 128 sheet of 256 tiles in four greys, each pixel its own.
void PrintPngSheet(benchmark::State &state)
{
    std::vector<png_byte> levels;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            levels.push_back(static_cast<png_byte>(85 * ((x * 7 + y * 3 + x * y) % 4)));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 128;
    image.format = PNG_FORMAT_GRAY;
    const std::string path = g_work + "/sheet.png";
    if (!png_image_write_to_file(&image, path.c_str(), 0, levels.data(), 0, nullptr))
        std::abort();
    Measure(state, {g_tilvarn, "--print", "c", "--all", path}, "/dev/null");
}

} // namespace

BENCHMARK(FloorFilter)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PrintOneTile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PrintBank)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PrintImage)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPngSheet)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_print TILVARN FLOOR_FILTER\n");
        return 2;
    }
    g_tilvarn = argv[1];
    g_floor = argv[2];
    char work[] = "/tmp/bench_print.XXXXXX";
    if (!mkdtemp(work))
        return 1;
    g_work = work;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *name : {"tile.c", "bank.chr", "tile.png", "sheet.png"})
        std::remove((g_work + '/' + name).c_str());
    return rmdir(work) == 0 ? 0 : 1;
}
