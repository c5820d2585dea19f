// The entry page's list with 1,000 / 10,000 / 100,000 tickets: filled from
// the draw file as the page opens (beside the plain read of that file, its
// reference), refilled after a deletion, and a saved ticket's line added,
// beside reading the whole list again as a save used to.
#include "entry/TicketList.h"
#include "shell/MyConst.h"
#include "storage/DrawFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

TTicketRecord Ticket(int i)
{
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    SetFieldText(r.Nomer, QString::number(100000 + i));
    for (int row = 0; row < 6; ++row)
        SetFieldText(r.Rows[row], QStringLiteral("3,0,25,0,47,0,61,0,85"));
    return r;
}

// A program folder with a draw of n tickets, and the list showing them.
struct TSetup {
    QTemporaryDir Dir;
    TTicketList List;
    explicit TSetup(int n)
    {
        ProgPath = Dir.path() + QLatin1Char('/');
        List.SetLottery(LotterySL);
        TDataFile f(DrawFilePath(LotterySL));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354"));
        for (int i = 1; i <= n; ++i) {
            const TTicketRecord r = Ticket(i);
            f.AppendBuffer(QStringLiteral("Bilet"), TicketKey(i), &r, sizeof r);
        }
        List.LoadTicketList();
    }
};

void SaveAddsRow(benchmark::State &state)
{
    TSetup s(static_cast<int>(state.range(0)));
    const TTicketRecord r = Ticket(0);
    for (auto _ : state) {
        TDataFile f(DrawFilePath(LotterySL));
        int number = 0;
        AddTicket(f, r, &number);
        s.List.AddTicketRow(number, QString(), FieldText(r.Nomer));
    }
}

void SaveReadsListAgain(benchmark::State &state)
{
    TSetup s(static_cast<int>(state.range(0)));
    const TTicketRecord r = Ticket(0);
    for (auto _ : state) {
        {
            TDataFile f(DrawFilePath(LotterySL));
            AddTicket(f, r);
        }
        s.List.LoadTicketList();
    }
}

// The page opening: the list filled from the file.
void ListLoads(benchmark::State &state)
{
    TSetup s(static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.List.LoadTicketList();
}

// The reference: the file read whole into memory, nothing decoded.
void FileReadWhole(benchmark::State &state)
{
    TSetup s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile f(DrawFilePath(LotterySL));
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        benchmark::DoNotOptimize(f.readAll());
    }
}

// A question asked on every save: is that ticket number in the list already.
void DuplicateNumberCheck(benchmark::State &state)
{
    TSetup s(static_cast<int>(state.range(0)));
    const QString nomer = QString::number(100000 + static_cast<int>(state.range(0)) / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.List.HasTicketNumber(nomer));
}

} // namespace

BENCHMARK(ListLoads)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FileReadWhole)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DuplicateNumberCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveAddsRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(SaveReadsListAgain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
