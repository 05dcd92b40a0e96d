#include "ColourChoice.h"

#include <charconv>
#include <cstdio>

namespace
{

constexpr std::string_view OwnName = "custom";

// The four words after "name:", split at commas.
std::optional<std::array<std::string_view, PaletteSize>> FourWords(std::string_view text)
{
    std::array<std::string_view, PaletteSize> words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i + 1 == words.size();
        if (last != (comma == std::string_view::npos))
            return std::nullopt;
        words[i] = text.substr(0, comma);
        text.remove_prefix(last ? text.size() : comma + 1);
    }
    return words;
}

std::optional<std::uint8_t> Entry(std::string_view word, std::size_t colours)
{
    unsigned value = 0;
    const char *end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value, 16);
    if (word.empty() || word.size() > 2 || error != std::errc{} || at != end || value >= colours)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

ColourChoice PresetChoice(int preset)
{
    ColourChoice choice;
    choice.Preset = preset;
    choice.Entries = ColourPresets[preset].Entries;
    return choice;
}

ColourChoice OwnChoice(const ColourSet &colours)
{
    ColourChoice choice;
    choice.Preset = ColourChoice::Own;
    choice.Colours = colours;
    return choice;
}

ColourSet ColoursOf(const ColourChoice &choice)
{
    if (choice.Preset == ColourChoice::Own)
        return choice.Colours;
    const ColourPreset &preset = ColourPresets[choice.Preset];
    return preset.Machine.empty() ? preset.Colours
                                  : ColoursOfEntries(preset.Machine, choice.Entries);
}

std::string ColourChoiceText(const ColourChoice &choice)
{
    if (choice.Preset == PresetGreys)
        return {};
    const bool own = choice.Preset == ColourChoice::Own;
    const ColourPreset *preset = own ? nullptr : &ColourPresets[choice.Preset];
    std::string text(own ? OwnName : preset->Name);
    if (preset && preset->Machine.empty())
        return text;
    char word[8];
    for (std::size_t grey = 0; grey < PaletteSize; ++grey) {
        if (own) {
            const Rgb c = choice.Colours[grey];
            std::snprintf(word, sizeof word, "%02X%02X%02X", c.R, c.G, c.B);
        } else {
            std::snprintf(word, sizeof word, "%02X", choice.Entries[grey]);
        }
        text += (grey ? ',' : ':') + std::string(word);
    }
    return text;
}

std::optional<ColourChoice> ColourChoiceFromText(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const std::string_view rest =
        colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    if (name == OwnName && colon != std::string_view::npos) {
        const auto words = FourWords(rest);
        if (!words)
            return std::nullopt;
        ColourSet colours{};
        for (std::size_t grey = 0; grey < PaletteSize; ++grey) {
            // Written bare; "#" is the palette files' way, not ours.
            const std::optional<Rgb> colour = HexColour((*words)[grey]);
            if (!colour || (*words)[grey].starts_with('#'))
                return std::nullopt;
            colours[grey] = *colour;
        }
        return OwnChoice(colours);
    }
    const std::optional<PresetCode> preset = PresetNamed(name);
    if (!preset)
        return std::nullopt;
    ColourChoice choice = PresetChoice(*preset);
    const std::span<const Rgb> machine = ColourPresets[*preset].Machine;
    // A machine's preset always names its numbers; any other never has any.
    if (machine.empty() != (colon == std::string_view::npos))
        return std::nullopt;
    if (machine.empty())
        return choice;
    const auto words = FourWords(rest);
    if (!words)
        return std::nullopt;
    for (std::size_t grey = 0; grey < PaletteSize; ++grey) {
        const std::optional<std::uint8_t> entry = Entry((*words)[grey], machine.size());
        if (!entry)
            return std::nullopt;
        choice.Entries[grey] = *entry;
    }
    return choice;
}
