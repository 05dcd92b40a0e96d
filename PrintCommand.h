// tilvarn --print FORMAT [FILE]: a file or standard input read as Paste reads
// the clipboard, written out as the data lines, an image or raw bytes, with
// no display. The full path: every outcome put into words, -o written through
// Qt.
#pragma once

#include "CommandLine.h"
#include "PrintCore.h"

// The exit status.
int RunPrintCommand(const PrintRequest &request, const PrintHandoff &handoff = {});
