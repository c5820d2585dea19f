// Paints the program's pictures: the two printed tickets, the cross and win
// marks, the list's delete picture and the dictation button.
//
//   make-pictures OUTDIR        writes every PNG into OUTDIR (resources/pictures);
//                               the tickets and the marks also as NAME@2x for
//                               screens at 2x
//
// The number cells are drawn around the positions the program places its number
// labels at (CellPos.h), so a 14 x 13 label always lies inside its cell. The
// fields of the right (first ticket) and left (second ticket) parts lie under
// the labels the entry page and the game board lay on them.
#include "face/CellPos.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {

const QString Sans = QStringLiteral("Liberation Sans");
const QString Serif = QStringLiteral("Liberation Serif");

QFont Font(const QString &family, int px, bool bold = true, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void Text(QPainter &p, const QRectF &r, const QString &t, const QFont &f, const QColor &c,
    int align = Qt::AlignCenter)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, align, t);
}

// Outlined letters for the lottery names.
void Logo(QPainter &p, const QRectF &box, const QString &t, const QFont &f, const QColor &fill,
    const QColor &edge, qreal edgeWidth)
{
    QPainterPath path;
    path.addText(0, 0, f, t);
    const QRectF b = path.boundingRect();
    path.translate(box.center() - b.center());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

// The fine wavy print that covers a ticket's paper.
void Guilloche(QPainter &p, const QRect &area, const QColor &a, const QColor &b, qreal wave)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    for (int k = -4; k < area.height() / 4 + 4; ++k) {
        for (int set = 0; set < 2; ++set) {
            QPainterPath path;
            const qreal y0 = area.top() + k * 4.0 + set * 2.0;
            for (int x = area.left(); x <= area.right() + 1; ++x) {
                const qreal y = y0 + 3.0 * qSin(x / wave + (set ? M_PI : 0) + k * 0.35);
                if (x == area.left())
                    path.moveTo(x, y);
                else
                    path.lineTo(x, y);
            }
            p.setPen(QPen(set ? b : a, 0.6));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    }
    p.restore();
}

// A white field with a thin frame, the place a printed value goes.
void Field(QPainter &p, const QRectF &r, const QColor &edge, qreal radius = 2)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

void Perforation(QPainter &p, qreal x, qreal top, qreal bottom, const QColor &c)
{
    p.save();
    p.setPen(QPen(c, 1, Qt::CustomDashLine));
    QPen pen(c, 1);
    pen.setDashPattern({ 2, 2 });
    p.setPen(pen);
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.restore();
}

void Star(QPainter &p, const QPointF &c, qreal outer, qreal inner, const QColor &fill)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal r = (i % 2) ? inner : outer;
        poly << QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a));
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(poly);
    p.restore();
}

// Bars of a fixed pattern: a barcode look, not a readable code.
void Barcode(QPainter &p, const QRect &r, const QColor &c)
{
    static const int widths[] = { 1, 1, 2, 1, 3, 1, 1, 2, 2, 1, 1, 3, 1, 2, 1, 1, 2, 3, 1, 1, 2, 1, 1, 2, 1,
        3, 2, 1, 1, 1, 2, 2, 1, 3, 1, 1, 2, 1, 1, 2 };
    int x = r.left();
    bool bar = true;
    for (int w : widths) {
        if (x + w > r.right() + 1)
            break;
        if (bar)
            p.fillRect(QRect(x, r.top(), w, r.height()), c);
        x += w;
        bar = !bar;
    }
}

// Lines of a cell grid: the pixel column or row of each line, from the
// label positions (a line in the middle of the gap between two labels).
QList<int> Lines(const QList<int> &starts, int size, int before, int after)
{
    QList<int> out;
    out << starts.first() - before;
    for (int i = 0; i + 1 < starts.size(); ++i)
        out << (starts[i] + size + starts[i + 1] + 1) / 2;
    out << starts.last() + size + after;
    return out;
}

void GridLines(QPainter &p, const QList<int> &xs, const QList<int> &ys, const QColor &inner,
    const QColor &outer, const QColor &cell)
{
    const QRect box(xs.first(), ys.first(), xs.last() - xs.first() + 1, ys.last() - ys.first() + 1);
    p.fillRect(box, cell);
    for (int i = 1; i + 1 < xs.size(); ++i)
        p.fillRect(QRect(xs[i], box.top(), 1, box.height()), inner);
    for (int i = 1; i + 1 < ys.size(); ++i)
        p.fillRect(QRect(box.left(), ys[i], box.width(), 1), inner);
    p.setPen(outer);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- "Суперлото"

// Scale 2 paints the same ticket for a screen of twice the pixels (NAME@2x).
QImage SuperLoto(qreal Scale = 1)
{
    const QColor paper(0xFB, 0xF4, 0xDE), wave1(0xEE, 0xDD, 0xB4), wave2(0xF5, 0xD3, 0xC8);
    const QColor blue(0x1B, 0x3C, 0x8C), line(0x6D, 0x86, 0xC0), red(0xC8, 0x10, 0x2E);
    const QColor panel(0xD9, 0xE4, 0xF5);

    QImage img(qRound(450 * Scale), qRound(212 * Scale), QImage::Format_RGB32);
    img.setDevicePixelRatio(Scale);
    img.fill(paper);
    QPainter p(&img);
    Guilloche(p, QRect(0, 0, 450, 212), wave1, wave2, 9.0);

    // Outer frame.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(blue, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 448, 210), 7, 7);
    p.setPen(QPen(red, 1));
    p.drawRoundedRect(QRectF(4.5, 4.5, 441, 203), 5, 5);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Heading over the grid.
    Logo(p, QRectF(31, 8, 174, 26), QStringLiteral("СУПЕРЛОТО"), Font(Sans, 24, true, true), red, blue, 1.0);
    Text(p, QRectF(31, 35, 174, 12), QStringLiteral("ЛОТЕРЕЙНЫЙ БИЛЕТ"), Font(Sans, 10), blue);

    // The number grid: three tables of two rows.
    QList<int> xs0, ys0;
    for (int c = 0; c < 9; ++c)
        xs0 << SLCellPos[0][c].X;
    for (int r = 0; r < 6; ++r)
        ys0 << SLCellPos[r][0].Y;
    const QList<int> xs = Lines(xs0, DigitLabelWidth, 3, 2);
    // A tinted panel behind the tables; no frame of its own, so the broadcast
    // line centred on the right part keeps clear of the grid.
    p.fillRect(QRect(xs.first() - 2, 52, xs.last() - xs.first() + 4, 124), panel);
    for (int t = 0; t < 3; ++t) {
        const QList<int> ys = Lines({ ys0[2 * t], ys0[2 * t + 1] }, DigitLabelHeight, 3, 3);
        GridLines(p, xs, ys, line, blue, Qt::white);
    }

    // Left margin: the game board lays its win marks here; the bottom corner holds
    // the ticket's place in the list.
    Text(p, QRectF(46, 179, 158, 11), QStringLiteral("Сохраняйте билет"), Font(Sans, 9, false), blue,
        Qt::AlignLeft | Qt::AlignVCenter);
    Text(p, QRectF(46, 190, 158, 11), QStringLiteral("до получения выигрыша"), Font(Sans, 9, false), blue,
        Qt::AlignLeft | Qt::AlignVCenter);

    // Right part: the draw and the ticket.
    Text(p, QRectF(206, 9, 136, 12), QStringLiteral("ТИРАЖНАЯ ЛОТЕРЕЯ"), Font(Sans, 10), blue);
    Text(p, QRectF(206, 22, 136, 11), QStringLiteral("5 туров в каждом тираже"), Font(Sans, 9, false, true),
        red);
    Text(p, QRectF(206, 37, 136, 10), QStringLiteral("ТИРАЖ №"), Font(Sans, 9), blue);
    Field(p, QRectF(247, 48, 52, 20), blue);

    Star(p, QPointF(250, 83), 5.5, 2.3, red);
    Star(p, QPointF(272, 83), 7, 3, red);
    Star(p, QPointF(294, 83), 5.5, 2.3, red);

    Text(p, QRectF(206, 96, 136, 10), QStringLiteral("СЕРИЯ И НОМЕР БИЛЕТА"), Font(Sans, 9), blue);
    Field(p, QRectF(223, 107, 100, 31), blue);
    p.fillRect(QRect(228, 123, 90, 1), QColor(0xC9, 0xD3, 0xEA));

    // The broadcast: the date and the channel, three centred lines.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRoundedRect(QRectF(206, 139, 136, 43), 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(210, 139, 128, 1), red);
    p.fillRect(QRect(210, 181, 128, 1), red);

    // Control stub.
    Perforation(p, 346.5, 7, 205, blue);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF seal(397, 52);
    p.setPen(QPen(blue, 2));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(seal, 36, 36);
    p.setPen(QPen(red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(seal, 31, 31);
    p.restore();
    Star(p, seal + QPointF(0, -15), 9, 3.8, red);
    Text(p, QRectF(seal.x() - 30, seal.y() - 3, 60, 15), QStringLiteral("СУПЕР"), Font(Sans, 13, true, true),
        blue);
    Text(p, QRectF(seal.x() - 30, seal.y() + 10, 60, 15), QStringLiteral("ЛОТО"), Font(Sans, 13, true, true),
        red);

    Text(p, QRectF(350, 98, 94, 11), QStringLiteral("КОНТРОЛЬ"), Font(Sans, 9), blue);
    Text(p, QRectF(350, 110, 94, 22), QStringLiteral("Без контрольной части\nбилет недействителен"),
        Font(Sans, 8, false), blue);
    p.fillRect(QRect(356, 140, 82, 44), Qt::white);
    Barcode(p, QRect(360, 143, 74, 30), QColor(0x20, 0x20, 0x20));
    Text(p, QRectF(356, 173, 82, 10), QStringLiteral("4 820003 150452"), Font(Sans, 8, false),
        QColor(0x20, 0x20, 0x20));
    Text(p, QRectF(350, 188, 94, 12), QStringLiteral("Удачи !"), Font(Serif, 11, true, true), red);
    return img;
}

// ---------------------------------------------------------------- "Ваше лото"

QImage VasheLoto(qreal Scale = 1)
{
    const QColor paper(0xEC, 0xF5, 0xE3), wave1(0xD3, 0xE8, 0xC3), wave2(0xF1, 0xE6, 0xB5);
    const QColor green(0x1E, 0x6B, 0x34), line(0x7C, 0xB2, 0x88), orange(0xE0, 0x5E, 0x12);
    const QColor rowTint(0xF6, 0xFB, 0xF2);

    QImage img(qRound(450 * Scale), qRound(226 * Scale), QImage::Format_RGB32);
    img.setDevicePixelRatio(Scale);
    img.fill(paper);
    QPainter p(&img);
    Guilloche(p, QRect(0, 0, 450, 226), wave1, wave2, 11.0);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(green, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 448, 224), 7, 7);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The number grid: six even rows on the right.
    QList<int> xs0, ys0;
    for (int c = 0; c < 9; ++c)
        xs0 << VLCellPos[0][c].X;
    for (int r = 0; r < 6; ++r)
        ys0 << VLCellPos[r][0].Y;
    const QList<int> xs = Lines(xs0, DigitLabelWidth, 6, 5);
    const QList<int> ys = Lines(ys0, DigitLabelHeight, 7, 6);
    GridLines(p, xs, ys, line, green, Qt::white);
    for (int r = 1; r < 6; r += 2)
        p.fillRect(
            QRect(xs.first() + 1, ys[r] + 1, xs.last() - xs.first() - 1, ys[r + 1] - ys[r] - 1), rowTint);
    for (int i = 1; i + 1 < xs.size(); ++i)
        p.fillRect(QRect(xs[i], ys.first(), 1, ys.last() - ys.first()), line);
    for (int i = 1; i + 1 < ys.size(); ++i)
        p.fillRect(QRect(xs.first(), ys[i], xs.last() - xs.first(), 1), line);
    p.setPen(QPen(green, 1));
    p.drawRect(QRect(xs.first() - 1, ys.first() - 1, xs.last() - xs.first() + 2, ys.last() - ys.first() + 2));
    Perforation(p, 202.5, 6, 220, green);

    // "Миг удачи": three circles under the grid.
    Logo(p, QRectF(232, 193, 92, 22), QStringLiteral("Миг удачи"), Font(Serif, 17, true, true), orange, green,
        0.6);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 3; ++k) {
        const QPointF c(343 + 39 * k, 204);
        p.setPen(QPen(orange, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 13.5, 13.5);
    }
    p.restore();

    // Left part: the name, the date, the ticket and the draw. Win marks of the
    // game board stand in the column 176 to 200, so nothing goes there.
    Text(p, QRectF(8, 7, 164, 16), QStringLiteral("ВАШЕ"), Font(Sans, 15, true, true), green);
    Logo(p, QRectF(8, 22, 164, 30), QStringLiteral("ЛОТО"), Font(Sans, 32, true, true), orange, green, 1.2);
    Text(p, QRectF(8, 53, 164, 11), QStringLiteral("ЛОТЕРЕЙНЫЙ БИЛЕТ"), Font(Sans, 10), green);

    Text(p, QRectF(8, 74, 66, 16), QStringLiteral("Дата тиража"), Font(Sans, 9), green,
        Qt::AlignLeft | Qt::AlignVCenter);
    Field(p, QRectF(75, 73, 72, 18), green);
    Text(p, QRectF(8, 96, 34, 16), QStringLiteral("Билет"), Font(Sans, 9), green,
        Qt::AlignLeft | Qt::AlignVCenter);
    Field(p, QRectF(40, 95, 127, 18), green);
    Text(p, QRectF(8, 117, 60, 10), QStringLiteral("ТИРАЖ №"), Font(Sans, 9), green,
        Qt::AlignLeft | Qt::AlignVCenter);
    Field(p, QRectF(16, 129, 33, 19), green);
    Text(p, QRectF(54, 129, 118, 19), QStringLiteral("Розыгрыш в прямом\nэфире по субботам"),
        Font(Sans, 9, false, true), green, Qt::AlignLeft | Qt::AlignVCenter);

    Star(p, QPointF(26, 170), 6, 2.5, orange);
    Text(p, QRectF(36, 162, 136, 16), QStringLiteral("6 туров и Миг удачи"), Font(Sans, 9), orange,
        Qt::AlignLeft | Qt::AlignVCenter);
    Text(p, QRectF(8, 185, 114, 22), QStringLiteral("Сохраняйте билет\nдо получения выигрыша"),
        Font(Sans, 8, false), green, Qt::AlignLeft | Qt::AlignVCenter);
    // The game board shows the ticket's place in its list here.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(green, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(125.5, 197.5, 30, 18), 8, 8);
    p.restore();
    Barcode(p, QRect(160, 190, 36, 26), QColor(0x20, 0x20, 0x20));
    return img;
}

// ---------------------------------------------------------------- marks

// Scale as for the tickets: the same mark in Scale times the pixels.
QImage Transparent(int w, int h, qreal Scale = 1)
{
    QImage img(qRound(w * Scale), qRound(h * Scale), QImage::Format_ARGB32);
    img.setDevicePixelRatio(Scale);
    img.fill(Qt::transparent);
    return img;
}

// Two thin red strokes over a number: the number stays readable through them.
QImage Cross(qreal Scale = 1)
{
    QImage img = Transparent(16, 16, Scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE0, 0x10, 0x10, 210), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1.5, 1.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(14.5, 1.5), QPointF(1.5, 14.5));
    return img;
}

// A rosette in the tour's colour carrying the tour's Roman number.
QImage WinMark(int tour, qreal Scale = 1)
{
    static const QColor colours[]
        = { Qt::black, QColor(0, 0, 0xFF), QColor(0, 0x80, 0), QColor(0x80, 0, 0), QColor(0xFF, 0, 0) };
    static const char *numerals[] = { "I", "II", "III", "IV", "V" };
    const QColor c = colours[tour - 1];
    QImage img = Transparent(24, 24, Scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF rays;
    for (int i = 0; i < 24; ++i) {
        const qreal a = i * M_PI / 12;
        const qreal r = (i % 2) ? 9.6 : 11.8;
        rays << QPointF(12 + r * qCos(a), 12 + r * qSin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(rays);
    p.setBrush(QColor(0xFF, 0xE8, 0x7A));
    p.drawEllipse(QPointF(12, 12), 8.6, 8.6);
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 7.6, 7.6);
    QFont f = Font(Serif, tour == 3 ? 9 : 11);
    if (tour == 3)
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    Text(p, QRectF(0, 0, 24, 24), QString::fromLatin1(numerals[tour - 1]), f, c);
    return img;
}

// The list's delete button: a white cross on a red disc.
QImage DeleteMark()
{
    QImage img = Transparent(14, 14);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8A, 0, 0), 1));
    p.setBrush(QColor(0xD8, 0x1E, 0x1E));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(4.5, 9.5));
    return img;
}

// The dictation button: a speaker; idle with a green "start" triangle and sound
// waves, running with a red "stop" square.
QImage SayButton(bool running)
{
    QImage img = Transparent(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Button face.
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, running ? QColor(0xF3, 0xD6, 0xD0) : QColor(0xD6, 0xE8, 0xD2));
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    // Speaker.
    QPolygonF cone;
    cone << QPointF(5, 12) << QPointF(9, 12) << QPointF(15, 7) << QPointF(15, 25) << QPointF(9, 20)
         << QPointF(5, 20);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawPolygon(cone);
    if (!running) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x20, 0x80, 0x30), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(11, 11, 8, 10), -55 * 16, 110 * 16);
        p.drawArc(QRectF(9, 7, 14, 18), -55 * 16, 110 * 16);
        QPolygonF play;
        play << QPointF(23.5, 17) << QPointF(30, 22) << QPointF(23.5, 27);
        p.setPen(QPen(QColor(0x10, 0x60, 0x20), 1));
        p.setBrush(QColor(0x2E, 0xA0, 0x40));
        p.drawPolygon(play);
    } else {
        p.setPen(QPen(QColor(0x80, 0, 0), 1));
        p.setBrush(QColor(0xD8, 0x20, 0x20));
        p.drawRoundedRect(QRectF(18.5, 10.5, 11, 11), 1.5, 1.5);
    }
    return img;
}

bool Save(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "make-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pictures OUTDIR\n");
        return 2;
    }
    for (const char *file :
        { "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
            "LiberationSans-BoldItalic.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-BoldItalic.ttf" }) {
        const QString path
            = QStringLiteral("/usr/share/fonts/truetype/liberation2/") + QString::fromLatin1(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(SuperLoto(), dir, QStringLiteral("BILET"))
        && Save(VasheLoto(), dir, QStringLiteral("BILET2"))
        && Save(SuperLoto(2), dir, QStringLiteral("BILET@2x"))
        && Save(VasheLoto(2), dir, QStringLiteral("BILET2@2x")) && Save(Cross(), dir, QStringLiteral("KREST"))
        && Save(Cross(2), dir, QStringLiteral("KREST@2x"))
        && Save(DeleteMark(), dir, QStringLiteral("DELBILET"))
        && Save(SayButton(false), dir, QStringLiteral("SAY2"))
        && Save(SayButton(true), dir, QStringLiteral("SAY3"));
    for (int tour = 1; ok && tour <= 5; ++tour)
        ok = Save(WinMark(tour), dir, QStringLiteral("WIN%1").arg(tour))
            && Save(WinMark(tour, 2), dir, QStringLiteral("WIN%1@2x").arg(tour));
    return ok ? 0 : 1;
}
