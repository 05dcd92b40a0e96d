// tilvarn --print FORMAT [FILE]: a file or standard input read as Paste reads
// the clipboard, written out as the data lines, an image or raw bytes, with
// no display; every outcome put into words.
#pragma once

#include "CommandLine.h"

// The exit status.
int RunPrintCommand(const PrintRequest &request);
