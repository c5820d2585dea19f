// What telling the screen reader a sentence costs the game page: the
// announcer's two events to the accessibility bridge, bare and with the tap
// that notes when the program last spoke to the bridge (a dialog's summary
// waits for the events to stop). Run it with the real bridge on, as under
// Orca: on an X display, in a session bus of its own that says a screen
// reader listens (offscreen there is no bridge, and a sentence costs nothing):
//   DISPLAY=:N QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- sh -c
//     'dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set
//        string:org.a11y.Status string:IsEnabled variant:boolean:true; build/bench/bench_announcer'
// (one line).
#include "access/Announcer.h"
#include "access/ControlNames.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {
void Say(benchmark::State &State)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    TAnnouncer *announcer = AnnouncerOf(&window);
    const QString sentence = QStringLiteral("Число 61 — на 1 билете; одного числа ждёт билет №100001: 81.");
    // The bridge comes up once the accessibility bus has answered.
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!QAccessible::isActive()) {
        State.SkipWithError("no accessibility bridge: see the head of this file");
        return;
    }
    for (auto _ : State)
        announcer->Say(sentence);
}

void BM_SayBare(benchmark::State &State)
{
    Say(State);
}

void BM_SayWithTap(benchmark::State &State)
{
    static QObject owner;
    static const bool tapped = (NameControlsOnShow(&owner), true);
    benchmark::DoNotOptimize(tapped);
    Say(State);
}
} // namespace

// In this order: the tap, once installed, stays.
BENCHMARK(BM_SayBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SayWithTap)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallAccessibleFactory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
