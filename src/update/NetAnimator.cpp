#include "update/NetAnimator.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

TNetAnimator::TNetAnimator(QWidget *Parent)
    : QWidget(Parent)
{
}

void TNetAnimator::SetActive(bool On)
{
    if (On == IsActive())
        return;
    if (On) {
        FTimer = startTimer(100);
    } else {
        killTimer(FTimer);
        FTimer = 0;
        FFrame = 0;
    }
    update();
}

bool TNetAnimator::IsActive() const
{
    return FTimer != 0;
}

void TNetAnimator::timerEvent(QTimerEvent *)
{
    FFrame = (FFrame + 1) % 12;
    update();
}

void TNetAnimator::paintEvent(QPaintEvent *)
{
    // A globe with a ring of dots running round it while data moves.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF globe(5, 5, 22, 22);
    QRadialGradient g(globe.center() - QPointF(4, 4), 16);
    g.setColorAt(0, QColor(170, 220, 255));
    g.setColorAt(1, QColor(20, 80, 170));
    p.setPen(QPen(QColor(10, 40, 100), 1));
    p.setBrush(g);
    p.drawEllipse(globe);
    p.setPen(QPen(QColor(230, 245, 255, 180), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe.adjusted(7, 0, -7, 0));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    for (int i = 0; i < 12; ++i) {
        const double a = qDegreesToRadians(double(i * 30 - FFrame * 30));
        const QPointF c = QPointF(16, 16) + QPointF(std::cos(a), std::sin(a)) * 14.0;
        const bool lit = IsActive() && (i == 0 || i == 1);
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(255, 60, 40) : QColor(120, 120, 120, 90));
        p.drawEllipse(c, 1.6, 1.6);
    }
}
