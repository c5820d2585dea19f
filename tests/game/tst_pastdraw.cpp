// A past draw checked from its published numbers: the text read tour by tour
// with every fault named, and a whole draw of each lottery played through the
// real main window, compared with the same draw typed move by move: the same
// summary, prizes, game log and journal, and the page showing the same.
#include "../shell/ShellFixture.h"
#include "../storage/TicketFixture.h"

#include "app/MainFrm.h"
#include "game/GameBoard.h"
#include "game/GameJournal.h"
#include "game/GameLog.h"
#include "game/GamePage.h"
#include "game/PastDraw.h"
#include "game/ResultsFrm.h"
#include "game/WinFrm.h"
#include "platform/Audio.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "storage/Cp1251.h"
#include "widgets/ScrollText.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

using TRows = QList<QList<int>>;

// Seria and Mig stay empty for "Суперлото"; in WriteTickets only the "Ваше лото" tickets fill
// them.
TTicketRecord Ticket(
    const QString &Nomer, const TRows &Rows, const QString &Seria = {}, const QString &Mig = {})
{
    return TicketRecord(Nomer, Rows, Seria, Mig);
}

// Builds a card of six rows by adding the row index to each start: Runs(1, 21, 41, 61, 81) ends
// with the row 6, 26, 46, 66, 86. Starts less than six apart would put a number on the card twice.
TRows Runs(int a, int b, int c, int d, int e)
{
    TRows rows;
    for (int r = 0; r < 6; ++r)
        rows.append({ a + r, b + r, c + r, d + r, e + r });
    return rows;
}

// A wins every tour it can, one row or table after another; D wins tour I with
// it; B wins the full card later; C only leads. The numbers 9, 29, 39, 90 (and
// for "Суперлото" 19) are never drawn.
const TRows RowsA = Runs(1, 21, 41, 61, 81);
// B shares 84, 85 and 86 with A's last three rows, so these fall while A is still winning. TourB
// supplies the other 27 numbers of the card.
const TRows RowsB = Runs(11, 31, 51, 71, 84);
// The fourth row holds 9, 29 and 39 and the fifth holds 90, none of them drawn, so this card
// cannot fill however long the game runs. The other four rows do fill.
const TRows RowsC { { 7, 17, 27, 37, 47 }, { 8, 18, 28, 38, 48 }, { 30, 40, 50, 60, 70 },
    { 9, 19, 29, 39, 49 }, { 2, 58, 68, 78, 90 }, { 3, 59, 69, 79, 80 } };
// The first row equals A's first, so both tickets complete it on the same number, 81, and share
// tour I. The undrawn 9, 29, 39 and 90 in rows two and six keep D from filling its card.
const TRows RowsD { { 1, 21, 41, 61, 81 }, { 9, 19, 29, 39, 49 }, { 8, 18, 28, 38, 48 },
    { 30, 40, 50, 60, 70 }, { 5, 57, 67, 77, 80 }, { 6, 58, 68, 78, 90 } };

QList<int> Row(const TRows &R, int r)
{
    return R[r];
}
QList<int> Join(std::initializer_list<QList<int>> Parts)
{
    QList<int> out;
    for (const QList<int> &p : Parts)
        out += p;
    return out;
}
// The numbers B still needs once A's rows are out: 24 below 84 taken row by row, then 87, 88 and
// 89. 84 to 86 are left out because A's rows have already drawn them and a repeated number gets
// the text refused. The card is complete only at the closing 89.
QList<int> TourB()
{
    QList<int> out;
    for (const QList<int> &row : RowsB)
        for (int n : row)
            if (n < 84 && n != 89)
                out.append(n);
    out += { 87, 88, 89 };
    return out;
}
// These 26 numbers follow the 32 of tours with 10, 20 and A's rows and the 27 of TourB, which
// makes 85, the most moves "Суперлото" allows. The extra 19 brings "Ваше лото" to its own limit of
// 86. Adding a number here breaks the first limit.
const QList<int> Late { 7, 17, 27, 37, 47, 8, 18, 28, 38, 48, 30, 40, 50, 60, 70, 57, 67, 77, 58, 68, 78, 59,
    69, 79, 80, 49 };

// The published tours of each lottery (tour lists in order).
QList<QList<int>> ToursOf(int Lottery)
{
    if (Lottery == LotterySL)
        return { Join({ { 10, 20 }, Row(RowsA, 0) }), Row(RowsA, 1), Join({ Row(RowsA, 2), Row(RowsA, 3) }),
            Join({ Row(RowsA, 4), Row(RowsA, 5) }), TourB(), Late };
    return { Join({ { 10, 20 }, Row(RowsA, 0) }), Join({ Row(RowsA, 1), Row(RowsA, 2) }),
        Join({ Row(RowsA, 3), Row(RowsA, 4), Row(RowsA, 5) }), TourB(), Join({ Late, { 19 } }) };
}

QString Line(const QList<int> &Numbers, const QString &Sep = " ")
{
    QStringList w;
    for (int n : Numbers)
        w.append(QString::number(n));
    return w.join(Sep);
}

// "Суперлото" as plain numbers, a blank line between tours, a tour over two
// lines; "Ваше лото" as "I тур: ..." lines with commas, Windows line ends.
QString PublishedText(int Lottery)
{
    const QList<QList<int>> tours = ToursOf(Lottery);
    QStringList lines;
    for (qsizetype t = 0; t < tours.size(); ++t) {
        if (Lottery == LotterySL) {
            const QList<int> &n = tours[t];
            lines.append(Line(n.mid(0, 10)));
            if (n.size() > 10)
                lines.append(Line(n.mid(10)));
            lines.append(QString());
        } else {
            lines.append(RomanTour(int(t + 1)) + " тур: " + Line(tours[t], ", "));
        }
    }
    return lines.join(Lottery == LotterySL ? "\n" : "\r\n");
}

QByteArray Bytes(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// All that a finished game leaves behind, copied out as plain values so that two runs can be
// compared after their windows and folders are gone.
struct TOutcome {
    QStringList Boxes; // caption and text of every box, in order
    QStringList WinnerLists; // what each winners' dialog listed
    QStringList Prizes;
    QStringList States;
    QString Summary;
    QByteArray Log, Journal;
    QStringList Views; // the history, the drawn numbers, the tour, the board and the notice as shown
};

// Turns what the page shows into text lines, so that a mismatch between two runs is reported as a
// readable string. It has to run while the main window exists, because it reads the widgets
// themselves, the colours of the history included.
QStringList Views(TMainFrm &Frm, TGamePage &Page)
{
    QStringList v;
    for (int i = 0; i < Page.History()->count(); ++i) {
        const QListWidgetItem *item = Page.History()->item(i);
        v.append(item->text() + ' ' + item->foreground().color().name());
    }
    v.append("moves " + Frm.findChild<QLabel *>("HodPanel")->text());
    const QTableWidget *drawn = Frm.findChild<QTableWidget *>("InfoStringGrid");
    QStringList cells;
    // The grid is read column by column, ten rows to each of nine columns: index 44 is row 4 of
    // column 4, and 89 is row 9 of column 8.
    for (int n = 0; n < 90; ++n)
        cells.append(drawn->item(n % 10, n / 10)->text());
    v.append("drawn " + cells.join(','));
    for (int tag = 1; tag <= 6; ++tag)
        if (Page.TourButton(tag)->isChecked())
            v.append(QString("tour %1").arg(tag));
    v.append(QString("board at %1").arg(Page.Board()->ScrollPosition()));
    v.append(
        QString("notice %1: ").arg(Page.Notices()->currentIndex()) + Page.NoticeText()->lines().join('|'));
    v.append(QString("field \"%1\" %2").arg(Page.NumberField()->text()).arg(Page.NumberField()->maxLength()));
    return v;
}

} // namespace

class TstPastDraw : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts from default settings with only the four Zvuk values changed, so no test
    // depends on what an earlier one set.
    void init()
    {
        Settings = TSettings();
        Settings.Zvuk1 = Settings.Zvuk2 = Settings.Zvuk3 = Settings.Zvuk4 = 2;
    }
    // The hooks are static and hold references to locals of the test that set them. They are
    // cleared here, which also runs after a failed check, so that a later dialog cannot call into
    // a frame that is gone. The log is global too and is closed for the same independence.
    void cleanup()
    {
        TWinFrm::OnShown = nullptr;
        TResultsFrm::OnShown = nullptr;
        GameLog.Close();
        TAudio::Stop();
    }

    void parse_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("sizes"); // numbers of each tour; empty: refused
        QTest::addColumn<QString>("error");
        QTest::newRow("labels") << 1 << "I тур: 12 5 7\nII тур: 1, 2; 3" << QList<int> { 3, 3 } << "";
        QTest::newRow("arabic labels, tour over lines")
            << 1 << "1 тур: 12 5\n7\n2-й тур:\n1 2\r\nтур 3 - 4" << QList<int> { 3, 2, 1 } << "";
        // copied from a web page: non-breaking and thin spaces between the numbers
        QTest::newRow("Unicode blanks") << 1 << QString("I тур: 12\u00a05\u00a077\nII тур: 1\u2009 2\u202f3")
                                        << QList<int> { 3, 3 } << "";
        QTest::newRow("blank lines") << 2 << "\n12 5 7\n\n\n1 2\r\n3\r\n\r\n4\n"
                                     << QList<int> { 3, 3, 1 } << "";
        QTest::newRow("91") << 1 << "I тур: 12 5\nII тур: 91" << QList<int> {}
                            << "Строка 2: число 91 - не от 1 до 90";
        QTest::newRow("0") << 1 << "0 12" << QList<int> {} << "Строка 1: число 0 - не от 1 до 90";
        QTest::newRow("twice") << 1 << "12 5\n\n7 5" << QList<int> {}
                               << "Строка 3: число 5 уже выпало (строка 1)";
        QTest::newRow("a word") << 1 << "Тираж 354\n12" << QList<int> {} << "Строка 1: \"Тираж\" - не число";
        QTest::newRow("tours out of order")
            << 1 << "I тур: 1\nIII тур: 2" << QList<int> {} << "Строка 2: ожидался II тур, а указан \"III\"";
        QTest::newRow("empty tour") << 1 << "I тур:\nII тур: 2" << QList<int> {}
                                    << "Строка 1: в I туре нет ни одного числа";
        QTest::newRow("nothing") << 1 << "\n \n" << QList<int> {} << "Нет ни одного выпавшего числа.";
        QString all;
        for (int n = 1; n <= 86; ++n)
            all += QString::number(n) + " ";
        // The same 86 numbers are refused in one lottery and read in the other, as the limits are
        // 85 and 86 moves. They stand on one line without a label and so form a single tour.
        QTest::newRow("86 in Суперлото")
            << 1 << all << QList<int> {} << "Строка 1: число 86 лишнее: в игре не больше 85 ходов";
        QTest::newRow("86 in Ваше лото") << 2 << all << QList<int> { 86 } << "";
    }
    // On a refusal got must come out empty as well, which means that r keeps no tours from the
    // part read before the fault.
    void parse()
    {
        QFETCH(int, lottery);
        QFETCH(QString, text);
        QFETCH(QList<int>, sizes);
        TPublishedDraw r;
        QString error;
        QCOMPARE(ParsePublishedDraw(lottery, text, &r, &error), !sizes.isEmpty());
        QTEST(error, "error");
        QList<int> got;
        for (const QList<int> &t : r.Tours)
            got.append(int(t.size()));
        QCOMPARE(got, sizes);
    }

    // Whatever is pasted, the text is read or refused with a reason, never
    // more numbers than the game has moves, none twice.
    void garbage()
    {
        QRandomGenerator random(354);
        const QStringList pieces { "1", "45", "90", "91", "0", "007", "I тур:", "XIV тур", "тур 2", "2-й тур",
            " ", ",", ";", "\n", "\r\n", "\n\n", "x", "Ⅳ", "99999999999" };
        for (int round = 0; round < 500; ++round) {
            QString text;
            for (int i = random.bounded(400); i > 0; --i)
                text += pieces[random.bounded(int(pieces.size()))];
            // Each text goes through both lotteries, because their move limits differ. A refusal
            // has to name a reason; an accepted text has to keep the range, the limit, no empty
            // tour and no repeated number across all tours.
            for (int lottery : { 1, 2 }) {
                TPublishedDraw r;
                QString error;
                if (!ParsePublishedDraw(lottery, text, &r, &error)) {
                    QVERIFY(!error.isEmpty());
                    continue;
                }
                QVERIFY(r.Count() >= 1 && r.Count() <= (lottery == 1 ? 85 : 86));
                QSet<int> seen;
                for (const QList<int> &t : r.Tours) {
                    QVERIFY(!t.isEmpty());
                    for (int n : t) {
                        QVERIFY(n >= 1 && n <= 90 && !seen.contains(n));
                        seen.insert(n);
                    }
                }
            }
        }
    }

    // Published tours past the last are played in the last; a button only
    // where the tour changes.
    void steps()
    {
        TPublishedDraw r;
        QVERIFY(ParsePublishedDraw(LotteryVL, "1\n\n2\n\n3\n\n4\n\n5\n\n6", &r, nullptr));
        QStringList got;
        for (const TPlayStep &s : PlaySteps(LotteryVL, r, 1))
            got.append(s.Tour ? QString("T%1").arg(s.Tour) : s.Number);
        QCOMPARE(got, QStringList({ "1", "T2", "2", "T3", "3", "T4", "4", "5", "6" }));
    }

    void throughMainWindow_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::newRow("Суперлото") << 1;
        QTest::newRow("Ваше лото") << 2;
    }
    // Both runs must match in every recorded part. The expected texts below are written out by
    // hand and checked on one run only, since the comparison has already tied the other to it.
    void throughMainWindow()
    {
        QFETCH(int, lottery);
        const TOutcome checked = Play(lottery, true);
        const TOutcome typed = Play(lottery, false);
        QCOMPARE(checked.Boxes, typed.Boxes);
        QCOMPARE(checked.WinnerLists, typed.WinnerLists);
        QCOMPARE(checked.Prizes, typed.Prizes);
        QCOMPARE(checked.States, typed.States);
        QCOMPARE(checked.Log, typed.Log);
        QCOMPARE(checked.Journal, typed.Journal);
        QCOMPARE(checked.Views, typed.Views);
        // What the summary says, so that two equal but wrong runs do not pass.
        const bool sl = lottery == LotterySL;
        const QString a = sl ? "100001.1" : "ВЛ-354  №1000001", b = sl ? "100002.2" : "ВЛ-354  №1000002",
                      d = sl ? "100004.1" : "ВЛ-354  №1000004";
        // Tour II shows 0 because Play rejects that winners' dialog. The total for "Суперлото" is
        // twice 1500 plus 10000, 250000 and 1000000, that is 1263000; without the million "Ваше
        // лото" comes to 263000.
        QStringList expected { "Итоги тиража 354 (" + QString(sl ? "18 сентября 2005г." : "18.09.05") + ")",
            "I тур: Билет " + a + " - 1500 руб.; Билет " + d + " - 1500 руб.",
            "II тур: Билет " + a + " - 0 руб.", "III тур: Билет " + a + " - 10000 руб." };
        if (sl)
            expected += { "IV тур: Билет " + a + " - 250000 руб.", "V тур: Билет " + b + " - 1000000 руб." };
        else
            expected += { "IV тур: Билет " + b + " - 250000 руб." };
        expected.append(sl ? "Итого: 1263000 руб." : "Итого: 263000 руб.");
        QCOMPARE(checked.Summary.split("\n\r"), expected);
        // Index 2 is the third ticket, C. Its Mig numbers 9, 29 and 90 are all undrawn, while each
        // other "Ваше лото" ticket has at least one that falls.
        QCOMPARE(checked.States.value(2), sl ? QString() : QString("Миг удачи !"));
        // Bytes gives equal values for two absent logs, so this also shows that a log was written
        // and holds the tour heading.
        QVERIFY(checked.Log.contains(Cp1251::fromUnicode("-= II тур =-")));
    }

    // A game with moves is not checked; a text that is no draw keeps the
    // window open with the fault, and nothing is played.
    void refused()
    {
        TShellFolder folder;
        WriteTickets(LotterySL);
        TMessageRecorder boxes;
        boxes.Always = QMessageBox::Ok;
        TMainFrm frm;
        frm.show();
        frm.MenuItem("IgraSLItem")->trigger();
        TGamePage *page = frm.GamePageLogic();
        QString shownError;
        int shown = 0;
        // The hook acts as the user inside the window: it pastes a text with 5 in two tours,
        // presses OK, and notes the message. The faulty line must be selected in the text. The
        // closing reject is what lets the click below return.
        TResultsFrm::OnShown = [&](TResultsFrm &f) {
            ++shown;
            f.ResultsMemo->setPlainText("I тур: 12 5\nII тур: 5");
            f.OkBtnClick();
            shownError = f.ErrorLab->isVisible() ? f.ErrorLab->text() : QString();
            QCOMPARE(f.ResultsMemo->textCursor().selectedText(), QString("II тур: 5"));
            f.reject();
        };
        frm.findChild<QPushButton *>("ResultsBtn")->click();
        QCOMPARE(shown, 1);
        QCOMPARE(shownError, QString("Строка 2: число 5 уже выпало (строка 1)"));
        QCOMPARE(page->Game().MoveCount(), 0);
        page->NumberField()->setText("12");
        page->VvodBtnClick();
        // With one move made, the button must bring up a message and not the window: shown stays
        // at 1, one box is added, and the move stays in the game.
        const qsizetype before = boxes.Requests.size();
        frm.findChild<QPushButton *>("ResultsBtn")->click();
        QCOMPARE(shown, 1);
        QCOMPARE(boxes.Requests.size(), before + 1);
        QVERIFY(boxes.Requests.last().Text.startsWith(
            "По результатам тиража проверяется игра, в которой ещё нет ходов"));
        QCOMPARE(page->Game().MoveCount(), 1);
    }

    // The check is reached by Tab like every control; a click on it leaves
    // the focus in the number field, where the next drawn number goes.
    void resultsButtonByTabNotByClick()
    {
        TShellFolder folder;
        WriteTickets(LotterySL);
        TMessageRecorder boxes;
        TMainFrm frm;
        frm.show();
        frm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        frm.MenuItem("IgraSLItem")->trigger();
        TGamePage *page = frm.GamePageLogic();
        auto *button = frm.findChild<QPushButton *>("ResultsBtn");
        page->NumberField()->setFocus();
        int shown = 0;
        TResultsFrm::OnShown = [&](TResultsFrm &f) {
            ++shown;
            f.reject();
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(shown, 1);
        QCOMPARE(frm.focusWidget(), page->NumberField());
        frm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        bool reached = false;
        // The key goes to whichever widget has the focus at that moment, as each Tab moves it on.
        // The bound of 40 ends the loop if the button is not in the tab order.
        for (int i = 0; i < 40 && !reached; ++i) {
            QTest::keyClick(frm.focusWidget(), Qt::Key_Tab);
            reached = frm.focusWidget() == button;
        }
        QVERIFY2(reached, "Tab never reaches the check by the published numbers");
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(shown, 2);
        TResultsFrm::OnShown = nullptr;
    }

private:
    // Writes the four tickets in the order A, B, C, D, which fixes their numbers 1 to 4 in the
    // game and so the indexes of Prizes and States.
    static void WriteTickets(int Lottery)
    {
        const bool vl = Lottery == LotteryVL;
        const QString ser = vl ? "ВЛ-354" : QString();
        // For "Суперлото" the part after the point cycles through 1 to 3: the tickets are
        // 100001.1, 100002.2, 100003.3 and 100004.1. The expected summary relies on these numbers.
        auto no = [vl](int i) {
            return vl ? QString::number(1000000 + i) : QString("10000%1.%2").arg(i).arg(1 + (i - 1) % 3);
        };
        TDataFile f(DrawFilePath(Lottery));
        if (vl)
            f.WriteString("Title", "SerTir", ser);
        f.WriteString("Title", "NomTir", "354");
        f.WriteString("Title", "DataTir", "18.09.2005");
        QVERIFY(AddTicket(f, Ticket(no(1), RowsA, ser, vl ? "1,2,3" : "")));
        QVERIFY(AddTicket(f, Ticket(no(2), RowsB, ser, vl ? "11,12,13" : "")));
        QVERIFY(AddTicket(f, Ticket(no(3), RowsC, ser, vl ? "9,29,90" : "")));
        QVERIFY(AddTicket(f, Ticket(no(4), RowsD, ser, vl ? "1,9,90" : "")));
    }

    // One game of the draw in a folder of its own: checked from the text, or
    // typed number by number with the tour buttons between.
    TOutcome Play(int Lottery, bool FromText)
    {
        TOutcome out;
        TShellFolder folder;
        WriteTickets(Lottery);
        TMessageRecorder boxes;
        boxes.Always = QMessageBox::Ok;
        // One sum for each tour that has a winner, in playing order; the empty one leaves tour II
        // without a prize. "Суперлото" has a winner in one tour more.
        QStringList sums { "1500", "", "10000", "250000" };
        if (Lottery == LotterySL)
            sums.append("1000000");
        // Takes the next sum for each winners' dialog. Once the list is used up further dialogs
        // are rejected, but they still show in WinnerLists and so in the comparison.
        TWinFrm::OnShown = [&](TWinFrm &f) {
            out.WinnerLists.append(f.WinMemo->toPlainText());
            const QString sum = sums.isEmpty() ? QString() : sums.takeFirst();
            if (sum.isEmpty())
                return f.reject();
            f.Edit1->setText(sum);
            f.OkBtn->click();
        };
        {
            TMainFrm frm;
            frm.show();
            frm.activateWindow();
            frm.MenuItem(Lottery == LotterySL ? "IgraSLItem" : "IgraVLItem")->trigger();
            TGamePage *page = frm.GamePageLogic();
            if (FromText) {
                TResultsFrm::OnShown = [&](TResultsFrm &f) {
                    f.ResultsMemo->setPlainText(PublishedText(Lottery));
                    f.OkBtnClick();
                };
                frm.findChild<QPushButton *>("ResultsBtn")->click();
            } else {
                const QList<QList<int>> tours = ToursOf(Lottery);
                for (qsizetype t = 0; t < tours.size(); ++t) {
                    // The button is clicked only when the game's tour changes. The fifth list of
                    // "Ваше лото" maps to tour 4, which is already current, so its numbers simply
                    // go on.
                    const int tour = GameTourOf(Lottery, int(t + 1));
                    if (tour != page->Game().CurTour())
                        page->TourButton(tour)->click();
                    for (int n : tours[t]) {
                        QLineEdit *e = page->NumberField();
                        e->setText(QString::number(n));
                        QTest::keyClick(e, Qt::Key_Return);
                    }
                }
            }
            // QVERIFY returns without a value when it fails, which a function returning TOutcome
            // does not allow; the lambda gives it a void body. Play goes on after a failure here,
            // though the test is marked as failed.
            [&] { QVERIFY(page->GameOver()); }();
            out.Views = Views(frm, *page);
            out.Prizes = page->Game().Prizes();
            for (int n = 1; n <= page->Game().TicketCount(); ++n)
                out.States.append(page->Game().StateText(n));
            for (const TMessageRequest &r : boxes.Requests) {
                out.Boxes.append(r.Caption + " | " + r.Text);
                if (r.Caption == "Итоги игры")
                    out.Summary = r.Text;
            }
        }
        // The window is already destroyed and the log is closed before both files are read, so the
        // bytes are those of a finished game. The folder object still exists at this point, as it
        // was made outside the inner block.
        GameLog.Close();
        out.Log = Bytes(GameLogPath(Lottery));
        out.Journal = Bytes(TGameJournal::PathOf(Lottery));
        // A sum left over means that a tour had fewer winners' dialogs than the draw is built to
        // give.
        [&] { QVERIFY(sums.isEmpty()); }();
        return out;
    }
};

TIRAVO_TEST_MAIN(TstPastDraw)
#include "tst_pastdraw.moc"
