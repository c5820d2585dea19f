// A draw's results through the real main window, offscreen: played to its end,
// saved to the archive, a ticket replaced, the draw replaced by another and
// loaded back from the archive; a game left unfinished is kept on a save; an
// old draw file and an old archive load as they are.
#include "../archive/ArchiveFixture.h"
#include "../shell/ShellFixture.h"
#include "../storage/TicketFixture.h"

#include "app/MainFrm.h"
#include "archive/ArchiveMenu.h"
#include "archive/ArhivFrm.h"
#include "entry/EntryPage.h"
#include "entry/TicketList.h"
#include "game/GameLog.h"
#include "game/GamePage.h"
#include "game/GameResults.h"
#include "game/WinFrm.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "stats/StatsFrm.h"
#include "statsmodel/StatsArchive.h"
#include "storage/ArchiveStore.h"
#include "storage/DrawResults.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace {
// Rows 1..6 hold From + row in each of the five columns given by their tens.
TTicketRecord Ticket(const QString &Nomer, const QList<int> &Columns)
{
    QList<QList<int>> rows(6);
    for (int row = 0; row < 6; ++row)
        for (int from : Columns)
            rows[row].append(from + row);
    return TicketRecord(Nomer, rows);
}

TDrawResults StoredResults(const QString &Path)
{
    TDataFile f(Path);
    TDrawResults r;
    if (!ReadDrawResults(f, &r))
        return {};
    return r;
}

// The results an archive entry holds.
TDrawResults EntryResults(const QString &Name)
{
    TDrawResults r;
    TArchiveStore(ArchivePath).ReadEach({ Name }, [&](const QString &, const QByteArray &Data, bool) {
        const QString path = QFileInfo(ArchivePath).absolutePath() + "/entry-check.tmp";
        WriteAll(path, Data);
        r = StoredResults(path);
        QFile::remove(path);
    });
    return r;
}
} // namespace

class TstResultsFlow : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;
    std::unique_ptr<TMainFrm> FFrm;
    std::unique_ptr<TMessageRecorder> FBoxes;

    static QString Folder() { return QFileInfo(ProgPath).absolutePath(); }
    TGamePage *Page() { return FFrm->GamePageLogic(); }
    void Enter(int Number)
    {
        QLineEdit *e = Page()->NumberField();
        e->setText(QString::number(Number));
        QTest::keyClick(e, Qt::Key_Return);
    }
    void WriteDraw(const QString &NomTir, const QString &DataTir)
    {
        QFile::remove(DrawFilePath(LotterySL));
        TDataFile f(DrawFilePath(LotterySL));
        f.WriteString("Title", "NomTir", NomTir);
        f.WriteString("Title", "DataTir", DataTir);
        QVERIFY(AddTicket(f, Ticket("100001.1", { 1, 21, 41, 61, 81 })));
        QVERIFY(AddTicket(f, Ticket("100002.2", { 11, 31, 51, 71, 84 })));
        QVERIFY(AddTicket(f, Ticket("100003.3", { 2, 22, 42, 62, 82 })));
    }
    void Start()
    {
        FFrm = std::make_unique<TMainFrm>();
        FFrm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FFrm.get()));
    }

private Q_SLOTS:
    void init()
    {
        FFolder = std::make_unique<TShellFolder>();
        FBoxes = std::make_unique<TMessageRecorder>();
        FBoxes->Always = QMessageBox::Ok;
        Settings = TSettings();
        Settings.Zvuk1 = Settings.Zvuk2 = Settings.Zvuk3 = Settings.Zvuk4 = 2;
        TWinFrm::OnShown = [](TWinFrm &f) {
            f.Edit1->setText("5000");
            f.OkBtn->click();
        };
        ForgetArchivedDraws();
    }
    void cleanup()
    {
        FFrm.reset();
        GameLog.Close();
        FBoxes.reset();
        TWinFrm::OnShown = nullptr;
        FFolder.reset();
    }

    void playedSavedReplacedLoadedBack()
    {
        WriteDraw("354", "18.09.2005");
        Start();
        FFrm->MenuItem("IgraSLItem")->trigger();
        for (int n : { 1, 21, 41, 61, 81 }) // ticket 1 wins tour I at move 5
            Enter(n);
        Enter(2); // the tour switched one number late
        Page()->TourButton(2)->click();
        for (int n = 2; Page()->Game().MoveCount() < 85; ++n)
            if (!Page()->Game().IsDrawn(n))
                Enter(n);
        QVERIFY(Page()->GameOver());
        const TDrawResults played = StoredResults(DrawFilePath(LotterySL));
        QCOMPARE(played, MakeDrawResults(Page()->Game()));
        QVERIFY(played.Ended);
        QCOMPARE(played.Moves.size(), 85);
        QCOMPARE(played.Moves[4], (TResultMove { 81, 1 }));
        QCOMPARE(played.Moves[6].Tour, 2);
        QCOMPARE(played.TourEndMove(1), 6);
        QCOMPARE(played.Wins.first(), (TResultTicket { 1, "100001.1", "100001.1", "5000", 1, 5 }));
        QCOMPARE(played.Undrawn().split(", ").size(), 5);
        QVERIFY(FBoxes->Requests.last().Text.startsWith("Итоги тиража 354"));

        FFrm->MenuItem("MainMenuItem")->trigger();
        FFrm->MenuItem("SaveSLItem")->trigger();
        const QString entry = "354_18.09.2005_.sl";
        QCOMPARE(EntryResults(entry), played);

        // a ticket replaced on the entry page: deleted from the list, another added
        FFrm->MenuItem("BiletSLItem")->trigger();
        QTableView *list = FFrm->EntryPageLogic()->TicketList()->ListView();
        list->selectRow(1);
        FFrm->EntryPageLogic()->TicketList()->DelImageClick();
        {
            TDataFile f(DrawFilePath(LotterySL));
            QCOMPARE(ReadAllTickets(f).size(), 2);
            QVERIFY(AddTicket(f, Ticket("100004.1", { 3, 23, 43, 63, 83 })));
        }
        QCOMPARE(StoredResults(DrawFilePath(LotterySL)), played);
        FFrm->MenuItem("MainMenuItem")->trigger();
        FFrm->MenuItem("SaveSLItem")->trigger();
        const QByteArray saved = ReadAll(DrawFilePath(LotterySL));

        // another draw takes its place; loading brings the results back
        WriteDraw("355", "25.09.2005");
        FFrm->RefreshLotteryMenu(LotterySL);
        QCOMPARE(StoredResults(DrawFilePath(LotterySL)), TDrawResults());
        FBoxes->Answers = { QMessageBox::Discard }; // draw 355 is not kept
        FFrm->MenuItem("arhmenuSL1")->trigger();
        QCOMPARE(ReadAll(DrawFilePath(LotterySL)), saved);
        QCOMPARE(StoredResults(DrawFilePath(LotterySL)), played);

        // the archive window marks it, the statistics count it
        TArhivFrm arhiv(FFrm.get());
        const auto rows
            = arhiv.ListView1()->findItems("Тираж 354 - <18.09.2005>", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first()->data(0, TArhivFrm::RoleResults).toBool());
        TStatsFrm stats(FFrm.get(), LotterySL);
        QCOMPARE(stats.Stats().Count(), 1);
        QCOMPARE(stats.Stats().TourEnds()[1][5], 1); // the move of the win, not of the switch
        QCOMPARE(stats.Stats().TourEnds()[1][6], 0);
        QCOMPARE(stats.Stats().TourEndsGuessed(), 0);
        int won = 0;
        for (const TResultTicket &w : played.Wins)
            if (w.Nomer == "100001.1")
                won |= 1 << (w.Tour - 1);
        QVERIFY(won & 1);
        QCOMPARE(stats.Stats().TicketDraws("100001.1").first().ToursWon, won);
    }

    // "Игра" on a draw played to its end asks first; No keeps the page and the
    // results, Yes starts a new game and the results stay until it ends.
    void finishedDrawAsksBeforeANewGame_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(QMessageBox::No);
        QTest::newRow("Yes") << int(QMessageBox::Yes);
    }
    void finishedDrawAsksBeforeANewGame()
    {
        QFETCH(int, answer);
        WriteDraw("354", "18.09.2005");
        TDrawResults done;
        done.Lottery = LotterySL;
        done.Ended = true;
        for (int n = 1; n <= 85; ++n)
            done.Moves.append({ n, 1 });
        {
            TDataFile f(DrawFilePath(LotterySL));
            QVERIFY(WriteDrawResults(f, done));
        }
        Start();
        FBoxes->Answers = { QMessageBox::StandardButton(answer) };
        FFrm->MenuItem("IgraSLItem")->trigger();
        QCOMPARE(FBoxes->Requests.size(), 1);
        QVERIFY2(FBoxes->Requests[0].Text.startsWith("Тираж 354 уже сыгран"),
            qPrintable(FBoxes->Requests[0].Text));
        QCOMPARE(FBoxes->Requests[0].DefaultButton, QMessageBox::No);
        QCOMPARE(FFrm->CurrentPage() == TMainFrm::GamePage, answer == QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            QCOMPARE(Page()->Game().MoveCount(), 0);
        QCOMPARE(StoredResults(DrawFilePath(LotterySL)), done);
    }

    // A game left halfway keeps its moves when its draw goes into the
    // archive; results of a finished game are never replaced by such.
    void unfinishedGameOnASave()
    {
        WriteDraw("354", "18.09.2005");
        Start();
        FFrm->MenuItem("IgraSLItem")->trigger();
        for (int n : { 5, 7, 9 })
            Enter(n);
        FFrm->MenuItem("MainMenuItem")->trigger(); // asks, answered OK
        QCOMPARE(FFrm->CurrentPage(), int(TMainFrm::TitlePage));
        QCOMPARE(StoredResults(DrawFilePath(LotterySL)), TDrawResults());
        FFrm->MenuItem("SaveSLItem")->trigger();
        const TDrawResults kept = EntryResults("354_18.09.2005_.sl");
        QCOMPARE(kept.Moves, QList<TResultMove>({ { 5, 1 }, { 7, 1 }, { 9, 1 } }));
        QVERIFY(!kept.Ended);

        TDrawResults finished = kept;
        finished.Ended = true;
        {
            TDataFile f(DrawFilePath(LotterySL));
            QVERIFY(WriteDrawResults(f, finished));
        }
        QVERIFY(!KeepJournalResults(LotterySL));
        QCOMPARE(StoredResults(DrawFilePath(LotterySL)), finished);
    }

    // A draw file and an archive from before results were kept: the windows
    // read them, a load installs the entry as it is, and nothing is written.
    void oldFilesStayAsTheyWere()
    {
        WriteDraw("77", "31.01.2006");
        const QByteArray oldDraw = ReadAll(DrawFilePath(LotterySL));
        QVERIFY(MakeZip(ArchivePath,
            { { "77_31.01.2006_.sl", oldDraw, false }, { "12_10.01.2006_.sl", oldDraw, false } }));
        const QByteArray oldArchive = ReadAll(ArchivePath);
        Start();
        {
            TArhivFrm arhiv(FFrm.get());
            for (auto *item : arhiv.ListView1()->findItems("Тираж", Qt::MatchStartsWith | Qt::MatchRecursive))
                QVERIFY(!item->data(0, TArhivFrm::RoleResults).toBool());
            TStatsFrm stats(FFrm.get(), LotterySL);
            QCOMPARE(stats.Stats().Count(), 0);
        }
        FFrm->MenuItem("arhmenuSL2")->trigger();
        QCOMPARE(ReadAll(DrawFilePath(LotterySL)), oldDraw);
        FFrm->MenuItem("IgraSLItem")->trigger();
        QCOMPARE(Page()->Game().TicketCount(), 3);
        FFrm->MenuItem("MainMenuItem")->trigger();
        QCOMPARE(ReadAll(DrawFilePath(LotterySL)), oldDraw);
        QCOMPARE(ReadAll(ArchivePath), oldArchive);
    }
};

TIRAVO_TEST_MAIN(TstResultsFlow)
#include "tst_resultsflow.moc"
