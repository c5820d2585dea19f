/*
 * Paints the archive's small icons with QPainter, without image files. Each picture function takes
 * a transparent square from Blank, draws on it in pixel coordinates and returns it; the two ticket
 * pictures share PaintTicket and differ in size and band colour. Nothing is cached, so each call
 * paints anew.
 */
#include "archive/ArchiveArt.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QPixmap Blank(int Size)
{
    QPixmap p(Size, Size);
    // A new QPixmap has undefined pixels, which would show around the shapes without this fill.
    p.fill(Qt::transparent);
    return p;
}

// A small lotto ticket: a pale card with a coloured band and grid dots.
void PaintTicket(QPainter &P, const QRectF &R, const QColor &Band)
{
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(QColor(90, 90, 90), 1));
    P.setBrush(QColor(255, 252, 235));
    P.drawRoundedRect(R, 1.5, 1.5);
    P.setPen(Qt::NoPen);
    P.setBrush(Band);
    P.drawRect(QRectF(R.left() + 1, R.top() + 1, R.width() - 2, R.height() * 0.28));
    P.setBrush(QColor(60, 60, 60));
    // For the 13 x 10 ticket at (2.5, 4.5) the dots fall at x 5.75, 9 and 12.25, y 9 and 11.5.
    const qreal top = R.top() + R.height() * 0.45;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            P.drawEllipse(
                QPointF(R.left() + R.width() * (0.25 + 0.25 * col), top + row * R.height() * 0.25), 0.9, 0.9);
}
} // namespace

QPixmap ArchiveItemPicture()
{
    QPixmap p = Blank(18);
    QPainter g(&p);
    PaintTicket(g, QRectF(2.5, 4.5, 13, 10), QColor(30, 110, 200));
    return p;
}

QPixmap LotteryRowPicture()
{
    // A lotto barrel's top: a red ball with a white spot.
    QPixmap p = Blank(19);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Centred up and left of the ball's middle (9.5, 9.5), so the light seems to come from there.
    QRadialGradient grad(QPointF(7.5, 7), 9);
    grad.setColorAt(0, QColor(255, 140, 120));
    grad.setColorAt(1, QColor(180, 20, 20));
    g.setPen(QPen(QColor(120, 10, 10), 1));
    g.setBrush(grad);
    g.drawEllipse(QRectF(2.5, 2.5, 14, 14));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(6.5, 6.5, 6, 6));
    return p;
}

QPixmap DrawRowPicture()
{
    QPixmap p = Blank(19);
    QPainter g(&p);
    PaintTicket(g, QRectF(2.5, 4.5, 14, 11), QColor(40, 160, 70));
    return p;
}

QPixmap DeletePicture()
{
    QPixmap p = Blank(15);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(120, 0, 0), 1));
    g.setBrush(QColor(215, 40, 30));
    // The 1-wide outline on 0.5 to 14.5 covers 0 to 15: it fills the pixmap and is not clipped.
    g.drawRoundedRect(QRectF(0.5, 0.5, 14, 14), 3, 3);
    g.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(4.5, 4.5), QPointF(10.5, 10.5));
    g.drawLine(QPointF(10.5, 4.5), QPointF(4.5, 10.5));
    return p;
}
