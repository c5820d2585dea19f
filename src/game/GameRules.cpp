/*
 * Decides from the crosses in a ticket's six rows whether it wins or leads in a tour, and supplies
 * the number matching, rule texts and mark positions that go with the tours. TicketStatus picks
 * the parts of the ticket that the tour is about, the small helpers count full and nearly full
 * rows in them, and Judge turns the two answers into one status. The functions keep no state, so a
 * result depends on the arguments alone. Any lottery other than LotteryVL is treated as the one
 * with three tables of two rows; LotteryVL has two cards of three rows.
 */
#include "game/GameRules.h"

#include "storage/DrawFile.h"

#include <QRegularExpression>

namespace {
int Count(const TRowCrosses &R, int Value)
{
    int n = 0;
    for (int r : R)
        n += r == Value;
    return n;
}
// Rows First .. First + Rows - 1: a table of two rows or a card of three.
bool PartFull(const TRowCrosses &R, int First, int Rows)
{
    for (int i = First; i < First + Rows; ++i)
        if (R[i] != 5)
            return false;
    return true;
}
// One number short: every row of the part full but one, which has 4.
bool PartLeads(const TRowCrosses &R, int First, int Rows)
{
    int full = 0, four = 0;
    for (int i = First; i < First + Rows; ++i) {
        full += R[i] == 5;
        four += R[i] == 4;
    }
    // Rows of 5 and 4 lead in a table, while 4 and 4 do not, as two numbers are missing. In a card
    // 5, 5, 4 leads.
    return full == Rows - 1 && four == 1;
}
int Judge(bool Wins, bool Leads)
{
    // Winning takes precedence: in tour 1 a ticket with one row of 5 and another of 4 is a winner,
    // not a leader.
    return Wins ? StatusWinner : (Leads ? StatusLeader : StatusNone);
}
// The whole ticket: 30 wins, 29 leads.
int WholeTicket(const TRowCrosses &R)
{
    return Judge(Count(R, 5) == 6, Count(R, 5) == 5 && Count(R, 4) == 1);
}
} // namespace

int TicketStatus(int Lottery, int Tour, const TRowCrosses &R, bool FullWinner, bool Undoing)
{
    const bool sl = Lottery != LotteryVL;
    // A ticket that has already won with all its numbers takes no part in later whole-ticket
    // tours. While a move is being undone the exclusion is lifted, so the status comes from the
    // crosses alone.
    const bool excluded = FullWinner && !Undoing;
    switch (Tour) {
    case 1:
        return Judge(Count(R, 5) > 0, Count(R, 4) > 0);
    case 2: {
        const int parts = sl ? 3 : 2, rows = sl ? 2 : 3;
        bool wins = false, leads = false;
        for (int p = 0; p < parts; ++p) {
            // Part p starts at row p * rows: tables begin at rows 0, 2 and 4, cards at rows 0 and
            // 3.
            wins = wins || PartFull(R, p * rows, rows);
            leads = leads || PartLeads(R, p * rows, rows);
        }
        return Judge(wins, leads);
    }
    case 3:
        if (sl) {
            int full = 0, nine = 0;
            for (int p = 0; p < 3; ++p) {
                full += PartFull(R, p * 2, 2);
                nine += PartLeads(R, p * 2, 2);
            }
            // Two tables are needed, so a leader has one full and another a number short. Rows 5,
            // 5, 5, 4, 2, 1 give full = 1 and nine = 1, a leader; a cross in the fourth row makes
            // full = 2, a winner.
            return Judge(full >= 2, full == 1 && nine >= 1);
        }
        return WholeTicket(R);
    case 4:
        // The exclusion starts one tour after the whole ticket is first played for: tour 3 for
        // LotteryVL, hence tour 4 here, and tour 4 for the other, hence tour 5 below.
        return !sl && excluded ? StatusNone : WholeTicket(R);
    case 5:
        return excluded ? StatusNone : WholeTicket(R);
    default:
        return StatusNone;
    }
}

int LuckyNumberMatch(const QString &Lucky, const QString &TicketNo)
{
    // Compares ever shorter endings, the longest first, so the best match is returned. The
    // ticket's first character is skipped. With Lucky 123456 and ticket 0993456, i = 1 and i = 2
    // fail, then 3456 equals 3456 at i = 3 and the result is 4. Fewer than three matching digits
    // at the end count as 0 for numbers of these lengths.
    for (int i = 1; i <= 4; ++i)
        if (Lucky.mid(i - 1, 6) == TicketNo.mid(i, 6))
            return 7 - i;
    return 0;
}

bool MigMatches(const QStringList &Mig, const QString &Undrawn)
{
    const QStringList words = Undrawn.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
    if (Mig.size() < 3)
        return false;
    // The first three entries must each be among the undrawn numbers; further ones are ignored.
    // Words are compared as text, so 7 does not match 07.
    for (int k = 0; k < 3; ++k)
        if (Mig[k].isEmpty() || !words.contains(Mig[k]))
            return false;
    return true;
}

QString RuleText(int Lottery, int Tour)
{
    const bool sl = Lottery != LotteryVL;
    switch (Tour) {
    case 1:
        return QStringLiteral(
            "1-й тур. Выигрывают билеты, в которых первой заполнится \n\rлюбая горизонтальная  "
            "строка (5 чисел). Билет продолжает играть.");
    case 2:
        return sl
            ? QStringLiteral("2-й тур. Выигрывают билеты, в которых первой заполнится \n\rодна таблица (10 "
                             "чисел). Билет продолжает играть.")
            : QStringLiteral("2-й тур — выигрывают билеты, на которых раньше других \n\rбудут заполнены "
                             "верхняя или нижняя карточка игрового поля. \n\rБилет продолжает играть.");
    case 3:
        return sl
            ? QStringLiteral("3-й тур. Выигрывают билеты, в которых первыми заполняются \n\rдве таблицы (20 "
                             "чисел). Билет продолжает играть.")
            : QStringLiteral("3-й тур — выигрывают билеты, на которых раньше других \n\rбудут заполнены обе "
                             "карточки.");
    case 4:
        return sl ? QStringLiteral(
                   "4-й тур. Выигрывают билеты, в которых первыми заполняются \n\rвсе три таблицы (30 "
                   "чисел).")
                  : QStringLiteral("4-й и последующие туры. Проходят по условиям 3-го тура\n\rдо 86-го хода "
                                   "включительно.");
    case 5:
        return QStringLiteral(
            "5-й и последующие туры. Проходят по условиям 4-го тура\n\rдо 85-го хода включительно.");
    case LuckyTour:
        return QStringLiteral(
            "*** Счастливый номер ***. В туре участвуют билеты, не выигравшие в \n\rосновной игре и "
            "туре \"Миг удачи\". Выигрывают билеты, у которых цифры\n\rномера билета совпадут с "
            "цифрами на извлекаемых бочонках (от 0 до 9)\n\rв последовательности их извлечения.");
    default:
        return {};
    }
}

QString TourHeader(int Tour)
{
    static const char *const names[] = { "I", "II", "III", "IV", "V" };
    if (Tour >= 1 && Tour <= 5)
        return QStringLiteral("-= %1 тур =-").arg(QLatin1String(names[Tour - 1]));
    // Every tour outside 1 to 5 gets this header, which also keeps the index into names within
    // bounds.
    return QStringLiteral("-= Счастливый номер =-");
}

int WinMarkLeft(int Lottery)
{
    return Lottery == LotteryVL ? 176 : 4;
}

int WinMarkTop(int Lottery, int Tour)
{
    // Tours beyond 5 share the fifth position and those below 1 the first. Tour 3 gives t = 2, so
    // the top is 50 for LotteryVL and 87 otherwise.
    const int t = qBound(1, Tour, 5) - 1;
    return Lottery == LotteryVL ? 10 + 20 * t : 47 + 20 * t;
}
