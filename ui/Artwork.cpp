#include "Artwork.h"

#include <QDirIterator>
#include <QPainter>
#include <QPixmap>

QIcon ArtworkIcon()
{
    QIcon icon;
    QDirIterator it(QStringLiteral(":/tilvarn/artwork"), QDir::Files);
    while (it.hasNext())
        icon.addPixmap(QPixmap(it.next()));
    return icon;
}

QIcon WithNavyCorners(const QIcon &artwork)
{
    QIcon icon;
    for (const QSize size : artwork.availableSizes()) {
        // Only the corners are see-through, so filling behind fills just them.
        QPixmap filled(size);
        filled.fill(Qt::darkBlue);
        QPainter(&filled).drawPixmap(0, 0, artwork.pixmap(size, 1.0));
        icon.addPixmap(filled);
    }
    return icon;
}
