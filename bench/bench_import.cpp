// 10,000 tickets into a new draw: the import of a file's bytes (decoded, read,
// checked against the draw's tickets, added in one write) beside the same
// tickets saved one by one as the entry page saves a typed ticket. Before the
// import there was no other way in than the second.
#include "entry/TicketImport.h"
#include "generator/Generator.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString newDraw()
{
    const QString path = workDir().filePath(QStringLiteral("SLoto.dat"));
    QFile::remove(path);
    ReplaceWithTitleFile(path,
        { { QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354") },
            { QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005") } });
    return path;
}

QList<TTicketFields> tickets(int n)
{
    TGenRandom random(354);
    QList<TTicketFields> out;
    for (int i = 0; i < n; ++i) {
        TTicketFields t;
        t.Nomer = NewTicketNo(random, i);
        t.Grid = GenerateTicket(random, false);
        out.append(t);
    }
    return out;
}

QByteArray text(int n)
{
    QList<TStoredTicket> stored;
    for (const TTicketFields &t : tickets(n))
        stored.append({ 0, MakeTicketRecord(LotterySL, {}, t) });
    return ExportTickets(LotterySL, stored);
}

void Import(benchmark::State &state)
{
    const QByteArray all = text(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = newDraw();
        state.ResumeTiming();
        TDataFile file(path);
        TImportResult r = ParseTickets(LotterySL, {}, DecodeImportText(all));
        MarkDuplicates(LotterySL, r, ReadAllTickets(file));
        if (r.Tickets.size() != state.range(0) || !AddImportedTickets(LotterySL, file, r.Tickets))
            state.SkipWithError("not all added");
    }
}

// SaveTicket's storage work for each ticket: open the draw, add, close.
void EntryPageSaves(benchmark::State &state)
{
    const QList<TTicketFields> all = tickets(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = newDraw();
        state.ResumeTiming();
        for (const TTicketFields &t : all) {
            TDataFile file(path);
            if (!AddTicket(file, MakeTicketRecord(LotterySL, {}, t)))
                state.SkipWithError("write failed");
        }
    }
}

// A file of the given size: short lines that are all refused ("x"), or good
// ticket lines as the export writes them.
QString sizedFile(qint64 Bytes, bool Good)
{
    const QString path = workDir().filePath(QStringLiteral("%1-%2.txt").arg(Bytes).arg(Good));
    if (QFileInfo(path).size() == Bytes)
        return path;
    QByteArray unit = Good ? text(1000) : QByteArray("x\n").repeated(1000);
    QByteArray all;
    all.reserve(Bytes);
    while (all.size() + unit.size() <= Bytes)
        all += unit;
    while (all.size() < Bytes)
        all += Good ? '\n' : 'x';
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(all) != all.size())
        return {};
    return path;
}

// The import's peak memory above the process's own, read from the kernel's
// high-water mark of a child that does nothing but read, check and preview
// the file's tickets: the counter is the peak over the file's size.
void ImportPeakMemory(benchmark::State &state)
{
    const qint64 bytes = state.range(0) * 1024 * 1024;
    const QString path = sizedFile(bytes, state.range(1) != 0);
    if (path.isEmpty()) {
        state.SkipWithError("no file");
        return;
    }
    long peakKb = 0;
    for (auto _ : state) {
        int pipeFd[2];
        if (pipe(pipeFd) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            rusage before {}, after {};
            getrusage(RUSAGE_SELF, &before);
            QFile f(path);
            long used = -1;
            if (f.open(QIODevice::ReadOnly)) {
                // As the import does: the bytes dropped once decoded.
                const QString text = DecodeImportText(f.readAll());
                TImportResult r = ParseTickets(LotterySL, {}, text);
                MarkDuplicates(LotterySL, r, {});
                benchmark::DoNotOptimize(r);
                getrusage(RUSAGE_SELF, &after);
                used = after.ru_maxrss - before.ru_maxrss;
            }
            (void)!write(pipeFd[1], &used, sizeof used);
            _exit(0);
        }
        close(pipeFd[1]);
        long used = -1;
        if (read(pipeFd[0], &used, sizeof used) != sizeof used)
            used = -1;
        close(pipeFd[0]);
        waitpid(child, nullptr, 0);
        if (used < 0) {
            state.SkipWithError("child failed");
            return;
        }
        peakKb = used;
    }
    state.counters["peak_MB"] = double(peakKb) / 1024;
    state.counters["x_file"] = double(peakKb) * 1024 / double(bytes);
}

} // namespace

BENCHMARK(ImportPeakMemory)
    ->ArgsProduct({ { 16, 32 }, { 0, 1 } })
    ->ArgNames({ "MB", "good" })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Import)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(EntryPageSaves)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
