/*
 * Paints the gradient and, over it, a picture given ready or as a future. Painting and PictureRect
 * both go through Picture(), which collects a pending picture and waits there until it is done.
 */
#include "shell/GradPan.h"

#include <QLinearGradient>
#include <QPainter>

TGradPan::TGradPan(QWidget *Parent)
    : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradPan::SetColors(const QColor &Start, const QColor &End)
{
    FStart = Start;
    FEnd = End;
    update();
}

void TGradPan::SetPicture(const QPixmap &Picture)
{
    // Drops a picture still pending, which would otherwise replace this one at the next Picture
    // call.
    FComing = {};
    FPicture = Picture;
    update();
}

void TGradPan::SetPicture(std::future<QImage> Picture)
{
    FPicture = QPixmap();
    FComing = std::move(Picture);
    update();
}

const QPixmap &TGradPan::Picture() const
{
    // get() leaves the future invalid, so this runs once for each future.
    if (FComing.valid())
        FPicture = QPixmap::fromImage(FComing.get());
    return FPicture;
}

QRect TGradPan::PictureRect() const
{
    if (Picture().isNull())
        return {};
    const QSize s = FPicture.deviceIndependentSize().toSize();
    const int x = (width() - s.width()) / 2;
    // In a panel 200 high a picture 100 high starts at 40, not at the centred 50; one taller than
    // the panel starts at 0.
    const int y = qMax(0, (height() - s.height()) * 2 / 5);
    return { QPoint(x, y), s };
}

void TGradPan::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, height(), 0, 0);
    g.setColorAt(0, FStart);
    g.setColorAt(1, FEnd);
    p.fillRect(rect(), g);
    if (!Picture().isNull())
        p.drawPixmap(PictureRect(), FPicture);
}
