// The game page with 50, 200 and 1,000 tickets: opening the game (the board of
// pictures and labels, the list) and one drawn number marked and judged on
// every ticket. Runs offscreen.
#include "DataFile.h"
#include "DrawFile.h"
#include "GameLog.h"
#include "GamePage.h"
#include "GameState.h"
#include "MessageBox.h"
#include "MyConst.h"
#include "Settings.h"
#include "TiravoApplication.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {
// The window and the page built on it. Members are destroyed in reverse order, so Page goes first
// and Window, which as Qt parent deletes the three panels, goes last.
struct TPage {
    QWidget Window;
    QWidget *Game, *Info, *History;
    std::unique_ptr<TGamePage> Page;
    TPage()
    {
        // The panels stand side by side and fill the width: 472 + 240 + 45 = 757.
        Window.resize(757, 600);
        Game = new QWidget(&Window);
        Game->setGeometry(0, 0, 472, 600);
        Info = new QWidget(&Window);
        Info->setGeometry(472, 0, 240, 600);
        History = new QWidget(&Window);
        History->setGeometry(712, 0, 45, 600);
        Page = std::make_unique<TGamePage>(Game, Info, History);
        Window.show();
    }
};

void WriteDraw(int Tickets)
{
    // The library may call a benchmark several times while it settles the iteration count, so each
    // call starts from a new file and not on top of the last call's tickets.
    QFile::remove(DrawFilePath(LotterySL));
    TDataFile f(DrawFilePath(LotterySL));
    f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354"));
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    // Row 0 becomes "1,0,21,0,41,0,61,0,81" and row 5 "6,0,26,0,46,0,66,0,86". Every ticket gets
    // this same grid and differs only in Nomer, from 100001 up.
    for (int row = 0; row < 6; ++row)
        SetFieldText(r.Rows[row], 31,
            QStringLiteral("%1,0,%2,0,%3,0,%4,0,%5")
                .arg(row + 1)
                .arg(row + 21)
                .arg(row + 41)
                .arg(row + 61)
                .arg(row + 81));
    for (int i = 1; i <= Tickets; ++i) {
        SetFieldText(r.Nomer, 21, QString::number(100000 + i));
        AddTicket(f, r);
    }
}

void OpenGame(benchmark::State &state)
{
    WriteDraw(static_cast<int>(state.range(0)));
    TPage p;
    for (auto _ : state) {
        p.Page->OpenGame(LotterySL);
        // Leaving the page is kept off the clock, so only the opening is measured.
        state.PauseTiming();
        p.Page->LeavePage();
        state.ResumeTiming();
    }
}

void DrawOneNumber(benchmark::State &state)
{
    WriteDraw(static_cast<int>(state.range(0)));
    TPage p;
    p.Page->OpenGame(LotterySL);
    // 1 is in the first row of every ticket WriteDraw makes, so this one number has a mark to make
    // on all of them.
    int n = 1;
    for (auto _ : state) {
        p.Page->NumberField()->setText(QString::number(n));
        p.Page->VvodBtnClick();
        state.PauseTiming();
        // take it back, so every round marks the same number anew
        p.Page->UndoMove(0, QString::number(n));
        state.ResumeTiming();
    }
    p.Page->LeavePage();
}
} // namespace

BENCHMARK(OpenGame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawOneNumber)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set before app.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    TTiravoApplication app(argc, argv);
    QTemporaryDir dir;
    ProgPath = dir.path() + QLatin1Char('/');
    Settings = TSettings();
    Settings.Zvuk1 = Settings.Zvuk2 = Settings.Zvuk3 = Settings.Zvuk4 = 2;
    // the forgotten-tour box, if any, answered at once
    SetMessageAnswer([](const TMessageRequest &) { return QMessageBox::Ok; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
