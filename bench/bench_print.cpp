// Print runs to PDF: 1,000 and 10,000 "Суперлото" tickets as sheets of six, as
// the check after a game, and as the list. Each run reports its pages a
// second and the peak of the process's resident memory while it ran (the
// pages are made one at a time, so the peak should not grow with the run).
#include "../tests/print/PrintFixture.h"

#include "print/PrintDoc.h"
#include "print/TicketListSheet.h"
#include "print/TicketSheet.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {
QTemporaryDir *Folder = nullptr;

double ResidentMB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

QString DrawWith(int Count)
{
    const QString path = Folder->filePath(QStringLiteral("draw-%1.dat").arg(Count));
    if (!QFileInfo::exists(path)) {
        QList<TTicketRecord> tickets = pfx::tickets(Count, LotterySL);
        TDataFile f(path);
        f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354"));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
        AddTickets(f, tickets);
        TDrawResults r;
        r.Lottery = LotterySL;
        r.Ended = true;
        for (int n = 1; n <= 87; ++n)
            r.Moves.append({ n, 1 + (n - 1) / 20 });
        for (int i = 1; i <= Count; i += 97)
            r.Wins.append(
                { i, FieldText(tickets[i - 1].Nomer), FieldText(tickets[i - 1].Nomer), "500", 1 + i % 5 });
        WriteDrawResults(f, r);
    }
    return path;
}

enum TForm { Sheet, Check, List };

void PrintRun(benchmark::State &S)
{
    const int count = int(S.range(1));
    const auto form = TForm(S.range(0));
    TPrintSource src;
    QString error;
    if (!ReadPrintSource(DrawWith(count), LotterySL, &src, &error)) {
        S.SkipWithError(qPrintable(error));
        return;
    }
    const QString pdf = Folder->filePath(QStringLiteral("run.pdf"));
    int pages = 0;
    double peak = 0, before = 0;
    for (auto _ : S) {
        std::unique_ptr<TPrintDoc> doc;
        if (form == List) {
            doc = std::make_unique<TTicketListSheet>(src.Draw, src.Tickets);
        } else {
            auto sheet = std::make_unique<TTicketSheet>(src.Draw, src.Tickets, 6);
            if (form == Check)
                sheet->SetResults(src.Results);
            doc = std::move(sheet);
        }
        before = ResidentMB();
        peak = before;
        const TPrintResult r = WritePdf(pdf, *doc, QPageSize::A4, [&](int Done, int) {
            pages = Done;
            if (Done % 20 == 0)
                peak = std::max(peak, ResidentMB());
            return true;
        });
        peak = std::max(peak, ResidentMB());
        if (r != TPrintResult::Done)
            S.SkipWithError("the PDF was not written");
    }
    S.counters["pages"] = pages;
    S.counters["pages/s"]
        = benchmark::Counter(double(pages) * double(S.iterations()), benchmark::Counter::kIsRate);
    S.counters["peak_MB"] = peak;
    S.counters["rise_MB"] = peak - before;
    // The process's own high-water mark, data and all: run one case a process
    // (--benchmark_filter) to read it for that case alone.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    S.counters["maxrss_MB"] = double(usage.ru_maxrss) / 1024.0;
    S.counters["file_MB"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
}
} // namespace

BENCHMARK(PrintRun)
    ->ArgNames({ "form", "tickets" })
    ->ArgsProduct({ { Sheet, Check, List }, { 1000, 10000 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    Folder = &folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
