/*
 * Paints one ticket at fixed pixel positions: first the lottery's picture, then the texts and the
 * grid's numbers, and last, when marks are given, the crosses and the pictures of the tours won.
 * The constructor settles the lottery and prepares the pixmaps and fonts once; Paint only reads
 * them, so one face can paint a whole run of tickets. PrintTicketOf makes a stored record into the
 * texts and grid that Paint takes.
 */
#include "print/PrintFace.h"

#include "face/CellPos.h"
#include "face/Pictures.h"
#include "face/TicketFace.h"
#include "shell/ShellFonts.h"

#include <QPainter>

namespace {
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;
// The numbers and their crosses share these left edges, so a change here moves both.
constexpr int MigLefts[3] = { 333, 372, 411 };

// Paper takes outlines: the bitmap faces of the window font would turn into
// pictures of pixels there, so the scalable face of the same metrics stands in.
QFont PaperFont(int Pixels, bool Bold)
{
    LoadBundledFonts();
    QFont f(ArialFamily);
    f.setPixelSize(Pixels);
    f.setBold(Bold);
    f.setStyleHint(QFont::SansSerif);
    // Glyph shapes exactly as designed, whatever the device's resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int WinMarkLeftOf(int Lottery)
{
    return Lottery == LotteryVL ? 176 : 4;
}
// A tour outside 1 to 5 is brought to the nearest end; each tour is 20 pixels below the one
// before, so tour 3 comes to 50 for LotteryVL and 87 otherwise.
int WinMarkTopOf(int Lottery, int Tour)
{
    return (Lottery == LotteryVL ? 10 : 47) + 20 * (qBound(1, Tour, 5) - 1);
}
// Number 70 is bit 6 of the second word. The range check turns away 0, a blank cell, and keeps the
// index within the two words.
bool Drawn(const TTicketMarks &M, int N)
{
    return N >= 1 && N <= 127 && (M.Drawn[N / 64] >> (N % 64) & 1u);
}
} // namespace

TPrintTicket PrintTicketOf(const TTicketRecord &Rec)
{
    TPrintTicket t;
    t.Nomer = FieldText(Rec.Nomer);
    t.Seria = FieldText(Rec.Seria);
    t.Mig = FieldText(Rec.Mig);
    t.Grid = TicketGrid(Rec);
    return t;
}

QSize PrintFaceSize(int Lottery)
{
    return Lottery == LotteryVL ? QSize(450, 226) : QSize(450, 212);
}

TPrintFace::TPrintFace(const TPrintDraw &Draw)
    : FDraw(Draw)
{
    // Any other value becomes LotterySL, so picture, size and positions agree in the later tests
    // against LotteryVL.
    if (FDraw.Lottery != LotteryVL)
        FDraw.Lottery = LotterySL;
    FPicture = ResPicture(FDraw.Lottery == LotteryVL ? QStringLiteral("BILET2") : QStringLiteral("BILET"));
    FCross = ResPicture(QStringLiteral("KREST"));
    FMigCross = FCross.scaled(28, 19, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int t = 0; t < 5; ++t)
        FWin[t] = ResPicture(QStringLiteral("WIN%1").arg(t + 1));
    FBold = PaperFont(WindowFontPixels, true);
    FArial7 = PaperFont(9, true);
    FArial8 = PaperFont(11, true);
    FArial12 = PaperFont(16, true);
}

QString TPrintFace::NomerText(const TPrintTicket &Ticket) const
{
    if (FDraw.Lottery == LotteryVL) {
        return VLSeriaNomerText(Ticket.Seria.isEmpty() ? FDraw.SerTir : Ticket.Seria, Ticket.Nomer);
    }
    return SLNomerText(Ticket.Nomer);
}

void TPrintFace::Paint(QPainter &P, const TPrintTicket &Ticket, const TTicketMarks *Marks) const
{
    const bool vl = FDraw.Lottery == LotteryVL;
    P.save();
    // Intersecting keeps a clip the caller has set in force while holding long texts to the
    // ticket's picture.
    P.setClipRect(QRect(QPoint(0, 0), Size()), Qt::IntersectClip);
    P.drawPixmap(0, 0, FPicture);
    P.setPen(Qt::black);
    // A text with its box: the box as the entry page's label has it, or sized to the text.
    const auto text = [&P](const QFont &Font, const QRect &Box, Qt::Alignment Align, const QString &Text) {
        P.setFont(Font);
        // A box of no width or height gives only the corner; the text then gets room of 1000 by 40
        // from there.
        const QRect r = Box.isEmpty() ? QRect(Box.topLeft(), QSize(1000, 40)) : Box;
        P.drawText(r, int(Align) | Qt::TextSingleLine, Text);
    };
    if (vl) {
        text(FArial8, QRect(21, 132, 22, 14), Centred, FDraw.NomTir);
        text(FArial8, QRect(80, 76, 0, 0), Left, FormatDrawDate(LotteryVL, FDraw.DataTir));
        text(FArial8, QRect(43, 98, 0, 0), Left, NomerText(Ticket));
        const QStringList mig = Ticket.Mig.split(QLatin1Char(','));
        for (int k = 0; k < 3 && k < mig.size(); ++k)
            text(FArial12, QRect(MigLefts[k], 195, 20, 19), Centred, mig[k].trimmed());
    } else {
        text(FBold, QRect(250, 52, 44, 13), Centred, FDraw.NomTir);
        text(FBold, QRect(228, 111, 90, 13), Centred, SLSeriaText(FDraw.NomTir));
        text(FBold, QRect(228, 124, 90, 13), Centred, NomerText(Ticket));
        text(FArial7, QRect(198, 142, 150, 13), Centred, SLEfirText(FDraw.DataTir));
        text(FArial7, QRect(206, 155, 130, 13), Centred, SLChannelText(0));
        text(FArial7, QRect(206, 167, 130, 13), Centred, SLChannelText(1));
    }
    const TCellTable &cells = vl ? VLCellPos : SLCellPos;
    P.setFont(FBold);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            if (const int n = Ticket.Grid[r][c]) {
                const TCellPos &p = cells[r][c];
                P.drawText(
                    QRect(p.X, p.Y, DigitLabelWidth, DigitLabelHeight), Qt::AlignCenter, QString::number(n));
            }
    // The marks come last so that they lie over the numbers; blank cells hold 0, which Drawn
    // refuses.
    if (Marks) {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 9; ++c)
                if (Drawn(*Marks, Ticket.Grid[r][c]))
                    P.drawPixmap(cells[r][c].X, cells[r][c].Y, FCross);
        if (vl) {
            const QStringList mig = Ticket.Mig.split(QLatin1Char(','));
            for (int k = 0; k < 3 && k < mig.size(); ++k) {
                bool ok = false;
                const int n = mig[k].trimmed().toInt(&ok);
                // Text that is no number leaves ok false and gets no cross.
                if (ok && Drawn(*Marks, n))
                    P.drawPixmap(MigLefts[k] - 3, 195, FMigCross);
            }
        }
        // ToursWon of 5, bits 0 and 2, puts FWin[0] and FWin[2] at the places of tours 1 and 3.
        for (int tour = 1; tour <= 5; ++tour)
            if (Marks->ToursWon & (1u << (tour - 1)))
                P.drawPixmap(WinMarkLeftOf(FDraw.Lottery), WinMarkTopOf(FDraw.Lottery, tour), FWin[tour - 1]);
    }
    P.restore();
}
