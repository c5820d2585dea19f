#include "game/GameSpeech.h"

#include "game/GameRules.h"
#include "game/PastDraw.h"

#include <algorithm>
#include <vector>

namespace {
// The tickets of a step that pass Keep, each counted once: a ticket may be
// named twice in a step (crossed, then won). A bitmap, not a sort: a number
// may be on a sixth of a hundred thousand tickets.
template <class F> int CountDistinct(const TGame &Game, const QList<int> &Tickets, F Keep)
{
    std::vector<bool> seen(std::size_t(Game.TicketCount()) + 1);
    int count = 0;
    for (int n : Tickets) {
        if (n < 1 || n > Game.TicketCount() || seen[std::size_t(n)])
            continue;
        seen[std::size_t(n)] = true;
        count += Keep(n);
    }
    return count;
}

QString TicketName(const TGame &Game, int N)
{
    return QStringLiteral("Билет №") + Game.Nomer(N);
}

QString WinText(const TGame &Game, int N, int Tour)
{
    return TicketName(Game, N) + QStringLiteral(" — ") + RomanTour(Tour) + QStringLiteral(" тур");
}

// At most this many tickets are named in one sentence; the rest are counted.
constexpr int Named = 3;

// "ждёт одного числа билет №100002: 45 или 47": the leaders, the first few by
// name. Scans the tickets only when the game counted leaders.
QString LeadersPart(const TGame &Game, int Leaders)
{
    if (Leaders <= 0 || Game.CurTour() == LuckyTour)
        return {};
    QStringList parts;
    int found = 0;
    for (int n = 1; n <= Game.TicketCount() && found < std::min(Leaders, Named); ++n) {
        if (Game.State(n) != TTicketState::Leader)
            continue;
        ++found;
        QStringList numbers;
        for (int a : Game.Awaited(n))
            numbers.append(QString::number(a));
        parts.append(QStringLiteral("№") + Game.Nomer(n) + QStringLiteral(": ")
            + numbers.join(QStringLiteral(" или ")));
    }
    if (parts.isEmpty())
        return {};
    QString out = Leaders == 1 ? QStringLiteral("одного числа ждёт билет ")
                               : QStringLiteral("одного числа ждут билеты ");
    out += parts.join(QStringLiteral(", "));
    if (Leaders > found)
        out += QStringLiteral(" и ещё %1").arg(Leaders - found);
    return out;
}

QString Sentence(QStringList Parts)
{
    Parts.removeAll(QString());
    QString s = Parts.join(QStringLiteral("; "));
    if (!s.isEmpty() && !s.endsWith(u'.') && !s.endsWith(u'!') && !s.endsWith(u'?'))
        s += u'.';
    return s;
}

// Does ticket N hold Number? A number stands only in the column of its tens.
bool Holds(const TGame &Game, int N, const QString &Number)
{
    const int col = GridColumnOf(Number.toInt());
    if (col < 0)
        return false;
    for (int r = 1; r <= 6; ++r)
        if (Game.HasCell(N, r, col + 1) && Game.CellText(N, r, col + 1) == Number)
            return true;
    return false;
}
} // namespace

QString TicketsGenitive(int N)
{
    const int tens = N % 100, d = N % 10;
    return QString::number(N)
        + (d == 1 && tens != 11 ? QStringLiteral(" билета") : QStringLiteral(" билетов"));
}

QString TicketsPrepositional(int N)
{
    const int tens = N % 100, d = N % 10;
    return QString::number(N)
        + (d == 1 && tens != 11 ? QStringLiteral(" билете") : QStringLiteral(" билетах"));
}

QString DrawnSpeech(const TGame &Game, const QString &Number, const TGameChange &Change)
{
    const int hit
        = Change.Hit ? CountDistinct(Game, Change.Tickets, [&](int n) { return Game.HitMarker(n); }) : 0;
    QStringList parts;
    parts.append(QStringLiteral("Число ") + Number + QStringLiteral(" — ")
        + (hit > 0 ? QStringLiteral("на ") + TicketsPrepositional(hit)
                   : QStringLiteral("ни на одном билете")));
    if (!Change.NewWinners.isEmpty()) {
        QStringList wins;
        for (int n : Change.NewWinners.mid(0, Named))
            wins.append(WinText(Game, n, Game.CurTour()));
        QString w = wins.join(QStringLiteral(", "));
        if (Change.NewWinners.size() > Named)
            w += QStringLiteral(" и ещё %1").arg(Change.NewWinners.size() - Named);
        parts.append(w + u'!');
    } else {
        parts.append(LeadersPart(Game, Change.Leaders));
    }
    return Sentence(parts);
}

QString UndoSpeech(
    const TGame &Game, const QString &Number, const TGameChange &Change, const QList<TWin> &WinsBefore)
{
    // A "Суперлото" step names only tickets that held the number; a "Ваше
    // лото" one also those whose "Миг удачи" mark went.
    const bool mig = Game.Lottery() == LotteryVL;
    const int off
        = CountDistinct(Game, Change.Tickets, [&](int n) { return !mig || Holds(Game, n, Number); });
    QStringList parts;
    parts.append(QStringLiteral("Ход ") + Number + QStringLiteral(" отменён")
        + (off > 0 ? QStringLiteral(", снят с ") + TicketsGenitive(off) : QString()));
    // The wins that went with it: those before that the game no longer has.
    QStringList lost;
    int more = 0;
    for (const TWin &w : WinsBefore) {
        const bool kept = std::any_of(Game.Wins().begin(), Game.Wins().end(),
            [&](const TWin &k) { return k.Ticket == w.Ticket && k.Tour == w.Tour; });
        if (kept)
            continue;
        if (lost.size() < Named)
            lost.append(WinText(Game, w.Ticket, w.Tour));
        else
            ++more;
    }
    if (!lost.isEmpty())
        parts.append(QStringLiteral("выигрыш снят: ") + lost.join(QStringLiteral(", "))
            + (more > 0 ? QStringLiteral(" и ещё %1").arg(more) : QString()));
    parts.append(LeadersPart(Game, Change.Leaders));
    return Sentence(parts);
}

QString TourSpeech(const TGame &Game, int Tour)
{
    // The rule's first sentence, without its own heading.
    QString rule = RuleText(Game.Lottery(), Tour).simplified();
    static const QString Heads[] = { QStringLiteral("*** Счастливый номер ***. "),
        QStringLiteral("и последующие туры. "), QStringLiteral("тур. "), QStringLiteral("тур — ") };
    for (const QString &h : Heads) {
        const qsizetype at = rule.indexOf(h);
        if (at >= 0 && at < 30) {
            rule = rule.mid(at + h.size());
            break;
        }
    }
    const qsizetype end = rule.indexOf(QStringLiteral(". "));
    if (end >= 0)
        rule.truncate(end);
    if (rule.endsWith(u'.'))
        rule.chop(1);
    if (!rule.isEmpty())
        rule[0] = rule[0].toLower();
    const QString head = Tour == LuckyTour
        ? QStringLiteral("Счастливый номер")
        : QStringLiteral("Включён ") + RomanTour(Tour) + QStringLiteral(" тур");
    return Sentence({ rule.isEmpty() ? head : head + QStringLiteral(": ") + rule });
}

QString LuckySpeech(const QString &Lucky, const TGameChange &Change)
{
    return Sentence({ QStringLiteral("Счастливый номер ") + Lucky + QStringLiteral(" — ")
        + (Change.Leaders > 0 ? QStringLiteral("совпадения на ") + TicketsPrepositional(Change.Leaders)
                              : QStringLiteral("совпадений нет")) });
}

QString RefusalSpeech(const QString &Why)
{
    return Sentence({ QStringLiteral("Не принято: ") + Why.trimmed() });
}
