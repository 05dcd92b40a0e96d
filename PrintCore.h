// What --print does, without Qt: the input read, what it holds decided by the
// import path, its tiles grouped into sprites and chosen, and the bytes to
// write. PrintCommand.h puts an outcome into words.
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
        Printed,        // Output holds what to write
        ToTerminal,     // png or bin with standard output a terminal
        ReadFailed,     // Error holds errno
        TooLong,        // Count bytes, over the Limit of what is read whole
        Refused,        // the input's refusal
        ManyTiles,      // Count tiles, none chosen
        ColoursUnread,  // the --colours file could not be read: Error holds errno
        ColoursRefused, // the --colours file's refusal
    };
    Kind What = Kind::Printed;
    std::string Output;
    std::optional<Refusal> Refused;
    int Error = 0;
    std::size_t Count = 0;
    std::size_t Limit = 0;
};

// `input` stands for standard input.
PrintOutcome PrintInput(const PrintRequest &request, std::FILE *input);

// All of `bytes` to standard output, flushed; false with errno set.
bool WriteStandardOutput(std::string_view bytes);
