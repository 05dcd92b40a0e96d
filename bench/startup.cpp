// Starts each program in turn, RUNS times over, and prints per program the
// median, lowest and highest time in milliseconds from just before exec to
// the moment it reports itself shown and idle, and the median over the rounds
// of its time divided by the last program's in the same round: a ratio that
// the machine's drift over the run touches far less than the medians'. The
// report comes from the probe (idle_probe.cpp), preloaded into every program
// alike, with TILVARN_BENCH_EXIT_WHEN_IDLE=1 so that each run ends right
// after it.
//
//   bench_startup RUNS PROBE PROGRAM...
//   prints per program: PROGRAM MEDIAN_MS MIN_MS MAX_MS MEDIAN_RATIO_TO_LAST
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

long long Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

// One run: nanoseconds from spawn to the reported idle moment.
long long TimeOneStart(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        Fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char *argv[] = {const_cast<char *>(program), nullptr};

    pid_t pid = 0;
    const long long start = Now();
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0)
        Fail(std::string("cannot start ") + program);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::string text;
    pollfd wait{out[0], POLLIN, 0};
    while (text.find('\n') == std::string::npos) {
        if (poll(&wait, 1, 30'000) <= 0) {
            kill(pid, SIGKILL);
            Fail(std::string(program) + " never reported itself idle");
        }
        char buffer[128];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            Fail(std::string(program) + " ended without reporting (is the probe preloaded?)");
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long idle = 0;
    if (std::sscanf(text.c_str(), "idle %lld", &idle) != 1)
        Fail(std::string(program) + " printed: " + text);
    return idle - start;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        Fail("usage: bench_startup RUNS PROBE PROGRAM...");
    const int runs = std::atoi(argv[1]);
    setenv("LD_PRELOAD", argv[2], 1);
    setenv("TILVARN_BENCH_EXIT_WHEN_IDLE", "1", 1);
    argv += 1; // the programs start at argv[2], as without the probe
    argc -= 1;

    std::vector<std::vector<long long>> times(static_cast<std::size_t>(argc - 2));
    for (int p = 2; p < argc; ++p)
        TimeOneStart(argv[p]); // warm the page cache; not counted
    // Interleaved, so that drift of the machine touches every program alike.
    for (int run = 0; run < runs; ++run)
        for (int p = 2; p < argc; ++p)
            times[static_cast<std::size_t>(p - 2)].push_back(TimeOneStart(argv[p]));

    const auto &last = times.back();
    for (int p = 2; p < argc; ++p) {
        const auto &t = times[static_cast<std::size_t>(p - 2)];
        std::vector<double> ms, ratios;
        for (std::size_t run = 0; run < t.size(); ++run) {
            ms.push_back(double(t[run]) / 1e6);
            ratios.push_back(double(t[run]) / double(last[run]));
        }
        std::printf("%s %.2f %.2f %.2f %.3f\n", argv[p], Median(ms),
                    *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()), Median(ratios));
    }
    return 0;
}
