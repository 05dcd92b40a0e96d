#include "Artwork.h"

#include <QBitmap>
#include <QImage>

QPixmap ArtworkPicture()
{
    return QPixmap(QStringLiteral(":/tilvarn/icon32.png"));
}

QPixmap WithoutCornerColour(const QPixmap &picture)
{
    if (picture.isNull())
        return picture;
    const QColor corner = picture.toImage().pixelColor(0, picture.height() - 1);
    QPixmap result = picture;
    // For a pixmap mask, MaskInColor is the mode that hides the matching pixels.
    result.setMask(result.createMaskFromColor(corner, Qt::MaskInColor));
    return result;
}
