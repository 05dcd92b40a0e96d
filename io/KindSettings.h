// The kind of tile, the one choice remembered between runs: in Qt's settings
// in the user's configuration directory, in the words of the command line.
#pragma once

#include "Formats.h"

// The remembered kind; the default when there is none or it does not read.
TileKind LoadTileKind();
void SaveTileKind(const TileKind &kind);
