#include "PasteText.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace
{

// A bad word longer than this is cut short in the message.
constexpr std::size_t MostShown = 24;
constexpr std::size_t MostBytes = 2 * SpriteSide;

constexpr std::array<std::string_view, 8> Directives{"db",   ".db",   "dc.b", ".dc.b",
                                                     "defb", ".defb", "byte", ".byte"};

// Every byte's kind in one lookup: the scans below run once per character.
enum : std::uint8_t { Space = 1, Comma = 2, Break = 4, CommentMark = 8 };
// Digit values, 16 or more for anything that is no digit in any base.
constexpr std::uint8_t NoDigit = 0xFF;

struct CharTables {
    std::array<std::uint8_t, 256> Kind{};
    std::array<std::uint8_t, 256> Digit{};
};

constexpr CharTables Tables = [] {
    CharTables t;
    for (char c : {' ', '\t', '\v', '\f'})
        t.Kind[static_cast<unsigned char>(c)] = Space;
    t.Kind[','] = Comma;
    t.Kind['\n'] = t.Kind['\r'] = Break;
    t.Kind[';'] = t.Kind['/'] = CommentMark;
    t.Digit.fill(NoDigit);
    for (int d = 0; d < 10; ++d)
        t.Digit[static_cast<std::size_t>('0' + d)] = static_cast<std::uint8_t>(d);
    for (int d = 0; d < 6; ++d)
        t.Digit[static_cast<std::size_t>('a' + d)] = t.Digit[static_cast<std::size_t>('A' + d)] =
            static_cast<std::uint8_t>(10 + d);
    return t;
}();

std::uint8_t KindOf(char c)
{
    return Tables.Kind[static_cast<unsigned char>(c)];
}

bool IsSpace(char c)
{
    return KindOf(c) & Space;
}

bool IsSeparator(char c)
{
    return KindOf(c) & (Space | Comma);
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && IsSeparator(s.back()))
        s.remove_suffix(1);
    return s;
}

unsigned DigitValue(char c)
{
    return Tables.Digit[static_cast<unsigned char>(c)];
}

enum class NumberRead { Byte, NotANumber, TooBig };

NumberRead ReadNumber(std::string_view word, unsigned &value)
{
    unsigned base = 10;
    std::string_view digits = word;
    if (word.size() > 1 && IsDigit(word.front()) && Lower(word.back()) == 'h') {
        base = 16; // 0C0h: the leading digit keeps it apart from a name
        digits = word.substr(0, word.size() - 1);
    } else if (word.front() == '$') {
        base = 16;
        digits = word.substr(1);
    } else if (word.front() == '%') {
        base = 2;
        digits = word.substr(1);
    } else if (word.size() > 1 && word[0] == '0' && Lower(word[1]) == 'x') {
        base = 16;
        digits = word.substr(2);
    } else if (word.size() > 1 && word[0] == '0' && Lower(word[1]) == 'b') {
        base = 2;
        digits = word.substr(2);
    }
    if (digits.empty())
        return NumberRead::NotANumber;
    value = 0;
    for (char c : digits) {
        const unsigned digit = DigitValue(c);
        if (digit >= base)
            return NumberRead::NotANumber;
        // Stops growing past a byte so long inputs cannot overflow.
        value = value > 0xFF ? value : value * base + digit;
    }
    return value > 0xFF ? NumberRead::TooBig : NumberRead::Byte;
}

// The word as it may appear in a one-line message: control characters
// replaced and long words cut, never inside a UTF-8 sequence.
std::string Shown(std::string_view word)
{
    bool cut = false;
    if (word.size() > MostShown) {
        std::size_t end = MostShown;
        while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
            --end;
        word = word.substr(0, end);
        cut = true;
    }
    std::string shown(word);
    for (char &c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return cut ? shown + "..." : shown;
}

std::size_t NameLength(std::string_view s)
{
    if (s.empty() || !(IsLetter(s.front()) || s.front() == '.'))
        return 0;
    std::size_t n = 1;
    while (n < s.size() && (IsLetter(s[n]) || IsDigit(s[n]) || s[n] == '.'))
        ++n;
    return n;
}

// What comes before "{" in a C array: nothing, or a declaration ending in "=".
bool IsDeclaration(std::string_view s)
{
    s = TrimRight(TrimLeft(s));
    if (s.empty())
        return true;
    if (s.back() != '=')
        return false;
    for (char c : s)
        if (!(IsLetter(c) || IsDigit(c) || IsSpace(c) || c == '[' || c == ']' || c == '*' ||
              c == '(' || c == ')' || c == '='))
            return false;
    return true;
}

// Strips what may surround the numbers of one line, leaving only them.
std::string_view NumbersOf(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!(KindOf(line[i]) & CommentMark))
            continue;
        if (line[i] == ';' || (i + 1 < line.size() && line[i + 1] == '/')) {
            line = line.substr(0, i);
            break;
        }
    }
    line = TrimRight(line);
    if (!line.empty() && line.back() == '}')
        line = TrimRight(line.substr(0, line.size() - 1));
    if (const std::size_t brace = line.find('{');
        brace != std::string_view::npos && IsDeclaration(line.substr(0, brace)))
        line = line.substr(brace + 1);

    line = TrimLeft(line);
    if (const std::size_t n = NameLength(line); n > 0 && n < line.size() && line[n] == ':') {
        line = line.substr(n + 1);
        if (!line.empty() && line.front() == ':') // exported labels carry two
            line.remove_prefix(1);
    }

    line = TrimLeft(line);
    std::size_t n = 0;
    while (n < line.size() && !IsSeparator(line[n]))
        ++n;
    for (std::string_view directive : Directives)
        if (SameWord(line.substr(0, n), directive))
            return line.substr(n);
    return line;
}

struct LineBytes {
    std::array<std::uint8_t, MostBytes> Bytes{};
    std::size_t Count = 0; // every number on the line, even past the array
};

PastedText Refused(std::string reason)
{
    PastedText result;
    result.Error = PasteRefusalPrefix + reason;
    return result;
}

// Reads the numbers of one line; on a bad word returns the refusal.
std::optional<PastedText> ReadLine(std::string_view line, LineBytes &out)
{
    line = NumbersOf(line);
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSeparator(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !IsSeparator(line[end]))
            ++end;
        const std::string_view word = line.substr(i, end - i);
        unsigned value = 0;
        switch (ReadNumber(word, value)) {
        case NumberRead::NotANumber:
            return Refused("\"" + Shown(word) + "\" is not a number");
        case NumberRead::TooBig:
            return Refused(Shown(word) + " does not fit in a byte");
        case NumberRead::Byte:
            break;
        }
        if (out.Count < MostBytes)
            out.Bytes[out.Count] = static_cast<std::uint8_t>(value);
        ++out.Count;
        i = end;
    }
    return std::nullopt;
}

PlaneBytes FirstPlane(const LineBytes &line)
{
    PlaneBytes plane;
    for (std::size_t row = 0; row < plane.size(); ++row)
        plane[row] = line.Bytes[row];
    return plane;
}

bool HoldsNoText(std::string_view text)
{
    for (char c : text)
        if (!(KindOf(c) & (Space | Break)))
            return false;
    return true;
}

} // namespace

PastedText ReadPastedText(std::string_view text)
{
    if (text.size() > MostPastedText)
        return Refused(PasteTooLong);
    const std::string_view whole = text;

    // A third slot catches the line too many.
    std::array<LineBytes, 3> lines;
    std::size_t used = 0;
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !(KindOf(text[end]) & Break))
            ++end;
        if (auto refused = ReadLine(text.substr(0, end), lines[used]))
            return *refused;
        if (lines[used].Count > 0 && ++used == lines.size())
            return Refused("more than two lines hold numbers");
        // Blank lines are skipped, so "\r\n" may count as two breaks.
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
    if (used == 0 && HoldsNoText(whole))
        return Refused("the clipboard holds no text");

    PastedText result;
    if (used == 2) {
        if (lines[0].Count != SpriteSide || lines[1].Count != SpriteSide)
            return Refused("two lines need 8 bytes each, found " + std::to_string(lines[0].Count) +
                           " and " + std::to_string(lines[1].Count));
        result.WholeTile = Tile{FirstPlane(lines[0]), FirstPlane(lines[1])};
    } else if (lines[0].Count == SpriteSide) {
        result.OnePlane = FirstPlane(lines[0]);
    } else if (lines[0].Count == MostBytes) {
        Tile tile;
        for (std::size_t row = 0; row < SpriteSide; ++row) {
            tile.Light[row] = lines[0].Bytes[2 * row];
            tile.Dark[row] = lines[0].Bytes[2 * row + 1];
        }
        result.WholeTile = tile;
    } else {
        return Refused("expected 8 or 16 bytes, found " + std::to_string(lines[0].Count));
    }
    return result;
}
