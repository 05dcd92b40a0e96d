// What the command line asks for, read once, before any display is opened:
// the window (with Qt's own options left for QApplication), help, the
// version, or --print; or why it cannot be done.
#pragma once

#include "Formats.h"

#include <optional>
#include <string>
#include <string_view>

// What --print writes: a format of Formats.h, or one of these.
enum PrintOutput : int { PrintPng = FormatCount, PrintBinary = FormatCount + 1 };

// The names of --print and its own options, as both readers of the command
// line take them; --height and --bit-order are TallSwitch's and LsbSwitch's.
namespace OptionNames
{
inline constexpr std::string_view Print = "print";
inline constexpr std::string_view Layout = "layout";
inline constexpr std::string_view Tile = "tile";
inline constexpr std::string_view All = "all";
inline constexpr std::string_view Output = "output";
inline constexpr std::string_view OutputShort = "o";
} // namespace OptionNames

struct PrintRequest {
    int Output = FormatArray;
    KindLayout Layout = KindLayout::Any; // how 16 bytes of text are read
    TileKind Kind;                       // --layout, --height, --bit-order
    std::string Input;                   // a file, or "" for standard input
    std::string OutputFile;              // -o; "" for standard output
    std::optional<long> TileAt;          // --tile N
    bool AllTiles = false;               // --all

    bool operator==(const PrintRequest &) const = default;
};

struct CommandLine {
    enum class Action { Window, Help, Version, Print, Misused };
    Action What = Action::Window;
    std::string Problem; // Misused: what is wrong, as "tilvarn: " starts it
    PrintRequest Print;
};

CommandLine ReadCommandLine(int argc, char **argv);

// The --print lines a build script writes, read without Qt: each of --print,
// --layout, --height, --bit-order, --tile (digits), --all and -o at most
// once, with a value the full reader takes, and at most one file. Anything
// else, right or wrong, is nullopt and left to ReadCommandLine, which gives
// the same request for every line read here.
std::optional<PrintRequest> PlainPrintRequest(int argc, char **argv);

// What --help prints.
std::string UsageText();

// A command-line argument as a message quotes it: in single quotes, with the
// escapes of a pasted word, so that it can neither reorder nor break the line.
std::string QuotedArgument(std::string_view arg);

// The name --print takes an output by.
std::string_view OutputName(int output);
