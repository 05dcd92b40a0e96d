// What --print does, without Qt: the input read, what it holds decided by the
// import path, its tiles grouped into sprites and chosen, and the bytes to
// write. Both the program's own quick path and the full one (PrintCommand.h)
// run it; only the full one puts an outcome other than Printed into words.
#pragma once

#include "CommandLine.h"
#include "Refusal.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

struct PrintOutcome {
    enum class Kind {
        Printed,    // Output holds what to write
        PngOfAll,   // png asked for every tile
        ToTerminal, // png or bin with standard output a terminal
        NoImages,   // png, with no image support: already said on standard error
        ReadFailed, // Error holds errno
        Refused,    // the input's refusal
        ManyTiles,  // Count tiles, none chosen
    };
    Kind What = Kind::Printed;
    std::string Output;
    std::optional<Refusal> Refused;
    int Error = 0;
    std::size_t Count = 0;
};

// `input` stands for standard input.
PrintOutcome PrintInput(const PrintRequest &request, std::FILE *input);

// All of `bytes` to standard output, flushed; false with errno set.
bool WriteStandardOutput(std::string_view bytes);

// Where a call begun without Qt stands when the full path takes it over.
struct PrintHandoff {
    // Standard input: what was read of it, then the rest; null when untouched.
    std::FILE *Input = nullptr;
    // Standard output already failed with this errno: the output is not
    // written a second time.
    int OutputError = 0;
};
