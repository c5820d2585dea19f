// A running text strip, one step of its timer: the move and the repaint of a
// 238 x 27 strip (the leader notice, sideways) and of a 450 x 20 one (the
// entry hint), rendered offscreen. The reference is the same text drawn once
// into an image of the strip's size by a bare painter, in the same run.
//
// StripShown: the CPU the program spends in a second of a shown strip, as a
// share of one core (cpu_pct), for the three strips' step intervals (10 ms the
// leader notice, 20 ms the generator strip, 30 ms the entry hint). Offscreen
// by default. The reference, BareRepaint, is a child of the same size that
// paints nothing and is only asked to repaint every frame (16 ms): what the
// toolkit and the window system cost for a moving strip at all. For the figure a player's machine sees, run
// it on a display:
//   QT_QPA_PLATFORM=xcb DISPLAY=:N build/bench/bench_scrolltext --benchmark_filter=StripShown
#include "widgets/ScrollText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <ctime>

#include <benchmark/benchmark.h>

namespace {

const char *const Notice = "Внимание! Одному из билетов до выигрыша не хватает одного номера!";

QSize StripSize(int which)
{
    return which == 0 ? QSize(238, 27) : QSize(450, 20);
}

void StripStep(benchmark::State &state)
{
    TScrollText strip;
    strip.resize(StripSize(static_cast<int>(state.range(0))));
    strip.setText(QString::fromUtf8(Notice));
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        strip.advance();
        image.fill(Qt::white);
        strip.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BareText(benchmark::State &state)
{
    const QSize size = StripSize(static_cast<int>(state.range(0)));
    const QString text = QString::fromUtf8(Notice);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    int x = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawText(size.width() - (++x % 500), 15, text);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The event loop run for Ms milliseconds, as the program's would.
void RunLoop(int Ms)
{
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ShowWindow(QWidget &Window)
{
    Window.show();
    for (int i = 0; i < 200 && !(Window.windowHandle() && Window.windowHandle()->isExposed()); ++i)
        RunLoop(10);
    return Window.windowHandle() && Window.windowHandle()->isExposed();
}

double CpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// A second of the event loop with the window shown; cpu_pct the process's
// share of one core over it.
void RunShown(benchmark::State &state)
{
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds();
        QElapsedTimer t;
        t.start();
        RunLoop(1000);
        cpu += CpuSeconds() - c0;
        wall += t.nsecsElapsed() / 1e9;
    }
    state.counters["cpu_pct"] = 100 * cpu / wall;
}

class TBlank : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { }
};

void BareRepaint(benchmark::State &state)
{
    QWidget window;
    window.resize(300, 40);
    auto *blank = new TBlank(&window);
    blank->setGeometry(10, 10, 238, 27);
    if (!ShowWindow(window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, blank, qOverload<>(&QWidget::update));
    frames.start(16);
    RunShown(state);
}

void StripShown(benchmark::State &state)
{
    QWidget window;
    window.resize(300, 40);
    auto *strip = new TScrollText(&window);
    strip->setGeometry(10, 10, 238, 27);
    strip->setText(QString::fromUtf8(Notice));
    strip->setInterval(static_cast<int>(state.range(0)));
    if (!ShowWindow(window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    strip->setActive(true);
    RunShown(state);
}

} // namespace

BENCHMARK(BareRepaint)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StripShown)->Arg(10)->Arg(20)->Arg(30)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StripStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
