// The game's session on real files in a program folder of its own: each step
// writes its journal line and its log lines, and a journal cut anywhere
// replays through the session to the game the live session had at that step.
#include "../shell/ShellFixture.h"
#include "../storage/StorageFixture.h"
#include "../storage/TicketFixture.h"

#include "game/GameLog.h"
#include "game/GameSession.h"
#include "generator/TicketGen.h"
#include "storage/Cp1251.h"
#include "storage/DataFile.h"
#include "storage/DrawResults.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {
QList<int> Row(int From)
{
    return { From, From + 20, From + 40, From + 60, From + 80 };
}

// Ticket 1 has 1 21 41 61 81 in its first row; ticket 2 none of those.
void WriteDraw(int Lottery, const QList<TTicketRecord> &Tickets)
{
    TDataFile f(DrawFilePath(Lottery));
    f.WriteString("Title", "NomTir", "354");
    f.WriteString("Title", "DataTir", "18.09.2005");
    for (const TTicketRecord &t : Tickets)
        QVERIFY(AddTicket(f, t));
}

QList<TTicketRecord> TwoTickets(int Lottery)
{
    const bool vl = Lottery == LotteryVL;
    QList<QList<int>> a, b;
    for (int r = 0; r < 6; ++r) {
        a.append(Row(r + 1));
        b.append({ 11 + r, 31 + r, 51 + r, 71 + r, 84 + r });
    }
    return { TicketRecord(vl ? "1234561" : "100001.1", a, vl ? "ВЛ-354" : "", vl ? "7,8,9" : ""),
        TicketRecord(vl ? "7654321" : "100002.2", b, vl ? "ВЛ-354" : "", vl ? "2,3,4" : "") };
}

TGame OpenDraw(int Lottery)
{
    TGame game;
    TDataFile f(DrawFilePath(Lottery));
    game.Open(Lottery, f);
    return game;
}

// A new game begun through the session as the page begins it.
void Begin(TGameSession &Session, int Lottery)
{
    TGame game = OpenDraw(Lottery);
    TResumePoint point;
    TGame replayed;
    QVERIFY(!TGameSession::FindResume(game, &point, &replayed));
    QString error;
    QVERIFY2(Session.Begin(Lottery, game.NomTir(), point, &error), qPrintable(error));
    Session.Take(std::move(game));
}

// The game of the journal beside the draw, taken up again as the page does.
void Resume(TGameSession &Session, int Lottery)
{
    TGame game = OpenDraw(Lottery);
    TResumePoint point;
    TGame replayed;
    QVERIFY(TGameSession::FindResume(game, &point, &replayed));
    QCOMPARE(point.Lost, 0);
    point.Resume = true;
    QString error;
    QVERIFY2(Session.Begin(Lottery, game.NomTir(), point, &error), qPrintable(error));
    Session.Take(std::move(replayed));
}

// The descriptor an open journal writes through, found by the file it names.
int JournalHandle(int Lottery)
{
    const QString path = QFileInfo(TGameJournal::PathOf(Lottery)).canonicalFilePath();
    for (int fd = 3; fd < 1024; ++fd)
        if (QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)) == path)
            return fd;
    return -1;
}

QStringList LogLines(int Lottery)
{
    QStringList lines = Cp1251::toUnicode(fx::readAll(GameLogPath(Lottery))).split("\r\n");
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList JournalSteps(int Lottery, bool *Ended = nullptr)
{
    TJournalHead head;
    QStringList steps;
    bool ended = false;
    if (!TGameJournal::Read(TGameJournal::PathOf(Lottery), &head, &steps, &ended))
        return { "<no journal>" };
    if (Ended)
        *Ended = ended;
    return steps;
}

// What a game holds after a step, to compare a replay with.
QStringList State(const TGame &Game)
{
    QStringList s { QString::number(Game.CurTour()), Game.Lucky(), QString::number(Game.GameOver()),
        QString::number(Game.Wins().size()) };
    for (const TMove &m : Game.Moves())
        s.append(m.Number);
    for (int n = 1; n <= Game.TicketCount(); ++n)
        s.append(Game.StateText(n) + '|' + Game.Prize(n) + '|'
            + QString::number(Game.HasWinMark(n, Game.CurTour())) + '|' + QString::number(Game.HitMarker(n)));
    return s;
}
} // namespace

class TstGameSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each step as the journal writes it, taken through a live session (a
    // journal replays through the very steps that wrote it): the journal then
    // holds those steps, and the log the lines each one writes.
    void steps_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("prizes");
        const QString one = "-= I тур =-";
        QTest::newRow("a new game") << 1 << QStringList { "T 1", "T 1" } << QStringList { one, one }
                                    << QStringList { "", "" };
        QTest::newRow("a drawn number")
            << 1 << QStringList { "T 1", "D 47" } << QStringList { one, "47, " } << QStringList { "", "" };
        QTest::newRow("an undo names the number")
            << 1 << QStringList { "T 1", "D 5", "D 17", "U 0" }
            << QStringList { one, "5, ", "17, ", "Отмена хода - 5, " } << QStringList { "", "" };
        QTest::newRow("a tour switch")
            << 2 << QStringList { "T 1", "D 5", "T 2" } << QStringList { one, "5, ", "-= II тур =-" }
            << QStringList { "", "" };
        QTest::newRow("winners and a prize are in the journal only")
            << 1 << QStringList { "T 1", "D 1", "D 21", "D 41", "D 61", "D 81", "W 1500", "P 2 100" }
            << QStringList { one, "1, ", "21, ", "41, ", "61, ", "81, " } << QStringList { "1500", "100" };
        QTest::newRow("the lucky number")
            << 2 << QStringList { "T 6", "L 123456" } << QStringList { "-= Счастливый номер =-" }
            << QStringList { "", "" };
        QStringList undrawn;
        for (int n = 2; n <= 90; ++n)
            if (n != 21)
                undrawn.append(QString::number(n));
        QTest::newRow("the end: undrawn numbers and the summary")
            << 1 << QStringList { "T 1", "D 1", "D 21", "E" }
            << QStringList { one, "1, ", "21, ", "Несыгравшие номера : " + undrawn.join(", "), "",
                   "Итоги тиража 354 (18 сентября 2005г.)", "Выигравших билетов нет.", "Итого: 0 руб." }
            << QStringList { "", "" };
    }
    void steps()
    {
        QFETCH(int, lottery);
        QFETCH(QStringList, steps);
        TShellFolder folder;
        WriteDraw(lottery, TwoTickets(lottery));
        TGameLog log;
        TGameSession session(&log);
        Begin(session, lottery);
        int applied = -1;
        QVERIFY(session.Replay(steps, &applied));
        QCOMPARE(applied, steps.size());
        session.Close();
        bool ended = false;
        QCOMPARE(JournalSteps(lottery, &ended), steps);
        QCOMPARE(ended, steps.last() == "E");
        QTEST(LogLines(lottery), "log");
        QTEST(session.Game().Prizes(), "prizes");
        QVERIFY(session.TakeJournalTrouble().isEmpty());
        QVERIFY(session.TakeLogTrouble().isEmpty());
        // The end stored the results in the draw file.
        TDrawResults stored;
        TDataFile f(DrawFilePath(lottery));
        QCOMPARE(ReadDrawResults(f, &stored) && stored.Ended, steps.last() == "E");
    }

    // The program closed in mid-game, then the game opened again and taken up:
    // the log says so and goes on under the tour's header, the journal goes on
    // after the last step.
    void closeEarlyAndResume()
    {
        TShellFolder folder;
        WriteDraw(LotterySL, TwoTickets(LotterySL));
        TGameLog log;
        {
            TGameSession session(&log);
            Begin(session, LotterySL);
            QVERIFY(session.Replay({ "T 1", "D 5", "T 2", "D 6" }));
            session.CloseEarly();
            QVERIFY(!log.IsOpen());
        }
        TGameSession session(&log);
        Resume(session, LotterySL);
        QCOMPARE(session.Game().MoveCount(), 2);
        session.Resumed();
        session.DrawNumber("7");
        session.Close();
        QCOMPARE(LogLines(LotterySL),
            QStringList({ "-= I тур =-", "5, ", "-= II тур =-", "6, ", "Программа завершена досрочно !",
                "-= II тур =-", "7, " }));
        QCOMPARE(JournalSteps(LotterySL), QStringList({ "T 1", "D 5", "T 2", "D 6", "D 7" }));
        QCOMPARE(session.Game().MoveCount(), 3);
    }

    // The journal's file stops taking the steps in mid-game: a full disk
    // refuses the write at once; a file that cannot be synced fails behind
    // the step, which the next step or the close finds. The player is told
    // once, with the words a journal that cannot be written always had, and
    // what reached the journal before still replays.
    void journalFailureTold_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("closing"); // the close comes next, not a step
        QTest::addColumn<bool>("atOnce"); // the failing step itself tells it
        QTest::newRow("the write fails") << "/dev/full" << false << true;
        QTest::newRow("the sync fails: the next step tells it") << "/dev/null" << false << false;
        QTest::newRow("the sync fails: the close tells it") << "/dev/null" << true << false;
    }
    void journalFailureTold()
    {
        QFETCH(QString, device);
        QFETCH(bool, closing);
        QFETCH(bool, atOnce);
        TShellFolder folder;
        WriteDraw(LotterySL, TwoTickets(LotterySL));
        TGameLog log;
        {
            TGameSession first(&log);
            Begin(first, LotterySL);
            QVERIFY(first.Replay({ "T 1", "D 5" }));
            first.Close();
        }
        // Taken up again, the journal is open and no sync runs: its file is
        // swapped for the device under it.
        TGameSession session(&log);
        Resume(session, LotterySL);
        const int fd = JournalHandle(LotterySL);
        QVERIFY(fd >= 0);
        const int dev = ::open(QFile::encodeName(device).constData(), O_WRONLY);
        QVERIFY(dev >= 0);
        QCOMPARE(::dup2(dev, fd), fd);
        ::close(dev);
        const QString told = "Не удаётся записать файл продолжения игры.\n\rИгра продолжается, но после "
                             "закрытия её нельзя будет продолжить.";
        session.DrawNumber("6");
        QCOMPARE(session.TakeJournalTrouble(), atOnce ? told : QString());
        if (closing)
            session.Close();
        else
            session.DrawNumber("7");
        QCOMPARE(session.TakeJournalTrouble(), atOnce ? QString() : told);
        session.DrawNumber("8");
        session.Close();
        QVERIFY(session.TakeJournalTrouble().isEmpty());
        QCOMPARE(session.Game().MoveCount(), closing ? 3 : 4);
        QCOMPARE(JournalSteps(LotterySL), QStringList({ "T 1", "D 5" }));
    }

    // Traced with every sync held up on its way back: each step is written
    // by the game's thread only once the sync of the one before is done, the
    // sync runs on another thread, and the close waits for the last one. So a
    // power cut finds at most one step not on the disk.
    void stepsSyncedInOrder()
    {
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed");
        QTemporaryDir dir;
        const QString trace = dir.filePath("trace");
        QProcess p;
        p.start("strace",
            { "-f", "-qq", "-y", "-o", trace, "-e", "trace=write,fdatasync", "-e",
                "inject=fdatasync:delay_exit=20000", "--", JOURNAL_DRIVER, dir.path() });
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.readAllStandardOutput(), QByteArray("done\n"));
        QFile f(trace);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QRegularExpression started("^(\\d+) +(write|fdatasync)\\(\\d+<[^>]*SLoto\\.jrn>");
        const QRegularExpression resumed("^(\\d+) +<\\.\\.\\. (\\w+) resumed>");
        QHash<QString, QString> running; // thread -> its journal call not back yet
        bool unsynced = false; // a line written that no sync begun after it has made durable
        bool covering = false; // the sync running began after the last line
        QString writer;
        QSet<QString> syncers;
        int lines = 0, syncs = 0;
        auto ended = [&](const QString &Thread, const QString &Call) {
            if (Call == "write") {
                ++lines;
                unsynced = true;
                covering = false;
                writer = Thread;
            } else if (covering) {
                unsynced = false;
                if (++syncs > 1) // the head's is the game's own, as it opens
                    syncers.insert(Thread);
            }
        };
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (const auto m = started.match(line); m.hasMatch()) {
                const QString thread = m.captured(1), call = m.captured(2);
                if (call == "write")
                    QVERIFY2(!unsynced, qPrintable("written before the sync of the step before: " + line));
                else
                    covering = unsynced;
                if (line.endsWith("<unfinished ...>"))
                    running.insert(thread, call);
                else
                    ended(thread, call);
            } else if (const auto r = resumed.match(line); r.hasMatch()) {
                if (running.value(r.captured(1)) == r.captured(2))
                    ended(r.captured(1), running.take(r.captured(1)));
            } else if (line.contains("write(1") && line.contains("done")) {
                break;
            }
        }
        QCOMPARE(lines, 1 + 6); // the head, then the steps
        QCOMPARE(syncs, 1 + 6);
        QVERIFY2(!unsynced, "the close did not wait for the last sync");
        QCOMPARE(syncers.size(), 1);
        QVERIFY(!syncers.contains(writer));
    }

    // A kill at any instant leaves a journal that replays to the last finished
    // step: the journal a live game wrote, cut at every byte, replays through
    // the session to the very state the live session had after that step.
    void resumeFromEveryCut_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::newRow("Суперлото") << 1;
        QTest::newRow("Ваше лото") << 2;
    }
    void resumeFromEveryCut()
    {
        QFETCH(int, lottery);
        const bool vl = lottery == LotteryVL;
        TShellFolder folder;
        TGenRandom r { 3 };
        QList<TTicketRecord> records;
        for (int t = 0; t < 6; ++t) {
            TTicketRecord rec = TicketRecord(vl ? QString::number(1234560 + t) : QString::number(100001 + t),
                {}, vl ? "ВЛ-354" : "", vl ? "5,6,7" : "");
            SetTicketGrid(rec, GenerateTicket(r, false));
            records.append(rec);
        }
        WriteDraw(lottery, records);
        TGameLog log;
        TGameSession live(&log);
        Begin(live, lottery);
        QList<QStringList> states { State(live.Game()) };
        auto step = [&](const std::function<void()> &Apply) {
            Apply();
            states.append(State(live.Game()));
        };
        step([&] { live.SwitchTour(1); });
        for (int n = 1; n <= 40; ++n) {
            const QString number = QString::number(n * 37 % 90 + 1);
            step([&] { live.DrawNumber(number); });
            if (live.Game().WinnerFound())
                step([&] { live.WinnersShown("1000"); });
            if (n % 9 == 0)
                step([&] { live.UndoMove(n / 3); });
            if (n % 10 == 0)
                step([&] { live.SwitchTour(std::min(n / 10 + 1, vl ? 4 : 5)); });
        }
        step([&] { live.SetPrize(2, "12,5"); });
        if (vl) {
            step([&] { live.SwitchTour(LuckyTour); });
            step([&] { QVERIFY(live.LuckyCheck("123456", nullptr)); });
        }
        step([&] { live.End(); });
        QVERIFY(live.TakeJournalTrouble().isEmpty());
        const QString path = TGameJournal::PathOf(lottery);
        const QByteArray whole = fx::readAll(path);
        const qsizetype headEnd = whole.indexOf('\n', whole.indexOf('\n') + 1) + 1;
        for (qsizetype cut = headEnd; cut <= whole.size(); ++cut) {
            fx::writeAll(path, whole.left(cut));
            bool ended = false;
            const QStringList steps = JournalSteps(lottery, &ended);
            QCOMPARE(ended, steps.size() == states.size() - 1);
            TGame replayed = OpenDraw(lottery);
            QVERIFY(TGameSession::Replay(replayed, steps));
            QVERIFY2(State(replayed) == states[steps.size()], qPrintable(QString("cut at %1").arg(cut)));
        }
    }
};

TIRAVO_TEST_MAIN(TstGameSession)
#include "tst_gamesession.moc"
