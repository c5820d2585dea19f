#include "widgets/ScrollText.h"

#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

TScrollText::TScrollText(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TScrollText::setLines(const QStringList &lines)
{
    FLines = lines;
    FTextSize = -1;
    FOffset = 0;
    update();
}

void TScrollText::setDirection(Direction d)
{
    FDirection = d;
    FTextSize = -1;
    FOffset = 0;
    update();
}

void TScrollText::setInterval(int ms)
{
    FInterval = qMax(1, ms);
    if (FTimer.isActive())
        startTimer();
}

void TScrollText::setEdge(const QColor &color, const QPoint &shift)
{
    FEdge = color;
    FEdgeShift = shift;
    update();
}

void TScrollText::setActive(bool on)
{
    if (on == FTimer.isActive())
        return;
    if (on)
        startTimer();
    else
        FTimer.stop();
}

// The period is the time one pixel takes, but never shorter than a frame: a
// strip set to a step every 10 ms then moves 1 or 2 pixels per frame at the
// same speed instead of repainting 100 times a second.
void TScrollText::startTimer()
{
    const QScreen *s = screen();
    const qreal hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
    const int frame = qMax(1, int(1000.0 / hz));
    const int perPixel = qMax(1, FInterval / FStep);
    FOwed = 0;
    FClock.start();
    FTimer.start(qMax(frame, perPixel), Qt::PreciseTimer, this);
}

// Measured once per text and font, not at every step.
int TScrollText::textSize() const
{
    if (FTextSize < 0) {
        const QFontMetrics fm(font());
        if (FDirection == Sideways) {
            int widest = 0;
            for (const QString &l : FLines)
                widest = qMax(widest, fm.horizontalAdvance(l));
            FTextSize = widest;
        } else {
            FTextSize = fm.height() * int(FLines.size());
        }
    }
    return FTextSize;
}

int TScrollText::travel() const
{
    return (FDirection == Sideways ? width() : height()) + textSize();
}

void TScrollText::advance()
{
    moveBy(FStep);
}

void TScrollText::moveBy(int pixels)
{
    FOffset += pixels;
    if (FOffset >= travel())
        FOffset = 0;
    update();
}

void TScrollText::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != FTimer.timerId()) {
        QWidget::timerEvent(e);
        return;
    }
    // Move by the time that really passed, so a late tick does not slow the
    // text down; a long stall (the window dragged, the machine asleep) moves
    // at most a second's worth.
    FOwed += qMin<qint64>(FClock.restart(), 1000) * FStep;
    const int pixels = int(FOwed / FInterval);
    if (pixels <= 0)
        return;
    FOwed -= qint64(pixels) * FInterval;
    moveBy(pixels);
}

void TScrollText::resizeEvent(QResizeEvent *)
{
    if (FOffset >= travel())
        FOffset = 0;
}

void TScrollText::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange)
        FTextSize = -1;
    QWidget::changeEvent(e);
}

void TScrollText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    if (FEdge.isValid()) {
        p.setPen(FEdge);
        p.translate(FEdgeShift);
        DrawLines(p);
        p.resetTransform();
    }
    p.setPen(palette().color(foregroundRole()));
    DrawLines(p);
}

void TScrollText::DrawLines(QPainter &p) const
{
    const QFontMetrics fm(font());
    const int lineH = fm.height();
    const int n = int(FLines.size());
    if (FDirection == Sideways) {
        const int top = (height() - lineH * n) / 2;
        const int x = width() - FOffset;
        for (int i = 0; i < n; ++i)
            p.drawText(x, top + i * lineH + fm.ascent(), FLines.at(i));
    } else {
        const int y = height() - FOffset;
        for (int i = 0; i < n; ++i) {
            const int w = fm.horizontalAdvance(FLines.at(i));
            p.drawText((width() - w) / 2, y + i * lineH + fm.ascent(), FLines.at(i));
        }
    }
}
