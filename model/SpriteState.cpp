#include "SpriteState.h"

#include "Checks.h"

const PaletteEntry &PaletteRow(int index)
{
    RequireInRange("grey index", index, 0, PaletteSize - 1);
    return Palette[static_cast<std::size_t>(index)];
}

void SelectColor(SpriteState &state, int index)
{
    const PaletteEntry &row = PaletteRow(index);
    state.ColorIndex = index;
    state.DrawColor = row.Color;
}

void PaintPixel(SpriteState &state, int cell)
{
    RequireInRange("cell", cell, 0, CellCount - 1);
    const PaletteEntry &row = PaletteRow(state.ColorIndex);
    const auto at = static_cast<std::size_t>(cell);
    state.LightPlane[at] = row.LightBit;
    state.DarkPlane[at] = row.DarkBit;
}

void ClearSprite(SpriteState &state)
{
    state.LightPlane.fill(0);
    state.DarkPlane.fill(0);
}

void SetFormat(SpriteState &state, int index)
{
    RequireInRange("format", index, 0, FormatCount - 1);
    state.FormatIndex = index;
}

int GreyAt(const SpriteState &state, int cell)
{
    RequireInRange("cell", cell, 0, CellCount - 1);
    const auto at = static_cast<std::size_t>(cell);
    return (state.LightPlane[at] & 1) | (state.DarkPlane[at] & 1) << 1;
}
