// Every face the windows ask for comes out at the size asked: a bitmap face of
// "MS Sans Serif" where there is one of that size, the scalable stand-in where
// there is none, never the nearest bitmap of another size.
#include "ShellFixture.h"
#include "ShellFonts.h"

#include <QFontInfo>
#include <QFontMetrics>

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
