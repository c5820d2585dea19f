/*
 * Paints the dialog's small graphics in code, so no image files are needed here. The picture
 * functions each draw on a fresh transparent pixmap and return it by value, keeping nothing
 * between calls. The relief label paints its own text in place of QLabel's painting.
 */
#include "params/ParamArt.h"

#include "params/ParamFrm.h"

#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

void TReliefLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    // One pixel is given up at the right and bottom so that the dark copy, moved by (1, 1), still
    // fits inside the contents.
    const QRect r = contentsRect().adjusted(0, 0, -1, -1);
    const int flags = int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine;
    // The dark copy goes first, as the white text must cover it and leave only its edge showing.
    p.setPen(QColor(64, 64, 64));
    p.drawText(r.translated(1, 1), flags, text());
    p.setPen(Qt::white);
    p.drawText(r, flags, text());
}

// The tree's two pictures: 0 for the node that has the focus, 1 for the others.
QIcon TreePicture(int N)
{
    QPixmap pm(16, 16);
    // A new pixmap holds undefined pixels until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 90), 1));
    if (N == 0) {
        QPainterPath arrow;
        arrow.moveTo(4, 2.5);
        arrow.lineTo(13, 8);
        arrow.lineTo(4, 13.5);
        arrow.closeSubpath();
        p.setBrush(QColor(230, 150, 20));
        p.drawPath(arrow);
    } else {
        p.setBrush(QColor(200, 200, 210));
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    }
    return QIcon(pm);
}

// The header's pictures, 32 x 32: a bell, a ticket, a mouse with its wheel.
QPixmap HeaderPicture(int Page)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 50, 50), 1.2));
    switch (Page) {
    case TParamFrm::SoundPage: {
        QPainterPath bell;
        bell.moveTo(16, 4);
        bell.cubicTo(8, 4, 9, 16, 6, 23);
        bell.lineTo(26, 23);
        bell.cubicTo(23, 16, 24, 4, 16, 4);
        p.setBrush(QColor(240, 200, 60));
        p.drawPath(bell);
        p.drawEllipse(QRectF(13.5, 23, 5, 5));
        p.drawLine(QPointF(28, 8), QPointF(30, 6));
        p.drawLine(QPointF(4, 8), QPointF(2, 6));
        break;
    }
    case TParamFrm::GeneratorPage: {
        p.setBrush(QColor(255, 250, 230));
        p.drawRect(QRectF(2.5, 7.5, 27, 17));
        p.setPen(QPen(QColor(200, 60, 40), 1));
        // Squares are drawn where row plus column is even: columns 0, 2 and 4 in the outer rows, 1
        // and 3 in the middle one, eight in all.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col)
                if ((row + col) % 2 == 0)
                    p.drawRect(QRectF(5 + col * 5, 10 + row * 5, 3, 3));
        break;
    }
    // Any page value without a case of its own gets the mouse too.
    default: {
        p.setBrush(QColor(225, 225, 235));
        p.drawRoundedRect(QRectF(9.5, 3.5, 13, 25), 6, 6);
        p.drawLine(QPointF(9.5, 13), QPointF(22.5, 13));
        p.drawLine(QPointF(16, 3.5), QPointF(16, 13));
        p.setBrush(QColor(60, 90, 200));
        p.drawRoundedRect(QRectF(14.5, 6, 3, 5), 1.5, 1.5);
        break;
    }
    }
    return pm;
}

// The play buttons' picture: a green triangle.
QIcon PlayPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(4, 2);
    arrow.lineTo(13, 8);
    arrow.lineTo(4, 14);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 90, 20), 1));
    p.setBrush(QColor(60, 180, 60));
    p.drawPath(arrow);
    return QIcon(pm);
}

QToolButton *NewToolButton(const QString &Name, QWidget *Parent)
{
    auto *b = new QToolButton(Parent);
    b->setObjectName(Name);
    b->setFixedSize(23, 21);
    // With TabFocus a click does not take the focus away from the field being edited.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}
