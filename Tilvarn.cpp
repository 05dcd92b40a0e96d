// The command users type. It reads the command line, prints with --print,
// --help and --version, and otherwise becomes the window program, which it
// finds below itself, with the arguments as they were given: Qt reads its
// own options there.
#include "CommandLine.h"
#include "PrintCommand.h"
#include "PrintCore.h"
#include "Words.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace
{

// Output that cannot be written is an error like any other.
int Print(const std::string &text)
{
    if (!WriteStandardOutput(text)) {
        const std::string reason = SystemReason(errno);
        std::fprintf(stderr, "tilvarn: %s\n", Fill(_("write error: %1"), {reason}).c_str());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// The directory of this program, from the kernel, never from the environment
// or the working directory.
std::string ProgramDirectory()
{
    std::string path(4096, '\0');
    const ssize_t size = ::readlink("/proc/self/exe", path.data(), path.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(size));
    return path.substr(0, path.rfind('/') + 1);
}

int RunWindow(char **argv)
{
    const std::string dir = ProgramDirectory();
    int error = ENOENT;
    // Beside this program in the build tree, in its own directory installed.
    for (const char *place : {"", TILVARN_WINDOW_DIR "/"}) {
        const std::string window = dir + place + TILVARN_WINDOW;
        ::execv(window.c_str(), argv);
        if (errno != ENOENT)
            error = errno;
    }
    std::fprintf(stderr, "tilvarn: %s\n",
                 Fill(_("the window cannot be started: %1"), {SystemReason(error)}).c_str());
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine line = ReadCommandLine(argc, argv);
    switch (line.What) {
    case CommandLine::Action::Help:
        return Print(UsageText());
    case CommandLine::Action::Version:
        return Print("tilvarn " TILVARN_VERSION "\n");
    case CommandLine::Action::Print:
        return RunPrintCommand(line.Print);
    case CommandLine::Action::Misused:
        std::fprintf(stderr, "tilvarn: %s%s\n", line.Problem.c_str(), _("; see 'tilvarn --help'"));
        return 2;
    case CommandLine::Action::Window:
        break;
    }
    return RunWindow(argv);
}
