// A running text strip, one step of its timer: the move and the repaint of a
// 238 x 27 strip (the leader notice, sideways) and of a 450 x 20 one (the
// entry hint), rendered offscreen. The reference is the same text drawn once
// into an image of the strip's size by a bare painter, in the same run.
#include "widgets/ScrollText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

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

} // namespace

BENCHMARK(StripStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
