#include "face/Pictures.h"

#include <QPixmapCache>

QPixmap ResPicture(const QString &Name)
{
    const QString path = QStringLiteral(":/pictures/") + Name + QStringLiteral(".png");
    QPixmap pm;
    if (!QPixmapCache::find(path, &pm) && pm.load(path))
        QPixmapCache::insert(path, pm);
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
