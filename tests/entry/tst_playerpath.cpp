// A player's whole path through the real main window: a new draw, tickets typed
// by mouse and by keyboard, one deleted, the program closed and started again.
#include "../shell/ShellFixture.h"

#include "app/MainFrm.h"
#include "entry/EntryPage.h"
#include "entry/TicketList.h"
#include "entry/TiragFrm.h"
#include "platform/Audio.h"
#include "shell/MessageBox.h"
#include "shell/TaskbarNotifier.h"
#include "widgets/DateField.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <memory>

namespace {

// Answers the new draw dialog as soon as it is up: number and date, then OK
// (or Cancel when Number is empty).
void AnswerNewDraw(const QString &Number, const QDate &Date)
{
    // Call this before the action that opens the dialog, since that action blocks until the dialog
    // closes. The timer then fires inside the dialog's own event loop; if it fires earlier, it
    // queues itself again. Everything is captured by value because this function has long returned
    // by then.
    QTimer::singleShot(0, [=] {
        auto *dlg = qobject_cast<TTiragFrm *>(QApplication::activeModalWidget());
        if (!dlg)
            return AnswerNewDraw(Number, Date);
        if (Number.isEmpty())
            return dlg->NoBtn->click();
        QTest::keyClicks(dlg->TirEdit, Number);
        dlg->DateEdit->setDate(Date);
        dlg->OkBtn->click();
    });
}

// Turns a draw file into lines in the file's own order, so one comparison checks content, keys and
// order together. A ticket becomes key:series|number|Mig|six rows|size, another record
// section/key=value, such as "Title/NomTir=354".
QStringList FileRecords(const QString &path)
{
    QStringList out;
    TDataFile f(path);
    f.ForEachRecord([&](const TDataFile::Record &r) {
        if (r.Section == "Bilet") {
            TTicketRecord t;
            // The data is raw bytes in the layout of TTicketRecord and must be at least that long.
            // Copying avoids reading a struct from a buffer that may not be aligned for it.
            std::memcpy(&t, r.Data.constData(), sizeof t);
            QString line
                = r.Key + ":" + FieldText(t.Seria) + "|" + FieldText(t.Nomer) + "|" + FieldText(t.Mig);
            for (int i = 0; i < 6; ++i)
                line += "|" + FieldText(t.Rows[i], 31);
            // The size is that of the stored data, not of the struct, so a change in the record's
            // length on disk shows in the comparison.
            out.append(line + QString("|size %1").arg(r.Data.size()));
        } else {
            out.append(r.Section + "/" + r.Key + "=" + f.ReadString(r.Section, r.Key, "?"));
        }
        return true;
    });
    return out;
}

} // namespace

// Drives the real main window by key and mouse events. Keys go to whatever has the focus, so each
// typed text also checks that the focus went where a player would expect it. A restart is played
// by destroying the window and calling start() again while the draw folder stays.
class TstPlayerPath : public QObject {
    Q_OBJECT
    std::unique_ptr<TMainFrm> frm;

    // Gives null when no child has this name and type; the callers use the result unchecked.
    template <class T> T *child(const char *name) { return frm->findChild<T *>(QLatin1String(name)); }
    void start()
    {
        frm = std::make_unique<TMainFrm>();
        frm->show();
        frm->activateWindow();
        // A failing QVERIFY returns only from the function it stands in. In this and the other
        // helpers it marks the test as failed, but the test itself runs on.
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    }
    // The window manager gives the focus back to the window after a dialog;
    // offscreen there is none, so the test does.
    void reactivate()
    {
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    }
    // No field is named here: text typed with the focus in the wrong place lands in the wrong
    // field and fails a later check.
    void keys(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClicks(w, text);
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // A ticket's 30 numbers from the keyboard alone: each typed, then Enter.
    void typeNumbers(const QList<int> &numbers)
    {
        // Needs the focus in the number field, and needs Enter to leave it there for the next
        // number.
        for (int n : numbers) {
            keys(QString::number(n));
            key(Qt::Key_Return);
        }
    }
    void clickNumbers(const QList<int> &numbers)
    {
        for (int n : numbers)
            QTest::mouseClick(frm->EntryPageLogic()->NumberPanel(n), Qt::LeftButton);
    }
    static QList<int> ticketNumbers(int seed)
    {
        QList<int> out; // 5 a row in alternating columns, a number never twice
        for (int r = 0; r < 6; ++r) {
            // Only the parity of row plus seed counts. Seed 0 gives 1, 21, 41, 61, 81 in the first
            // row and 12, 32, 52, 72, 82 in the second; seed 1 swaps the two patterns. Seeds 0 and
            // 2 therefore give the same 30 numbers. The last digit is the row, 1 to 6, so no
            // number comes twice.
            const QList<int> cols
                = (r + seed) % 2 ? QList<int> { 1, 3, 5, 7, 8 } : QList<int> { 0, 2, 4, 6, 8 };
            for (int c : cols)
                out.append(c * 10 + r + 1);
        }
        return out;
    }

private Q_SLOTS:
    // Made before any window, so the program finds no draw but those the test writes itself.
    void init() { QVERIFY(FFolder = std::make_unique<TShellFolder>()); }
    void cleanup()
    {
        // The sound is stopped first and the window destroyed next, while the folder with its
        // files is still there.
        TAudio::Stop();
        frm.reset();
        FFolder.reset();
    }

    void superloto()
    {
        start();
        TMessageRecorder answers;
        // Must stand before the trigger, which returns only when the dialog has been answered.
        AnswerNewDraw("354", QDate(2005, 9, 18));
        frm->MenuItem("NewSLItem")->trigger();
        reactivate();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::EntryPage));
        // The ampersand marks the shortcut letter in a menu text and is no part of what the player
        // reads.
        QCOMPARE(frm->MenuItem("TiragSLItem")->text().remove('&'), QString("Тираж 354"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Nom1Edit"));

        const QList<int> t1 = ticketNumbers(0), t2 = ticketNumbers(1), t3 = ticketNumbers(2);
        // ticket 1 by the board
        keys("100001.2");
        clickNumbers(t1);
        // Nothing is clicked before the next ticket's number is typed, so saving must bring the
        // focus back to the number field.
        child<QPushButton>("OkBtn")->click();
        // ticket 2 by the keyboard alone
        keys("100002.2");
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("ZapEdit"));
        typeNumbers(t2);
        // One Tab after the last number must reach the button, which Space then presses.
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("OkBtn"));
        key(Qt::Key_Space);
        // ticket 3 by both
        keys("100003.2");
        key(Qt::Key_Tab);
        // The first 15 numbers are the top three rows; the clicks must go on with the same ticket
        // rather than begin another.
        typeNumbers(t3.mid(0, 15));
        clickNumbers(t3.mid(15));
        child<QPushButton>("OkBtn")->click();
        QVERIFY2(answers.Requests.isEmpty(), qPrintable(answers.Requests.value(0).Text));

        auto *list = frm->EntryPageLogic()->TicketList();
        QCOMPARE(list->RowCount(), 3);
        // Rows count from 0, so this picks the second ticket, 100002.2.
        list->ListView()->selectRow(1);
        answers.Answers = { QMessageBox::Ok };
        // The cast keeps the address as it is, so it holds only while QWidget is the first base of
        // the type DelImage() returns.
        QTest::mouseClick(reinterpret_cast<QWidget *>(list->DelImage()), Qt::LeftButton);
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(list->RowCount(), 2);

        frm->findChild<QAction *>("MainMenuItem")->trigger();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QCOMPARE(frm->WindowMenu(), frm->MainMenu1());
        // Leaving the page must also take this widget away and stop the timer, not merely hide the
        // page.
        QVERIFY(!frm->findChild<QWidget *>("ShablonImage"));
        QVERIFY(!frm->Timer1()->isActive());

        frm->MenuItem("ExitMnu")->trigger();
        QVERIFY(!frm->isVisible());
        // Hiding is not enough for a restart: the window is destroyed, so what the next one shows
        // can come only from disk.
        frm.reset();

        start();
        QCOMPARE(frm->MenuItem("TiragSLItem")->text().remove('&'), QString("Тираж 354"));
        frm->MenuItem("BiletSLItem")->trigger();
        QCOMPARE(frm->EntryPageLogic()->TicketList()->RowCount(), 2);
        // Builds the row texts FileRecords should give. Row r takes t[5r] to t[5r+4], for r = 1
        // the sixth to the tenth number, each put in its grid column with zeros elsewhere.
        auto rows = [](const QList<int> &t) {
            QStringList out;
            for (int r = 0; r < 6; ++r) {
                TTicketRow row {};
                for (int c = 0; c < 5; ++c)
                    row[GridColumnOf(t[5 * r + c])] = t[5 * r + c];
                out.append(MakeRowText(row));
            }
            return out.join('|');
        };
        // The second ticket is gone and the third has moved up from B3 to B2. The series before
        // the first bar and the field after the number are empty in this lottery.
        QCOMPARE(FileRecords(DrawFilePath(LotterySL)),
            QStringList({ "Title/NomTir=354", "Title/DataTir=18.09.2005",
                "B1:|100001.2||" + rows(t1) + "|size 229", "B2:|100003.2||" + rows(t3) + "|size 229" }));
    }

    // The same path in the other lottery, by keyboard alone until the deletion, with a series and
    // three extra numbers on each ticket.
    void vasheLoto()
    {
        start();
        AnswerNewDraw("355", QDate(2005, 9, 25));
        frm->MenuItem("NewVLItem")->trigger();
        reactivate();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::EntryPage));
        TMessageRecorder answers;
        for (int t = 1; t <= 3; ++t) {
            // Checked on every pass: after a save by Space the focus must be back in the number
            // field, or the next ticket cannot be typed.
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("Nom2Edit"));
            keys(QString("123456%1").arg(t));
            // Three fields, one Tab apart, which the file later holds joined as "5,47,90".
            for (const char *mig : { "5", "47", "90" }) {
                key(Qt::Key_Tab);
                keys(mig);
            }
            // The tickets get 10, 20 and 30 numbers, so two of the three are saved only partly
            // filled, and without a question.
            key(Qt::Key_Tab);
            typeNumbers(ticketNumbers(t).mid(0, 10 * t)); // "Ваше лото" keeps what was typed
            key(Qt::Key_Tab);
            key(Qt::Key_Space);
        }
        QVERIFY2(answers.Requests.isEmpty(), qPrintable(answers.Requests.value(0).Text));
        auto *list = frm->EntryPageLogic()->TicketList();
        // The first ticket goes this time, so 1234562 and 1234563 must become B1 and B2.
        list->ListView()->selectRow(0);
        answers.Answers = { QMessageBox::Ok };
        QTest::mouseClick(reinterpret_cast<QWidget *>(list->DelImage()), Qt::LeftButton);
        frm.reset();

        start();
        frm->MenuItem("BiletVLItem")->trigger();
        QCOMPARE(child<QLabel>("SerStaticText")->text(), QString("ВЛ-355"));
        QCOMPARE(frm->EntryPageLogic()->TicketList()->RowCount(), 2);
        const QStringList recs = FileRecords(DrawFilePath(LotteryVL));
        // Two title records and two tickets. The series is made from the draw's number and stored
        // in each ticket.
        QCOMPARE(recs.size(), 4);
        QCOMPARE(recs.mid(0, 2),
            QStringList({ "Title/NomTir=355", "Title/DataTir=25.09.2005" })); // "SerTir" not copied
        QVERIFY2(recs[2].startsWith("B1:ВЛ-355|1234562|5,47,90|"), qPrintable(recs[2]));
        QVERIFY2(recs[3].startsWith("B2:ВЛ-355|1234563|5,47,90|"), qPrintable(recs[3]));
    }

    // After each question or refusal the next key typed arrives where the
    // player goes on: the field named, its text as the keys leave it.
    void nextKeyArrives_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("Отмена on a repeated number") << "repeat"
                                                     << "Nom1Edit"
                                                     << "7";
        QTest::newRow("a deletion, OK") << "delete"
                                        << "Nom1Edit"
                                        << "7";
        // The field is expected empty because this scene types 71 and Enter, and an entered number
        // is cleared from the field.
        QTest::newRow("Отмена on leaving") << "leave"
                                           << "ZapEdit"
                                           << "";
        QTest::newRow("Enter after the ticket's number") << "number"
                                                         << "ZapEdit"
                                                         << "7";
        QTest::newRow("a refused number in the game") << "notanumber"
                                                      << "VvodEdit"
                                                      << "7";
        QTest::newRow("Escape in the generator's count") << "generator"
                                                         << "VvodEdit"
                                                         << "7";
    }
    void nextKeyArrives()
    {
        QFETCH(QString, scene);
        QFETCH(QString, field);
        QFETCH(QString, text);
        TShellFolder::WriteDraw(LotterySL, "354"); // ticket 0354127
        start();
        TMessageRecorder answers;
        // These two scenes play on the game page, the others on the entry page; all share the
        // final check.
        const bool game = scene == "notanumber" || scene == "generator";
        frm->MenuItem(game ? "IgraSLItem" : "BiletSLItem")->trigger();
        reactivate();
        auto *list = frm->EntryPageLogic()->TicketList();
        if (scene == "repeat") {
            // This number is already in the draw, so saving asks. After Cancel the field must read
            // "7" alone: the next key replaces the old number instead of adding to it.
            keys("0354127");
            clickNumbers(ticketNumbers(0));
            answers.Answers = { QMessageBox::Cancel };
            child<QPushButton>("OkBtn")->click();
            QCOMPARE(answers.Requests.size(), 1);
            QVERIFY(answers.Requests[0].Text.contains("уже есть в тираже"));
        } else if (scene == "delete") {
            keys("100001");
            clickNumbers(ticketNumbers(0));
            child<QPushButton>("OkBtn")->click();
            keys("100002");
            clickNumbers(ticketNumbers(1));
            child<QPushButton>("OkBtn")->click();
            QCOMPARE(list->RowCount(), 3);
            // The focus is put in the list on purpose, so that the deletion has to bring it back
            // to the number field.
            list->ListView()->setFocus();
            list->ListView()->selectRow(1);
            answers.Answers = { QMessageBox::Ok };
            QTest::mouseClick(reinterpret_cast<QWidget *>(list->DelImage()), Qt::LeftButton);
            QCOMPARE(list->RowCount(), 2);
            // the row after the deleted one now stands where it stood
            QCOMPARE(list->ListView()->selectionModel()->selectedRows().value(0).row(), 1);
        } else if (scene == "leave") {
            keys("100001");
            // The focus is moved off the number field first; after Cancel it must return to this
            // field, not to the page's first one.
            child<QLineEdit>("ZapEdit")->setFocus();
            answers.Answers = { QMessageBox::Cancel };
            frm->MenuItem("MainMenuItem")->trigger();
            QCOMPARE(frm->CurrentPage(), int(TMainFrm::EntryPage));
        } else if (scene == "number") {
            keys("100001");
            key(Qt::Key_Return);
        } else if (scene == "notanumber") {
            keys("ab");
            key(Qt::Key_Return);
            QCOMPARE(answers.Requests.value(0).Text, QString("\"ab\" - не целое число."));
        } else if (scene == "generator") {
            bool closed = false;
            // Queued before the dialog opens, because the trigger below blocks until it closes.
            // Capturing by reference is sound for the same reason: closed is still alive when the
            // lambda runs.
            QTimer::singleShot(0, [&] {
                QWidget *gen = QApplication::activeModalWidget();
                QVERIFY(gen);
                auto *count = gen->findChild<QWidget *>("RxSpinEdit1");
                auto *pages = gen->findChild<QTabWidget *>();
                // A widget on a hidden tab cannot take the focus, so the tab that holds the field
                // is brought to the front first.
                for (int i = 0; i < pages->count(); ++i)
                    if (pages->widget(i)->isAncestorOf(count))
                        pages->setCurrentIndex(i);
                count->setFocus();
                QCOMPARE(gen->focusWidget(), count); // offscreen the window is not made active
                QTest::keyClick(count, Qt::Key_Escape);
                closed = !gen->isVisible();
                // If Escape did not close the dialog, it is closed here, so that the trigger
                // returns and the test fails on closed rather than hanging.
                if (!closed)
                    gen->close();
            });
            frm->MenuItem("GenerItem")->trigger();
            QVERIFY(closed);
        }
        // The common end of all scenes: one key is typed with no click before it, then the focused
        // field and its text are compared.
        reactivate();
        keys("7");
        if (scene == "leave") { // 41 and Enter: a number of the grid, not of the ticket
            keys("1");
            key(Qt::Key_Return);
            // The ticket's number is unchanged and the entry holds one number, so the keys went to
            // the grid's field alone.
            QCOMPARE(child<QLineEdit>("Nom1Edit")->text(), QString("100001"));
            QCOMPARE(frm->EntryPageLogic()->Entry().Count(), 1);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), field);
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), text);
    }

    // F10 reaches "Главное меню", the one item of the pages' menu bar: Enter
    // runs it, Escape leaves it with the keys back in the field.
    void mainMenuByKeyboard()
    {
        TShellFolder::WriteDraw(LotterySL, "354");
        start();
        frm->MenuItem("BiletSLItem")->trigger();
        reactivate();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::EntryPage));
        // The first round only opens and leaves the menu bar; the second starts from the restored
        // focus and runs the item.
        key(Qt::Key_F10);
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Nom1Edit"));
        TMessageRecorder answers; // nothing typed: leaving asks nothing
        key(Qt::Key_F10);
        key(Qt::Key_Return);
        // The menu may run its action after the key press has returned, so the page is waited for.
        QTRY_COMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QVERIFY2(answers.Requests.isEmpty(), qPrintable(answers.Requests.value(0).Text));
    }

    // With a draw on disk, "Новый" asks whether to keep its ticket, then
    // warns; Cancel in the dialog keeps the old draw whole.
    void newDrawWarnsAndCancelKeeps()
    {
        TShellFolder::WriteDraw(LotterySL, "354");
        const QStringList before = FileRecords(DrawFilePath(LotterySL));
        start();
        TMessageRecorder answers;
        // Answers the question about the old ticket. The empty number given next makes the
        // dialog's answer Cancel.
        answers.Answers = { QMessageBox::Discard };
        AnswerNewDraw(QString(), QDate());
        frm->MenuItem("NewSLItem")->trigger();
        // One message box only: the warning itself comes through the notifier, which does not wait
        // for an answer.
        QCOMPARE(answers.Requests.size(), 1);
        QVERIFY2(answers.Requests[0].Text.contains("1 билет."), qPrintable(answers.Requests[0].Text));
        TTaskbarNotifier *m = frm->Messager();
        QCOMPARE(m->Text(), QString("ВНИМАНИЕ !\n\rПри вводе нового тиража,\n\r354-й , будет удален."));
        QCOMPARE(m->TimeToStay(), 7000);
        QVERIFY(m->NormalFont().bold());
        QVERIFY(m->State() != TTaskbarNotifier::TState::Hidden);
        QVERIFY(TAudio::IsPlaying()); // "HAPPY"
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        // Nothing may be removed before the dialog is accepted, even though the ticket was
        // answered with Discard.
        QCOMPARE(FileRecords(DrawFilePath(LotterySL)), before);
    }

    // The counterpart with an empty folder: no notifier, no sound, and a cancelled dialog leaves
    // no draw file behind.
    void noWarningWithoutDraw()
    {
        start();
        AnswerNewDraw(QString(), QDate());
        frm->MenuItem("NewVLItem")->trigger();
        QCOMPARE(frm->Messager()->State(), TTaskbarNotifier::TState::Hidden);
        QVERIFY(!TAudio::IsPlaying());
        QVERIFY(!QFile::exists(DrawFilePath(LotteryVL)));
    }

    // At the window's first size (less a title bar) the ticket list shows at
    // least four whole lines in both lotteries, its columns beside the scroll
    // bar, and a ticket just saved in sight.
    void listAtTheFirstSize_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::newRow("Суперлото") << int(LotterySL);
        QTest::newRow("Ваше лото") << int(LotteryVL);
    }
    void listAtTheFirstSize()
    {
        QFETCH(int, lottery);
        const bool vl = lottery == LotteryVL;
        {
            // The block closes the draw file before the window starts and reads it.
            TDataFile f(DrawFilePath(lottery));
            f.WriteString("Title", "NomTir", "354");
            f.WriteString("Title", "DataTir", "18.09.2005");
            // Forty tickets are far more than the list can show, so the scroll bar must appear and
            // the last row starts out of sight.
            for (int i = 1; i <= 40; ++i) {
                TTicketRecord rec {};
                SetFieldText(rec.Nomer, QString::number(354000 + i));
                QVERIFY(AddTicket(f, rec));
            }
        }
        start();
        frm->resize(TMainFrm::FormWidth, TMainFrm::InitialHeight - 30);
        frm->MenuItem(vl ? "BiletVLItem" : "BiletSLItem")->trigger();
        // Lets the layout settle, since the row and column positions below are measured from it.
        QApplication::processEvents();
        QTableView *v = frm->EntryPageLogic()->TicketList()->ListView();
        QVERIFY(v->isVisible());
        int whole = 0;
        // Adds 1 for each row whose rectangle lies wholly inside the viewport; a line cut off at
        // the edge adds nothing.
        for (int r = 0; r < v->model()->rowCount(); ++r)
            whole += v->viewport()->rect().contains(v->visualRect(v->model()->index(r, 0)));
        QVERIFY2(whole >= 4, qPrintable(QString("%1 whole lines").arg(whole)));
        QVERIFY(v->verticalScrollBar()->isVisible());
        QCOMPARE(v->columnWidth(0), 25);
        // The viewport excludes the vertical scroll bar, so equal widths mean that no column runs
        // under it and no gap is left.
        QCOMPARE(v->columnWidth(0) + v->columnWidth(1), v->viewport()->width());

        TMessageRecorder answers;
        // Relies on the page opening with the focus in its number field. This lottery also needs
        // its three extra numbers before the board is clicked.
        if (vl) {
            keys("0354127");
            for (const char *mig : { "5", "47", "90" }) {
                key(Qt::Key_Tab);
                keys(mig);
            }
        } else {
            keys("100041.2");
        }
        clickNumbers(ticketNumbers(0));
        child<QPushButton>("OkBtn")->click();
        QVERIFY2(answers.Requests.isEmpty(), qPrintable(answers.Requests.value(0).Text));
        QApplication::processEvents();
        QCOMPARE(v->model()->rowCount(), 41);
        // Index 40 is the 41st row, the ticket just saved: the list must have scrolled down to it,
        // and not sideways.
        QVERIFY(v->viewport()->rect().contains(v->visualRect(v->model()->index(40, 1))));
        QCOMPARE(v->horizontalHeader()->offset(), 0);
    }

    // A dictation running on the entry page ends with "Главное меню" and with
    // the window: the loop returns at once and nothing is left playing.
    void dictationEndsWithThePage_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("main menu") << false;
        QTest::newRow("window closed") << true;
    }
    void dictationEndsWithThePage()
    {
        QFETCH(bool, closeWindow);
        start();
        AnswerNewDraw("356", QDate(2005, 10, 2));
        frm->MenuItem("NewSLItem")->trigger();
        reactivate();
        clickNumbers({ 1, 10, 25 });
        TMessageRecorder answers; // the three numbers typed may go
        // Unlike Answers, which is given one reply per expected question, this covers whichever
        // questions come.
        answers.Always = QMessageBox::Ok;
        TEntryPage *page = frm->EntryPageLogic();
        QList<int> said;
        // Called for each number spoken. The dictation goes round, so after 1, 10, 25 the fourth
        // call is 1 again; leaving there shows that a loop already repeating can be ended from
        // within.
        page->OnSpeak = [&](int n) {
            said.append(n);
            if (said.size() != 4)
                return;
            if (closeWindow)
                frm->close();
            else
                frm->findChild<QAction *>("MainMenuItem")->trigger();
        };
        // Ends the dictation after 8 seconds if leaving the page did not, so the call below
        // returns in any case. That the timer is still active afterwards proves the page ended it
        // by itself.
        QTimer safety; // a net only
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [&] { page->AppClosing(); });
        safety.start(8000);
        page->SayImageClick(); // returns when the dictation has stopped
        QVERIFY(safety.isActive());
        QVERIFY(!page->SayRunning());
        // No number is spoken after the one during which the page was left.
        QCOMPARE(said, QList<int>({ 1, 10, 25, 1 }));
        QVERIFY(!TAudio::IsPlaying());
        if (closeWindow)
            QVERIFY(!frm->isVisible());
        else
            QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
    }

    // A ticket typed and not saved goes with the page or the window only after
    // a question; Cancel (the default) keeps it on the page.
    void leavingWithATypedTicketAsks_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("left");
        QTest::newRow("menu, ok") << false << true << int(QMessageBox::Ok) << true;
        QTest::newRow("menu, cancel") << false << true << int(QMessageBox::Cancel) << false;
        QTest::newRow("close, ok") << true << true << int(QMessageBox::Ok) << true;
        QTest::newRow("close, cancel") << true << true << int(QMessageBox::Cancel) << false;
        // The answer is Cancel and yet the page is left, because with nothing typed no question is
        // asked.
        QTest::newRow("nothing typed") << false << false << int(QMessageBox::Cancel) << true;
    }
    void leavingWithATypedTicketAsks()
    {
        QFETCH(bool, closeWindow);
        QFETCH(bool, typed);
        QFETCH(int, answer);
        QFETCH(bool, left);
        start();
        AnswerNewDraw("357", QDate(2005, 10, 9));
        frm->MenuItem("NewSLItem")->trigger();
        reactivate();
        // Two numbers without a ticket number already count as a typed ticket.
        if (typed)
            clickNumbers({ 1, 10 });
        TMessageRecorder answers;
        answers.Answers = { QMessageBox::StandardButton(answer) };
        if (closeWindow)
            frm->close();
        else
            frm->findChild<QAction *>("MainMenuItem")->trigger();
        QCOMPARE(answers.Requests.size(), typed ? 1 : 0);
        if (typed) {
            QVERIFY(answers.Requests[0].Text.startsWith("Введенный билет не сохранен."));
            QCOMPARE(answers.Requests[0].DefaultButton, QMessageBox::Cancel);
        }
        // A refused close leaves the window visible, while a refused menu item leaves the entry
        // page current.
        if (closeWindow)
            QCOMPARE(frm->isVisible(), !left);
        else
            QCOMPARE(frm->CurrentPage(), int(left ? TMainFrm::TitlePage : TMainFrm::EntryPage));
        // Staying is not enough: the typed numbers must still be there, waiting to be saved.
        if (!left)
            QVERIFY(frm->EntryPageLogic()->HasUnsavedTicket());
    }

private:
    // Held apart from the window, so the draw files outlive frm.reset() and a second start()
    // within a test finds them.
    std::unique_ptr<TShellFolder> FFolder;
};

TIRAVO_TEST_MAIN(TstPlayerPath)
#include "tst_playerpath.moc"
