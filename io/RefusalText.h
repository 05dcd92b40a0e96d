// The words of every refusal, made here alone and marked for translation.
#pragma once

#include "Refusal.h"

#include <string>

// The line the window shows: the cause, after saying that nothing was pasted.
std::string PasteRefusalText(const Refusal &refusal);
// The cause alone, as --print writes it after "tilvarn: "; standard input
// stands where the window would name the clipboard.
std::string PrintRefusalText(const Refusal &refusal);
// The line the window shows for a palette file it could not read.
std::string PaletteRefusalText(const Refusal &refusal);
