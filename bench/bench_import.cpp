// 10,000 tickets into a new draw: the import of a file's bytes (decoded, read,
// checked against the draw's tickets, added in one write) beside the same
// tickets saved one by one as the entry page saves a typed ticket. Before the
// import there was no other way in than the second.
#include "entry/TicketImport.h"
#include "generator/Generator.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(Import)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(EntryPageSaves)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
