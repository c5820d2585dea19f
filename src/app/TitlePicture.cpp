/*
 * Builds the title picture from raw pixels in the program's resources, or else paints it.
 */
#include "app/TitlePicture.h"

#include "shell/ShellArt.h"

#include <QResource>

#include <cstring>

QImage StoredTitleImage()
{
    const QByteArray pixels = QResource(QStringLiteral(":/pictures/title.argb32")).uncompressedData();
    QImage image(TitleWidth, TitleHeight, QImage::Format_ARGB32_Premultiplied);
    // A missing resource gives an empty array, so it fails this test too.
    if (pixels.size() != image.sizeInBytes())
        return TitleImage();
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    return image;
}
