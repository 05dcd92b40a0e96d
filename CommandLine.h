// What the command line asks for, read once, before any display is opened:
// the window (with Qt's own options left for it), help, the version, or
// --print; or why it cannot be done.
#pragma once

#include "Formats.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What --print writes: a format of Formats.h, or one of these; from
// PrintDialect on, the rows of Dialects.h in their order.
enum PrintOutput : int {
    PrintPng = FormatCount,
    PrintBinary = FormatCount + 1,
    PrintList = FormatCount + 2, // the names of all the others
    PrintPalette = FormatCount + 3,
    PrintDialect = FormatCount + 4,
};

struct PrintRequest {
    int Output = FormatArray;
    KindLayout Layout = KindLayout::Any; // how 16 bytes of text are read
    TileKind Kind;                       // --layout, --height, --bit-order
    std::optional<std::string> Input;    // a file; none for standard input
    std::string OutputFile;              // -o; "" for standard output
    std::optional<long> TileAt;          // --tile N
    bool AllTiles = false;               // --all
    bool RawInput = false;               // --input raw, --offset, --count
    std::size_t Offset = 0;              // --offset BYTES: where raw tiles start
    std::optional<std::size_t> Count;    // --count N: tiles taken from there
    int Columns = 16;                    // --columns N: a png sheet's tiles a row
    std::optional<std::string> Colours;  // --colours: a preset's name, a choice or a file
    int Machine = -1;                    // --machine, for palette: a row of PaletteMachines
    int PaletteFormat = FormatArray;     // --format, for palette

    bool operator==(const PrintRequest &) const = default;
};

struct CommandLine {
    enum class Action { Window, Help, Version, Print, Misused };
    Action What = Action::Window;
    std::string Problem; // Misused: what is wrong, as "tilvarn: " starts it
    PrintRequest Print;

    bool operator==(const CommandLine &) const = default;
};

// Each option is read as "--name" or "-name", its value after it or after
// "=", and never by an abbreviation of its name.
CommandLine ReadCommandLine(int argc, char **argv);

// What --help prints.
std::string UsageText();

// A command-line argument as a message quotes it: in single quotes, with the
// escapes of a pasted word, so that it can neither reorder nor break the line.
std::string QuotedArgument(std::string_view arg);

// The name --print takes an output by.
std::string_view OutputName(int output);

// Every output --print takes, in the order --print list names them: the
// formats, the dialects, then bin, png and palette.
std::vector<int> PrintOutputs();

// The row of Dialects.h an output writes; null for the others.
const struct Dialect *OutputDialect(int output);
