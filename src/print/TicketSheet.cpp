/*
 * Places ticket pictures in a grid on each page and, once SetResults has been called, marks them
 * with the results and adds pages of summary text. SetResults must come before Layout, since
 * FCheck decides whether room is kept for captions and whether summary pages are made. Layout then
 * fixes the scale, the slots and the wrapped summary that TicketRect and PaintContent read. Page
 * indexes below TicketPages() hold tickets, and those from there on hold the summary.
 */
#include "print/TicketSheet.h"

#include "print/PrintSource.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr double Gap = 12; // between tickets
constexpr double CaptionHeight = 16; // the check's line under a ticket
const char *const TourNames[] = { "I", "II", "III", "IV", "V" };

// Bit t - 1 stands for tour t, so 5 (binary 101) gives "I тур, III тур".
QString TourList(quint8 Tours)
{
    QStringList out;
    for (int t = 1; t <= 5; ++t)
        if (Tours & (1u << (t - 1)))
            out << QLatin1String(TourNames[t - 1]) + QStringLiteral(" тур");
    return out.join(QStringLiteral(", "));
}
} // namespace

TTicketSheet::TTicketSheet(const TPrintDraw &Draw, QList<TStoredTicket> Tickets, int PerPage)
    : FFace(Draw)
    , FTickets(std::move(Tickets))
    , FPerPage(PerPage == 4 ? 4 : 6)
{
}

// May be called again: the tours and prizes of earlier results are cleared first. FMarks keeps
// only what the tickets share, the drawn numbers; PaintContent fills in the tours won for each
// ticket.
void TTicketSheet::SetResults(const TDrawResults &Results)
{
    FCheck = true;
    FResults = Results;
    FMarks.Drawn = Results.DrawnSet();
    FTours.clear();
    FPrize.clear();
    // A result names its ticket by key and number. A ticket deleted after the
    // game renumbers the keys after it, so the number decides where the two
    // disagree.
    QHash<int, int> byKey;
    // Both hashes lead to a position in FTickets. insert replaces an entry already there, so the
    // backward walk below leaves the lowest position for a shared number.
    QHash<QString, int> byNomer;
    for (int i = 0; i < FTickets.size(); ++i)
        byKey.insert(FTickets[i].Number, i);
    // The first ticket of a number, should two share it.
    for (int i = int(FTickets.size()) - 1; i >= 0; --i)
        byNomer.insert(FieldText(FTickets[i].Rec.Nomer), i);
    // The key counts only if the ticket found by it bears the same number; otherwise the number
    // alone is looked up. The result is -1 when neither finds a ticket, and the callers then pass
    // over that entry.
    const auto indexOf = [&](const TResultTicket &T) {
        const int i = byKey.value(T.Ticket, -1);
        if (i >= 0 && FieldText(FTickets[i].Rec.Nomer) == T.Nomer)
            return i;
        return byNomer.value(T.Nomer, -1);
    };
    // Wins add up bit by bit: tours 1 and 3 give 1 | 4 = 5. A tour outside 1 to 5 has no bit and
    // is left out.
    for (const TResultTicket &w : Results.Wins)
        if (const int i = indexOf(w); i >= 0 && w.Tour >= 1 && w.Tour <= 5)
            FTours[i] |= quint8(1u << (w.Tour - 1));
    for (const TResultTicket &p : Results.Prizes)
        if (const int i = indexOf(p); i >= 0)
            FPrize[i] = p.Value;
}

QString TTicketSheet::Title() const
{
    if (!FTitle.isEmpty())
        return FTitle;
    return (FCheck ? QStringLiteral("Проверка билетов: ") : QString()) + DrawCaption(FFace.Draw());
}

// Rounds up: 13 tickets at 6 a page take 3 pages. No tickets still make one page, on which
// PaintContent says that there are none.
int TTicketSheet::TicketPages() const
{
    return qMax(1, int((FTickets.size() + FPerPage - 1) / FPerPage));
}

int TTicketSheet::Layout(const QSizeF &Area)
{
    const QRectF content = ContentRect(Area);
    const QSizeF face = FFace.Size();
    const double caption = FCheck ? CaptionHeight : 0;
    // One column or two, whichever shows the tickets larger; never above their own size.
    FScale = 0;
    // Six a page are tried as 6 rows of 1 and 3 rows of 2, four as 4 rows of 1 and 2 rows of 2.
    for (int cols = 1; cols <= 2; ++cols) {
        const int rows = (FPerPage + cols - 1) / cols;
        const double w = (content.width() - Gap * (cols - 1)) / cols;
        const double h = (content.height() - Gap * (rows - 1)) / rows;
        // The caption is not scaled with the face, so its height comes off the slot before the
        // division.
        const double scale = std::min({ 1.0, w / face.width(), (h - caption) / face.height() });
        // The small margin leaves one column in place when two would show the tickets no larger.
        if (scale > FScale + 1e-9) {
            FScale = scale;
            FCols = cols;
            FRows = rows;
            FSlotWidth = w;
            FSlotHeight = h;
        }
    }
    // Layout may run again for another page size, so the old pages are dropped.
    FSummaryPages.clear();
    if (FCheck) {
        // "Итоги игры" wrapped to the width and cut into pages.
        QList<TLine> page;
        double y = 0;
        for (const TLine &line : SummaryText()) {
            const QFontMetricsF fm(PrintFont(line.Size, line.Bold));
            const double width = content.width() - line.Indent;
            QStringList parts;
            QString rest = line.Text;
            while (!rest.isEmpty()) {
                // The longest head that fits, broken after a blank where there is one.
                int n = rest.size();
                // At least one character is always taken, so the loop ends even where the width is
                // less than a character.
                while (n > 1 && fm.horizontalAdvance(rest.left(n)) > width)
                    --n;
                if (n < rest.size()) {
                    // The search starts at n itself, so a blank right after the fitting head
                    // counts too. In "один два три" with n = 8 the blank at 8 is found, n becomes
                    // 9, and "три" goes to the next line. A word with no blank before the limit is
                    // cut where the width ends.
                    const int blank = rest.lastIndexOf(QLatin1Char(' '), n);
                    if (blank > 0)
                        n = blank + 1;
                }
                parts << rest.left(n).trimmed();
                rest = rest.mid(n);
            }
            // An empty line is a spacer and must still take up its height.
            if (parts.isEmpty())
                parts << QString();
            for (const QString &part : parts) {
                const double h = fm.height() * 1.35;
                // A page is closed only when something is on it, so a line taller than the page
                // gets a page of its own and no blank one before it. The height of 1.35 font
                // heights must match the step in PaintContent.
                if (y + h > content.height() && !page.isEmpty()) {
                    FSummaryPages << page;
                    page.clear();
                    y = 0;
                }
                TLine l = line;
                l.Text = part;
                page << l;
                y += h;
            }
        }
        FSummaryPages << page;
    }
    return TicketPages() + int(FSummaryPages.size());
}

// Slots fill row by row: with 6 a page in two columns ticket 9 has slot 3, which is column 1 of
// row 1. Valid after Layout only.
QRectF TTicketSheet::TicketRect(int I) const
{
    const int slot = I % FPerPage;
    const int col = slot % FCols, row = slot / FCols;
    const QSizeF face = QSizeF(FFace.Size()) * FScale;
    // Whole units, so that a ticket at its own size lands on whole pixels.
    const double left = std::round(col * (FSlotWidth + Gap) + (FSlotWidth - face.width()) / 2);
    // Spread evenly down the page, the check's line under each.
    const double room = FSlotHeight - face.height() - (FCheck ? CaptionHeight : 0);
    // The header's height is added here, and PaintContent uses the rectangle without adding the
    // corner of Content. Negative room counts as none, so the ticket is not pushed up out of its
    // slot.
    const double top = std::round(PrintHeaderHeight + row * (FSlotHeight + Gap) + std::max(0.0, room) / 2);
    return QRectF(QPointF(left, top), face);
}

QString TTicketSheet::TicketCaption(int I) const
{
    const TStoredTicket &t = FTickets[I];
    const TPrintTicket ticket = PrintTicketOf(t.Rec);
    const QString name = FFace.Draw().Lottery == LotteryVL ? FFace.NomerText(ticket) : ticket.Nomer;
    // value() gives no tours and an empty prize for a ticket without an entry, and adds none to
    // the hashes.
    const quint8 tours = FTours.value(I);
    const QString prize = FPrize.value(I);
    QString text = QStringLiteral("Билет ") + name + QStringLiteral(": ");
    if (!tours && prize.isEmpty())
        return text + QStringLiteral("без выигрыша");
    if (tours)
        text += TourList(tours);
    if (!prize.isEmpty())
        text += (tours ? QStringLiteral("; приз ") : QStringLiteral("приз ")) + prize;
    return text;
}

// Works from the results and not from FTickets, so a winner that matches no ticket of the sheet is
// listed all the same.
QList<TTicketSheet::TLine> TTicketSheet::SummaryText() const
{
    const TPrintDraw &d = FFace.Draw();
    QString date = FormatDrawDate(d.Lottery, d.DataTir);
    if (date.endsWith(QLatin1Char(',')))
        date.chop(1);
    QList<TLine> out;
    out << TLine { QStringLiteral("Итоги игры"), true, 18, 0 };
    out << TLine { QStringLiteral("Лотерея: ") + LotteryName(d.Lottery) };
    // The series follows the draw's number for LotteryVL only, and not when it is empty or
    // "Пусто".
    out << TLine { QStringLiteral("Тираж: ") + d.NomTir
        + (d.Lottery == LotteryVL && !d.SerTir.isEmpty() && d.SerTir != QStringLiteral("Пусто")
                ? QStringLiteral(" (") + d.SerTir + QLatin1Char(')')
                : QString()) };
    out << TLine { QStringLiteral("Дата: ") + date };
    out << TLine { QStringLiteral("Выпало номеров: %1%2")
                       .arg(FResults.Moves.size())
                       .arg(FResults.Ended ? QString() : QStringLiteral(" (игра не доиграна)")) };
    out << TLine { QString() };
    bool any = false;
    for (int tour = 1; tour <= 5; ++tour) {
        QList<const TResultTicket *> wins;
        for (const TResultTicket &w : FResults.Wins)
            if (w.Tour == tour)
                wins << &w;
        if (wins.isEmpty())
            continue;
        any = true;
        out << TLine {
            QLatin1String(TourNames[tour - 1]) + QStringLiteral(" тур, победители: %1").arg(wins.size()), true
        };
        // Nomer stands in where Bilet is empty, and an empty value prints as 0.
        for (const TResultTicket *w : wins)
            out << TLine { QStringLiteral("Билет ") + (w->Bilet.isEmpty() ? w->Nomer : w->Bilet)
                    + QStringLiteral(" - ") + (w->Value.isEmpty() ? QStringLiteral("0") : w->Value)
                    + QStringLiteral(" руб."),
                false, 12, 20 };
    }
    if (!any)
        out << TLine { QStringLiteral("Выигравших билетов нет.") };
    if (!FResults.MigWinners.isEmpty()) {
        out << TLine { QStringLiteral("Миг удачи: %1").arg(FResults.MigWinners.size()), true };
        for (const TResultTicket &m : FResults.MigWinners)
            out << TLine { QStringLiteral("Билет ") + (m.Bilet.isEmpty() ? m.Nomer : m.Bilet), false, 12,
                20 };
    }
    out << TLine { QString() };
    out << TLine { QStringLiteral("Итого: ") + FResults.Total + QStringLiteral(" руб."), true, 14 };
    out << TLine { QString() };
    out << TLine { QStringLiteral("Не выпали: ") + FResults.Undrawn() };
    return out;
}

QStringList TTicketSheet::SummaryLines() const
{
    QStringList out;
    for (const TLine &l : SummaryText())
        out << l.Text;
    return out;
}

QString TTicketSheet::HeaderNote(int Index) const
{
    if (Index >= TicketPages())
        return QStringLiteral("Итоги игры");
    // The last page may hold one ticket: of 13 at 6 a page, page 2 has first = last = 12, and the
    // note takes the singular.
    const int first = Index * FPerPage;
    const int last = std::min<int>(FTickets.size(), first + FPerPage) - 1;
    if (last < first)
        return {};
    const QString a = FieldText(FTickets[first].Rec.Nomer), b = FieldText(FTickets[last].Rec.Nomer);
    return first == last ? QStringLiteral("Билет ") + a
                         : QStringLiteral("Билеты ") + a + QStringLiteral(" – ") + b;
}

void TTicketSheet::PaintContent(QPainter &P, int Index, const QRectF &Content) const
{
    if (Index < TicketPages()) {
        if (FTickets.isEmpty()) {
            P.setFont(PrintFont(12));
            P.drawText(Content, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("В тираже нет билетов."));
            return;
        }
        const int first = Index * FPerPage;
        const int last = std::min<int>(FTickets.size(), first + FPerPage);
        for (int i = first; i < last; ++i) {
            const QRectF r = TicketRect(i);
            // The shift and scale apply to the face alone; the caption below is drawn in page
            // units after restore.
            P.save();
            P.translate(r.topLeft());
            P.scale(FScale, FScale);
            // A copy, so that one ticket's tours do not pass to the next.
            TTicketMarks marks = FMarks;
            marks.ToursWon = FTours.value(i);
            FFace.Paint(P, PrintTicketOf(FTickets[i].Rec), FCheck ? &marks : nullptr);
            P.restore();
            if (FCheck) {
                // Bold for a ticket that won a tour; a prize alone leaves the caption plain.
                P.setFont(PrintFont(11, FTours.contains(i)));
                P.setPen(Qt::black);
                // Cut to the ticket's width, or a long list of tours would run into the next
                // column.
                P.drawText(QRectF(r.left(), r.bottom() + 2, r.width(), CaptionHeight - 2),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    P.fontMetrics().elidedText(TicketCaption(i), Qt::ElideRight, int(r.width())));
            }
        }
        return;
    }
    const int page = Index - TicketPages();
    if (page >= FSummaryPages.size())
        return;
    double y = Content.top();
    for (const TLine &line : FSummaryPages[page]) {
        const QFont f = PrintFont(line.Size, line.Bold);
        const QFontMetricsF fm(f);
        P.setFont(f);
        // Font, indent and line height repeat those Layout measured with; a change in one place
        // only would make lines overrun the page or its width.
        P.drawText(QRectF(Content.left() + line.Indent, y, Content.width() - line.Indent, fm.height() * 1.35),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.Text);
        y += fm.height() * 1.35;
    }
}
