/*
 * Paints a step number centred in a circle sized to the widget's shorter side.
 */
#include "entry/StepMarker.h"

#include "face/TicketFonts.h"
#include "widgets/TicketListDraw.h"

#include <QPainter>

TStepMarker::TStepMarker(int Step, QWidget *parent)
    : QWidget(parent)
    , FStep(Step)
{
    resize(sizeHint());
}

void TStepMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    // The one pixel inset leaves room for the outer half of the pen: at 25 by 25 the circle spans
    // 1 to 24.
    const QRectF circle((width() - side) / 2.0 + 1, (height() - side) / 2.0 + 1, side - 2, side - 2);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Light3DColor());
    p.drawEllipse(circle);
    QFont f = ArialFont(10, true);
    p.setFont(f);
    p.setPen(Qt::red);
    p.drawText(circle, Qt::AlignCenter, QString::number(FStep));
}
