#include "DroppedFile.h"

#include "ImageTile.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

std::optional<DroppedFile> DroppableFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QFileInfo info(urls.front().toLocalFile());
    if (!info.isFile())
        return std::nullopt;
    // By name first, by content where the name says nothing.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    if (type.inherits(QStringLiteral("image/png")))
        return DroppedFile{info.absoluteFilePath(), true};
    if (type.inherits(QStringLiteral("text/plain")))
        return DroppedFile{info.absoluteFilePath(), false};
    return std::nullopt;
}

DroppedBytes ReadDroppedFile(const DroppedFile &file, qint64 textLimit)
{
    const qint64 limit = file.Image ? static_cast<qint64>(ImageByteLimit) : textLimit;
    QFile f(file.Path);
    // Checked again: what is there now may no longer be a plain file.
    if (!QFileInfo(file.Path).isFile() || !f.open(QIODevice::ReadOnly))
        return {{}, Refusal{Refusal::Code::FileUnreadable}};
    if (file.Image && f.size() > limit)
        return {{}, Refusal{Refusal::Code::ImageFileTooLarge}};
    // The file may have grown since; never more than one byte past the limit.
    return {f.read(limit + 1), {}};
}
