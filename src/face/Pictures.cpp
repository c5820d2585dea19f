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
