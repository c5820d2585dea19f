#include "widgets/ScrollText.h"

#include <QPainter>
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
        FTimer.start(FInterval, this);
}

void TScrollText::setActive(bool on)
{
    if (on == FTimer.isActive())
        return;
    if (on)
        FTimer.start(FInterval, this);
    else
        FTimer.stop();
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
    FOffset += FStep;
    if (FOffset >= travel())
        FOffset = 0;
    update();
}

void TScrollText::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == FTimer.timerId())
        advance();
    else
        QWidget::timerEvent(e);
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
    p.setPen(palette().color(foregroundRole()));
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
