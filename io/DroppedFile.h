// A file dropped onto the window: one local plain file of something the
// intake reads or refuses by name (Classify).
#pragma once

#include "Import.h"
#include "Refusal.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QMimeData;

struct DroppedFile {
    QString Path;
    Content What; // decided once, when the drag comes in
};

// What a drag offers: the file when the window takes it, or why it does not.
struct DropOffer {
    std::optional<DroppedFile> File;
    std::optional<Refusal> Refused{}; // when there is no File
};

// The window takes exactly one local regular file whose first bytes and name
// make it anything but Unknown to the kind. Several files, folders, other
// types and anything that is not a file are refused, saying why.
DropOffer DroppableFile(const QMimeData *data, const TileKind &kind);

struct DroppedBytes {
    QByteArray Bytes;
    std::optional<Refusal> Refused; // when the file was not read
    // Whether a plain file was there to read at all, even one refused unread.
    bool Opened = false;
};

// An image is refused unread over ImageByteLimit. Text is read up to one byte
// past `textLimit`, enough for the text reader to refuse it as too long, and
// anything else one byte past its MostBytes.
// The file is opened without waiting and read only when it is a plain file,
// so that a FIFO or a device put in its place cannot stop the window.
DroppedBytes ReadDroppedFile(const DroppedFile &file, qint64 textLimit);
