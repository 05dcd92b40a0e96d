#include "MessageText.h"

#include "Formats.h"

#include <utility>

namespace
{

// A quoted word longer than this is cut short in the message.
constexpr std::size_t MostShown = 24;

// Control (Cc), format (Cf), line separator (Zl) and paragraph separator (Zp)
// characters as of Unicode 15.
constexpr std::pair<char32_t, char32_t> Hidden[] = {
    {0x0, 0x1F},        {0x7F, 0x9F},       {0xAD, 0xAD},       {0x600, 0x605},
    {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},
    {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool IsHidden(char32_t c)
{
    for (const auto &[first, last] : Hidden)
        if (c >= first && c <= last)
            return true;
    return false;
}

// The length of the valid UTF-8 sequence at the start of `s` and its code
// point, or 0 for a broken one.
std::size_t DecodeUtf8(std::string_view s, char32_t &c)
{
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned lead = byte(0);
    std::size_t length;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < least || c > 0x10FFFF || surrogate ? 0 : length;
}

void AppendHex(std::string &out, unsigned value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

} // namespace

std::string QuotedWord(std::string_view word)
{
    bool cut = false;
    if (word.size() > MostShown) {
        std::size_t end = MostShown;
        while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
            --end;
        word = word.substr(0, end);
        cut = true;
    }
    return "\"" + EscapedText(word) + (cut ? "...\"" : "\"");
}

std::string EscapedText(std::string_view word)
{
    std::string shown;
    while (!word.empty()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(word, c);
        if (length == 0) {
            shown += "\\x";
            AppendHex(shown, static_cast<unsigned char>(word.front()), 2);
            word.remove_prefix(1);
            continue;
        }
        if (IsHidden(c)) {
            shown += c > 0xFFFF ? "\\U" : "\\u";
            AppendHex(shown, c, c > 0xFFFF ? 8 : 4);
        } else {
            shown += word.substr(0, length);
        }
        word.remove_prefix(length);
    }
    return shown;
}
