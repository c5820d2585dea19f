// The game model against the rules as the game page first applied them: every
// scan counts the crosses of every ticket anew and judges every ticket in
// order. Random games of both lotteries, with tour switches and undos, must
// give the same states, marks, full winners, notices and boxes after every
// step. Then what a draw file can hold, read and painted.
#include "../storage/StorageFixture.h"

#include "game/Game.h"
#include "game/GameBoard.h"
#include "game/GameJournal.h"
#include "game/GameRules.h"
#include "game/GameSession.h"
#include "generator/TicketGen.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QLocale>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {
using TGrid = std::array<std::array<int, 9>, 6>;

TTicketRecord Record(const TGrid &G, const QString &Nomer, const QString &Mig = {})
{
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    SetFieldText(r.Nomer, Nomer);
    SetFieldText(r.Seria, QStringLiteral("ВЛ-354"));
    SetFieldText(r.Mig, Mig);
    for (int row = 0; row < 6; ++row) {
        QStringList w;
        for (int c = 0; c < 9; ++c)
            w.append(QString::number(G[row][c]));
        SetFieldText(r.Rows[row], w.join(QLatin1Char(',')));
    }
    return r;
}

// The rules applied the plain way: crosses kept as a list and counted per
// scan, every ticket judged in order. A win is announced once; an undo takes
// back the wins that lost their number; a pattern complete before its tour
// began wins nothing in it.
struct TReference {
    int Lottery = LotterySL;
    QList<TGrid> Tickets;
    QList<std::array<int, 3>> Crosses; // ticket, row, col
    QSet<QString> WinMarks;
    QSet<int> FullWinners, DoneBefore;
    QList<std::pair<int, int>> Pending; // ticket, tour
    QStringList States;
    QList<bool> Hits;
    QList<int> Moves;
    int Tour = 1;
    bool Box = false;
    int Page = -1;
    QString Notice;

    bool WinnerFound() const { return !Pending.isEmpty(); }
    static bool Last(int T) { return T == 4 || T == 5; }
    static QString Mark(int T, int Tour) { return QStringLiteral("WinImage_%1_%2").arg(T).arg(Tour); }
    TRowCrosses Count(int T) const
    {
        TRowCrosses r {};
        for (const auto &c : Crosses)
            if (c[0] == T)
                ++r[c[1]];
        return r;
    }
    int Raw(int T, int InTour) const
    {
        return TicketStatus(Lottery, InTour, Count(T), FullWinners.contains(T), false);
    }
    void TakeBack(int T, int InTour)
    {
        WinMarks.remove(Mark(T, InTour));
        Pending.removeAll({ T, InTour });
        if (Last(InTour))
            FullWinners.remove(T);
    }
    void Scan(bool AfterUndo = false)
    {
        for (int t = 1; t <= Tickets.size(); ++t)
            if (Raw(t, Tour) != StatusWinner)
                DoneBefore.remove(t);
        if (Crosses.isEmpty())
            return;
        int leaders = 0;
        for (int t = 1; t <= Tickets.size(); ++t) {
            int s = Raw(t, Tour);
            if (s == StatusWinner && DoneBefore.contains(t))
                s = StatusNone;
            if (s == StatusLeader) {
                if (WinMarks.contains(Mark(t, Tour)))
                    TakeBack(t, Tour);
                if (Last(Tour))
                    FullWinners.remove(t);
                States[t - 1] = QStringLiteral("Лидер !");
                ++leaders;
            } else if (s == StatusWinner) {
                if (WinMarks.contains(Mark(t, Tour)) && AfterUndo)
                    continue; // the box is for a new number only
                if (WinMarks.contains(Mark(t, Tour))) {
                    Box = true;
                    return;
                }
                WinMarks.insert(Mark(t, Tour));
                Pending.append({ t, Tour });
                Page = 0;
                States[t - 1] = QStringLiteral("Выиграл !");
                if (Last(Tour))
                    FullWinners.insert(t);
            }
        }
        if (leaders > 0 && !WinnerFound()) {
            Notice = QStringLiteral("Внимание ! Предвыйгрышная ситуация. Лидирует %1 билет%2.")
                         .arg(leaders)
                         .arg(PluralEnding(leaders));
            Page = 1;
        }
    }
    void Draw(int N)
    {
        Box = false;
        Page = -1;
        QSet<int> hit;
        for (int t = 1; t <= Tickets.size(); ++t)
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 9; ++c)
                    if (Tickets[t - 1][r][c] == N) {
                        Crosses.append({ t, r, c });
                        hit.insert(t);
                    }
        Moves.append(N);
        for (int t = 1; t <= Tickets.size(); ++t)
            Hits[t - 1] = hit.contains(t);
        Scan();
    }
    void Undo(int Index)
    {
        Box = false;
        const int n = Moves.takeAt(Index);
        QSet<int> changed;
        for (qsizetype i = Crosses.size() - 1; i >= 0; --i)
            if (Tickets[Crosses[i][0] - 1][Crosses[i][1]][Crosses[i][2]] == n) {
                changed.insert(Crosses[i][0]);
                Crosses.removeAt(i);
            }
        for (int t : changed)
            for (int tour = 1; tour <= 5; ++tour)
                if (WinMarks.contains(Mark(t, tour))
                    && TicketStatus(Lottery, tour, Count(t), false, true) != StatusWinner)
                    TakeBack(t, tour);
        Page = 0;
        for (QString &s : States)
            s.clear();
        Scan(true);
    }
    void SwitchTour(int T)
    {
        Tour = T;
        DoneBefore.clear();
        for (int i = 0; i < States.size(); ++i) {
            States[i].clear();
            Hits[i] = false;
            if (Raw(i + 1, T) == StatusWinner && !WinMarks.contains(Mark(i + 1, T)))
                DoneBefore.insert(i + 1);
        }
    }
};

// A ticket of the generator, sometimes with odd rows: a number twice, a row
// of nine numbers, a row short of five.
TGrid RandomGrid(TGenRandom &R, QRandomGenerator &Q)
{
    const TTicketGrid g = GenerateTicket(R, false);
    TGrid out;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            out[r][c] = g[r][c];
    switch (Q.bounded(8)) {
    case 0: // a row of nine
        for (int c = 0; c < 9; ++c)
            out[2][c] = c * 10 + 5;
        break;
    case 1: // a number on the ticket twice
        out[5] = out[0];
        break;
    case 2: // a short ticket
        out[4] = out[5] = {};
        break;
    default:
        break;
    }
    return out;
}
} // namespace

Q_DECLARE_METATYPE(TGame *)

class TstGame : public QObject {
    Q_OBJECT
    // What the random games went through, so that they are known to reach the
    // boxes, the wins and the full winners.
    int FBoxes = 0, FWins = 0, FFullWinners = 0;

    static void compare(const TGame &g, const TReference &ref, const TGameChange &change, const QString &step)
    {
        const QByteArray where = step.toUtf8();
        QVERIFY2(change.ForgotTour == ref.Box, where);
        QCOMPARE(g.WinnerFound(), ref.WinnerFound());
        if (ref.Page >= 0 || change.NoticePage >= 0) {
            QVERIFY2(change.NoticePage == ref.Page, where);
            if (ref.Page == 1)
                QCOMPARE(change.Notice, ref.Notice);
        }
        for (int t = 1; t <= g.TicketCount(); ++t) {
            QVERIFY2(g.StateText(t) == ref.States[t - 1], where + " ticket " + QByteArray::number(t));
            QVERIFY2(g.HitMarker(t) == ref.Hits[t - 1], where);
            QVERIFY2(g.IsFullWinner(t) == ref.FullWinners.contains(t), where);
            for (int tour = 1; tour <= 5; ++tour)
                QVERIFY2(g.HasWinMark(t, tour)
                        == ref.WinMarks.contains(QStringLiteral("WinImage_%1_%2").arg(t).arg(tour)),
                    where);
            const TRowCrosses rows = ref.Count(t);
            for (int r = 1; r <= 6; ++r)
                QVERIFY2(g.RowCrosses(t, r) == rows[r - 1], where);
        }
    }

private Q_SLOTS:
    void agreesWithTheRules_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 40; ++seed) {
            QTest::addRow("SL %d", seed) << int(LotterySL) << seed;
            QTest::addRow("VL %d", seed) << int(LotteryVL) << seed;
        }
    }
    void agreesWithTheRules()
    {
        QFETCH(int, lottery);
        QFETCH(int, seed);
        QRandomGenerator q(quint32(seed * 7919 + lottery));
        TGenRandom r { quint32(seed) };
        TReference ref;
        ref.Lottery = lottery;
        QList<TTicketRecord> records;
        const int tickets = 5 + q.bounded(40);
        for (int t = 1; t <= tickets; ++t) {
            ref.Tickets.append(RandomGrid(r, q));
            records.append(Record(ref.Tickets.last(), QString::number(1000000 + t)));
        }
        ref.States = QStringList(tickets, QString());
        ref.Hits = QList<bool>(tickets, false);
        TGame g;
        g.Open(lottery, QStringLiteral("354"), QStringLiteral("18.09.2005"), records);
        g.SwitchTour(1);
        QList<int> order;
        for (int n = 1; n <= 90; ++n)
            order.append(n);
        std::shuffle(order.begin(), order.end(), q);
        const int lastTour = lottery == LotterySL ? 5 : 4;
        int step = 0;
        while (!order.isEmpty() && g.MoveCount() < g.LastMove()) {
            ++step;
            const int roll = q.bounded(100);
            TGameChange change;
            QString what;
            if (roll < 8) {
                const int tour = std::min(lastTour, g.CurTour() + (q.bounded(4) ? 1 : 0));
                g.SwitchTour(tour);
                ref.SwitchTour(tour);
                ref.Box = false;
                ref.Page = -1;
                what = QStringLiteral("tour %1").arg(tour);
            } else if (roll < 20 && g.MoveCount() > 0) {
                const int index = q.bounded(g.MoveCount());
                order.append(g.Moves()[index].Number.toInt());
                change = g.UndoMove(index);
                ref.Undo(index);
                what = QStringLiteral("undo %1").arg(index);
            } else {
                const int n = order.takeFirst();
                change = g.DrawNumber(QString::number(n));
                ref.Draw(n);
                what = QStringLiteral("draw %1").arg(n);
            }
            // The page announces the winners after each drawn number.
            if (what.startsWith(QLatin1String("draw")) && g.WinnerFound()) {
                QList<std::pair<int, int>> pending;
                for (const TWin &w : g.PendingWins())
                    pending.append({ w.Ticket, w.Tour });
                std::sort(ref.Pending.begin(), ref.Pending.end());
                QCOMPARE(pending, ref.Pending);
                g.WinnersShown();
                ref.Pending.clear();
            }
            FBoxes += ref.Box;
            FWins += what.startsWith(QLatin1String("draw")) && change.NoticePage == 0;
            FFullWinners += !ref.FullWinners.isEmpty();
            compare(g, ref, change, QStringLiteral("step %1 (%2)").arg(step).arg(what));
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(g.CrossCount(), int(ref.Crosses.size()));
        }
    }

    // Tour V of "Суперлото": a full winner of tour IV stays out of tour V, also
    // when an undo of a number it does not hold judges the tickets again: no
    // second win, no forgotten-tour box.
    void lastTourUndoKeepsFullWinnersOut()
    {
        TGenRandom r { 7 };
        QRandomGenerator q(7);
        TReference ref;
        ref.Lottery = LotterySL;
        TGrid grid = GenerateTicket(r, false);
        ref.Tickets = { grid };
        ref.States = { QString() };
        ref.Hits = { false };
        TGame g;
        g.Open(LotterySL, "1", "1", { Record(grid, "1") });
        g.SwitchTour(4);
        ref.SwitchTour(4);
        QList<int> mine, others;
        for (int n = 1; n <= 90; ++n)
            (std::any_of(grid.begin(), grid.end(),
                 [n](const auto &row) { return std::count(row.begin(), row.end(), n); })
                    ? mine
                    : others)
                .append(n);
        for (int n : mine) {
            const TGameChange c = g.DrawNumber(QString::number(n));
            ref.Draw(n);
            compare(g, ref, c, QStringLiteral("draw %1").arg(n));
            g.WinnersShown();
            ref.Pending.clear();
        }
        QVERIFY(g.HasWinMark(1, 4) && g.IsFullWinner(1));
        g.SwitchTour(5);
        ref.SwitchTour(5);
        TGameChange c = g.DrawNumber(QString::number(others[0]));
        ref.Draw(others[0]);
        compare(g, ref, c, "draw in tour V");
        QVERIFY(!g.HasWinMark(1, 5));
        c = g.UndoMove(g.MoveCount() - 1);
        ref.Undo(int(ref.Moves.size()) - 1);
        compare(g, ref, c, "undo in tour V");
        QVERIFY(!g.HasWinMark(1, 5));
        QVERIFY(!c.ForgotTour);
        QVERIFY(!g.WinnerFound());
        QVERIFY(g.HasWinMark(1, 4) && g.IsFullWinner(1));
    }

    // Each win announced and paid once; an undo takes the win and its prize back.
    void winsPaidOnce()
    {
        QLocale::setDefault(QLocale::c());
        TGenRandom r { 11 };
        QList<TTicketRecord> records;
        QList<TGrid> grids;
        for (int t = 0; t < 2; ++t) {
            grids.append(GenerateTicket(r, false));
            records.append(Record(grids.last(), QString::number(100001 + t)));
        }
        for (int lottery : { LotterySL, LotteryVL }) {
            TGame g;
            g.Open(lottery, "354", "18.09.2005", records);
            const int last = lottery == LotterySL ? 5 : 4;
            g.SwitchTour(last);
            QList<int> first; // ticket 1's numbers; ticket 2's afterwards
            for (const auto &row : grids[0])
                for (int n : row)
                    if (n)
                        first.append(n);
            TGameChange c;
            for (int n : first)
                c = g.DrawNumber(QString::number(n));
            QCOMPARE(c.NewWinners, QList<int>({ 1 }));
            g.WinnersShown("5000");
            QCOMPARE(g.Prize(1), QString("5000"));
            // Ticket 2 wins later in the same tour: only it is announced.
            for (const auto &row : grids[1])
                for (int n : row)
                    if (n && !g.IsDrawn(n))
                        c = g.DrawNumber(QString::number(n));
            QList<int> pending;
            for (const TWin &w : g.PendingWins())
                pending.append(w.Ticket);
            QCOMPARE(pending, QList<int>({ 2 }));
            g.WinnersShown("7000");
            QCOMPARE(g.Prize(1), QString("5000"));
            QCOMPARE(g.TotalWinnings(), QString("12000"));
            // Taking back the number that made ticket 2 win takes its prize back too.
            const int lastMove = g.MoveCount() - 1;
            const QString number = g.Moves()[lastMove].Number;
            c = g.UndoMove(lastMove);
            QVERIFY(!c.ForgotTour);
            QCOMPARE(g.Prize(2), QString());
            QVERIFY(!g.HasWinMark(2, last));
            QCOMPARE(g.TotalWinnings(), QString("5000"));
            c = g.DrawNumber(number);
            QCOMPARE(c.NewWinners, QList<int>({ 2 }));
            g.WinnersShown("7000");
            QCOMPARE(g.TotalWinnings(), QString("12000"));
            QVERIFY(g.Summary().contains("Итого: 12000 руб."));
        }
    }

    // "Ваше лото": a ticket that completed the whole ticket in tour III does not
    // win tour IV with the next number, one it does not even hold.
    void noWinWithoutANewNumber()
    {
        TGenRandom r { 5 };
        const TGrid grid = GenerateTicket(r, false);
        TGame g;
        g.Open(LotteryVL, "354", "18.09.2005", { Record(grid, "1234567") });
        g.SwitchTour(3);
        QList<int> mine;
        for (const auto &row : grid)
            for (int n : row)
                if (n)
                    mine.append(n);
        TGameChange c;
        for (int n : mine)
            c = g.DrawNumber(QString::number(n));
        QCOMPARE(c.NewWinners, QList<int>({ 1 }));
        g.WinnersShown();
        g.SwitchTour(4);
        int other = 1;
        while (mine.contains(other))
            ++other;
        c = g.DrawNumber(QString::number(other));
        QVERIFY(c.NewWinners.isEmpty());
        QVERIFY(!g.HasWinMark(1, 4));
        QVERIFY(!g.WinnerFound());
        // Taken back and drawn anew in tour IV, its completion is new: it wins.
        const int index = int(mine.size()) - 1;
        g.UndoMove(index);
        QVERIFY(!g.HasWinMark(1, 3)); // the tour III win lost its number too
        c = g.DrawNumber(QString::number(mine.last()));
        QCOMPARE(c.NewWinners, QList<int>({ 1 }));
        QVERIFY(g.HasWinMark(1, 4));
    }

    // Journals a power cut or a full disk damaged: the steps up to the first
    // line that is not a whole step replay, and the rest are counted as lost.
    void damagedJournal_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("applied");
        QTest::newRow("whole") << QByteArray("T 1\nD 5\nD 17\n") << 3 << 0 << 3;
        QTest::newRow("cut last line") << QByteArray("T 1\nD 5\nD 1") << 2 << 0 << 2;
        QTest::newRow("zeros after a step") << QByteArray("T 1\nD 5\n") + QByteArray(600, '\0') + "\nD 17\n"
                                            << 2 << 2 << 2;
        QTest::newRow("zeros, no line break")
            << QByteArray("T 1\nD 5\n") + QByteArray(600, '\0') << 2 << 0 << 2;
        QTest::newRow("stray bytes") << QByteArray("T 1\nD 5\n\xff\xfe\x01\nD 17\n") << 2 << 2 << 2;
        QTest::newRow("a step joined to a cut one") << QByteArray("T 1\nD 5\nT 6D 5\nD 17\n") << 2 << 2 << 2;
        QTest::newRow("tour out of range") << QByteArray("T 1\nT 9\nD 5\n") << 1 << 2 << 1;
        QTest::newRow("unknown step") << QByteArray("T 1\nX 5\nD 5\n") << 1 << 2 << 1;
        QTest::newRow("a number drawn twice") << QByteArray("T 1\nD 5\nD 5\nD 17\n") << 4 << 0 << 2;
        QTest::newRow("undo of no move") << QByteArray("T 1\nD 5\nU 7\nD 17\n") << 4 << 0 << 2;
    }
    void damagedJournal()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, read);
        QFETCH(int, lost);
        QFETCH(int, applied);
        QTemporaryDir dir;
        const QString path = dir.filePath("SLoto.jrn");
        TGenRandom r { 3 };
        const QList<TTicketRecord> records { Record(GenerateTicket(r, false), "100001") };
        TGame game;
        game.Open(LotterySL, "354", "18.09.2005", records);
        {
            TGameJournal journal;
            QVERIFY(journal.Start(path, { LotterySL, "354", 1, TicketsChecksum(game) }));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(body);
        f.close();
        TJournalHead head;
        QStringList steps;
        bool ended = true;
        int gone = -1, done = -1;
        QVERIFY(TGameJournal::Read(path, &head, &steps, &ended, &gone));
        QCOMPARE(steps.size(), read);
        QCOMPARE(gone, lost);
        TGameSession::Replay(game, steps, &done);
        QCOMPARE(done, applied);
        // Going on after the steps that replayed: the next step is a line of its own.
        TGameJournal journal;
        QVERIFY(journal.Continue(path, done));
        QVERIFY(journal.Write(TGameJournal::Draw("33")));
        journal.Close();
        QVERIFY(TGameJournal::Read(path, &head, &steps, &ended, &gone));
        QCOMPARE(gone, 0);
        QCOMPARE(steps.size(), done + 1);
        QCOMPARE(steps.last(), QString("D 33"));
    }

    // Prizes around undos: never below zero, paid once a ticket, and an undo
    // is no new number typed without a tour switch.
    void prizesAroundUndo_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("prize");
        QTest::newRow("prize typed after the win, win undone") << "typed"
                                                               << "100";
        QTest::newRow("two waiting wins of one ticket") << "twice"
                                                        << "3000";
        QTest::newRow("undo of another number after a win") << "box"
                                                            << "5000";
    }
    void prizesAroundUndo()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, prize);
        QLocale::setDefault(QLocale::c());
        TGenRandom r { 11 };
        const TGrid grid = GenerateTicket(r, false);
        TGame g;
        g.Open(LotterySL, "354", "18.09.2005", { Record(grid, "100001") });
        g.SwitchTour(1);
        const auto drawRow = [&](int Row) {
            TGameChange c;
            for (int n : grid[Row])
                if (n && !g.IsDrawn(n))
                    c = g.DrawNumber(QString::number(n));
            return c;
        };
        QCOMPARE(drawRow(0).NewWinners, QList<int>({ 1 }));
        if (scenario == "typed") {
            g.WinnersShown("5000");
            g.SetPrize(1, "100"); // F4
            g.UndoMove(g.MoveCount() - 1);
            QVERIFY(!g.HasWinMark(1, 1));
        } else if (scenario == "twice") {
            // The tour was not switched in time: the first win waits while the second comes.
            g.SwitchTour(2);
            drawRow(1);
            QCOMPARE(g.PendingWins().size(), 2);
            g.WinnersShown("3000");
        } else {
            g.WinnersShown("5000");
            int other = 1;
            while (g.IsDrawn(other) || std::any_of(grid.begin(), grid.end(), [other](const auto &row) {
                return std::find(row.begin(), row.end(), other) != row.end();
            }))
                ++other;
            g.DrawNumber(QString::number(other));
            const TGameChange c = g.UndoMove(g.MoveCount() - 1);
            QVERIFY(!c.ForgotTour);
            QVERIFY(g.HasWinMark(1, 1));
        }
        QCOMPARE(g.Prize(1), prize);
        QCOMPARE(g.TotalWinnings(), prize);
    }

    void randomGamesReachEveryCase()
    {
        QVERIFY(FBoxes > 10);
        QVERIFY(FWins > 50);
        QVERIFY(FFullWinners > 10);
        qInfo("boxes %d, wins %d, steps with full winners %d", FBoxes, FWins, FFullWinners);
    }

    // A drawn number crosses only the cells that hold it exactly; the rest of
    // what a cell can hold is shown as it stands and never crossed.
    void cellsAsStored_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("crossedBy5");
        QTest::newRow("plain") << "5,0,25,0,47,0,61,0,85"
                               << QStringList { "5", "", "25", "", "47", "", "61", "", "85" } << 1;
        QTest::newRow("leading zero") << "05,12" << QStringList { "05", "12" } << 0;
        QTest::newRow("beyond 90") << "5,200,255,256" << QStringList { "5", "200", "255", "256" } << 1;
        QTest::newRow("blanks and words") << ",x, 5,5" << QStringList { "", "x", " 5", "5" } << 1;
        QTest::newRow("more than nine words")
            << "1,2,3,4,5,6,7,8,9,5" << QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9" } << 1;
    }
    void cellsAsStored()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, texts);
        QFETCH(int, crossedBy5);
        TTicketRecord r;
        std::memset(&r, 0, sizeof r);
        SetFieldText(r.Rows[0], row);
        TGame g;
        g.Open(LotterySL, QStringLiteral("1"), QStringLiteral("1"), { r });
        for (int c = 1; c <= 9; ++c) {
            QCOMPARE(g.CellText(1, 1, c), texts.value(c - 1));
            QCOMPARE(g.HasCell(1, 1, c), !texts.value(c - 1).isEmpty());
        }
        g.DrawNumber(QStringLiteral("5"));
        QCOMPARE(g.RowCrosses(1, 1), crossedBy5);
    }

    // The draw file read in one pass: the title as a lookup finds it, a key the
    // file lacks an empty ticket, the count of keys the count of tickets.
    void openFromFile()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/VLoto.dat";
        {
            TDataFile f(path);
            f.WriteString("Title", "NomTir", "<b>354</b>");
            TTicketRecord r;
            std::memset(&r, 0, sizeof r);
            SetFieldText(r.Nomer, QStringLiteral("1234567"));
            SetFieldText(r.Seria, QStringLiteral("ВЛ-354"));
            SetFieldText(r.Mig, QStringLiteral("5,47,90"));
            SetFieldText(r.Rows[0], QStringLiteral("5,0,0,0,47"));
            f.WriteBuffer("Bilet", "B1", &r, sizeof r);
            SetFieldText(r.Nomer, QStringLiteral("7654321"));
            f.WriteBuffer("Bilet", "B3", &r, sizeof r);
        }
        TDataFile f(path);
        TGame g;
        g.Open(LotteryVL, f);
        QCOMPARE(g.TicketCount(), 2);
        QCOMPARE(g.NomTir(), QString("<b>354</b>"));
        QCOMPARE(g.DataTir(), QString("Пусто"));
        QCOMPARE(g.BiletText(1), QString("ВЛ-354  №1234567"));
        QCOMPARE(g.Nomer(2), QString()); // B2 is missing: ticket 2 is empty
        QCOMPARE(g.MigText(1, 2), QString("47"));
        const TGameChange c = g.DrawNumber("47");
        QVERIFY(c.Hit);
        QVERIFY(g.MigMarked(1, 2) && g.IsCrossed(1, 1, 5));
        QCOMPARE(g.UndrawnNumbers().count(','), 88);
        g.UndoMove(0);
        QVERIFY(!g.MigMarked(1, 2) && !g.IsCrossed(1, 1, 5));
        QCOMPARE(g.MoveCount(), 0);
    }

    // Nothing a draw file can hold crashes the board or its lookup: random
    // bytes in every field, drawn on and painted.
    void boardTakesAnyRecord()
    {
        QRandomGenerator q(42);
        for (int lottery : { LotterySL, LotteryVL }) {
            QList<TTicketRecord> records;
            for (int t = 0; t < 30; ++t) {
                TTicketRecord r;
                auto *bytes = reinterpret_cast<quint8 *>(&r);
                for (size_t i = 0; i < sizeof r; ++i)
                    bytes[i] = quint8(q.bounded(t % 2 ? 256 : 60) + (t % 2 ? 0 : ','));
                records.append(r);
            }
            TGame g;
            g.Open(lottery, QStringLiteral("<i>&amp;</i>\n7"), QStringLiteral("99.99.9999"), records);
            for (int n = 1; n <= 90; n += 3)
                g.DrawNumber(QString::number(n));
            QWidget host;
            host.resize(472, 2000);
            TGameBoard board(g, &host);
            board.resize(472, 2000);
            QPixmap pm(board.size());
            board.viewport()->render(&pm);
            for (const char *name :
                { "Labelcb_1_1_1", "ImageKrest_2_6_9", "Labelmig3_30", "Labelnsg_1", "WinImage_1_1",
                    "Image_31", "Labelcb_1_7_1", "Labelcb_01_1_1", "Imagemig4_1", "_", "" }) {
                board.ItemRect(name);
                board.ItemText(name);
                board.HasItem(name);
            }
            QVERIFY(board.HasItem("Image_30"));
            QVERIFY(!board.HasItem("Image_31"));
            QVERIFY(!board.HasItem("Labelcb_01_1_1"));
        }
    }
};

QTEST_MAIN(TstGame)
#include "tst_game.moc"
