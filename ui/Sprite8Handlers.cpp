// The handlers of the grid, the palette, the data lines and the File, Format
// and ? commands, each calling one shared routine with its grey or format.
#include "Sprite8unit.h"

#include "Accessibility.h"
#include "KindSettings.h"
#include "PlaneField.h"
#include "Sp8About.h"
#include "Spoken.h"

#include <QApplication>

void TSPRT8::FormActivate()
{
    RefreshPlaneData();
    if (!m_activatedBefore) {
        m_activatedBefore = true;
        data_light->selectAll();
    }
}

void TSPRT8::PanelClick(int cell)
{
    // The cell used last is where the keyboard goes on.
    m_cursor.moveTo(cell);
    m_document.PaintPixel(cell);
}

void TSPRT8::Select_WhiteClick()
{
    ChooseGrey(GreyWhite);
}

void TSPRT8::Select_LightgrayClick()
{
    ChooseGrey(GreyLightGray);
}

void TSPRT8::Select_DarkgrayClick()
{
    ChooseGrey(GreyDarkGray);
}

void TSPRT8::Select_BlackClick()
{
    ChooseGrey(GreyBlack);
}

// Keys 1 to 4 reach a swatch that cannot be clicked: they hear why.
void TSPRT8::ChooseGrey(int grey)
{
    if (!m_document.SelectColor(grey))
        ShowResult(tr("One bit per pixel paints in White or Black"));
}

void TSPRT8::data_lightClick()
{
    CopyLine(data_light);
}

void TSPRT8::data_darkClick()
{
    CopyLine(data_dark);
}

void TSPRT8::data_lower_lightClick()
{
    CopyLine(data_lower_light);
}

void TSPRT8::data_lower_darkClick()
{
    CopyLine(data_lower_dark);
}

void TSPRT8::CopyLine(PlaneField *field)
{
    field->selectAll();
    field->copy();
    Announce(tr("Copied the %1 line").arg(PlaneName(field)));
}

void TSPRT8::New1Click()
{
    m_document.ClearSprite();
    Announce(tr("New sprite"));
}

void TSPRT8::Exit1Click()
{
    close();
}

void TSPRT8::z801Click()
{
    ChooseFormat(FormatZ80, z801);
}

void TSPRT8::N68kdcb1Click()
{
    ChooseFormat(Format68kDcb, N68kdcb1);
}

void TSPRT8::N68kArray1Click()
{
    ChooseFormat(FormatArray, N68kArray1);
}

void TSPRT8::ChooseFormat(int format, const QAction *item)
{
    m_document.SetFormat(format);
    const QString said = tr("Format %1").arg(ShownWords(item->text()));
    // The line that has the keyboard is heard in its new form.
    auto *field = qobject_cast<PlaneField *>(QApplication::focusWidget());
    Announce(IsDataField(field) ? Spoken::thenRead(said, field->text()) : said);
}

void TSPRT8::ChooseTileKind(const TileKind &kind, const QAction *item)
{
    const bool madeBlack = m_document.SetTileKind(kind);
    const std::optional<QString> unsaved = SaveTileKind(kind);
    const QString words = ShownWords(item->text());
    // A switch says which way it went; a layout is one of a group.
    QString said = item->actionGroup() ? tr("Tile: %1").arg(words)
                   : item->isChecked() ? tr("Tile: %1 on").arg(words)
                                       : tr("Tile: %1 off").arg(words);
    if (madeBlack)
        said = tr("%1; Light and Dark Gray became Black").arg(said);
    // Said with the choice it failed, in the same one line.
    if (unsaved)
        said = tr("%1; not saved: %2").arg(said, *unsaved);
    ShowResult(said);
}

TAboutForm &TSPRT8::aboutForm()
{
    if (!AboutForm)
        AboutForm = std::make_unique<TAboutForm>();
    return *AboutForm;
}

void TSPRT8::About1Click()
{
    aboutForm().ShowInFront();
}
