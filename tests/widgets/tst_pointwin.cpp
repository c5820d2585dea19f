#include "shell/ShellFonts.h"
#include "widgets/PointWin.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

const QString ShortLine = QStringLiteral("Короткая строка");
const QString LongLine = QStringLiteral(
    "1-й тур. Выигрывают билеты, в которых первой заполнится любая горизонтальная строка (5 чисел). "
    "Билет продолжает играть до конца игры, а выигрыш делится между всеми победителями тура.");

QList<TPointWin *> Balloons()
{
    QList<TPointWin *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PointWin") && w->isVisible())
            found << qobject_cast<TPointWin *>(w);
    return found;
}

} // namespace

class TstPointWin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(LoadBundledFonts());
        UseWindowFont();
    }

    void cleanup()
    {
        for (TPointWin *w : Balloons())
            w->close();
        QTRY_VERIFY(Balloons().isEmpty());
    }

    void placeBalloon_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<int>("side");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("left");
        // A text of 200 x 30 gives a balloon of 240 x 70.
        const QRect s(0, 0, 1280, 1024);
        QTest::newRow("upper left") << s << QPoint(100, 100) << 0 << QRect(75, 100, 240, 70) << true << true;
        QTest::newRow("lower right") << s << QPoint(1000, 900) << 0 << QRect(785, 830, 240, 70) << false
                                     << false;
        QTest::newRow("upper right") << s << QPoint(1000, 100) << 0 << QRect(785, 100, 240, 70) << true
                                     << false;
        QTest::newRow("lower left") << s << QPoint(100, 900) << 0 << QRect(75, 830, 240, 70) << false << true;
        QTest::newRow("exact middle is right and lower")
            << s << QPoint(640, 512) << 0 << QRect(425, 442, 240, 70) << false << false;
        QTest::newRow("one short of middle is left and upper")
            << s << QPoint(639, 511) << 0 << QRect(614, 511, 240, 70) << true << true;
        QTest::newRow("odd screen: half rounds down")
            << QRect(0, 0, 1279, 1023) << QPoint(639, 511) << 0 << QRect(424, 441, 240, 70) << false << false;
        QTest::newRow("side 1 below even in the lower half")
            << s << QPoint(100, 900) << 1 << QRect(75, 900, 240, 70) << true << true;
        QTest::newRow("side 2 above even in the upper half")
            << s << QPoint(100, 100) << 2 << QRect(75, 30, 240, 70) << false << true;
        QTest::newRow("any other side above")
            << s << QPoint(100, 100) << 7 << QRect(75, 30, 240, 70) << false << true;
        QTest::newRow("second screen: its own halves")
            << QRect(1280, 0, 1024, 768) << QPoint(1300, 10) << 0 << QRect(1275, 10, 240, 70) << true << true;
        QTest::newRow("second screen, right and lower") << QRect(1280, 0, 1024, 768) << QPoint(1792, 384) << 0
                                                        << QRect(1577, 314, 240, 70) << false << false;
    }
    void placeBalloon()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, p);
        QFETCH(int, side);
        QFETCH(QRect, window);
        QFETCH(bool, up);
        QFETCH(bool, left);
        const TBalloonLayout b = PlaceBalloon(p, QSize(200, 30), screen, side);
        QCOMPARE(b.Window, window);
        QCOMPARE(b.PointerUp, up);
        QCOMPARE(b.PointerLeft, left);
        QCOMPARE(b.Window.topLeft() + b.Tip(), p);

        // Body, pointer, text and button follow the side the pointer is on.
        const int W = 240, H = 70, down = up ? 20 : 0;
        QCOMPARE(b.Body, up ? QRect(0, 20, W, 50) : QRect(0, 0, W, 50));
        const int x = left ? 25 : W - 25, base = left ? 47 : W - 47, baseY = up ? 22 : H - 22;
        QCOMPARE(b.Pointer, QPolygon({ QPoint(x, up ? 0 : H), QPoint(x, baseY), QPoint(base, baseY) }));
        QCOMPARE(b.TextRect, QRect(8, 8 + down, 200, 30));
        QCOMPARE(b.CloseButton, QRect(W - 7 - 16, 6 + down, 16, 16));

        // The shape: the pointer's pixel at the tip, the body's straight edge,
        // nothing in the strip beside the pointer or in a rounded corner.
        const QRegion shape = b.Shape();
        QVERIFY(shape.contains(QPoint(x, up ? 0 : H - 1)));
        QVERIFY(shape.contains(QPoint(W / 2, up ? 20 : H - 21)));
        QVERIFY(!shape.contains(QPoint(left ? W - x : x + 10, up ? 5 : H - 5)));
        QVERIFY(!shape.contains(up ? QPoint(0, 20) : QPoint(0, 0)));
        QVERIFY(!shape.contains(up ? QPoint(W - 1, H - 1) : QPoint(W - 1, H - 21)));
    }

    void textSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << ShortLine << QStringList { ShortLine };
        QTest::newRow("LF CR is one break")
            << "Первая\n\rвторая длиннее" << QStringList { "Первая", "вторая длиннее" };
        QTest::newRow("CR LF is one break")
            << "Первая\r\nвторая длиннее" << QStringList { "Первая", "вторая длиннее" };
        QTest::newRow("LF and CR alone") << "один\nдва\rтри" << QStringList { "один", "два", "три" };
    }
    void textSize()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const QFont font = QApplication::font();
        const QFontMetrics fm(font);
        int widest = 0;
        for (const QString &l : lines)
            widest = qMax(widest, fm.horizontalAdvance(l));
        QCOMPARE(BalloonTextSize(font, text), QSize(widest, fm.height() * int(lines.size())));
    }

    void longLineWrapsAt500()
    {
        const QFontMetrics fm(QApplication::font());
        QVERIFY(fm.horizontalAdvance(LongLine) > 2 * TPointWin::WrapWidth);
        const QSize size = BalloonTextSize(QApplication::font(), LongLine);
        QVERIFY2(size.width() <= TPointWin::WrapWidth && size.width() > TPointWin::WrapWidth - 100,
            qPrintable(QString::number(size.width())));
        QCOMPARE(size.height(), 3 * fm.height());
        TPointWin *w = ShowPointWin(QPoint(10, 10), LongLine);
        QCOMPARE(w->size(), size + QSize(40, 40));
        QCOMPARE(w->TextRect().size(), size);
    }

    // The real window: placed with its tip on P, sized text + 40, shaped.
    void showPointWin_data()
    {
        QTest::addColumn<int>("fx"); // P as a share of the screen, in percent
        QTest::addColumn<int>("fy");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("left");
        QTest::newRow("upper left") << 10 << 10 << true << true;
        QTest::newRow("lower right") << 90 << 90 << false << false;
        QTest::newRow("middle") << 50 << 50 << false << false;
    }
    void showPointWin()
    {
        QFETCH(int, fx);
        QFETCH(int, fy);
        QFETCH(bool, up);
        QFETCH(bool, left);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint p(screen.left() + screen.width() * fx / 100, screen.top() + screen.height() * fy / 100);
        TPointWin *w = ShowPointWin(p, ShortLine);
        QCOMPARE(Balloons(), QList<TPointWin *> { w });
        QVERIFY(w->isVisible());
        QCOMPARE(w->PointerUp(), up);
        QCOMPARE(w->PointerLeft(), left);
        QCOMPARE(w->Text(), ShortLine);

        const QFontMetrics fm(w->font());
        QCOMPARE(w->size(), QSize(fm.horizontalAdvance(ShortLine) + 40, fm.height() + 40));
        const QPoint tip = QPoint(left ? 25 : w->width() - 25, up ? 0 : w->height());
        QCOMPARE(w->geometry().topLeft() + tip, p);
        QCOMPARE(w->mapToGlobal(tip), p);
        QCOMPARE(w->mask(), w->Layout().Shape());
        QCOMPARE(w->SpeedButton1->geometry(), QRect(w->width() - 23, up ? 26 : 6, 16, 16));
        QVERIFY(!w->SpeedButton1->icon().isNull());
    }

    // Shown before it was placed, it paints an empty window and stays whole.
    void unplacedBalloonPaints()
    {
        TPointWin w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(50, 50);
        QVERIFY(!w.grab().isNull());
        QVERIFY(w.Layout().Shape().isEmpty());
    }

    void closeButtonClosesIt()
    {
        QPointer<TPointWin> w = ShowPointWin(QPoint(100, 100), ShortLine);
        QTRY_VERIFY(w->isVisible());
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        QTRY_VERIFY(w.isNull()); // released at once
    }

    void eachCallMakesANewBalloonAndTheOldOneCloses()
    {
        QPointer<TPointWin> first = ShowPointWin(QPoint(100, 100), ShortLine);
        QTRY_VERIFY(first->isVisible());
        QPointer<TPointWin> second = ShowPointWin(QPoint(100, 100), ShortLine);
        QVERIFY(second && second != first);
        QTRY_VERIFY(first.isNull());
        QVERIFY(second->isVisible());
    }

    // The balloon never takes the keyboard: the field that had it keeps it and
    // gets what is typed; a click on the window ends the balloon.
    void keepsTheKeyboardWhereItWas()
    {
        QWidget main;
        main.setObjectName("MainFrm");
        main.resize(300, 200);
        auto *field = new QLineEdit(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        field->setFocus();
        QPointer<TPointWin> w = ShowPointWin(QPoint(150, 150), ShortLine);
        QTRY_VERIFY(w->isVisible());
        QTest::qWait(50);
        QVERIFY(!w->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(250, 150));
        QTRY_VERIFY(w.isNull());
        // A key typed ends the next one and still reaches the field.
        field->setFocus();
        w = ShowPointWin(QPoint(150, 150), ShortLine);
        QTRY_VERIFY(w->isVisible());
        QTest::keyClicks(QApplication::focusWidget(), "47");
        QCOMPARE(field->text(), QString("47"));
        QTRY_VERIFY(w.isNull());
        // So does a dialog coming up: the balloon would stand over it.
        w = ShowPointWin(QPoint(150, 150), ShortLine);
        QTRY_VERIFY(w->isVisible());
        QDialog dialog(&main);
        dialog.show();
        QTRY_VERIFY(w.isNull());
    }

    // Clicks inside the balloon keep it: the close button is the only control.
    void clickOnTheBodyKeepsIt()
    {
        QPointer<TPointWin> w = ShowPointWin(QPoint(100, 100), LongLine);
        QTRY_VERIFY(w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, w->TextRect().center());
        QTest::qWait(20);
        QVERIFY(w && w->isVisible());
    }
};

QTEST_MAIN(TstPointWin)
#include "tst_pointwin.moc"
