/*
 * Prints tickets as a text table, one line a ticket, cut into pages by a count of lines. Layout
 * has to run first: it sets FLines, from which HeaderNote and PaintContent each work out the
 * tickets of a page. LineFields gives the first three columns, and PaintContent adds the six rows
 * of numbers it takes from TicketGrid.
 */
#include "print/TicketListSheet.h"

#include "print/PrintSource.h"

#include <QPainter>

namespace {
constexpr double LineHeight = 14;
constexpr double PlaceWidth = 40, NomerWidth = 82, SeriaWidth = 70;
constexpr double NumberWidth = 15, RowGap = 9;
const QFont &ListFont()
{
    static const QFont f = PrintFont(10);
    return f;
}
} // namespace

TTicketListSheet::TTicketListSheet(const TPrintDraw &Draw, QList<TStoredTicket> Tickets)
    : FDraw(Draw)
    , FTickets(std::move(Tickets))
{
}

QString TTicketListSheet::Title() const
{
    return QStringLiteral("Список билетов: ") + DrawCaption(FDraw);
}

int TTicketListSheet::Layout(const QSizeF &Area)
{
    // A line of column names heads every page.
    FLines = qMax(1, int(ContentRect(Area).height() / LineHeight) - 1);
    // Rounds up: 45 tickets at 20 lines take (45 + 19) / 20 = 3 pages. An empty list still gets
    // one page, with the column names alone. FLines is at least 1, so it can divide.
    return qMax(1, int((FTickets.size() + FLines - 1) / FLines));
}

QString TTicketListSheet::HeaderNote(int Index) const
{
    const int first = Index * FLines + 1;
    const int last = std::min<int>(FTickets.size(), first + FLines - 1);
    // With no tickets first is 1 and last 0, and the note stays empty.
    if (last < first)
        return {};
    return QStringLiteral("Билеты %1–%2 из %3").arg(first).arg(last).arg(FTickets.size());
}

QStringList TTicketListSheet::LineFields(int I) const
{
    const TTicketRecord &rec = FTickets[I].Rec;
    QString seria = FieldText(rec.Seria);
    // A ticket with no series of its own shows the draw's: SerTir for LotteryVL, else NomTir
    // padded to three digits, "7" becoming "007".
    if (seria.isEmpty())
        seria = FDraw.Lottery == LotteryVL ? FDraw.SerTir : FDraw.NomTir.rightJustified(3, QLatin1Char('0'));
    return { QString::number(I + 1), FieldText(rec.Nomer), seria };
}

void TTicketListSheet::PaintContent(QPainter &P, int Index, const QRectF &Content) const
{
    P.setPen(Qt::black);
    const double widths[3] = { PlaceWidth, NomerWidth, SeriaWidth };
    // Returns the x just past the three columns, so the heading and the rows of numbers start at
    // the same place.
    const auto line = [&](double Y, const QStringList &Fields) {
        double x = Content.left();
        for (int k = 0; k < 3 && k < Fields.size(); ++k) {
            P.drawText(QRectF(x, Y, widths[k] - 6, LineHeight),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Fields[k]);
            x += widths[k];
        }
        return x;
    };
    P.setFont(PrintFont(10, true));
    double y = Content.top();
    const double rowsLeft
        = line(y, { QStringLiteral("№"), QStringLiteral("Билет"), QStringLiteral("Серия") });
    P.drawText(QRectF(rowsLeft, y, Content.right() - rowsLeft, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Ряды билета"));
    P.drawLine(QPointF(Content.left(), y + LineHeight - 1), QPointF(Content.right(), y + LineHeight - 1));
    P.setFont(ListFont());
    const int first = Index * FLines;
    const int last = std::min<int>(FTickets.size(), first + FLines);
    const QPen text(Qt::black), rule(QColor(0xb0, 0xb0, 0xb0), 0.5);
    for (int i = first; i < last; ++i) {
        // Moved down before drawing, so the first ticket falls below the column names.
        y += LineHeight;
        // A faint rule after every fifth line guides the eye along the row.
        if (i > first && (i - first) % 5 == 0) {
            P.setPen(rule);
            P.drawLine(QPointF(Content.left(), y), QPointF(Content.right(), y));
            P.setPen(text);
        }
        double x = line(y, LineFields(i));
        const TTicketGrid grid = TicketGrid(FTickets[i].Rec);
        for (int r = 0; r < 6; ++r) {
            if (r > 0) {
                P.drawText(QRectF(x, y, RowGap, LineHeight), Qt::AlignCenter, QStringLiteral("|"));
                x += RowGap;
            }
            // The row's numbers in order, blanks left out: five a row on a whole ticket.
            int shown = 0;
            for (int c = 0; c < 9; ++c)
                if (grid[r][c]) {
                    P.drawText(QRectF(x + shown * NumberWidth, y, NumberWidth - 2, LineHeight),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(grid[r][c]));
                    ++shown;
                }
            // A row with fewer than five numbers still takes the width of five, 75 units, which
            // keeps the separators in line from ticket to ticket.
            x += std::max(shown, 5) * NumberWidth;
        }
    }
}
