// Every face the windows ask for comes out at the size asked: a bitmap face of
// "MS Sans Serif" where there is one of that size, the scalable stand-in where
// there is none, never the nearest bitmap of another size.
#include "ShellFixture.h"
#include "shell/ShellFonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// The box of the ink a text leaves, in device pixels, drawn at a pixel ratio.
QRect InkBox(const QFont &Font, const QString &Text, qreal Ratio)
{
    const QSize logical(260, 60);
    QImage image(logical * Ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(Ratio);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(Font);
        p.setPen(Qt::black);
        p.drawText(QPoint(10, 40), Text);
    }
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TstFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allLoaded() { QVERIFY(LoadBundledFonts()); }

    void faces_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("letters"); // height of the letters above the line
        QTest::addColumn<bool>("bitmap");
        QTest::addColumn<bool>("bold");
        // the windows' font, and the move counter
        QTest::addRow("sans serif 11") << WindowFont() << WindowFontFamily << 11 << true << false;
        QTest::addRow("sans serif 11 bold") << WindowFont(true) << WindowFontFamily << 11 << true << true;
        QTest::addRow("sans serif 13 bold")
            << SansSerifFont(13, true) << WindowFontFamily << 13 << true << true;
        QTest::addRow("sans serif 16") << SansSerifFont(16) << WindowFontFamily << 16 << true << false;
        // "СТОП  ИГРА !": no bitmap of that size
        QTest::addRow("sans serif 21 bold") << SansSerifFont(21, true) << ArialFamily << 21 << false << true;
        // the tour buttons and the board of drawn numbers
        QTest::addRow("tahoma 11 bold") << TahomaFont(11, true) << TahomaFamily << 11 << false << true;
        QTest::addRow("tahoma 13 bold") << TahomaFont(13, true) << TahomaBoldStandIn << 13 << false << true;
        QTest::addRow("tahoma 13") << TahomaFont(13) << TahomaFamily << 13 << false << false;
    }
    void faces()
    {
        QFETCH(QFont, font);
        QFETCH(QString, family);
        QFETCH(int, letters);
        QFETCH(bool, bitmap);
        QFETCH(bool, bold);
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(info.bold(), bold);
        if (bitmap) {
            // a bitmap face is asked for by its whole height; its letters are
            // what the windows' sizes count
            QCOMPARE(QFontMetrics(font).ascent(), letters);
        } else {
            QCOMPARE(info.pixelSize(), letters);
        }
        // Cyrillic is there, not drawn from a fallback face
        QVERIFY(QFontMetrics(font).inFontUcs4(U'Ж'));
    }

    // On a scaled screen every face is a scalable one: a text's box grows
    // with the ratio (a bitmap face stays its own size, spaced out), and it
    // keeps the size it has 1:1.
    void scaledScreen_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("tahoma");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : { 1.25, 1.5, 2.0 }) {
            QTest::addRow("window font %g", ratio) << 11 << false << false << ratio;
            QTest::addRow("sans serif 13 bold %g", ratio) << 13 << true << false << ratio;
            QTest::addRow("sans serif 16 %g", ratio) << 16 << false << false << ratio;
            QTest::addRow("tahoma 11 bold %g", ratio) << 11 << true << true << ratio;
            QTest::addRow("tahoma 13 %g", ratio) << 13 << false << true << ratio;
        }
    }
    void scaledScreen()
    {
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, tahoma);
        QFETCH(qreal, ratio);
        const auto face = [&] { return tahoma ? TahomaFont(pixels, bold) : SansSerifFont(pixels, bold); };
        const QString text = QStringLiteral("Суперлото 1000 руб.");
        const QRect flat = InkBox(face(), text, 1);

        QVERIFY(BitmapFacesFit(1.0));
        QVERIFY(!BitmapFacesFit(ratio));
        SetBitmapFacesAllowed(false);
        const QFont scalable = face();
        const QRect scaled = InkBox(scalable, text, ratio);
        const QRect scalableFlat = InkBox(scalable, text, 1);
        SetBitmapFacesAllowed(true);

        QVERIFY(QFontInfo(scalable).family() != WindowFontFamily);
        QVERIFY(!HasSansSerifBitmap(pixels) || tahoma || QFontInfo(face()).family() == WindowFontFamily);
        // grows with the ratio, within a pixel or two of rounding a side
        QVERIFY2(qAbs(scaled.width() - scalableFlat.width() * ratio) <= 2 * ratio + 2,
            qPrintable(QStringLiteral("%1 at 1, %2 at %3")
                           .arg(scalableFlat.width())
                           .arg(scaled.width())
                           .arg(ratio)));
        QVERIFY2(qAbs(scaled.height() - scalableFlat.height() * ratio) <= 2 * ratio + 2,
            qPrintable(QStringLiteral("%1 at 1, %2 at %3")
                           .arg(scalableFlat.height())
                           .arg(scaled.height())
                           .arg(ratio)));
        // near the metrics of the face it stands in for: never wider (the
        // windows' cells are laid out for that one), not much narrower
        QVERIFY2(scalableFlat.width() <= flat.width() + 2 && scalableFlat.width() >= flat.width() * 4 / 5,
            qPrintable(QStringLiteral("%1 wide for %2").arg(scalableFlat.width()).arg(flat.width())));
        QVERIFY2(qAbs(scalableFlat.height() - flat.height()) <= 2,
            qPrintable(QStringLiteral("%1 high for %2").arg(scalableFlat.height()).arg(flat.height())));
    }

    // The ticket labels' and the about box's faces of the Arial stand-in.
    void arial_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("style");
        QTest::addRow("9") << 9 << false << false << "Regular";
        QTest::addRow("16 bold") << 16 << true << false << "Bold";
        QTest::addRow("19 bold italic") << 19 << true << true << "Bold Italic";
    }
    void arial()
    {
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, style);
        QFont f(ArialFamily);
        f.setPixelSize(pixels);
        f.setBold(bold);
        f.setItalic(italic);
        const QFontInfo info(f);
        QCOMPARE(info.family(), ArialFamily);
        QCOMPARE(info.pixelSize(), pixels);
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.italic(), italic);
        // a face of its own, not a slanted upright one
        QCOMPARE(info.styleName(), style);
    }
};

TIRAVO_TEST_MAIN(TstFonts)
#include "tst_fonts.moc"
