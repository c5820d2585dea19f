/*
 * Counts a chosen range of draws and formats the counts as text tables and CSV. SetDraws keeps the
 * draws and calls Choose, which clears every figure and refills them in one pass over the range.
 * The table methods read those figures, while TicketDraws walks the same range anew for one
 * ticket. Indexes handed out count from the start of the range, so they hold only until the next
 * Choose or SetDraws.
 */
#include "statsmodel/DrawStats.h"

#include "storage/Cp1251.h"
#include "storage/SystemError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {
// A Russian spreadsheet reads "12,5" as a number where ";" separates the
// fields, and "12.5" as a text or a date; dates ("12.05.2005") stay.
bool IsDecimal(const QString &Text)
{
    // Anchored at both ends, so the second dot of a date makes the match fail.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    return decimal.match(Text).hasMatch();
}

QString CsvField(const QString &Text)
{
    // Such a text holds only digits, a sign and the dot, so with the comma put in it still needs
    // no quotes.
    if (IsDecimal(Text))
        return QString(Text).replace(QLatin1Char('.'), QLatin1Char(','));
    if (!Text.contains(QLatin1Char(';')) && !Text.contains(QLatin1Char('"'))
        && !Text.contains(QLatin1Char('\n')) && !Text.contains(QLatin1Char('\r')))
        return Text;
    // Inner quotes are doubled before the outer ones go on: a"b becomes "a""b".
    return QLatin1Char('"') + QString(Text).replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

QString Percent(int Part, int Whole)
{
    // 100.0 comes first to keep the division out of integers: 3 of 8 gives "37.5". An empty range
    // gives "0" instead of dividing by zero.
    return Whole > 0 ? QString::number(100.0 * Part / Whole, 'f', 1) : QStringLiteral("0");
}
} // namespace

QByteArray TableCsv(const TStatsTable &Table)
{
    QString text;
    const auto line = [&](const QStringList &Fields) {
        QStringList f;
        for (const QString &s : Fields)
            f.append(CsvField(s));
        text += f.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    line(Table.Header);
    for (const QStringList &r : Table.Rows)
        line(r);
    return Cp1251::fromUnicode(text);
}

bool WriteTableCsv(const QString &Path, const TStatsTable &Table, QString *Error)
{
    QSaveFile f(Path);
    // QSaveFile writes beside the target and replaces it only in commit(), so a failed write
    // leaves an existing file as it was.
    if (f.open(QIODevice::WriteOnly) && f.write(TableCsv(Table)) >= 0 && f.commit())
        return true;
    if (Error)
        *Error = FileErrorText(f, Path);
    return false;
}

QString TDrawStats::TourName(int Tour)
{
    static const char *const names[] = { "", "I", "II", "III", "IV", "V" };
    return Tour >= 1 && Tour <= 5 ? QLatin1String(names[Tour]) : QString();
}

void TDrawStats::SetDraws(int Lottery, const QList<TArchivedDraw> &Draws)
{
    FLottery = Lottery;
    FDraws = Draws;
    // Starts with the whole range and every tour; with no draws To is -1, which Choose accepts.
    Choose(0, int(Draws.size()) - 1, 0);
}

void TDrawStats::Choose(int From, int To, int Tour)
{
    const int last = int(FDraws.size()) - 1;
    // The upper bound is kept at 0 or more because std::clamp needs its bounds in order. FTo is
    // clamped from FFrom up, so a reversed range shrinks to one draw: of 10 draws, 7 to 3 becomes
    // 7 to 7.
    FFrom = std::clamp(From, 0, std::max(last, 0));
    FTo = std::clamp(To, FFrom, std::max(last, 0));
    // An empty list ends as 0 to -1, so the loops over the range do not run.
    if (last < 0)
        FTo = -1;
    // A tour the lottery lacks, such as 5 where Tours() is 4, falls back to every tour.
    FTour = Tour >= 1 && Tour <= Tours() ? Tour : 0;
    FFrequency.fill(0);
    // 0 is a real figure here, a number that came in the last draw, so "never" needs -1.
    FSince.fill(-1);
    for (auto &t : FTourEnds)
        t.fill(0);
    FTickets.clear();
    FTourEndsGuessed = 0;
    // Keyed as the list names a ticket: two "Ваше лото" tickets may share a
    // number in two series.
    QHash<QString, int> ticketAt;
    for (int i = FFrom; i <= FTo; ++i) {
        const TArchivedDraw &d = FDraws[i];
        const TNumberSet &drawn = d.Drawn[FTour];
        for (int n = 1; n <= 90; ++n)
            if (HasNumber(drawn, n)) {
                ++FFrequency[n];
                // Draws run oldest first and each later one overwrites this, leaving the distance
                // from the last. In the range 10 to 19, a number drawn in 12 and 17 ends with 2.
                FSince[n] = FTo - i;
            }
        for (int t = 1; t <= Tours(); ++t)
            if ((FTour == 0 || FTour == t) && d.TourEnd[t] >= 1 && d.TourEnd[t] <= 90)
                ++FTourEnds[t][d.TourEnd[t]];
        // Adds one per draw at most, however many of its tours were guessed.
        FTourEndsGuessed += d.TourEndGuessed;
        for (const TDrawTicket &t : d.Tickets) {
            auto it = ticketAt.find(t.Bilet);
            if (it == ticketAt.end()) {
                it = ticketAt.insert(t.Bilet, int(FTickets.size()));
                FTickets.append({ t.Nomer, t.Bilet, 0, 0 });
            }
            TTicketSummary &s = FTickets[*it];
            ++s.Draws;
            s.Bilet = t.Bilet;
        }
        // Follows the ticket loop so that this draw's own tickets are already known. Each win
        // counts, so two tours won in one draw add 2; wins of other tickets are passed over.
        for (const TResultTicket &w : d.Results.Wins)
            if (const auto it = ticketAt.constFind(w.Bilet); it != ticketAt.cend())
                ++FTickets[*it].Wins;
    }
    // Sorting waits until the pass is over, because ticketAt holds positions in FTickets.
    std::stable_sort(FTickets.begin(), FTickets.end(), [](const TTicketSummary &a, const TTicketSummary &b) {
        return a.Draws != b.Draws ? a.Draws > b.Draws : a.Bilet < b.Bilet;
    });
}

QList<TTicketDraw> TDrawStats::TicketDraws(const QString &Bilet) const
{
    QList<TTicketDraw> out;
    for (int i = FFrom; i <= FTo; ++i) {
        const TArchivedDraw &d = FDraws[i];
        const auto t = std::find_if(
            d.Tickets.cbegin(), d.Tickets.cend(), [&](const TDrawTicket &x) { return x.Bilet == Bilet; });
        if (t == d.Tickets.cend())
            continue;
        TTicketDraw r;
        // Relative to the range, as DrawAt expects, not an index into FDraws.
        r.Draw = i - FFrom;
        const TNumberSet &drawn = d.Drawn[FTour];
        // The common bits of both words are the matched numbers: a ticket with 5, 64 and 90
        // against a draw with 5 and 90 gives 2.
        TNumberSet both = { t->Numbers[0] & drawn[0], t->Numbers[1] & drawn[1] };
        r.Matched = NumberCount(both);
        // Wins of several tours gather in one mask: tours 1 and 3 give 1 | 4 = 5. The chosen tour
        // limits only Matched, not the wins or the prize.
        for (const TResultTicket &w : d.Results.Wins)
            if (w.Bilet == Bilet)
                r.ToursWon |= 1 << (w.Tour - 1);
        for (const TResultTicket &p : d.Results.Prizes)
            if (p.Bilet == Bilet)
                r.Prize = p.Value;
        for (const TResultTicket &m : d.Results.LuckyMatches)
            if (m.Bilet == Bilet)
                r.LuckyDigits = m.Value.toInt();
        out.append(r);
    }
    return out;
}

QString TDrawStats::DrawCaption(int Index) const
{
    const TArchivedDraw &d = DrawAt(Index);
    return d.NomTir + QStringLiteral(" (") + d.DataTir + QLatin1Char(')');
}

TStatsTable TDrawStats::FrequencyTable() const
{
    TStatsTable t;
    t.Header
        = { QStringLiteral("Число"), QStringLiteral("Выпадало, тиражей"), QStringLiteral("Доля тиражей, %") };
    // The arrays have 91 places so that a number is its own index; place 0 is skipped.
    for (int n = 1; n <= 90; ++n)
        t.Rows.append(
            { QString::number(n), QString::number(FFrequency[n]), Percent(FFrequency[n], Count()) });
    return t;
}

TStatsTable TDrawStats::SinceTable() const
{
    TStatsTable t;
    t.Header
        = { QStringLiteral("Число"), QStringLiteral("Тиражей без него"), QStringLiteral("Последний раз") };
    for (int n = 1; n <= 90; ++n) {
        // A number that never came has been missing for the whole range, so its figure is Count().
        if (FSince[n] < 0)
            t.Rows.append({ QString::number(n), QString::number(Count()), QStringLiteral("не выпадало") });
        else
            t.Rows.append(
                { QString::number(n), QString::number(FSince[n]), DrawCaption(Count() - 1 - FSince[n]) });
    }
    return t;
}

TStatsTable TDrawStats::TourEndTable() const
{
    TStatsTable t;
    t.Header = { QStringLiteral("Тур"), QStringLiteral("Ход"), QStringLiteral("Тиражей") };
    // Moves at which no tour ended get no row, so the table may have only its header.
    for (int tour = 1; tour <= Tours(); ++tour)
        for (int m = 1; m <= 90; ++m)
            if (FTourEnds[tour][m] > 0)
                t.Rows.append({ TourName(tour), QString::number(m), QString::number(FTourEnds[tour][m]) });
    return t;
}

TStatsTable TDrawStats::TicketTable(const QString &Bilet) const
{
    TStatsTable t;
    t.Header = { QStringLiteral("Тираж"), QStringLiteral("Дата"), QStringLiteral("Совпало чисел"),
        QStringLiteral("Выиграл туры"), QStringLiteral("Выигрыш") };
    for (const TTicketDraw &r : TicketDraws(Bilet)) {
        QStringList tours;
        for (int tour = 1; tour <= 5; ++tour)
            if (r.ToursWon & (1 << (tour - 1)))
                tours.append(TourName(tour));
        // Russian takes one word form after 3 and 4 and another after 5 and 6; the last digit
        // decides.
        if (r.LuckyDigits > 0) // 3 to 6 digits
            tours.append(
                QStringLiteral("счастливый номер (%1 %2)")
                    .arg(r.LuckyDigits)
                    .arg(r.LuckyDigits % 10 >= 2 && r.LuckyDigits % 10 <= 4 ? QStringLiteral("цифры")
                                                                            : QStringLiteral("цифр")));
        const TArchivedDraw &d = DrawAt(r.Draw);
        t.Rows.append(
            { d.NomTir, d.DataTir, QString::number(r.Matched), tours.join(QStringLiteral(", ")), r.Prize });
    }
    return t;
}
