// tilvarn --print FORMAT [--layout interleaved|planar]: standard input read as
// Paste reads the clipboard, written out as the data lines, with no display.
#pragma once

#include <string>
#include <string_view>

// The exit status, or -1 when the arguments ask for something else. Help and
// version are left to the caller, which then passes over the options below.
int RunPrintCommand(int argc, char **argv);

// Whether `arg` is --print or --layout, and whether its value follows apart.
bool IsPrintOption(std::string_view arg, bool &takesValue);

// A command-line argument as a message quotes it: in single quotes, with the
// escapes of a pasted word, so that it can neither reorder nor break the line.
std::string QuotedArgument(std::string_view arg);
