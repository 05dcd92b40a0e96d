// The Colours menu: the colours the greys are shown in, chosen from the
// presets, as numbers of a machine's palette, one by one or from a palette
// file.
#include "Sprite8unit.h"

#include "ApplicationHint.h"
#include "BankView.h"
#include "ColorBox.h"
#include "Colors.h"
#include "ColourChoice.h"
#include "ColourDialogs.h"
#include "DroppedFile.h"
#include "KindSettings.h"
#include "MachinePalette.h"
#include "MenuAccess.h"
#include "PaletteFile.h"
#include "RefusalText.h"
#include "TileQImage.h"

#include <QAccessible>
#include <QActionGroup>
#include <QBuffer>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>

namespace
{

QString Words(const QString &caption)
{
    return QString(caption).remove(u'&');
}

QString Caption(int preset)
{
    return preset == ColourChoice::Own ? TSPRT8::tr("C&ustom")
                                       : TSPRT8::tr(ColourPresets[preset].Caption);
}

// A chosen file is no dropped one: whatever kept it from being read, it could
// not be read.
PaletteFileColours ReadPaletteAt(const QString &path)
{
    const DroppedBytes read =
        ReadDroppedFile({path, Content::Text()}, qint64(PaletteFileByteLimit));
    if (read.Refused)
        return {std::nullopt, Refusal{Refusal::Code::FileUnreadable}};
    return ReadPaletteFile(
        std::string_view(read.Bytes.constData(), std::size_t(read.Bytes.size())));
}

} // namespace

// Checked only once the choice is made; those that need more ask for it in a
// dialog of their own, and stay as they were when it is cancelled.
void TSPRT8::ChoosePreset(int preset)
{
    ShowColours();
    if (preset == ColourChoice::Own)
        AskOwnColours(ColoursOf(ShownColourChoice()), 0);
    else if (!ColourPresets[preset].Machine.empty())
        AskEntries(preset);
    else
        ChooseColours(PresetChoice(preset), Words(Caption(preset)));
}

QString TSPRT8::PresetCaption(int preset)
{
    const bool asks = preset == ColourChoice::Own || !ColourPresets[preset].Machine.empty();
    return asks ? tr("%1...").arg(Caption(preset)) : Caption(preset);
}

void TSPRT8::ChooseColours(const ColourChoice &choice, const QString &words)
{
    SetShownColours(choice);
    ShowColours();
    QString said = tr("Colours: %1").arg(words);
    // Said with the choice it failed, in the same one line.
    if (const std::optional<QString> unsaved = SaveColourChoice(choice))
        said = tr("%1; not saved: %2").arg(said, *unsaved);
    ShowResult(said);
}

// The check mark from the choice, and every box and the bank painted and named
// again.
void TSPRT8::ShowColours()
{
    const int chosen = ShownColourChoice().Preset;
    for (qsizetype i = 0; i < ColourItem1.size(); ++i)
        ColourItem1[i]->setChecked(i == chosen);
    for (ColorBox *box : findChildren<ColorBox *>()) {
        box->update();
        QAccessibleEvent changed(box, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    if (m_bankView)
        m_bankView->viewport()->update();
}

// Starts from the numbers shown, or the preset's own.
void TSPRT8::AskEntries(int preset)
{
    const ColourPreset &row = ColourPresets[preset];
    const ColourChoice &shown = ShownColourChoice();
    const QString caption = Words(Caption(preset));
    auto *dialog = new EntriesDialog(tr("%1 Colours").arg(caption), int(row.Machine.size()),
                                     shown.Preset == preset ? shown.Entries : row.Entries, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, preset, caption] {
        ColourChoice choice = PresetChoice(preset);
        choice.Entries = dialog->entries();
        QString words = caption;
        for (const std::uint8_t entry : choice.Entries)
            words += QStringLiteral(" $%1").arg(entry, 2, 16, QLatin1Char('0')).toUpper();
        ChooseColours(choice, words);
    });
    dialog->open();
}

// One dialog after another, White's first; a cancel leaves the colours as
// they were.
void TSPRT8::AskOwnColours(const ColourSet &colours, int grey)
{
    const Rgb start = colours[std::size_t(grey)];
    auto *dialog = new QColorDialog(QColor(start.R, start.G, start.B), this);
    dialog->setWindowTitle(tr("Custom Colours: %1").arg(GreyName(grey)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, [this, colours, grey](const QColor &c) {
        ColourSet chosen = colours;
        chosen[std::size_t(grey)] = {std::uint8_t(c.red()), std::uint8_t(c.green()),
                                     std::uint8_t(c.blue())};
        if (grey + 1 == PaletteSize) {
            ChooseColours(OwnChoice(chosen), Words(Caption(ColourChoice::Own)));
            return;
        }
        // Once this one has closed.
        QMetaObject::invokeMethod(
            this, [this, chosen, grey] { AskOwnColours(chosen, grey + 1); }, Qt::QueuedConnection);
    });
    dialog->open();
}

void TSPRT8::AskPaletteFile()
{
    auto *dialog = new QFileDialog(this, tr("Load Palette"), QString(),
                                   tr("Palettes (*.pal *.gpl *.hex *.txt);;All files (*)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &TSPRT8::LoadPaletteFile);
    dialog->open();
}

// The file's first four colours become the user's own.
void TSPRT8::LoadPaletteFile(const QString &path)
{
    const PaletteFileColours read = ReadPaletteAt(path);
    if (read.Refused) {
        ShowResult(QString::fromStdString(PaletteRefusalText(*read.Refused)));
        return;
    }
    ChooseColours(
        OwnChoice(*read.Colours),
        tr("%1 from %2").arg(Words(Caption(ColourChoice::Own)), QFileInfo(path).fileName()));
}
