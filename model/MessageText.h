// The words of pasted text that messages quote, made safe to show.
#pragma once

#include <string>
#include <string_view>

// A word of pasted text as a message may quote it: cut short when long, and
// with control, format and separator characters (and broken UTF-8) written as
// escapes such as \u202E, so it can neither reorder nor break the line.
std::string QuotedWord(std::string_view word);
// The same escapes, for a text shown whole and without quotes.
std::string EscapedText(std::string_view text);
