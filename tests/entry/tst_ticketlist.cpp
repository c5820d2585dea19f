/*
 * Drives the ticket list widget against real draw files in a temporary directory. A test makes a
 * draw, has the list load it, acts on a row or on the delete picture, and then compares the shown
 * lines, the bytes or records of the file and the recorded message boxes. The list does not delete
 * by itself here: it calls RemoveTicket, which the setup connects to the current draw of the
 * lottery in view. The lottery must be set before a draw is written, and a message recorder must
 * exist before a click that raises a box.
 */
#include "../storage/StorageFixture.h"
#include "EntryFixture.h"
#include "entry/TicketList.h"
#include "shell/CurrentDraw.h"
#include "shell/MessageBox.h"
#include "widgets/ClickImage.h"
#include "widgets/TicketListDraw.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {
using Lines = QList<QPair<QString, QString>>; // "N", "Билет"

// A file that cannot be opened also gives an empty array, so the bytes taken before an action
// should come from a draw already made.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Section/key of every record of the draw file, in file order.
QStringList recordsOf(const QString &path)
{
    QStringList out;
    TDataFile f(path);
    f.ForEachRecord(
        [&](const TDataFile::Record &r) {
            // A ticket shows up as "Bilet/B1", so one list comparison tests the keys, their
            // numbering and their order together.
            out << r.Section + "/" + r.Key;
            return true;
        },
        false);
    return out;
}
} // namespace

// The list is made anew for each test and each data row, while the two current draws live as long
// as the test object and meet a new set of files each time.
class TstTicketList : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    TCurrentDraw drawSL { LotterySL }, drawVL { LotteryVL };
    // Follows the lottery the list is showing, so one callback serves both lotteries. It reads the
    // list and can be called only between init and cleanup.
    TCurrentDraw &draw() { return list->Lottery() == LotteryVL ? drawVL : drawSL; }
    std::unique_ptr<TTicketList> list;

    // A copy of the text in both columns, taken through the list's own accessors, so it can be
    // compared with the expected lines in one step.
    Lines lines() const
    {
        Lines out;
        for (int r = 0; r < list->RowCount(); ++r)
            out << qMakePair(list->CellText(r, 0), list->CellText(r, 1));
        return out;
    }

    // A draw of "Суперлото" (or "Ваше лото") with tickets 2000001, 2000002, ...
    void makeDraw(int lottery, int count)
    {
        // Comes first because draw() and the tests take the file path from the lottery of the
        // list; if the two differed, the list would load another draw than the one written here.
        list->SetLottery(lottery);
        fx::writeTitle(lottery, { "354", "18.09.2005", lottery == LotteryVL ? "ВЛ-354" : "" });
        // The file object ends with this function, so the list later opens a draw that nobody else
        // holds. The list itself is not loaded here; each test does that when it needs to.
        TDataFile f(DrawFilePath(lottery));
        for (int i = 1; i <= count; ++i)
            QVERIFY(AddTicket(f,
                fx::ticket(QString::number(2000000 + i), lottery == LotteryVL ? "ВЛ-354" : "",
                    lottery == LotteryVL ? "5,47,90" : "")));
    }

    // Rows count from 0 and ticket numbers from 1, so select(1) marks ticket 2 in a draw without
    // gaps.
    void select(int row) { list->ListView()->selectRow(row); }

private Q_SLOTS:
    void initTestCase() { fx::loadFonts(); }

    void init()
    {
        fx::freshProgPath(dir);
        list = std::make_unique<TTicketList>();
        list->SetLottery(LotterySL);
        // Captures this and looks up the draw at the time of the call, so a later SetLottery is
        // respected. Without this callback the list would have nothing to carry out a deletion
        // with.
        list->RemoveTicket = [this](int Number) { return draw().RemoveTicket(Number); };
        // The size matters: the scroll bar test expects a few rows to fit and 40 not to. The list
        // is shown because its column widths and the positions of its rows are measured.
        list->resize(228, 200);
        list->show();
    }

    void cleanup() { list.reset(); }

    void look()
    {
        QCOMPARE(list->objectName(), QString("GroupBox1"));
        QCOMPARE(list->title(), QString(" Введенные билеты тиража "));
        QTableView *v = list->findChild<QTableView *>("VvodListView");
        QCOMPARE(v, list->ListView());
        QCOMPARE(v->model()->columnCount(), 2);
        QCOMPARE(v->model()->headerData(0, Qt::Horizontal).toString(), QString("N"));
        QCOMPARE(v->model()->headerData(1, Qt::Horizontal).toString(), QString("Билет"));
        QCOMPARE(v->columnWidth(0), 25);
        QCOMPARE(v->columnWidth(0) + v->columnWidth(1), v->viewport()->width()); // "Билет" takes the rest
        QHeaderView *h = v->horizontalHeader();
        QVERIFY(!h->sectionsClickable());
        QCOMPARE(h->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(h->sectionResizeMode(1), QHeaderView::Fixed);
        QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(v->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(v->showGrid());
        TClickImage *del = list->findChild<TClickImage *>("DelImage");
        QVERIFY(del);
        QCOMPARE(del->size(), QSize(14, 14));
        QVERIFY(!del->pixmap().isNull());
        // The picture lies in the right half of the box, wholly inside it, and at y = 0, level
        // with the box title.
        QVERIFY(del->geometry().right() < list->width() && del->x() > list->width() / 2);
        QCOMPARE(del->y(), 0);
    }

    // Rows alternate white and the light 3D colour, drawn by the shared look.
    void rowColours()
    {
        makeDraw(LotterySL, 3);
        list->LoadTicketList();
        QTableView *v = list->ListView();
        const QImage img = v->viewport()->grab().toImage();
        for (int r = 0; r < 3; ++r) {
            const QRect cell = v->visualRect(v->model()->index(r, 1));
            // Taken 4 pixels from the right edge at half height, where the short text of the cell
            // does not reach, so the colour seen is the background.
            const QColor seen = img.pixelColor(cell.right() - 4, cell.center().y());
            QCOMPARE(seen, r % 2 == 0 ? QColor(Qt::white) : Light3DColor());
        }
        // Below the last row: the light 3D background.
        const QRect last = v->visualRect(v->model()->index(2, 1));
        QCOMPARE(img.pixelColor(last.right() - 4, last.bottom() + 10), Light3DColor());
    }

    void loadTicketList_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("count");
        QTest::addColumn<Lines>("expected");
        QTest::newRow("empty draw") << 1 << 0 << Lines {};
        // A "Суперлото" ticket has no series, but the two blanks that would follow one stay in
        // front of the number sign.
        QTest::newRow("SL") << 1 << 2 << Lines { { "1", "  №2000001" }, { "2", "  №2000002" } };
        QTest::newRow("VL") << 2 << 2 << Lines { { "1", "ВЛ-354  №2000001" }, { "2", "ВЛ-354  №2000002" } };
    }

    void loadTicketList()
    {
        QFETCH(int, lottery);
        QFETCH(int, count);
        QFETCH(Lines, expected);
        makeDraw(lottery, count);
        list->LoadTicketList();
        QCOMPARE(lines(), expected);
        list->LoadTicketList(); // again: the same lines, not twice
        QCOMPARE(lines(), expected);
        // A saved ticket is the last line, with the highest number.
        {
            // The ticket goes straight into the file, so the list can learn of it only by loading
            // again.
            TDataFile f(DrawFilePath(list->Lottery()));
            QVERIFY(AddTicket(f, fx::ticket("12345678", lottery == LotteryVL ? "ВЛ-354" : "")));
        }
        list->LoadTicketList();
        QCOMPARE(list->RowCount(), count + 1);
        QCOMPARE(lines().last(),
            qMakePair(QString::number(count + 1), TTicketList::TicketText(lottery, "ВЛ-354", "12345678")));
        // The series passed in is ignored for this lottery, even when it is not empty.
        QCOMPARE(TTicketList::TicketText(LotterySL, "ВЛ-354", "12345678"), QString("  №12345678"));
    }

    // However many lines, the columns stay beside the scroll bar (nothing to
    // slide sideways, "N" whole) and a saved ticket is scrolled into sight.
    void savedTicketInSightColumnsFit_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("count");
        QTest::newRow("SL, no scroll bar") << 1 << 2;
        QTest::newRow("SL, many") << 1 << 40;
        QTest::newRow("VL, many") << 2 << 40;
    }
    void savedTicketInSightColumnsFit()
    {
        QFETCH(int, lottery);
        QFETCH(int, count);
        makeDraw(lottery, count);
        list->LoadTicketList();
        QTableView *v = list->ListView();
        // Adds a line to the list alone and leaves the file as it is. Its index in the model is
        // count, as rows start from 0.
        list->AddTicketRow(count + 1, lottery == LotteryVL ? "ВЛ-354" : "", "0354127");
        // Changes of layout and of the scroll bar can arrive as posted events, so they are let
        // through before anything is measured.
        QApplication::processEvents();
        const QRect last = v->visualRect(v->model()->index(count, 1));
        QVERIFY2(v->viewport()->rect().contains(last), qPrintable(QString("row at %1").arg(last.y())));
        // Three rows fit without a bar and 41 do not. When the bar appears the viewport gets
        // narrower, and the second column has to give up that width.
        QCOMPARE(v->verticalScrollBar()->isVisible(), count > 5);
        QCOMPARE(v->columnWidth(0), 25);
        QCOMPARE(v->columnWidth(0) + v->columnWidth(1), v->viewport()->width());
        QCOMPARE(v->horizontalHeader()->offset(), 0);
        v->scrollTo(v->model()->index(count, 1)); // as a click on the row does
        QCOMPARE(v->horizontalHeader()->offset(), 0);
    }

    // The ticket numbers the list knows, for the question about one typed twice.
    void ticketNumbers_data()
    {
        QTest::addColumn<QString>("nomer");
        QTest::addColumn<int>("except");
        QTest::addColumn<bool>("has");
        QTest::newRow("in the draw") << "2000002" << 0 << true;
        QTest::newRow("not in the draw") << "2000009" << 0 << false;
        // The second value is a ticket number to leave out of the search, as when that ticket is
        // itself being edited; 0 leaves out none, since numbers start from 1.
        QTest::newRow("only the one set aside") << "2000002" << 2 << false;
        QTest::newRow("another set aside") << "2000002" << 1 << true;
        // The test adds a fourth line with the number of ticket 3. With 3 set aside the fourth
        // still matches, so leaving one out must not end the search.
        QTest::newRow("saved twice, one set aside") << "2000003" << 3 << true;
        QTest::newRow("the start of one") << "200000" << 0 << false;
        QTest::newRow("one and more") << "20000021" << 0 << false;
        // The last letter has no place in Windows-1251. If it were dropped on conversion, the rest
        // would match ticket 2, so the answer has to be no.
        QTest::newRow("a letter the file cannot hold") << QString::fromUtf8("2000002一") << 0 << false;
    }
    void ticketNumbers()
    {
        QFETCH(QString, nomer);
        QFETCH(int, except);
        QFETCH(bool, has);
        makeDraw(LotterySL, 3);
        list->LoadTicketList();
        list->AddTicketRow(4, "", "2000003");
        QCOMPARE(list->HasTicketNumber(nomer, except), has);
    }

    // A double click on a line names its ticket.
    void doubleClickNamesTheTicket()
    {
        makeDraw(LotterySL, 3);
        list->LoadTicketList();
        QList<int> chosen;
        connect(list.get(), &TTicketList::ticketChosen, [&](int n) { chosen << n; });
        QTableView *v = list->ListView();
        const QPoint at = v->visualRect(v->model()->index(1, 1)).center();
        // The single click before it must name nothing: the list of chosen tickets may hold just
        // one entry, the number 2 of the line at index 1.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(chosen, QList<int>({ 2 }));
    }

    // A damaged file with a gap in its keys: every ticket shows under its own key
    // number, and deleting one takes out exactly that one.
    void gapInKeys()
    {
        fx::writeTitle(LotterySL, { "7", "01.02.2006", "" });
        {
            TDataFile f(DrawFilePath(LotterySL));
            const TTicketRecord a = fx::ticket("111"), b = fx::ticket("333");
            // The records are written under chosen keys, passing by AddTicket, which is how the
            // gap at B2 comes about.
            f.WriteBuffer("Bilet", "B1", &a, sizeof a);
            f.WriteBuffer("Bilet", "B3", &b, sizeof b);
        }
        list->LoadTicketList();
        QCOMPARE(lines(), (Lines { { "1", "  №111" }, { "3", "  №333" } }));
        TMessageRecorder rec;
        rec.Answers = { QMessageBox::Ok };
        // The line at index 1 is ticket 3. A deletion that took the row plus one would ask for
        // ticket 2, which is not in the file.
        select(1);
        list->DelImageClick();
        QCOMPARE(lines(), (Lines { { "1", "  №111" } }));
    }

    // The question, and what each answer leaves: OK deletes, Cancel and a bare
    // Enter (Cancel is the default) change nothing.
    void deleteTicket_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer"); // -1: Enter at once
        QTest::addColumn<QString>("question");
        QTest::addColumn<Lines>("after");
        const Lines three { { "1", "  №2000001" }, { "2", "  №2000002" }, { "3", "  №2000003" } };
        QTest::newRow("middle of three")
            << 1 << 3 << 1 << int(QMessageBox::Ok) << "Удалить билет -   №2000002 ?"
            << Lines { { "1", "  №2000001" }, { "2", "  №2000003" } };
        QTest::newRow("first of three")
            << 1 << 3 << 0 << int(QMessageBox::Ok) << "Удалить билет -   №2000001 ?"
            << Lines { { "1", "  №2000002" }, { "2", "  №2000003" } };
        QTest::newRow("only one") << 1 << 1 << 0 << int(QMessageBox::Ok) << "Удалить билет -   №2000001 ?"
                                  << Lines {};
        QTest::newRow("VL last") << 2 << 2 << 1 << int(QMessageBox::Ok)
                                 << "Удалить билет - ВЛ-354  №2000002 ?"
                                 << Lines { { "1", "ВЛ-354  №2000001" } };
        QTest::newRow("cancel") << 1 << 3 << 1 << int(QMessageBox::Cancel) << "Удалить билет -   №2000002 ?"
                                << three;
        QTest::newRow("enter") << 1 << 3 << 2 << -1 << "Удалить билет -   №2000003 ?" << three;
    }

    void deleteTicket()
    {
        QFETCH(int, lottery);
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(Lines, after);
        makeDraw(lottery, count);
        list->LoadTicketList();
        const QByteArray before = fileBytes(DrawFilePath(list->Lottery()));
        select(row);
        TMessageRecorder rec;
        // For Enter no answer is prepared, and the recorder then stands for the default button.
        if (answer >= 0)
            rec.Answers = { QMessageBox::StandardButton(answer) };
        list->DelImageClick();
        QCOMPARE(rec.Requests.size(), 1);
        QCOMPARE(rec.Requests[0].Text, question);
        QCOMPARE(rec.Requests[0].DefaultButton, QMessageBox::Cancel);
        QCOMPARE(rec.Requests[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(lines(), after);
        // As many lines as before means that nothing was deleted, and then the file must not have
        // changed by a single byte.
        if (after.size() == count) {
            QCOMPARE(fileBytes(DrawFilePath(list->Lottery())), before);
            return;
        }
        // The file holds the title and the remaining tickets renumbered from B1;
        // no scratch file is left behind.
        QStringList records { "Title/NomTir", "Title/DataTir" };
        for (int i = 1; i <= after.size(); ++i)
            records << QString("Bilet/B%1").arg(i);
        QCOMPARE(recordsOf(DrawFilePath(list->Lottery())), records);
        QCOMPARE(fx::scratchFiles(), QStringList());
        // The draw object is asked as well, to show that it still knows its title after the file
        // was rewritten.
        QCOMPARE(draw().NomTir(), QString("354"));
    }

    // Another opener changed the file after the list was read: the deletion
    // leaves the list showing what the file holds then.
    void deleteAfterTheFileChanged()
    {
        makeDraw(LotterySL, 3);
        list->LoadTicketList();
        // The list is told of 2000004 and so agrees with the file up to there. Only 7777777, added
        // below, is unknown to it: four lines are shown and the file holds five tickets.
        list->AddTicketRow(4, "", "2000004");
        {
            TDataFile f(DrawFilePath(list->Lottery()));
            QVERIFY(AddTicket(f, fx::ticket("2000004", "")));
            QVERIFY(AddTicket(f, fx::ticket("7777777", "")));
        }
        select(0);
        TMessageRecorder rec;
        rec.Answers = { QMessageBox::Ok };
        list->DelImageClick();
        // Four lines are left although four were shown before one was deleted, so the list must
        // have read the file again and not just dropped a line.
        const Lines after { { "1", "  №2000002" }, { "2", "  №2000003" }, { "3", "  №2000004" },
            { "4", "  №7777777" } };
        QCOMPARE(lines(), after);
        // Unchanged since: the next deletion needs no new reading and agrees with one.
        select(3);
        rec.Answers = { QMessageBox::Ok };
        list->DelImageClick();
        QCOMPARE(lines(), after.mid(0, 3));
        list->LoadTicketList();
        QCOMPARE(lines(), after.mid(0, 3));
    }

    void nothingToDelete_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list") << 0 << "Нечего удалять !";
        QTest::newRow("no selection") << 2 << "Укажите билет для удаления !";
    }

    // The click on the delete picture itself; without a ticket to delete only
    // the error box comes and the file stays as it is.
    void nothingToDelete()
    {
        QFETCH(int, count);
        QFETCH(QString, message);
        makeDraw(LotterySL, count);
        list->LoadTicketList();
        // With tickets present and no row marked, the second message is the one due; an empty list
        // has a message of its own.
        list->ListView()->clearSelection();
        const QByteArray before = fileBytes(DrawFilePath(list->Lottery()));
        TMessageRecorder rec;
        // The middle of the 14 by 14 picture. A real click tests the connection from the picture
        // to the deletion, which the direct calls in other tests pass by.
        QTest::mouseClick(list->DelImage(), Qt::LeftButton, {}, QPoint(7, 7));
        QCOMPARE(rec.Requests.size(), 1);
        QCOMPARE(rec.Requests[0].Text, message);
        QCOMPARE(rec.Requests[0].Icon, QMessageBox::Critical);
        QCOMPARE(fileBytes(DrawFilePath(list->Lottery())), before);
        QCOMPARE(list->RowCount(), count);
    }

    // The new file cannot be written (a full disk): the player is told, the old
    // file is whole and the list still shows every ticket.
    void rewriteFails()
    {
        makeDraw(LotterySL, 3);
        list->LoadTicketList();
        const QByteArray before = fileBytes(DrawFilePath(list->Lottery()));
        select(1);
        TMessageRecorder rec;
        rec.Answers = { QMessageBox::Ok };
        {
            // With a limit of 0 no file can grow at all, so the rewrite fails at its first bytes.
            // The block lifts the limit before the results are looked at.
            fx::TFileSizeLimit full(0);
            list->DelImageClick();
        }
        // The question comes first and the error after it, so the failure is reported only once
        // the player has agreed to delete.
        QCOMPARE(rec.Requests.size(), 2);
        QCOMPARE(rec.Requests[1].Text, QString("Невозможно выполнить операцию с файлом данных !"));
        QCOMPARE(fileBytes(DrawFilePath(list->Lottery())), before);
        QCOMPARE(list->RowCount(), 3);
    }
};

// Widgets need the full application object this macro creates, and the moc file has to follow
// because the class is defined in this .cpp.
QTEST_MAIN(TstTicketList)
#include "tst_ticketlist.moc"
