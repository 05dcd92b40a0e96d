#include "PaletteFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <vector>

namespace
{

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && Blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && Blank(line.back()))
        line.remove_suffix(1);
    return line;
}

// The file's lines, trimmed, numbered from 1 as an editor shows them.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(Trimmed(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A whole decimal number with no sign, or nullopt.
std::optional<unsigned> Decimal(std::string_view word)
{
    unsigned value = 0;
    const char *end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc{} || at != end)
        return std::nullopt;
    return value;
}

// "R G B", each 0 to 255, and with `named` any name after them.
std::optional<Rgb> RgbLine(std::string_view line, bool named)
{
    std::array<std::uint8_t, 3> channels{};
    for (std::uint8_t &channel : channels) {
        const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
        const std::optional<unsigned> value = Decimal(line.substr(0, end));
        if (!value || *value > 255)
            return std::nullopt;
        channel = static_cast<std::uint8_t>(*value);
        line = Trimmed(line.substr(end));
    }
    if (!line.empty() && !named)
        return std::nullopt;
    return Rgb{channels[0], channels[1], channels[2]};
}

PaletteFileColours Refused(Refusal::Code what, std::string_view word = {}, std::size_t count = 0,
                           int width = 0)
{
    return {{}, Refusal{what, std::string(word), count, width}};
}

PaletteFileColours FirstFour(const std::vector<Rgb> &colours)
{
    if (colours.size() < static_cast<std::size_t>(PaletteSize))
        return Refused(Refusal::Code::PaletteColours, {}, colours.size());
    ColourSet set{};
    std::copy_n(colours.begin(), set.size(), set.begin());
    return {set, {}};
}

PaletteFileColours ReadJasc(const std::vector<std::string_view> &lines)
{
    std::optional<unsigned> said;
    if (lines.size() > 2)
        said = Decimal(lines[2]);
    if (lines.size() < 2 || lines[1] != "0100")
        return Refused(Refusal::Code::PaletteHeader, {}, 2);
    if (!said)
        return Refused(Refusal::Code::PaletteHeader, {}, 3);
    std::vector<Rgb> colours;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        const std::optional<Rgb> colour = RgbLine(lines[i], false);
        if (!colour)
            return Refused(Refusal::Code::PaletteNotRgb, lines[i], i + 1);
        colours.push_back(*colour);
    }
    if (colours.size() != *said)
        return Refused(Refusal::Code::PaletteCountMismatch, {}, colours.size(),
                       static_cast<int>(std::min<unsigned>(*said, INT_MAX)));
    return FirstFour(colours);
}

PaletteFileColours ReadGimp(const std::vector<std::string_view> &lines)
{
    std::vector<Rgb> colours;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || line.starts_with('#') || line.starts_with("Name:") ||
            line.starts_with("Columns:"))
            continue;
        const std::optional<Rgb> colour = RgbLine(line, true);
        if (!colour)
            return Refused(Refusal::Code::PaletteNotRgb, line, i + 1);
        colours.push_back(*colour);
    }
    return FirstFour(colours);
}

PaletteFileColours ReadHexList(const std::vector<std::string_view> &lines)
{
    std::vector<Rgb> colours;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        const std::optional<Rgb> colour = HexColour(lines[i]);
        if (!colour)
            return Refused(Refusal::Code::PaletteNotHex, lines[i], i + 1);
        colours.push_back(*colour);
    }
    return FirstFour(colours);
}

} // namespace

PaletteFileColours ReadPaletteFile(std::string_view bytes)
{
    if (bytes.size() > PaletteFileByteLimit)
        return Refused(Refusal::Code::PaletteFileTooLarge);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::vector<std::string_view> lines = Lines(bytes);
    const std::string_view first = lines.empty() ? std::string_view{} : lines.front();
    if (first == "JASC-PAL")
        return ReadJasc(lines);
    if (first == "GIMP Palette")
        return ReadGimp(lines);
    return ReadHexList(lines);
}
