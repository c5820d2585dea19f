// make-icon SIZE FILE: the program's icon, the barrel of the wait splash, as a
// SIZE x SIZE PNG for the desktop's icon theme; make-icon scalable FILE: the
// same drawing as an SVG; make-icon title FILE: the title page's picture, as
// the program keeps it (its premultiplied pixels, row by row).
#include "shell/ShellArt.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {
void Paint(QPainter &p, int Size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The splash's 32-pixel layout, scaled.
    const double k = Size / 32.0;
    PaintBarrel(p, QRectF(4 * k, 1 * k, 24 * k, 30 * k), 7);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "scalable") {
        QSvgGenerator svg;
        svg.setFileName(QString::fromLocal8Bit(argv[2]));
        svg.setSize(QSize(128, 128));
        svg.setViewBox(QRect(0, 0, 128, 128));
        svg.setTitle(QStringLiteral("Tiravo 2005"));
        QPainter p;
        if (!p.begin(&svg))
            return 1;
        Paint(p, 128);
        return p.end() ? 0 : 1;
    }
    if (argc == 3 && QByteArray(argv[1]) == "title") {
        const QImage title = TitleImage();
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray pixels(reinterpret_cast<const char *>(title.constBits()), title.sizeInBytes());
        return out.write(pixels) == pixels.size() && out.flush() ? 0 : 1;
    }
    const int size = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make-icon SIZE FILE | make-icon scalable FILE | make-icon title FILE\n");
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        Paint(p, size);
    }
    return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
