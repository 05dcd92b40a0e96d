// The Colours menu: the colours the greys are shown in, chosen from the
// presets, as numbers of a machine's palette, one by one or from a palette
// file; and Edit's copies of them in each machine's own form.
#include "Sprite8unit.h"

#include "ApplicationHint.h"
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
    const DroppedBytes read = ReadDroppedFile({path, Content::Text()}, qint64(PaletteFileByteLimit));
    if (read.Refused)
        return {std::nullopt, Refusal{Refusal::Code::FileUnreadable}};
    return ReadPaletteFile(
        std::string_view(read.Bytes.constData(), std::size_t(read.Bytes.size())));
}

} // namespace

// Greys, the presets and the user's own four as one radio group, each row of
// the presets an item; those that need more ask for it in a dialog of their
// own, and stay as they were when it is cancelled.
void TSPRT8::createColoursMenu()
{
    Colours1 = addMenu("Colours1", QT_TR_NOOP("Co&lours"));
    auto *group = new QActionGroup(Colours1);
    for (int preset = 0; preset <= ColourChoice::Own; ++preset) {
        const bool own = preset == ColourChoice::Own;
        const bool asks = own || !ColourPresets[preset].Machine.empty();
        const QByteArray name =
            "Colours_" + QByteArray(own ? "custom" : ColourPresets[preset].Name);
        QAction *item = addItem(Colours1, name.constData(), "", {}, [this, preset, own, asks] {
            // Checked only once the choice is made.
            ShowColours();
            if (own)
                AskOwnColours(ColoursOf(ShownColourChoice()), 0);
            else if (asks)
                AskEntries(preset);
            else
                ChooseColours(PresetChoice(preset), Words(Caption(preset)));
        });
        item->setText(asks ? tr("%1...").arg(Caption(preset)) : Caption(preset));
        item->setCheckable(true);
        group->addAction(item);
        ColourItem1 << item;
    }
    Colours1->addSeparator();
    LoadPalette1 = addItem(Colours1, "LoadPalette1", QT_TR_NOOP("&Load Palette..."), {},
                           [this] { AskPaletteFile(); });

    // Edit's Copy Palette opens one item for each machine.
    auto *machines = new QMenu(this);
    machines->setObjectName(QStringLiteral("CopyPaletteMenu1"));
    for (int machine = 0; machine < MachineCount; ++machine) {
        const PaletteMachine &row = PaletteMachines[machine];
        const QByteArray name = "CopyPalette_" + QByteArray(row.Name);
        addItem(machines, name.constData(), row.Caption, {},
                [this, machine] { CopyPalette(machine); });
    }
    AssignAccessLetters(machines);
    m_hint->followMenu(machines);
    CopyPalette1->setMenu(machines);
    ShowColours();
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

// The check mark from the choice, and every box painted and named again.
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

void TSPRT8::CopyPalette(int machine)
{
    CopyText(PaletteLine(machine, ColoursOf(ShownColourChoice()), m_document.State().FormatIndex));
    ShowResult(tr("Copied the %1 palette").arg(tr(PaletteMachines[machine].Caption)));
}

// One pixel per cell in the colours shown; with the greys, the greyscale
// image every other copy makes.
QImage TSPRT8::ShownSpriteImage() const
{
    const int tiles = m_document.ChosenKind().Tiles();
    if (ShownColourChoice().Preset == PresetGreys)
        return SpriteImage(m_document.Sprite(), tiles);
    QImage image(SpriteSide, SpriteSide * tiles, QImage::Format_RGB32);
    for (int cell = 0; cell < m_document.Cells(); ++cell)
        image.setPixelColor(cell % SpriteSide, cell / SpriteSide,
                            ShownColour(Palette[std::size_t(m_document.GreyAt(cell))].Color));
    return image;
}

QByteArray TSPRT8::ShownSpritePng() const
{
    if (ShownColourChoice().Preset == PresetGreys)
        return SpritePngBytes(m_document.Sprite(), m_document.ChosenKind().Tiles());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ShownSpriteImage().save(&buffer, "PNG");
    return png;
}
