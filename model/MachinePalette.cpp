#include "MachinePalette.h"

#include "Checks.h"

#include <algorithm>
#include <limits>

namespace
{

int Squared(int difference)
{
    return difference * difference;
}

} // namespace

std::optional<MachineCode> MachineNamed(std::string_view name)
{
    for (int machine = 0; machine < MachineCount; ++machine)
        if (name == PaletteMachines[machine].Name)
            return static_cast<MachineCode>(machine);
    return std::nullopt;
}

std::uint8_t NearestEntry(const PaletteMachine &machine, Rgb colour)
{
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t entry = 0; entry < machine.Fixed.size(); ++entry) {
        if (machine.Avoided >> entry & 1)
            continue;
        const Rgb &c = machine.Fixed[entry];
        const int distance =
            Squared(c.R - colour.R) + Squared(c.G - colour.G) + Squared(c.B - colour.B);
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint16_t MachineEntry(const PaletteMachine &machine, Rgb colour)
{
    if (!machine.Fixed.empty())
        return NearestEntry(machine, colour);
    const std::array<std::uint8_t, 3> channels{colour.R, colour.G, colour.B};
    unsigned entry = 0;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const ChannelField &field = machine.Fields[i];
        entry |= unsigned{channels[i]} >> (8 - field.Bits) << field.Shift;
    }
    return static_cast<std::uint16_t>(entry);
}

std::string PaletteLine(int machine, const ColourSet &colours, int format)
{
    RequireInRange("machine", machine, 0, MachineCount - 1);
    RequireInRange("format", format, 0, FormatCount - 1);
    const PaletteMachine &m = PaletteMachines[machine];
    const PlaneFormat &f = PlaneFormats[static_cast<std::size_t>(format)];

    std::array<std::uint16_t, PaletteSize> entries{};
    std::transform(colours.begin(), colours.end(), entries.begin(),
                   [&m](Rgb colour) { return MachineEntry(m, colour); });

    std::string line =
        m.Digits == 2 ? f.LinePrefix : WordLinePrefixes[static_cast<std::size_t>(format)];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += Notations[f.Hex].Prefix;
        for (int digit = m.Digits - 1; digit >= 0; --digit)
            line += HexDigits[(entries[i] >> (4 * digit)) & 0xF];
    }
    return line;
}
