#pragma once

#include <stdexcept>
#include <string>

// Rejects a value outside first..last, naming the argument in the message.
inline void RequireInRange(const char *argument, int value, int first, int last)
{
    if (value < first || value > last)
        throw std::out_of_range(std::string(argument) + " " + std::to_string(value) +
                                " is outside " + std::to_string(first) + ".." +
                                std::to_string(last));
}
