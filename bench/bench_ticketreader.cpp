// Tickets read from pictures. Besides the timings of Google Benchmark:
//   bench_ticketreader --table [N]      N pictures of each kind and lottery
//                                       (default 20), read and checked against
//                                       what was drawn: read exactly, marked
//                                       uncertain, silently wrong, not found
//   bench_ticketreader --write DIR      a few pictures of each kind with the
//                                       tickets they show (NAME.txt)
#include "TicketSamples.h"
#include "reader/ReadTicketsText.h"
#include "reader/TicketReader.h"
#include "shell/ShellFonts.h"
#include <opencv2/core.hpp>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// What a ticket should read as, in the reader's own text form.
QString TruthLine(const TSampleTicket &T)
{
    TReadTicket r;
    r.Lottery = T.Lottery;
    r.Grid = T.Grid;
    r.Nomer = T.Nomer;
    r.Seria = T.Seria;
    r.Mig = T.Mig;
    return ReadTicketLine(r);
}

enum class TOutcome { Exact, Marked, Wrong, Missed };

// Exact: everything read and sure. Marked: whatever is wrong is marked
// uncertain. Wrong: a wrong value the reader was sure of.
TOutcome Judge(const TSampleTicket &T, const TReadTicket &R)
{
    bool wrong = false, doubt = R.Uncertain();
    if (R.Lottery != T.Lottery)
        return TOutcome::Wrong;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            if (R.Grid[size_t(r)][size_t(c)] != T.Grid[size_t(r)][size_t(c)]
                && !R.Doubt[size_t(r)][size_t(c)])
                wrong = true;
    wrong = wrong || (R.Nomer != T.Nomer && !R.NomerDoubt);
    if (T.Lottery == LotteryVL) {
        wrong = wrong || (R.Seria != T.Seria && !R.SeriaDoubt);
        for (int k = 0; k < 3; ++k)
            wrong = wrong || (R.Mig[size_t(k)] != T.Mig[size_t(k)] && !R.MigDoubt[size_t(k)]);
    }
    if (wrong)
        return TOutcome::Wrong;
    return doubt ? TOutcome::Marked : TOutcome::Exact;
}

TSampleMaker &Maker()
{
    static TSampleMaker maker(2005);
    return maker;
}

TTicketReader &Reader()
{
    static TTicketReader reader;
    return reader;
}

int Table(int N)
{
    std::printf("| set | lottery | tickets | read exactly | marked uncertain | silently wrong | not found | "
                "ms a picture |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    // TIRAVO_ONLY=word (of the kind's name) and TIRAVO_LOTTERY=1 or 2 narrow the table.
    const QString only = qEnvironmentVariable("TIRAVO_ONLY");
    const int onlyLottery = qEnvironmentVariableIntValue("TIRAVO_LOTTERY");
    for (TSpoil spoil : AllSpoils) {
        if (!only.isEmpty() && !QString::fromLatin1(SpoilName(spoil)).contains(only))
            continue;
        for (int lottery : { LotterySL, LotteryVL }) {
            if (onlyLottery != 0 && lottery != onlyLottery)
                continue;
            int counts[4] = {}, tickets = 0;
            qint64 ms = 0;
            for (int i = 0; i < N; ++i) {
                const TSample s = Maker().Make(spoil, lottery);
                QElapsedTimer clock;
                clock.start();
                const TReadResult r = Reader().Read(s.Picture);
                ms += clock.elapsed();
                for (int k = 0; k < s.Tickets.size(); ++k) {
                    ++tickets;
                    // The reader's order is the sheet's: top to bottom, left to right.
                    TOutcome o = k < r.Tickets.size() ? Judge(s.Tickets[k], r.Tickets[k]) : TOutcome::Missed;
                    ++counts[int(o)];
                    // TIRAVO_SHOW=wrong (or =all, the marked ones too) keeps the pictures and shows the
                    // readings.
                    const QByteArray show = qgetenv("TIRAVO_SHOW");
                    if ((o == TOutcome::Wrong && !show.isEmpty())
                        || (o == TOutcome::Marked && show == "all")) {
                        const QString name
                            = QStringLiteral("/tmp/wrong-%1-%2-%3.png").arg(int(spoil)).arg(lottery).arg(i);
                        s.Picture.save(name);
                        std::printf("  %s\n  want %s\n  read %s\n", qPrintable(name),
                            qPrintable(TruthLine(s.Tickets[k])), qPrintable(ReadTicketLine(r.Tickets[k])));
                    }
                }
            }
            auto pct = [&](int n) { return 100.0 * n / std::max(1, tickets); };
            std::printf("| %s | %s | %d | %d (%.1f%%) | %d (%.1f%%) | %d | %d | %lld |\n", SpoilName(spoil),
                lottery == LotterySL ? "SL" : "VL", tickets, counts[0], pct(counts[0]), counts[1],
                pct(counts[1]), counts[2], counts[3], ms / std::max(1, N));
            std::fflush(stdout);
        }
    }
    return 0;
}

bool WriteSample(const QString &Name, const QImage &Picture, const QList<TSampleTicket> &Tickets)
{
    if (!Picture.save(Name, nullptr, 90))
        return false;
    QFile f(Name.left(Name.lastIndexOf(u'.')) + QStringLiteral(".txt"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const TSampleTicket &t : Tickets)
        f.write(TruthLine(t).toUtf8() + '\n');
    return true;
}

// One picture of each kind and lottery, and the clean pictures of both sources.
int Write(const QString &Dir)
{
    QDir().mkpath(Dir);
    bool ok = true;
    for (int lottery : { LotterySL, LotteryVL }) {
        const QString l = lottery == LotterySL ? QStringLiteral("sl") : QStringLiteral("vl");
        const TSampleTicket t = Maker().RandomTicket(lottery);
        ok = ok && WriteSample(QStringLiteral("%1/%2_entry.png").arg(Dir, l), Maker().EntryPicture(t), { t });
        if (lottery == LotterySL) {
            const TSampleTicket g = Maker().RandomTicket(lottery);
            ok = ok
                && WriteSample(
                    QStringLiteral("%1/%2_generator.png").arg(Dir, l), Maker().GeneratorPicture(g), { g });
        }
        for (TSpoil spoil : AllSpoils) {
            if (spoil == TSpoil::Clean)
                continue;
            const TSample s = Maker().Make(spoil, lottery);
            QString kind = QString::fromLatin1(SpoilName(spoil)).section(u' ', 0, 0).toLower();
            ok = ok && WriteSample(QStringLiteral("%1/%2_%3.jpg").arg(Dir, l, kind), s.Picture, s.Tickets);
        }
    }
    return ok ? 0 : 1;
}

void BM_ReadTicket(benchmark::State &State)
{
    const TSample s = Maker().Make(TSpoil::Photo, int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(Reader().Read(s.Picture));
}
BENCHMARK(BM_ReadTicket)->Arg(LotterySL)->Arg(LotteryVL)->Unit(benchmark::kMillisecond);

void BM_ReadSheetOfFour(benchmark::State &State)
{
    const TSample s = Maker().Make(TSpoil::Sheet, int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(Reader().Read(s.Picture));
}
BENCHMARK(BM_ReadSheetOfFour)->Arg(LotterySL)->Arg(LotteryVL)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // One core, as the goal counts it: the recogniser's threads obey only a
    // limit set before the program starts, so run it as
    //   OMP_THREAD_LIMIT=1 taskset -c 2 build/bench/bench_ticketreader
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LoadBundledFonts();
    cv::setNumThreads(1);
    if (argc >= 2 && std::strcmp(argv[1], "--table") == 0)
        return Table(argc >= 3 ? std::atoi(argv[2]) : 20);
    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0)
        return Write(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
