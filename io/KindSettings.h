// The kind of tile and the colours, the choices remembered between runs: a
// few INI lines in the user's configuration directory, in the words of the
// command line.
#pragma once

#include "ColourChoice.h"
#include "Formats.h"

#include <QString>

#include <optional>

// The remembered kind; the default when there is none or it does not read.
// Only a plain file of at most MostSettingsBytes is read, without waiting:
// anything else is ignored, with one line on standard error.
TileKind LoadTileKind();
// Written whole or not at all, as a plain file: the settings file itself, or
// the plain file a symbolic link there leads to, which stays a link. Nothing
// is written through a link to anything else. Returns why the kind could not
// be remembered, or nothing when it was.
std::optional<QString> SaveTileKind(const TileKind &kind);

// The same for the colours, under the same rules; each of the two keeps the
// other as it is in the file.
std::optional<QString> SaveColourChoice(const ColourChoice &choice);

// Both choices from one reading of the file, as the window starts.
struct RememberedChoices {
    TileKind Kind;
    ColourChoice Colours;
};
RememberedChoices LoadChoices();

// A few short lines; a file far larger is no file of ours.
inline constexpr qint64 MostSettingsBytes = 64 * 1024;
