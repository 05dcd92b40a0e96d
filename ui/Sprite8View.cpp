// The window drawn from the document: after every change, the cells, the
// lines, the preview and what can be undone come from the sprite.
#include "Sprite8unit.h"

#include "Accessibility.h"
#include "ColorBox.h"
#include "Layout.h"
#include "PlaneField.h"
#include "PlaneText.h"

#include <QFrame>
#include <QLabel>

// Every change of the document ends here, and the window is drawn again from
// it: the cells, the lines and what can be undone all come from the planes.
void TSPRT8::ShowDocument(unsigned aspects)
{
    if (aspects & SpriteDocument::Kind) {
        ShowTileKind();
        ShowSwatches();
    }
    if (aspects & (SpriteDocument::Planes | SpriteDocument::Kind))
        for (int cell = 0; cell < m_document.Cells(); ++cell)
            Panel[cell]->setColor(Palette[m_document.GreyAt(cell)].Color);
    if (aspects & SpriteDocument::Planes) {
        ShowHistory();
        // The next result is heard with the cell under the cursor.
        m_rereadCell = keyboardPainting();
    }
    if (aspects & SpriteDocument::Grey) {
        ShowCurrentColor();
        if (keyboardPainting())
            Announce(CursorDescription());
    }
    if (aspects & (SpriteDocument::Planes | SpriteDocument::Format | SpriteDocument::Kind))
        RefreshPlaneData();
}

void TSPRT8::ShowHistory()
{
    Undo1->setEnabled(m_document.CanUndo());
    Redo1->setEnabled(m_document.CanRedo());
}

void TSPRT8::RefreshPlaneData()
{
    // Only a changed line replaces the text, so an unchanged field keeps its selection.
    const TileKind &kind = m_document.ChosenKind();
    const int format = m_document.State().FormatIndex;
    const auto show = [&kind, format](PlaneField *field, const PlaneBytes &bytes) {
        const QString line = QString::fromLatin1(BuildPlaneLine(WrittenBytes(bytes, kind), format));
        if (field->text() != line)
            field->showLine(line);
    };
    const SpriteState &sprite = m_document.State();
    show(data_light, PackPlane(sprite.LightPlane));
    show(data_dark, PackPlane(sprite.DarkPlane));
    if (kind.Tall) {
        const Tile lower = m_document.Sprite().Tiles[1];
        show(data_lower_light, lower.Light);
        show(data_lower_dark, lower.Dark);
    }
}

// The Tile menu's check marks, from the document.
void TSPRT8::ShowTileKind()
{
    const TileKind &kind = m_document.ChosenKind();
    for (const auto &[item, checked] : m_tileItems)
        item->setChecked(checked(kind));
}

void TSPRT8::ShowCurrentColor()
{
    CView->setColor(PaletteRow(m_document.State().ColorIndex).Color);
}

// One bit per pixel leaves two swatches that can be chosen.
void TSPRT8::ShowSwatches()
{
    const TileKind &kind = m_document.ChosenKind();
    ColorBox *const swatches[] = {Select_White, Select_Lightgray, Select_Darkgray, Select_Black};
    for (int grey = 0; grey < PaletteSize; ++grey)
        swatches[grey]->setEnabled(SpriteDocument::Allows(kind, grey));
}
