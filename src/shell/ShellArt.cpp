/*
 * Paints the shell's pictures with QPainter from shapes, gradients and text, with no image files.
 * PaintBarrel is the shared piece: the title, splash and notifier pictures call it at different
 * sizes, and the title also calls PaintTicket. The functions that return a QImage do the painting,
 * and their QPixmap twins only convert the result, because a pixmap belongs to the GUI thread
 * while an image can be painted on another. The hand cursor uses this split: PaintHandCursorAhead
 * may start its image on a thread, and HandCursor collects it, or paints it itself, and keeps the
 * finished cursor.
 */
#include "shell/ShellArt.h"

#include "shell/ShellFonts.h"

#include <QBitmap>
#include <QFont>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <future>
#include <optional>
#include <system_error>

namespace {
const QColor WoodDark(122, 72, 30);
const QColor WoodLight(240, 205, 146);
const QColor WoodTop(248, 226, 180);
const QColor Band(92, 50, 18);
const QColor NumberRed(176, 18, 18);
const QColor Paper(255, 251, 232);
const QColor TicketRed(196, 36, 36);

// The fonts are registered before the family is named, otherwise Qt could quietly substitute
// another face. Sizes are rounded and kept at 1 or more, since Qt refuses a pixel size of zero.
// The digit on the 24 x 30 splash barrel asks for 12.6 * 0.86 = 10.8 and gets 11.
QFont ArtFont(qreal pixels, bool bold = true)
{
    LoadBundledFonts();
    QFont f(ArialFamily);
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setBold(bold);
    return f;
}

// The numbers of the ticket on the title page: two fields of three rows, every
// row five numbers in the columns of their tens.
constexpr std::array<std::array<int, 9>, 6> TitleTicket = { {
    { 4, 0, 25, 0, 48, 0, 63, 0, 81 },
    { 0, 13, 0, 37, 0, 52, 0, 77, 90 },
    { 7, 0, 29, 0, 41, 0, 66, 0, 85 },
    { 0, 18, 0, 33, 0, 55, 0, 72, 88 },
    { 2, 0, 21, 0, 46, 0, 60, 79, 0 },
    { 0, 15, 0, 39, 44, 0, 68, 0, 83 },
} };
// These are the numbers on the barrels in TitleImage, and each of them stands in TitleTicket.
// Change the three together, or the ticket no longer matches the barrels drawn.
bool Crossed(int n)
{
    return n == 7 || n == 25 || n == 48 || n == 90 || n == 63 || n == 33;
}

// Cell widths follow r, but the heights are fixed: the grid starts 44 below the top and takes 6 *
// 19 + 8 = 122, so r must be at least 166 high. TitleImage passes 196.
void PaintTicket(QPainter &p, const QRectF &r)
{
    p.save();
    // shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(r.translated(6, 7), 6, 6);
    // paper
    p.setBrush(Paper);
    p.setPen(QPen(TicketRed, 2));
    p.drawRoundedRect(r, 6, 6);
    // header
    const QRectF head(r.left() + 6, r.top() + 6, r.width() - 12, 30);
    QLinearGradient hg(head.topLeft(), head.bottomLeft());
    hg.setColorAt(0, QColor(226, 64, 52));
    hg.setColorAt(1, QColor(168, 22, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(hg);
    p.drawRoundedRect(head, 4, 4);
    p.setPen(Qt::white);
    p.setFont(ArtFont(19));
    p.drawText(head.adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ЛОТО"));
    p.setFont(ArtFont(12, false));
    p.drawText(
        head.adjusted(0, 0, -12, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Билет № 0354127"));

    // two fields of 3 x 9 cells
    const qreal cellW = (r.width() - 24) / 9.0;
    const qreal cellH = 19;
    const qreal fieldGap = 8;
    const qreal gridTop = head.bottom() + 8;
    QFont numFont = ArtFont(13);
    for (int row = 0; row < 6; ++row) {
        // The gap is added from the second field on: row 3 starts 3 * 19 + 8 = 65 below gridTop.
        const qreal y = gridTop + row * cellH + (row >= 3 ? fieldGap : 0);
        for (int col = 0; col < 9; ++col) {
            const QRectF cell(r.left() + 12 + col * cellW, y, cellW, cellH);
            p.setPen(QPen(QColor(214, 150, 140), 1));
            p.setBrush(col % 2 ? QColor(255, 240, 226) : Paper);
            p.drawRect(cell);
            const int n = TitleTicket[row][col];
            // Zero marks an empty cell; its background is already drawn by now.
            if (!n)
                continue;
            const bool crossed = Crossed(n);
            if (crossed) {
                // a chip laid on the number
                QRadialGradient chip(cell.center() - QPointF(2, 2), cellH * 0.6);
                chip.setColorAt(0, QColor(90, 150, 245));
                chip.setColorAt(1, QColor(20, 70, 170));
                p.setPen(QPen(QColor(10, 40, 110), 1));
                p.setBrush(chip);
                const qreal d = cellH - 2;
                p.drawEllipse(QRectF(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d));
            }
            p.setFont(numFont);
            p.setPen(crossed ? Qt::white : QColor(40, 40, 60));
            p.drawText(cell, Qt::AlignCenter, QString::number(n));
        }
    }
    p.restore();
}
} // namespace

// All measures are fractions of the box, so one drawing serves every size. The parts go on back to
// front: body, hoops, top face, oval, number. The painter's state is restored at the end.
void PaintBarrel(QPainter &p, const QRectF &box, int number)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width(), h = box.height();
    const qreal cx = box.center().x();
    const qreal capH = h * 0.2;
    const qreal endHalf = w * 0.4; // half width at the ends
    // The centre lines of the end ellipses, half a cap inside the box, so that the rims just reach
    // its top and bottom edges.
    const qreal top = box.top() + capH / 2, bottom = box.bottom() - capH / 2;

    QPainterPath body;
    body.moveTo(cx - endHalf, top);
    // The control points lie 0.56 w from the centre, but the curve itself gets only to 0.25 * 0.4
    // + 0.75 * 0.56 = 0.52 w. The belly therefore passes the box by 2% of its width on each side,
    // which callers need to leave room for.
    body.cubicTo(cx - w * 0.56, top + h * 0.28, cx - w * 0.56, bottom - h * 0.28, cx - endHalf, bottom);
    // Qt counts angles counter-clockwise from three o'clock: this arc runs from the left end
    // through the lowest point to the right end, where the next curve starts. The arc at the top
    // returns from right to left over the highest point.
    body.arcTo(QRectF(cx - endHalf, bottom - capH / 2, 2 * endHalf, capH), 180, 180);
    body.cubicTo(cx + w * 0.56, bottom - h * 0.28, cx + w * 0.56, top + h * 0.28, cx + endHalf, top);
    body.arcTo(QRectF(cx - endHalf, top - capH / 2, 2 * endHalf, capH), 0, 180);
    body.closeSubpath();

    QLinearGradient wood(box.left(), 0, box.right(), 0);
    wood.setColorAt(0.0, WoodDark);
    wood.setColorAt(0.32, WoodLight);
    wood.setColorAt(0.45, QColor(250, 224, 176));
    wood.setColorAt(1.0, WoodDark.darker(115));
    p.setPen(QPen(Band.darker(130), qMax(1.0, w / 40)));
    p.setBrush(wood);
    p.drawPath(body);

    // hoops near both ends, bent like the rims
    p.save();
    const QPen hoop(Band, qMax(1.0, h * 0.045));
    // an SVG keeps no clipping: there the hoops are cut to the body as shapes
    const bool svg = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::SVG;
    if (!svg)
        p.setClipPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(hoop);
    for (qreal f : { 0.2, 0.8 }) {
        const qreal y = box.top() + h * f;
        // Reaches 0.6 w to either side, beyond the belly's 0.52 w, so the body's outline cuts the
        // hoop ends and leaves no gap at the sides.
        const QRectF rim(box.left() - w * 0.1, y - capH / 2, w * 1.2, capH);
        if (svg) {
            QPainterPath arc;
            arc.arcMoveTo(rim, 180);
            arc.arcTo(rim, 180, 180);
            QPainterPathStroker stroker(hoop);
            // Only areas can be intersected, so the stroker first turns the hoop's line into an
            // outline as wide as the pen.
            p.fillPath(stroker.createStroke(arc).intersected(body), Band);
        } else {
            // drawArc takes sixteenths of a degree, unlike the path's arcTo.
            p.drawArc(rim, 180 * 16, 180 * 16);
        }
    }
    // Ends the clipping before the top face is drawn, whose outline runs along the body's edge and
    // would lose its outer half.
    p.restore();

    // top face
    QRadialGradient face(QPointF(cx - endHalf * 0.3, top - capH * 0.2), endHalf * 1.2);
    face.setColorAt(0, QColor(255, 240, 206));
    face.setColorAt(1, WoodTop.darker(108));
    p.setPen(QPen(Band.darker(120), qMax(1.0, w / 40)));
    p.setBrush(face);
    p.drawEllipse(QRectF(cx - endHalf, top - capH / 2, 2 * endHalf, capH));

    // the number on the front, on a light oval
    const QString text = QString::number(number);
    const qreal ovalW = w * 0.72, ovalH = h * 0.42;
    const QRectF oval(cx - ovalW / 2, box.top() + h * 0.5 - ovalH / 2 + capH * 0.1, ovalW, ovalH);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 236, 235));
    p.drawEllipse(oval);
    // Two digits get a smaller font and tighter spacing to fit the oval's width: in a 72 x 96 box
    // the oval is 40.3 high, so 25 is set at 31 pixels and a single digit would be at 35.
    QFont f = ArtFont(ovalH * (text.size() > 1 ? 0.78 : 0.86));
    if (text.size() > 1)
        f.setLetterSpacing(QFont::PercentageSpacing, 92);
    p.setFont(f);
    p.setPen(NumberRed);
    p.drawText(oval.translated(0, ovalH * 0.02), Qt::AlignCenter, text);
    if (number == 6 || number == 9) { // the underline that tells 6 from 9
        const qreal uw = ovalW * 0.3;
        p.setPen(QPen(NumberRed, qMax(1.0, ovalH * 0.07)));
        p.drawLine(QPointF(cx - uw / 2, oval.bottom() - ovalH * 0.12),
            QPointF(cx + uw / 2, oval.bottom() - ovalH * 0.12));
    }
    p.restore();
}

QPixmap TitlePicture()
{
    return QPixmap::fromImage(TitleImage());
}

QImage TitleImage()
{
    // The layout below is in fixed pixels meant for this size; only the text boxes follow the
    // width.
    const QSize size(TitleWidth, TitleHeight);
    QImage pm(size, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // name of the program
    const QRectF titleBox(0, 0, size.width(), 70);
    QFont tf = ArtFont(48);
    p.setFont(tf);
    // The translucent white copy goes first, two pixels off, and leaves a light edge behind the
    // dark text.
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(titleBox.translated(2, 2), Qt::AlignCenter, QStringLiteral("Tiravo 2005"));
    p.setPen(QColor(12, 40, 96));
    p.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Tiravo 2005"));
    p.setFont(ArtFont(16, false));
    p.setPen(QColor(12, 40, 96));
    p.drawText(QRectF(0, 64, size.width(), 24), Qt::AlignCenter, QStringLiteral("Суперлото  •  Ваше лото"));

    // the ticket, a little turned
    p.save();
    // Moves the origin to the ticket's centre, so that the rotation turns it in place; the
    // rectangle passed is symmetrical about zero for that reason.
    p.translate(300, 206);
    p.rotate(-4);
    PaintTicket(p, QRectF(-200, -98, 400, 196));
    p.restore();

    // barrels in front of it
    struct Keg {
        QRectF box;
        int number;
    };
    // The gaps leave room for the shadows, which end 8 pixels right of each box: the first ends at
    // 140 and the next barrel's box begins at 148.
    const Keg kegs[] = {
        { { 70, 300, 62, 82 }, 7 },
        { { 148, 318, 66, 88 }, 25 },
        { { 236, 308, 72, 96 }, 90 },
        { { 330, 320, 66, 88 }, 48 },
        { { 414, 302, 62, 82 }, 63 },
        { { 490, 322, 56, 74 }, 33 },
    };
    for (const Keg &k : kegs) {
        // shadow on the ground
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 30, 70));
        p.drawEllipse(QRectF(k.box.left() + 4, k.box.bottom() - 8, k.box.width() + 4, 14));
        PaintBarrel(p, k.box, k.number);
    }
    return pm;
}

QPixmap SplashPicture()
{
    return QPixmap::fromImage(SplashImage());
}

QImage SplashImage()
{
    QImage pm(32, 32, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The margins hold the belly and the outline, which both pass the box slightly.
    PaintBarrel(p, QRectF(4, 1, 24, 30), 7);
    return pm;
}

QPixmap NotifierSkin()
{
    const QSize size(240, 136);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the one-pixel outline fills whole pixels instead of blurring over
    // two.
    const QRectF frame(0.5, 0.5, size.width() - 1, size.height() - 1);

    QLinearGradient bg(0, 0, 0, size.height());
    bg.setColorAt(0, QColor(255, 254, 246));
    bg.setColorAt(1, QColor(220, 244, 255));
    p.setPen(QPen(QColor(18, 52, 120), 1));
    p.setBrush(bg);
    p.drawRoundedRect(frame, 9, 9);

    // header band with barrels and the name
    QPainterPath head;
    head.addRoundedRect(QRectF(3, 3, size.width() - 6, 40), 7, 7);
    QLinearGradient hg(0, 3, 0, 43);
    hg.setColorAt(0, QColor(0, 235, 245));
    hg.setColorAt(1, TitleStartColor);
    p.setPen(Qt::NoPen);
    p.setBrush(hg);
    p.drawPath(head);
    PaintBarrel(p, QRectF(9, 8, 22, 30), 7);
    // Starts two pixels before the first barrel's box ends at 31, so this one stands in front.
    PaintBarrel(p, QRectF(29, 10, 22, 30), 25);
    p.setFont(ArtFont(17));
    p.setPen(QColor(0, 20, 60, 120));
    p.drawText(QRectF(61, 4, 170, 38), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tiravo 2005"));
    p.setPen(Qt::white);
    p.drawText(QRectF(60, 3, 170, 38), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tiravo 2005"));

    // a strip of ticket cells along the bottom
    const qreal cell = 12;
    const qreal y = size.height() - 18;
    p.setPen(QPen(QColor(214, 150, 140), 1));
    // Sixteen cells of 12 take 192 pixels, leaving 24 free on both sides of the 240. Cells 1, 4,
    // 7, 10 and 13 are blue.
    for (int i = 0; i < 16; ++i) {
        p.setBrush(i % 3 == 1 ? QColor(40, 110, 230, 90) : QColor(255, 240, 226));
        p.drawRect(QRectF(24 + i * cell, y, cell, 9));
    }
    return pm;
}

QPixmap HandCursorPicture()
{
    return QPixmap::fromImage(HandCursorImage());
}

// The index finger spans x 8.5 to 14.5 and starts at y 0.5, which puts HandHotX and HandHotY in
// its tip. Move the finger and the hot spot has to follow.
QImage HandCursorImage()
{
    QImage pm(32, 32, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8.5, 0.5, 6, 19), 3, 3); // index finger
    hand.addRoundedRect(QRectF(14, 9.5, 5.5, 11), 2.7, 2.7); // folded fingers
    hand.addRoundedRect(QRectF(18.5, 10.5, 5.5, 10), 2.7, 2.7);
    hand.addRoundedRect(QRectF(23, 12, 5, 9), 2.5, 2.5);
    QPainterPath palm;
    palm.moveTo(8.5, 14);
    palm.lineTo(8.5, 18);
    palm.cubicTo(6, 15, 2.5, 14.5, 2.5, 17.5); // thumb
    palm.cubicTo(4, 21, 7, 24.5, 9.5, 27);
    palm.lineTo(25.5, 27);
    palm.cubicTo(27.5, 24, 28, 21, 28, 17);
    palm.lineTo(28, 16);
    palm.lineTo(8.5, 16);
    palm.closeSubpath();
    // Merges fingers and palm into one outline; drawn separately, their edges would cross the
    // hand. The creases below put back the lines wanted between the fingers.
    hand = hand.united(palm).simplified();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // creases of the folded fingers
    p.setPen(QPen(Qt::black, 0.9));
    p.drawLine(QPointF(14.5, 15), QPointF(14.5, 20));
    p.drawLine(QPointF(19, 15.5), QPointF(19, 20.5));
    p.drawLine(QPointF(23.5, 16.5), QPointF(23.5, 21));
    // cuff
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(40, 110, 230));
    p.drawRect(QRectF(9.5, 27, 16, 4));
    return pm;
}

namespace {
// Empty until the cursor is built. Being local to the function, it is not set up before main, and
// no QCursor is made before the application exists.
std::optional<QCursor> &LoadedHand()
{
    static std::optional<QCursor> cursor;
    return cursor;
}

// Valid from the start of the thread until the picture is taken. If nobody takes it, the future's
// destructor waits for the thread at exit.
std::future<QImage> &HandAhead()
{
    static std::future<QImage> picture;
    return picture;
}
} // namespace

// get() waits if the thread is still painting and leaves the future invalid, so the picture is
// taken just once. Nothing here is locked: call this and PaintHandCursorAhead from the GUI thread.
QCursor HandCursor()
{
    if (!LoadedHand()) {
        const QImage picture = HandAhead().valid() ? HandAhead().get() : HandCursorImage();
        LoadedHand() = QCursor(QPixmap::fromImage(picture), HandHotX, HandHotY);
    }
    return *LoadedHand();
}

void PaintHandCursorAhead()
{
    // Nothing to do once the cursor is built or its picture is under way.
    if (LoadedHand() || HandAhead().valid())
        return;
    try {
        // Without launch::async the library could put the painting off until get(), and nothing
        // would be gained.
        HandAhead() = std::async(std::launch::async, HandCursorImage);
    } catch (const std::system_error &) {
        // no thread: painted when first asked for
    }
}
