// make-icon SIZE FILE: the program's icon, the barrel of the wait splash, as a
// SIZE x SIZE PNG for the desktop's icon theme.
#include "shell/ShellArt.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make-icon SIZE FILE\n");
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The splash's 32-pixel layout, scaled.
        const double k = size / 32.0;
        PaintBarrel(p, QRectF(4 * k, 1 * k, 24 * k, 30 * k), 7);
    }
    return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
