// The game through the real main window, offscreen, with 1,000, 10,000 and
// 100,000 generated "Суперлото" tickets: opening "Игра" until the window is
// painted, one drawn number and one undo until the last repaint, opening the
// entry page ("Ввод билетов"), saving a typed ticket and deleting a ticket
// there until the last repaint, and the peak memory. Each time is also given as a ratio to a raw read of the
// same file taken in the same run (x_raw), so figures of different machines compare.
//
// A drawn number's journal line is written before the board shows it and
// synced behind it, while the player looks at the board; the next step waits
// for that sync. So every timed step comes after a player's pause, and the
// sync a step no longer waits for is given beside (sync_ms, an append synced
// in the same run). Run with TMPDIR on the disk the program's folder lies on
// (a tmpfs /tmp makes the sync free).
//
// Offscreen by default; QT_QPA_PLATFORM=xcb with DISPLAY set runs the same
// cases on the window system, where a repaint also goes to the X server.
//
// Every size runs in a process of its own, so that its peak memory is its own:
//   bench_game                 all sizes
//   bench_game --sizes=N,M     those sizes
//   bench_game --tickets=N     one size (the child's form)
#include "app/MainFrm.h"
#include "app/TiravoApplication.h"
#include "entry/EntryPage.h"
#include "entry/TicketList.h"
#include "game/GamePage.h"
#include "game/WinFrm.h"
#include "generator/TicketGen.h"
#include "platform/Audio.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {
int Tickets = 0;
double RawReadSeconds = 0;

void WriteDraw(int Count)
{
    const QString path = DrawFilePath(LotterySL);
    QFile::remove(path);
    TDataFile f(path);
    f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354"));
    f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
    TGenRandom random(12345);
    QList<TTicketRecord> recs(Count);
    for (int i = 1; i <= Count; ++i) {
        TTicketRecord &r = recs[i - 1];
        std::memset(&r, 0, sizeof r);
        SetFieldText(r.Nomer, NewTicketNo(random, i - 1));
        SetTicketGrid(r, GenerateTicket(random, false));
    }
    // One write: every append reaches the disk before it returns.
    AddTickets(f, recs);
}

// The median of a few raw reads of the whole draw file.
double RawRead()
{
    std::vector<double> s;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        QFile f(DrawFilePath(LotterySL));
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        s.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}

// The median of a few copies of the draw file made durable (data synced), the
// least a rewrite of it costs.
double CopySync()
{
    std::vector<double> s;
    const QString copy = DrawFilePath(LotterySL) + QStringLiteral(".copy");
    for (int i = 0; i < 5; ++i) {
        QFile::remove(copy);
        QElapsedTimer t;
        t.start();
        QFile::copy(DrawFilePath(LotterySL), copy);
        QFile f(copy);
        f.open(QIODevice::ReadWrite);
        ::fsync(f.handle());
        s.push_back(t.nsecsElapsed() / 1e9);
    }
    QFile::remove(copy);
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}

// The median of a few appends of one ticket's record to a file beside the
// draw file, each made durable (data synced): the least a saved ticket costs.
double AppendSync()
{
    std::vector<double> s;
    const QString path = DrawFilePath(LotterySL) + QStringLiteral(".append");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    const QByteArray rec(DataHeaderSize + sizeof(TTicketRecord), 'x');
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        f.write(rec);
        ::fdatasync(f.handle());
        s.push_back(t.nsecsElapsed() / 1e9);
    }
    f.close();
    QFile::remove(path);
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}

double PeakMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

struct TWindow {
    std::unique_ptr<TMainFrm> Frm;
    TWindow()
    {
        Frm = std::make_unique<TMainFrm>();
        Frm->show();
        QApplication::processEvents();
    }
    void Open()
    {
        Frm->MenuItem(QStringLiteral("IgraSLItem"))->trigger();
        Paint();
    }
    void Leave() { Frm->MenuItem(QStringLiteral("MainMenuItem"))->trigger(); }
    // What a window system would ask for next: the dirty parts painted.
    void Paint()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
    TGamePage *Page() const { return Frm->GamePageLogic(); }
    // The player reads the board before the next step: the window goes on
    // taking its events.
    static void Look(int Ms)
    {
        QElapsedTimer look;
        look.start();
        while (look.elapsed() < Ms) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    void Enter(int Number)
    {
        Page()->NumberField()->setText(QString::number(Number));
        Page()->VvodBtnClick();
        Paint();
    }
};

// The rounds of one case. The median beside the mean: a sync that waits for
// another program's writes on the same disk shows in the mean only.
struct TTimes {
    std::vector<double> Seconds;
    void Add(double S) { Seconds.push_back(S); }
    double Mean() const
    {
        double sum = 0;
        for (double s : Seconds)
            sum += s;
        return Seconds.empty() ? 0 : sum / Seconds.size();
    }
    double Median() const
    {
        std::vector<double> s = Seconds;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
};

void Report(benchmark::State &State, const TTimes &Times)
{
    State.counters["x_raw"] = Times.Mean() / RawReadSeconds;
    State.counters["median_ms"] = Times.Median() * 1e3;
    State.counters["peak_MB"] = PeakMB();
}

void OpenGame(benchmark::State &State)
{
    TWindow w;
    TTimes times;
    for (auto _ : State) {
        QElapsedTimer t;
        t.start();
        w.Open();
        const double s = t.nsecsElapsed() / 1e9;
        State.SetIterationTime(s);
        times.Add(s);
        w.Leave();
    }
    Report(State, times);
}

void OpenEntry(benchmark::State &State)
{
    TWindow w;
    TTimes times;
    for (auto _ : State) {
        QElapsedTimer t;
        t.start();
        w.Frm->MenuItem(QStringLiteral("BiletSLItem"))->trigger();
        w.Paint();
        const double s = t.nsecsElapsed() / 1e9;
        State.SetIterationTime(s);
        times.Add(s);
        w.Leave();
        w.Paint();
    }
    Report(State, times);
}

// The last ticket deleted from the list (the question answered "OK"), until
// the last repaint; the file loses one ticket a round.
void DeleteTicket(benchmark::State &State)
{
    TWindow w;
    w.Frm->MenuItem(QStringLiteral("BiletSLItem"))->trigger();
    w.Paint();
    TTicketList *list = w.Frm->EntryPageLogic()->TicketList();
    TTimes times;
    for (auto _ : State) {
        list->SelectTicket(list->RowCount());
        w.Paint();
        QElapsedTimer t;
        t.start();
        list->DelImageClick();
        w.Paint();
        const double s = t.nsecsElapsed() / 1e9;
        State.SetIterationTime(s);
        times.Add(s);
    }
    Report(State, times);
    State.counters["x_copy_fsync"] = times.Mean() / CopySync();
    w.Leave();
}

// A whole ticket typed into the entry page's fields (its number, then its 30
// numbers into the number field, each with Enter), then "OK" until the last
// repaint: the ticket appended to the file, the page emptied, the list grown
// by one line.
void SaveTicket(benchmark::State &State)
{
    TWindow w;
    w.Frm->MenuItem(QStringLiteral("BiletSLItem"))->trigger();
    w.Paint();
    auto *nomer = w.Frm->findChild<QLineEdit *>(QStringLiteral("Nom1Edit"));
    auto *zap = w.Frm->findChild<QLineEdit *>(QStringLiteral("ZapEdit"));
    auto *ok = w.Frm->findChild<QPushButton *>(QStringLiteral("OkBtn"));
    TGenRandom random(777);
    TTimes times;
    for (auto _ : State) {
        nomer->setFocus();
        nomer->setText(QString::number(90000000 + times.Seconds.size()));
        zap->setFocus();
        const TTicketGrid grid = GenerateTicket(random, false);
        for (const TTicketRow &row : grid)
            for (int n : row) {
                if (!n)
                    continue;
                zap->setText(QString::number(n));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(zap, &enter);
            }
        ok->setFocus();
        w.Paint();
        QElapsedTimer t;
        t.start();
        ok->click();
        w.Paint();
        const double s = t.nsecsElapsed() / 1e9;
        State.SetIterationTime(s);
        times.Add(s);
    }
    Report(State, times);
    State.counters["x_append_sync"] = times.Mean() / AppendSync();
    w.Leave();
}

// The first drawn number after the game page opened, with the built-in sounds
// on and SDL left to find the machine's own audio: the player looks at the page
// for a moment before he types. Each round starts with no audio open.
void FirstNumber(benchmark::State &State)
{
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    qunsetenv("SDL_AUDIODRIVER");
    Settings.Zvuk1 = Settings.Zvuk2 = 0;
    TWindow w;
    TTimes times;
    for (auto _ : State) {
        TAudio::Shutdown();
        w.Open();
        TWindow::Look(300);
        QElapsedTimer t;
        t.start();
        w.Enter(33);
        const double s = t.nsecsElapsed() / 1e9;
        State.SetIterationTime(s);
        times.Add(s);
        w.Page()->UndoMove(w.Page()->Game().MoveCount() - 1, QStringLiteral("33"));
        w.Paint();
        w.Leave();
    }
    Report(State, times);
    TAudio::Shutdown();
    Settings.Zvuk1 = Settings.Zvuk2 = 2;
    qputenv("SDL_AUDIODRIVER", driver);
}

// A game ten numbers in; each round draws a fresh number and takes it back.
void DrawAndUndo(benchmark::State &State, bool TimeUndo)
{
    TWindow w;
    w.Open();
    for (int n = 1; n <= 10; ++n)
        w.Enter(n * 7 % 90 + 1);
    TTimes times;
    int next = 0;
    const int fresh[] = { 3, 17, 33, 44, 58, 69, 77, 85, 90, 12 };
    for (auto _ : State) {
        const int n = fresh[next++ % 10];
        TWindow::Look(100);
        QElapsedTimer t;
        t.start();
        w.Enter(n);
        double s = t.nsecsElapsed() / 1e9;
        TWindow::Look(100);
        t.restart();
        w.Page()->UndoMove(10, QString::number(n));
        w.Paint();
        if (TimeUndo)
            s = t.nsecsElapsed() / 1e9;
        State.SetIterationTime(s);
        times.Add(s);
    }
    Report(State, times);
    State.counters["sync_ms"] = AppendSync() * 1e3;
    w.Leave();
}

int RunChild(int argc, char **argv)
{
    // Offscreen unless a platform is asked for (xcb: the real window system).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    TTiravoApplication app(argc, argv);
    QTemporaryDir dir;
    ProgPath = dir.path() + QLatin1Char('/');
    Settings = TSettings();
    Settings.Zvuk1 = Settings.Zvuk2 = Settings.Zvuk3 = Settings.Zvuk4 = 2; // quiet
    SetMessageAnswer([](const TMessageRequest &) { return QMessageBox::Ok; });
    TWinFrm::OnShown = [](TWinFrm &f) { f.reject(); };
    WriteDraw(Tickets);
    RawReadSeconds = RawRead();
    std::printf("%d tickets: file %.1f MB, raw read %.3f ms\n", Tickets,
        QFile(DrawFilePath(LotterySL)).size() / 1048576.0, RawReadSeconds * 1e3);
    const int rounds = Tickets >= 100000 ? 3 : 5;
    benchmark::RegisterBenchmark(QStringLiteral("OpenGame/%1").arg(Tickets).toUtf8().constData(), OpenGame)
        ->UseManualTime()
        ->Iterations(rounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(QStringLiteral("DrawNumber/%1").arg(Tickets).toUtf8().constData(),
        [](benchmark::State &s) { DrawAndUndo(s, false); })
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(QStringLiteral("UndoNumber/%1").arg(Tickets).toUtf8().constData(),
        [](benchmark::State &s) { DrawAndUndo(s, true); })
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        QStringLiteral("FirstNumber/%1").arg(Tickets).toUtf8().constData(), FirstNumber)
        ->UseManualTime()
        ->Iterations(rounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(QStringLiteral("OpenEntry/%1").arg(Tickets).toUtf8().constData(), OpenEntry)
        ->UseManualTime()
        ->Iterations(rounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        QStringLiteral("SaveTicket/%1").arg(Tickets).toUtf8().constData(), SaveTicket)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        QStringLiteral("DeleteTicket/%1").arg(Tickets).toUtf8().constData(), DeleteTicket)
        ->UseManualTime()
        ->Iterations(rounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args;
    QList<int> sizes { 1000, 10000, 100000 };
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--tickets=", 10) == 0)
            Tickets = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
            sizes.clear();
            for (const QByteArray &s : QByteArray(argv[i] + 8).split(','))
                sizes.append(s.toInt());
        } else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    if (Tickets > 0)
        return RunChild(n, args.data());
    // One process a size.
    QCoreApplication app(argc, argv);
    for (int size : sizes) {
        QStringList childArgs { QStringLiteral("--tickets=%1").arg(size) };
        for (size_t i = 1; i < args.size(); ++i)
            childArgs.append(QString::fromLocal8Bit(args[i]));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QString::fromLocal8Bit(argv[0]), childArgs);
        p.waitForFinished(-1);
    }
    return 0;
}
