// What comes in: Paste from the clipboard and files dropped on the window,
// both read by the import service and shown here.
#include "Sprite8unit.h"

#include "ClipboardReader.h"
#include "DroppedFile.h"
#include "Import.h"
#include "RefusalText.h"
#include "TilePicker.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <utility>

void TSPRT8::Paste1Click()
{
    PasteClipboard(PasteLayout::Automatic);
}

void TSPRT8::PasteInterleavedTile1Click()
{
    PasteClipboard(PasteLayout::Interleaved);
}

void TSPRT8::PastePlanarTile1Click()
{
    PasteClipboard(PasteLayout::Planar);
}

// The answers may come later, from the event loop; a press while the
// clipboard is still being read is dropped.
void TSPRT8::PasteClipboard(PasteLayout layout)
{
    ImportClipboard(*m_clipboard, layout, m_document.ChosenKind(),
                    [this](const Imported &imported) { ShowImport(imported); });
}

// Puts in what came in, as one undo step, and says how it was read or why
// nothing changed.
void TSPRT8::ShowImport(const Imported &imported)
{
    if (imported.Refused) {
        ShowResult(QString::fromStdString(PasteRefusalText(*imported.Refused)));
        return;
    }
    if (!imported.Choices.empty()) {
        // After the drop is answered: the source is not kept waiting on a dialog.
        QMetaObject::invokeMethod(
            this, [this, imported] { ChooseImport(imported); }, Qt::QueuedConnection);
        return;
    }
    // One plane, or one tile of two, goes to the field that has, or last
    // had, the focus.
    const TargetPlane target = DarkFieldFocused() ? TargetPlane::Dark : TargetPlane::Light;
    m_document.ReplaceSprite(imported.Into(m_document.Sprite(), TargetTile(), target));
    ShowResult(ReadingText(imported.How, target, TargetTile()));
}

// Many tiles came in: the one the user takes, or none.
void TSPRT8::ChooseImport(const Imported &imported)
{
    const std::optional<std::size_t> chosen =
        TilePicker::choose(imported.Choices, imported.ChoiceColumns, this);
    if (!chosen)
        return;
    m_document.ReplaceTile(TargetTile(), imported.Choices[*chosen]);
    ShowResult(ReadingText(imported.How, TargetPlane::Light, TargetTile()));
}

void TSPRT8::dragEnterEvent(QDragEnterEvent *event)
{
    // Decided once per drag: the offered files do not change on the way.
    const DropOffer offer =
        event->possibleActions() & Qt::CopyAction ? DroppableFile(event->mimeData()) : DropOffer{};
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
    const ImportedFile read = ImportFile(*file, m_document.ChosenKind());
    if (!read.Opened) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    } else {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    ShowImport(read.Result);
}
