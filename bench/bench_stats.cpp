// The statistics over an archive of 1,000 generated "Суперлото" draws with
// results: reading the archive (every entry, and again from what the session
// keeps), working out the figures of a range, and the window offscreen from a
// choice in a drop-down list until the chart of the tab is painted.
#include "../tests/stats/StatsFixture.h"

#include "app/TiravoApplication.h"
#include "shell/MyConst.h"
#include "stats/StatsFrm.h"
#include "statsmodel/DrawStats.h"
#include "statsmodel/StatsArchive.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int DrawCount = 1000;
QString Archive;

void LoadCold(benchmark::State &S)
{
    for (auto _ : S) {
        ForgetArchivedDraws();
        benchmark::DoNotOptimize(LoadArchivedDraws(TArchiveStore(Archive), LotterySL));
    }
}

void LoadKept(benchmark::State &S)
{
    LoadArchivedDraws(TArchiveStore(Archive), LotterySL);
    for (auto _ : S)
        benchmark::DoNotOptimize(LoadArchivedDraws(TArchiveStore(Archive), LotterySL));
}

void Choose(benchmark::State &S)
{
    TDrawStats stats;
    stats.SetDraws(LotterySL, LoadArchivedDraws(TArchiveStore(Archive), LotterySL));
    int i = 0;
    for (auto _ : S) {
        stats.Choose(i % 100, DrawCount - 1, int(S.range(0)));
        ++i;
        benchmark::DoNotOptimize(stats.Frequency());
    }
}

// A choice of the range's start, then the current tab painted whole.
void WindowRedraw(benchmark::State &S)
{
    TStatsFrm frm(nullptr, LotterySL);
    frm.show();
    frm.Tabs()->setCurrentIndex(int(S.range(0)));
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : S) {
        frm.FromBox()->setCurrentIndex(++i % 100);
        benchmark::DoNotOptimize(frm.Tabs()->currentWidget()->grab());
    }
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TTiravoApplication app(argc, argv);
    QTemporaryDir dir;
    ProgPath = dir.path() + "/";
    ArchivePath = Archive = ProgPath + "tiravo.dat";
    if (!MakeDrawArchive(Archive, GenerateDraws(DrawCount, 15), dir.path()))
        return 1;
    benchmark::RegisterBenchmark("LoadArchive/cold/1000", LoadCold)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadArchive/kept/1000", LoadKept)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Choose/1000", Choose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WindowRedraw/1000", WindowRedraw)
        ->DenseRange(0, TStatsFrm::TabCount - 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
