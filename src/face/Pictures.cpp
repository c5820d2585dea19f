#include "face/Pictures.h"

#include <QImageReader>
#include <QPixmapCache>

QPixmap ResPicture(const QString &Name)
{
    const QString path = QStringLiteral(":/pictures/") + Name + QStringLiteral(".png");
    QPixmap pm;
    if (QPixmapCache::find(path, &pm))
        return pm;
    // Our pictures are PNG: told so, the reader takes the built-in decoder
    // at once instead of loading every image plugin to ask each of them.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) {
        pm = QPixmap::fromImage(image);
        QPixmapCache::insert(path, pm);
    }
    return pm;
}

QPixmap ResPicture(const QString &Name, qreal Ratio)
{
    if (Ratio > 1) {
        QPixmap pm = ResPicture(Name + QStringLiteral("@2x"));
        if (!pm.isNull()) {
            pm.setDevicePixelRatio(2);
            return pm;
        }
    }
    return ResPicture(Name);
}
