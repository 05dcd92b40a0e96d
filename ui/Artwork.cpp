#include "Artwork.h"

#include <QDirIterator>
#include <QPainter>
#include <QPixmap>

namespace
{

template <typename AddPicture> void ForEachEmbeddedPicture(AddPicture add)
{
    QDirIterator it(QStringLiteral(":/tilvarn/artwork"), QDir::Files);
    while (it.hasNext())
        add(QPixmap(it.next()));
}

} // namespace

QIcon ArtworkIcon()
{
    QIcon icon;
    ForEachEmbeddedPicture([&](const QPixmap &picture) { icon.addPixmap(picture); });
    return icon;
}

QIcon ArtworkIconWithNavyCorners()
{
    QIcon icon;
    ForEachEmbeddedPicture([&](const QPixmap &picture) {
        // Only the corners are see-through, so filling behind fills just them.
        QPixmap filled(picture.size());
        filled.fill(Qt::darkBlue);
        QPainter(&filled).drawPixmap(0, 0, picture);
        icon.addPixmap(filled);
    });
    return icon;
}
