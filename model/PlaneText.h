// One bit plane written as a line of source text: eight row bytes in hex.
#pragma once

#include "Formats.h"
#include "SpriteState.h"

#include <string>

// The byte of one pixel row; column 0 is the most significant bit.
int RowByte(const Plane &plane, int row);

// Throws std::out_of_range for a format that is not 0..2.
std::string BuildPlaneLine(const Plane &plane, int format);

// The light line, one line break and the dark line, in the sprite's format.
std::string BuildBothLines(const SpriteState &state);

// One line of 16 bytes in the sprite's format, the line prefix once: light
// byte and dark byte of row 0, then of row 1, and so on down.
std::string BuildTileLine(const SpriteState &state);
