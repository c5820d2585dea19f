// The controls of the game page as a player sees them: the tour buttons in
// their tours' colours, greyed while they cannot be pressed, and the faces of
// the buttons, the board of drawn numbers and the move counter.
#include "../shell/ShellFixture.h"
#include "game/GameControls.h"
#include "shell/ShellFonts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontInfo>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>

namespace {
// How many pixels of the widget's picture are of that colour, or nearly so
// (the letters' edges are smoothed).
int PixelsOf(QWidget *W, const QColor &Colour)
{
    const QImage img = W->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += std::max({ std::abs(c.red() - Colour.red()), std::abs(c.green() - Colour.green()),
                     std::abs(c.blue() - Colour.blue()) })
                <= 40;
        }
    return n;
}
} // namespace

class TstGameControls : public QObject {
    Q_OBJECT
    QWidget FWindow;
    TGameControls FC;

private Q_SLOTS:
    void initTestCase()
    {
        auto *game = new QWidget(&FWindow), *info = new QWidget(&FWindow), *moves = new QWidget(&FWindow);
        info->setGeometry(0, 0, 240, 600);
        game->setGeometry(240, 0, 100, 600);
        moves->setGeometry(340, 0, 40, 600);
        FC.Build(game, info, moves, &FWindow);
        FWindow.resize(380, 600);
        FWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&FWindow));
    }

    void tourButton_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("I") << 1 << "I" << QColor(Qt::black);
        QTest::addRow("II") << 2 << "II" << QColor(Qt::blue);
        QTest::addRow("III") << 3 << "III" << QColor(0, 0x80, 0);
        QTest::addRow("IV") << 4 << "IV" << QColor(0x80, 0, 0);
        QTest::addRow("V, of Суперлото") << 5 << "V" << QColor(Qt::red);
        QTest::addRow("СН, of Ваше лото") << 6 << "СН" << QColor(Qt::black);
    }
    void tourButton()
    {
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        QAbstractButton *b = FC.TourButton(tag);
        QVERIFY(b);
        QCOMPARE(b->text().remove('&'), caption);
        const QFontInfo face(b->font());
        QCOMPARE(face.family(), TahomaFamily);
        QCOMPARE(face.pixelSize(), 11);
        QVERIFY(face.bold());

        b->setEnabled(true);
        QVERIFY(PixelsOf(b, colour) > 10);
        // the other lottery's tour: nothing of its colour, the text greyed
        b->setEnabled(false);
        QCOMPARE(PixelsOf(b, colour), 0);
        const QColor grey = b->palette().color(QPalette::Disabled, QPalette::ButtonText);
        QVERIFY(PixelsOf(b, grey) > 10);
        b->setEnabled(true);
    }

    void faces()
    {
        const QFontInfo board(FC.InfoStringGrid->font());
        QCOMPARE(board.family(), TahomaBoldStandIn);
        QCOMPARE(board.pixelSize(), 13);
        QVERIFY(board.bold());
        // the move counter: the bitmap face whose letters are 13 pixels high
        QCOMPARE(QFontInfo(FC.HodPanel->font()).family(), WindowFontFamily);
        QCOMPARE(QFontMetrics(FC.HodPanel->font()).ascent(), 13);
        QVERIFY(FC.HodPanel->font().bold());
    }
};

TIRAVO_TEST_MAIN(TstGameControls)
#include "tst_gamecontrols.moc"
