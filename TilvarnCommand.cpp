// The command line read in full, with QtCore: help, the version, misuse and
// every --print call that the program could not finish on its own; then the
// window, from a library of its own, loaded only when it is opened.
#include "ImageSupport.h"
#include "PrintCommand.h"
#include "PrintCore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>

namespace
{

// Writes what --help or --version shows: output that cannot be written is an
// error like any other.
int Print(const std::string &text)
{
    if (!WriteStandardOutput(text)) {
        std::fprintf(stderr, "tilvarn: write error: %s\n", std::strerror(errno));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

extern "C" int TilvarnCommandMain(int argc, char *argv[], const PrintHandoff *handoff)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    switch (line.What) {
    case CommandLine::Action::Help:
        return Print(UsageText());
    case CommandLine::Action::Version:
        return Print("tilvarn " TILVARN_VERSION "\n");
    case CommandLine::Action::Print:
        return RunPrintCommand(line.Print, *handoff);
    case CommandLine::Action::Misused:
        std::fprintf(stderr, "tilvarn: %s; see 'tilvarn --help'\n", line.Problem.c_str());
        return 2;
    case CommandLine::Action::Window:
        break;
    }
    using WindowMain = int (*)(int, char **);
    const auto run = LibraryFunction<WindowMain>(WindowLibrary(), "TilvarnWindowMain");
    if (!run) {
        std::fprintf(stderr, "tilvarn: the window cannot be loaded: %s\n", ::dlerror());
        return EXIT_FAILURE;
    }
    return run(argc, argv);
}
