// What comes in: Paste from the clipboard and files dropped on the window,
// both read by the import service and shown here.
#include "Sprite8unit.h"

#include "ClipboardReader.h"
#include "Colors.h"
#include "DroppedFile.h"
#include "Import.h"
#include "MessageText.h"
#include "RefusalText.h"
#include "TilePicker.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include <utility>

void TSPRT8::Paste1Click()
{
    PasteClipboard(KindLayout::Any);
}

void TSPRT8::PasteInterleavedTile1Click()
{
    PasteClipboard(KindLayout::Interleaved);
}

void TSPRT8::PastePlanarTile1Click()
{
    PasteClipboard(KindLayout::Planar);
}

// The answers may come later, from the event loop; a press while the
// clipboard is still being read is dropped.
void TSPRT8::PasteClipboard(KindLayout layout)
{
    const ColourSet *shown = ReadingColours();
    ImportClipboard(*m_clipboard, layout, m_document.ChosenKind(),
                    shown ? std::optional<ColourSet>(*shown) : std::nullopt,
                    [this](const Intake &in) { ShowImport(in); });
}

// Puts in what came in, as one undo step, and says how it was read or why
// nothing changed.
void TSPRT8::ShowImport(const Intake &in)
{
    if (in.Refused) {
        ShowResult(QString::fromStdString(PasteRefusalText(*in.Refused)));
        return;
    }
    if (in.Sprites.size() > 1) {
        // After the drop is answered: the source is not kept waiting on a dialog.
        QMetaObject::invokeMethod(
            this, [this, in] { ChooseImport(in); }, Qt::QueuedConnection);
        return;
    }
    // One plane, or one tile of two, goes to the field that has, or last
    // had, the focus.
    const TargetPlane target = DarkFieldFocused() ? TargetPlane::Dark : TargetPlane::Light;
    m_document.ReplaceSprite(in.Into(m_document.Sprite(), TargetTile(), target));
    QString said = ReadingText(in.How, target, TargetTile());
    if (!in.PassedOver.empty())
        said = tr("%1; passed over the line of symbols \"%2\"")
                   .arg(said, QString::fromStdString(EscapedText(in.PassedOver)));
    ShowResult(said);
}

// Many sprites came in: the one the user takes, or none.
void TSPRT8::ChooseImport(const Intake &in)
{
    const std::optional<std::size_t> chosen =
        TilePicker::choose(in.Sprites, in.Columns, in.Tiles, this);
    if (!chosen)
        return;
    m_document.ReplaceSprite(in.Into(m_document.Sprite(), 0, TargetPlane::Light, *chosen));
    ShowResult(ReadingText(in.How, TargetPlane::Light, 0));
}

void TSPRT8::dragEnterEvent(QDragEnterEvent *event)
{
    // Decided once per drag: the offered files do not change on the way.
    const DropOffer offer = event->possibleActions() & Qt::CopyAction
                                ? DroppableFile(event->mimeData(), m_document.ChosenKind())
                                : DropOffer{};
    m_dragged = offer.File;
    // Refused here, the pointer shows it before the release, and no drop
    // arrives to be answered: the cause is said now.
    if (offer.Refused)
        ShowResult(QString::fromStdString(PasteRefusalText(*offer.Refused)));
    dragMoveEvent(event);
}

void TSPRT8::dragMoveEvent(QDragMoveEvent *event)
{
    // Always a copy: a move would have the source delete the user's file.
    if (m_dragged) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TSPRT8::dropEvent(QDropEvent *event)
{
    const std::optional<DroppedFile> file = std::exchange(m_dragged, std::nullopt);
    if (!file || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    // The file may have gone, or been swapped for another kind, since the
    // drag came in: then the source hears that nothing was copied.
    const ImportedFile read = ImportFile(*file, m_document.ChosenKind(), ReadingColours());
    if (!read.Opened) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    } else {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    // A file of raw tiles with more sprites than one is a bank to edit, opened
    // once the drop is answered; the picker stays for what is pasted.
    const std::string name = QFile::encodeName(QFileInfo(file->Path).fileName()).toStdString();
    if (read.Opened && read.Result.Sprites.size() > 1 &&
        TileFileLayout(name, m_document.ChosenKind().Layout)) {
        QMetaObject::invokeMethod(
            this, [this, path = file->Path] { openBank(path); }, Qt::QueuedConnection);
        return;
    }
    ShowImport(read.Result);
}
