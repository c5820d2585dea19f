/*
 * Drives an input filter, a scrolling text strip and a date field through Qt events and checks the
 * text, offset or pixels that result. The data functions feed rows to the test of the same name,
 * and each test builds its own widgets, so no state passes between tests. Movement is checked in
 * two ways: by calling advance() directly, where the result must be exact, and by letting the
 * timer run, where the limits are worked out from the measured time.
 */
#include "widgets/DateField.h"
#include "widgets/KeyFilter.h"
#include "widgets/ScrollText.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {
// Counts the events of one type that reach the object it is installed on. The total goes to the
// caller's int, which must outlive the filter.
class TEventCounter : public QObject {
public:
    TEventCounter(QEvent::Type Type, int *Count)
        : FType(Type)
        , FCount(Count)
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == FType)
            ++*FCount;
        // Returning false passes the event on, so the watched widget still paints while it is
        // counted.
        return false;
    }

private:
    QEvent::Type FType;
    int *FCount;
};
} // namespace

class TstWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyFilter_data()
    {
        QTest::addColumn<bool>("point");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("digits pass") << false << "354"
                                     << "354";
        QTest::newRow("letters, point, minus dropped") << false << "3a.-5"
                                                       << "35";
        QTest::newRow("point where allowed") << true << "100001.2x"
                                             << "100001.2";
        QTest::newRow("cyrillic dropped") << true << "1ы2"
                                          << "12";
    }
    void keyFilter()
    {
        QFETCH(bool, point);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QLineEdit edit;
        point ? TKeyFilter::DigitsAndPoint(&edit) : TKeyFilter::Digits(&edit);
        edit.show();
        for (const QChar c : typed) { // as a keyboard sends them, Cyrillic included
            // The event is built by hand so that it can carry a Cyrillic letter. '3' gets
            // Qt::Key_0 + 3, but a point gets Key_unknown, so the filter has to judge it by its
            // text.
            QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown,
                Qt::NoModifier, QString(c));
            QApplication::sendEvent(&edit, &press);
        }
        QCOMPARE(edit.text(), text);
        // Backspace has to get through the filter too: "354" becomes "35".
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), text.chopped(1));
        edit.clear();
        // The insertion is refused as a whole, so the field stays empty rather than keeping the 1.
        // The x is barred in both modes, which lets one check serve all rows.
        edit.insert(QStringLiteral("1x")); // pasted text meets the same rule
        QCOMPARE(edit.text(), QString());
    }

    // The editing keys pass the filter: Delete edits, Escape closes the dialog.
    void keyFilterLetsEditingKeysThrough()
    {
        QDialog dialog;
        auto *edit = new QLineEdit(&dialog);
        TKeyFilter::Digits(edit);
        dialog.show();
        edit->setFocus();
        QTest::keyClicks(edit, "123");
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QString("23"));
        // The key is sent to the field and has to travel on to its parent, the dialog.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Rejected is also the result a dialog starts with, so being hidden is what shows that
        // Escape arrived.
        QVERIFY(!dialog.isVisible());
    }

    void scrollTextWrapsAround_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("sideways") << int(TScrollText::Sideways);
        QTest::newRow("upwards") << int(TScrollText::Upwards);
    }
    void scrollTextWrapsAround()
    {
        QFETCH(int, direction);
        TScrollText s;
        s.resize(200, 30);
        s.setDirection(TScrollText::Direction(direction));
        s.setLines({ "Билет заполнен.", "Вторая строка" });
        s.setStep(7);
        int steps = 0, last = 0;
        // Goes all the way out and comes back to the start, endlessly.
        while (steps < 10000) {
            // A drop in the offset marks the wrap; until then last holds the furthest point
            // reached. The cap of 10000 steps ends the loop if no wrap comes.
            s.advance();
            ++steps;
            if (s.offset() < last)
                break;
            last = s.offset();
        }
        // The wrap restarts at exactly 0 and carries no remainder of the 7-pixel step over.
        QCOMPARE(s.offset(), 0);
        // The text must travel further than the strip's own width (200) or height (30) before it
        // starts again.
        QVERIFY(last > (direction == TScrollText::Sideways ? 200 : 30));
    }

    void scrollTextRunsOnlyWhileActive()
    {
        TScrollText s;
        s.resize(100, 20);
        s.setLines({ "x" });
        s.setInterval(5);
        s.setActive(true);
        QTRY_VERIFY(s.offset() > 3);
        s.setActive(false);
        const int stopped = s.offset();
        // 40 ms is eight intervals of 5 ms, time enough for a timer still running to move the
        // text.
        QTest::qWait(40);
        QCOMPARE(s.offset(), stopped);
    }

    // A strip set faster than the screen refreshes keeps its speed but paints
    // at most once a frame, and only when the text moved.
    void scrollTextPaintsOncePerFrame()
    {
        TScrollText s;
        s.resize(100, 20);
        s.setLines({ QString(200, QLatin1Char('x')) }); // long: no wrap in the run
        s.setInterval(5); // 200 pixels a second
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        int paints = 0;
        TEventCounter counter(QEvent::Paint, &paints);
        // Installed once the window is exposed, to keep the first painting out of the count as far
        // as possible.
        s.installEventFilter(&counter);
        QElapsedTimer clock;
        clock.start();
        s.setActive(true);
        QTest::qWait(400);
        s.setActive(false);
        // Read after the strip has stopped, so that ms covers the whole run even if the wait took
        // longer than asked.
        const qint64 ms = clock.elapsed();
        // One pixel per 5 ms: a run of 400 ms allows at most 81 pixels, and the next check wants
        // at least 40, which leaves room for late timers.
        QVERIFY2(s.offset() <= ms / 5 + 1, qPrintable(QString::number(s.offset())));
        QVERIFY2(s.offset() >= ms / 5 / 2, qPrintable(QString::number(s.offset())));
        // Some platforms report no usable refresh rate; 60 Hz stands in for it.
        const qreal hz = s.screen()->refreshRate() > 1 ? s.screen()->refreshRate() : 60;
        // At 60 Hz, 400 ms gives 24 frames plus 3 to spare, far fewer than the 80 steps taken, so
        // painting on each step would fail here.
        QVERIFY2(paints <= ms * hz / 1000 + 3, qPrintable(QString::number(paints)));
        QVERIFY(paints > 0);
    }

    // The lowered letters: the text in its colour with the edge's colour
    // showing one pixel below and right of it.
    void scrollTextDrawsEdge()
    {
        TScrollText s;
        s.resize(120, 30);
        QPalette pal = s.palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        s.setPalette(pal);
        QFont f = s.font();
        f.setPixelSize(20);
        s.setFont(f);
        s.setLines({ "ШШШШШШ" });
        s.setEdge(Qt::white, QPoint(1, 1));
        // Moves the strip on so that letters stand within the picture.
        for (int i = 0; i < 100; ++i)
            s.advance();
        QImage image(s.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        // Without DrawWindowBackground the black fill stays, so the red and white pixels come from
        // the lettering.
        s.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int red = 0, white = 0, whiteBelowRed = 0;
        // Both loops stop one pixel short because the neighbour at x + 1, y + 1 is read as well.
        for (int y = 0; y + 1 < image.height(); ++y)
            for (int x = 0; x + 1 < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                const bool isRed = c == qRgb(255, 0, 0);
                red += isRed;
                white += c == qRgb(255, 255, 255);
                whiteBelowRed += isRed && image.pixel(x + 1, y + 1) == qRgb(255, 255, 255);
            }
        QVERIFY(red > 20);
        QVERIFY(white > 20);
        QVERIFY(whiteBelowRed > 5);
    }

    void dateFieldPicksOnlyFromCalendar()
    {
        TDateField d;
        d.show();
        QCOMPARE(d.text(), QString("  .  .    "));
        QLineEdit *edit = d.findChild<QLineEdit *>();
        QVERIFY(edit && edit->isReadOnly());
        // The field is read-only, so typing a well-formed date must leave the blank pattern as it
        // is.
        QTest::keyClicks(edit, "18.09.2005");
        QCOMPARE(d.text(), QString("  .  .    "));
        d.showCalendar();
        QVERIFY(d.calendar()->isVisible());
        // The signal is emitted directly, which spares finding the day's cell on screen. Day 8 of
        // month 9 shows both the order and the leading zeros: 08.09.2005.
        Q_EMIT d.calendar()->clicked(QDate(2005, 9, 8));
        QCOMPARE(d.text(), QString("08.09.2005"));
        QVERIFY(!d.calendar()->isVisible());
        d.clear();
        QCOMPARE(d.text(), QString("  .  .    "));
    }
};

QTEST_MAIN(TstWidgets)
#include "tst_widgets.moc"
