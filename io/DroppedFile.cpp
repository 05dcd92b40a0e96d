#include "DroppedFile.h"

#include "Formats.h"
#include "ImageTile.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Enough of a file for a signature, and for a NUL byte to show it holds no
// text.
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

DropOffer DroppableFile(const QMimeData *data, const TileKind &kind)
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
    const Content what = Classify(ByteView(file.read(TypeSniffBytes)), path.toStdString(), kind);
    if (what.What == Content::Is::Unknown)
        return {{}, unread};
    return {DroppedFile{path, what}};
}

DroppedBytes ReadDroppedFile(const DroppedFile &file, qint64 textLimit)
{
    const bool image = file.What.What == Content::Is::Image;
    const qint64 limit = file.What.What == Content::Is::Text
                             ? textLimit
                             : static_cast<qint64>(MostBytes(file.What, 0));
    QFile f;
    // Looked at again: what is there now may no longer be a plain file.
    if (std::optional<Refusal> cause = OpenPlainFile(file.Path, f))
        return {{}, std::move(cause)};
    if (image && f.size() > limit)
        return {{}, Refusal{Refusal::Code::ImageFileTooLarge}, true};
    // The file may have grown since; never more than one byte past the limit.
    return {f.read(limit + 1), {}, true};
}
