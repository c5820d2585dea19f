/*
 * Loads a ticket picture from a file or from bytes and refuses what is too big, too small or
 * unreadable. Both ways check the byte count, then hand a QImageReader to Decode, which checks the
 * size in pixels before and after decoding. Failure gives a null image and, where Why is given, a
 * Russian reason; success clears Why.
 */
#include "reader/TicketReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

QString TicketPictureFault(const QImage &Picture)
{
    if (Picture.isNull() || Picture.width() < 1 || Picture.height() < 1)
        return QStringLiteral("Картинка пуста.");
    // Widened to 64 bits before multiplying, since the product of two int sides can overflow.
    if (qint64(Picture.width()) * Picture.height() > MaxPicturePixels)
        return QStringLiteral("Картинка слишком велика: %1 x %2 точек (можно не больше %3 миллионов).")
            .arg(Picture.width())
            .arg(Picture.height())
            .arg(MaxPicturePixels / 1'000'000);
    if (Picture.width() < 100 || Picture.height() < 50)
        return QStringLiteral("Картинка слишком мала: %1 x %2 точек.")
            .arg(Picture.width())
            .arg(Picture.height());
    return {};
}

namespace {
QImage Decode(QImageReader &Reader, QString *Why)
{
    auto fail = [&](const QString &Text) {
        if (Why)
            *Why = Text;
        return QImage();
    };
    if (!Reader.canRead())
        return fail(QStringLiteral("Это не картинка или её вид не известен программе."));
    // The size is asked for before the pixels are decoded, so a huge picture is refused without
    // taking memory for it. A format that gives no size passes here and is checked after decoding.
    const QSize size = Reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return fail(QStringLiteral("Картинка слишком велика: %1 x %2 точек (можно не больше %3 миллионов).")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(MaxPicturePixels / 1'000'000));
    Reader.setAutoTransform(true); // a phone's photo stands as it was taken
    QImage img;
    if (!Reader.read(&img) || img.isNull())
        return fail(QStringLiteral("Картинка повреждена: %1.").arg(Reader.errorString()));
    // Checked on the turned picture: one stored as 120 x 60 and turned a quarter is 60 wide, which
    // is too small.
    const QString fault = TicketPictureFault(img);
    if (!fault.isEmpty())
        return fail(fault);
    if (Why)
        Why->clear();
    return img;
}
} // namespace

QImage LoadTicketPicture(const QString &Path, QString *Why)
{
    const QFileInfo info(Path);
    if (!info.exists() || !info.isFile()) {
        if (Why)
            *Why = QStringLiteral("Нет такого файла.");
        return {};
    }
    if (info.size() > MaxPictureBytes) {
        if (Why)
            *Why = QStringLiteral("Файл слишком велик для картинки: %1 МБ.").arg(info.size() / (1024 * 1024));
        return {};
    }
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (Why)
            *Why = QStringLiteral("Файл не открывается: %1.").arg(file.errorString());
        return {};
    }
    QImageReader reader(&file);
    // Goes by the content, so a wrong file suffix does not matter.
    reader.setDecideFormatFromContent(true);
    return Decode(reader, Why);
}

QImage DecodeTicketPicture(const QByteArray &Bytes, QString *Why)
{
    if (Bytes.size() > MaxPictureBytes) {
        if (Why)
            *Why
                = QStringLiteral("Файл слишком велик для картинки: %1 МБ.").arg(Bytes.size() / (1024 * 1024));
        return {};
    }
    QBuffer buffer;
    buffer.setData(Bytes);
    // setData must come before open: an open QBuffer does not take new data.
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Decode(reader, Why);
}
