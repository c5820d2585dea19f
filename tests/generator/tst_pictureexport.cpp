// Ticket picture files: written into a real folder, decoded back and compared
// pixel by pixel; their names, the overwrite of an older file, and folders that
// cannot take them.
#include "generator/PictureExport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An odd width, so that BMP rows need padding, with sharp edges and a gradient.
QImage TestPicture()
{
    // At three bytes a pixel a row takes 451 * 3 = 1353 bytes, so 3 bytes of padding bring it to
    // 1356, the next multiple of four. An even division would let a padding mistake pass.
    QImage img(451, 210, QImage::Format_RGB32);
    // Red climbs from 0 at the left to 255 at x = 450, green from 0 at the top to 255 at y = 209.
    // Blue follows x + y and drops from 255 to 0 wherever the sum reaches a multiple of 256.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 255) / 450, (y * 255) / 209, (x + y) % 256));
    QPainter p(&img);
    // Red covers x 10 to 69 and y 10 to 49. The JPEG check samples (30, 30) from it, so this block
    // can't be moved or shrunk without looking there.
    p.fillRect(10, 10, 60, 40, Qt::red);
    p.fillRect(100, 60, 80, 50, Qt::white);
    p.fillRect(120, 70, 30, 20, Qt::black);
    return img;
}

// The largest and the mean difference of one channel between two pictures of
// one size.
struct TDifference {
    // Zero here means that red, green and blue agree in every pixel compared; alpha takes no part.
    int Max = 0;
    double Mean = 0;
};

// Walks A's width and height and reads B at the same places, so B must be at least as large and A
// must not be empty. The caller compares the sizes first.
TDifference Difference(const QImage &A, const QImage &B)
{
    TDifference d;
    qint64 sum = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
            for (int e : { std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)) }) {
                d.Max = std::max(d.Max, e);
                sum += e;
            }
        }
    // The divisor counts channel values, not pixels: 451 * 210 * 3 = 284130. A mean below 2.0
    // therefore allows a summed error below 568260.
    d.Mean = double(sum) / (3.0 * A.width() * A.height());
    return d;
}

// The first table of a JPEG's DQT segment, in file (zig-zag) order.
QList<int> FirstQuantTable(const QByteArray &Jpeg)
{
    const int at = int(Jpeg.indexOf(QByteArray("\xFF\xDB", 2)));
    QList<int> t;
    // The table starts 5 bytes after the marker: 2 for the marker itself, 2 for the segment
    // length, 1 for precision and table number. A missing marker or a cut-off table gives an empty
    // list, which the caller's size check reports.
    if (at < 0 || at + 5 + 64 > Jpeg.size())
        return t;
    // The bytes go through uchar because plain char may be signed, and a step above 127 would then
    // come out negative.
    for (int i = 0; i < 64; ++i)
        t.append(uchar(Jpeg[at + 5 + i]));
    return t;
}

} // namespace

// QtTest runs the slots in the order declared. A slot with a partner ending in _data runs once for
// each row of it, with a scratch folder of its own where it makes one.
class TstPictureExport : public QObject {
    Q_OBJECT
private slots:
    void writtenFileDecodesToThePicture_data();
    void writtenFileDecodesToThePicture();
    void jpegIsBaselineOfQuality90();
    void sameNameIsOverwritten();
    void folderThatCannotTakeTheFile();
    void unknownTypeWritesNothing();
    void pictureFolder_data();
    void pictureFolder();
    void fileName_data();
    void fileName();
    void shortCutHint_data();
    void shortCutHint();
};

void TstPictureExport::writtenFileDecodesToThePicture_data()
{
    // The type streamed into a row must match its column, hence the casts to int and the explicit
    // QByteArray below.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("exact");
    QTest::newRow("bmp") << int(PictureBmp) << ".bmp" << QByteArray("bmp") << true;
    QTest::newRow("jpeg") << int(PictureJpeg) << ".jpg" << QByteArray("jpeg") << false;
    QTest::newRow("png") << int(PicturePng) << ".png" << QByteArray("png") << true;
}

// Writes the picture under a base name, finds it again under base name plus extension, and
// compares what Qt decodes with what went in. Lossless types must match exactly, JPEG within
// limits.
void TstPictureExport::writtenFileDecodesToThePicture()
{
    QFETCH(int, type);
    QFETCH(QString, extension);
    QFETCH(QByteArray, format);
    QFETCH(bool, exact);
    QTemporaryDir dir;
    const QImage picture = TestPicture();
    QString error;
    // The name goes in without an extension; the row's extension, added below, is what the call is
    // expected to append.
    QVERIFY2(
        WritePictureFile(picture, dir.filePath(QStringLiteral("100003_2")), type, &error), qPrintable(error));
    const QString path = dir.filePath(QStringLiteral("100003_2") + extension);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format); // by its content, not its name
    reader.setAutoDetectImageFormat(true);
    const QImage back = reader.read();
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    // The size has to be settled before Difference, which reads both pictures by the same
    // coordinates.
    QCOMPARE(back.size(), picture.size());
    // Difference ignores alpha, so a file that gained a transparency channel would otherwise go
    // unnoticed.
    QVERIFY(!back.hasAlphaChannel());
    const TDifference d = Difference(back, picture);
    if (exact) {
        QCOMPARE(d.Max, 0);
    } else {
        // Lossy, but close: colour edges blur, the picture as a whole stays.
        QVERIFY2(d.Mean < 2.0, qPrintable(QString::number(d.Mean)));
        // Flat areas come back nearly exact.
        const QRgb red = back.pixel(30, 30);
        // The 16 by 16 block holding (30, 30) spans 16 to 31 both ways and lies wholly inside the
        // red, so no edge blurs into it.
        QVERIFY(qRed(red) > 245 && qGreen(red) < 10 && qBlue(red) < 10);
    }
    // One file and no other: this also catches a temporary file left behind or a second copy under
    // another name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QFileInfo(path).fileName() });
}

void TstPictureExport::jpegIsBaselineOfQuality90()
{
    const QByteArray jpeg = EncodeJpeg(TestPicture());
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    QVERIFY(jpeg.contains(QByteArray("\xFF\xC0", 2))); // baseline frame
    // Inside compressed scan data a 0xFF byte is followed by a zero or a restart marker, so these
    // two bytes can't turn up there by chance.
    QVERIFY(!jpeg.contains(QByteArray("\xFF\xC2", 2))); // no progressive frame
    // Quality 90 scales the standard luminance table to a fifth: 16 -> 3, 11 -> 2.
    const QList<int> table = FirstQuantTable(jpeg);
    QCOMPARE(table.size(), 64);
    // Quality 90 gives a scale of 200 - 2 * 90 = 20 percent. With rounding, (16 * 20 + 50) / 100 =
    // 3 and (11 * 20 + 50) / 100 = 2, in whole numbers.
    QCOMPARE(table.at(0), 3);
    QCOMPARE(table.at(1), 2);
    // Three components: colour, not grey.
    const int sof = int(jpeg.indexOf(QByteArray("\xFF\xC0", 2)));
    // The component count follows the marker (2 bytes), the length (2), the precision (1), the
    // height (2) and the width (2), which puts it at offset 9.
    QCOMPARE(int(uchar(jpeg[sof + 9])), 3);
}

void TstPictureExport::sameNameIsOverwritten()
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("100012_3"));
    QImage first(40, 20, QImage::Format_RGB32);
    first.fill(Qt::blue);
    QImage second(30, 10, QImage::Format_RGB32);
    second.fill(Qt::green);
    QVERIFY(WritePictureFile(first, base, PicturePng));
    QVERIFY(WritePictureFile(second, base, PicturePng));
    // A file that can't be decoded gives a null image of size 0 by 0, so the size check below
    // covers that too. The two pictures differ in size and colour, so neither can pass for the
    // other.
    const QImage back(base + QStringLiteral(".png"));
    QCOMPARE(back.size(), QSize(30, 10));
    QCOMPARE(back.pixel(5, 5), qRgb(0, 255, 0));
}

void TstPictureExport::folderThatCannotTakeTheFile()
{
    QTemporaryDir dir;
    QString error;
    // Several levels of the path are missing, and the write must fail rather than create them. The
    // error has to name the file with its extension, which the caller never passed.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/100001_1"));
    QVERIFY(!WritePictureFile(TestPicture(), missing, PictureJpeg, &error));
    QVERIFY(error.contains(QStringLiteral("100001_1.jpg")));
    // A folder in the way of the file: it stays a folder.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.bmp")));
    QVERIFY(!WritePictureFile(TestPicture(), dir.filePath(QStringLiteral("taken")), PictureBmp, &error));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.bmp"))).isDir());
}

// The default folder is made when it is missing, home stands in for it when
// it cannot be made; a folder the player chose is never made or replaced.
void TstPictureExport::pictureFolder_data()
{
    QTest::addColumn<QString>("pathSave"); // relative to the scratch folder
    QTest::addColumn<QString>("there"); // "folder", "file" or nothing at that place before
    QTest::addColumn<QString>("expected");
    // Tells whether the place is a folder after the call, made by it or there before; that is why
    // the row with the folder already present has true as well.
    QTest::addColumn<bool>("madeFolder");
    QTest::newRow("default, missing") << "home/Pictures"
                                      << ""
                                      << "home/Pictures" << true;
    QTest::newRow("default, there") << "home/Pictures"
                                    << "folder"
                                    << "home/Pictures" << true;
    QTest::newRow("default, a file in its place") << "home/Pictures"
                                                  << "file"
                                                  << "home" << false;
    QTest::newRow("chosen, missing") << "chosen"
                                     << ""
                                     << "chosen" << false;
}

// Points HOME at a scratch folder, prepares the place as the row asks, and calls PictureFolder
// with the chosen and the default path. Rows whose two paths are equal test the default; the row
// that differs tests a folder of the player's own.
void TstPictureExport::pictureFolder()
{
    QFETCH(QString, pathSave);
    QFETCH(QString, there);
    QFETCH(QString, expected);
    QFETCH(bool, madeFolder);
    QTemporaryDir dir;
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    // The home folder must exist first, or the file that blocks "Pictures" in one row could not be
    // created.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("home")));
    const QString place = dir.filePath(pathSave);
    if (there == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(place));
    if (there == QLatin1String("file")) {
        QFile f(place);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString got = PictureFolder(QDir::toNativeSeparators(place),
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("home/Pictures"))));
    // HOME goes back before the comparisons, because a failing QCOMPARE returns at once and would
    // leave later tests with the scratch path.
    qputenv("HOME", home);
    QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(got)), QDir::cleanPath(dir.filePath(expected)));
    QCOMPARE(QFileInfo(place).isDir(), madeFolder);
    if (there == QLatin1String("file"))
        QVERIFY(QFileInfo(place).isFile()); // left as it was
}

void TstPictureExport::unknownTypeWritesNothing()
{
    QTemporaryDir dir;
    QString error;
    // Type 3 matches none of the picture types, and the error must show the number in brackets.
    // The empty folder below proves that no file without an extension was left either.
    QVERIFY(!WritePictureFile(TestPicture(), dir.filePath(QStringLiteral("100001_1")), 3, &error));
    QVERIFY(error.contains(QStringLiteral("(3)")));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TstPictureExport::fileName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("generated") << "N 100003.2"
                               << "/pics"
                               << "/pics/100003_2";
    // The separator is added without looking at the folder's end, so a doubled slash is the
    // expected text; file systems read it as one.
    QTest::newRow("trailing separator") << "N 100012.3"
                                        << "/pics/"
                                        << "/pics//100012_3";
    QTest::newRow("typed number") << "N 0354127"
                                  << "/pics"
                                  << "/pics/0354127";
    // Dots and slashes each become an underscore: "../../" turns into six, and the slash before x
    // into one more. The result can't leave the folder.
    QTest::newRow("path in the number") << "N ../../etc/x"
                                        << "/pics"
                                        << "/pics/______etc_x";
    QTest::newRow("backslashes") << "N ..\\..\\x"
                                 << "/pics"
                                 << "/pics/______x";
    QTest::newRow("more words") << "N 12 34"
                                << "/pics"
                                << "/pics/12";
    // Without a number the result is empty rather than the bare folder path, so a caller can tell
    // that there is no name.
    QTest::newRow("no number") << "N "
                               << "/pics"
                               << "";
}

void TstPictureExport::fileName()
{
    QFETCH(QString, caption);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(PictureFileName(caption, folder), name);
}

void TstPictureExport::shortCutHint_data()
{
    QTest::addColumn<QString>("buf");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("hint");
    // the defaults written as "Параметры" shows them: Shift first
    QTest::newRow("both") << "Ctrl+Shift+C"
                          << "Ctrl+Shift+D"
                          << "Копировать в буфер обмена - \"Shift+Ctrl+C\" Копировать на жесткий диск - "
                             "\"Shift+Ctrl+D\" ";
    // An empty shortcut drops its whole phrase. Each phrase ends in a blank, which stays even when
    // it stands alone.
    QTest::newRow("disk only") << ""
                               << "Ctrl+Shift+D"
                               << "Копировать на жесткий диск - \"Shift+Ctrl+D\" ";
    QTest::newRow("a text that is no shortcut, as it stands") << "Ctrl+"
                                                              << ""
                                                              << "Копировать в буфер обмена - \"Ctrl+\" ";
    QTest::newRow("clipboard only") << "F5"
                                    << ""
                                    << "Копировать в буфер обмена - \"F5\" ";
    QTest::newRow("none") << ""
                          << ""
                          << "";
}

void TstPictureExport::shortCutHint()
{
    QFETCH(QString, buf);
    QFETCH(QString, disk);
    QFETCH(QString, hint);
    QCOMPARE(ShortCutHint(buf, disk), hint);
}

// This main creates no GUI application. Filling rectangles in a QImage works without one; drawing
// text would not.
QTEST_GUILESS_MAIN(TstPictureExport)
#include "tst_pictureexport.moc"
