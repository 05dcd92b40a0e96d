#include "DroppedFile.h"

#include "Formats.h"
#include "ImageTile.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// As much of a file as the type database looks at.
constexpr qint64 TypeSniffBytes = 16 * 1024;

// Opens `path` without waiting, then keeps it only when what was opened is a
// plain file: a path swapped for a FIFO or a device after it was looked at
// cannot block. Returns the cause when it was not opened.
std::optional<Refusal> OpenPlainFile(const QString &path, QFile &file)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refusal{errno == ENOENT ? Refusal::Code::FileGone : Refusal::Code::FileUnreadable};
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refusal{known && S_ISDIR(st.st_mode) ? Refusal::Code::DroppedFolder
                                                    : Refusal::Code::NotPlainFile};
    }
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return std::nullopt;
}

} // namespace

DropOffer DroppableFile(const QMimeData *data)
{
    const Refusal unread{Refusal::Code::NotAFileRead};
    if (!data || !data->hasUrls())
        return {{}, unread};
    const QList<QUrl> urls = data->urls();
    if (urls.size() > 1)
        return {{}, Refusal{Refusal::Code::DroppedFiles, {}, std::size_t(urls.size())}};
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {{}, unread};
    const QString path = QFileInfo(urls.front().toLocalFile()).absoluteFilePath();
    QFile file;
    if (std::optional<Refusal> cause = OpenPlainFile(path, file))
        return {{}, std::move(cause)};
    if (TileFileLayout(path.toStdString(), KindLayout::Any))
        return {DroppedFile{path, false, true}};
    // By name first, by content where the name says nothing.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFileNameAndData(path, file.read(TypeSniffBytes));
    // A JPEG too, so that the user hears why it is not read.
    for (const char *image : {"image/png", "image/bmp", "image/gif", "image/jpeg"})
        if (type.inherits(QLatin1String(image)))
            return {DroppedFile{path, true}};
    if (type.inherits(QStringLiteral("text/plain")))
        return {DroppedFile{path, false}};
    return {{}, unread};
}

DroppedBytes ReadDroppedFile(const DroppedFile &file, qint64 textLimit)
{
    const qint64 limit = file.Image   ? static_cast<qint64>(ImageByteLimit)
                         : file.Tiles ? static_cast<qint64>(TileFileByteLimit)
                                      : textLimit;
    QFile f;
    // Looked at again: what is there now may no longer be a plain file.
    if (std::optional<Refusal> cause = OpenPlainFile(file.Path, f))
        return {{}, std::move(cause)};
    if (file.Image && f.size() > limit)
        return {{}, Refusal{Refusal::Code::ImageFileTooLarge}, true};
    // The file may have grown since; never more than one byte past the limit.
    return {f.read(limit + 1), {}, true};
}
