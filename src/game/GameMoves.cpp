// The moves of a game: a drawn number and its crosses, an undo, a tour
// switch, and the scan that judges the tickets that lead or win.
#include "game/Game.h"

#include "game/GameRules.h"
#include "game/Prize.h"
#include "shell/MyConst.h"

#include <bit>

namespace {
bool LastTour(int Tour)
{
    return Tour == 4 || Tour == 5;
}
} // namespace

TDrawVerdict TGame::CheckDrawn(const QString &Typed, QString *Number) const
{
    if (Typed.trimmed().isEmpty() || FGameOver)
        return TDrawVerdict::Refuse;
    const QString text = NormalizedNumber(Typed);
    if (text.isEmpty())
        return TDrawVerdict::NotANumber;
    const int n = text.toInt();
    if (n < 1 || n > 90 || FDrawn[n])
        return TDrawVerdict::Refuse;
    if (Number)
        *Number = text;
    return TDrawVerdict::Accept;
}

TRowCrosses TGame::RowsOf(const TPlay &T)
{
    TRowCrosses r;
    for (int i = 0; i < 6; ++i)
        r[i] = T.Rows[i];
    return r;
}

int TGame::Status(int N) const
{
    const TPlay &t = FPlay[N - 1];
    TRowCrosses r = RowsOf(t);
    const int raw = TicketStatus(FLottery, FCurTour, r, t.FullWinner, false);
    // A pattern complete before its tour began was won, if at all, in an
    // earlier tour: that completion wins nothing more.
    return raw == StatusWinner && t.DoneBefore ? StatusNone : raw;
}

void TGame::UpdateStatus(int N)
{
    TPlay &t = FPlay[N - 1];
    if (t.DoneBefore) {
        TRowCrosses r = RowsOf(t);
        if (TicketStatus(FLottery, FCurTour, r, t.FullWinner, false) != StatusWinner)
            t.DoneBefore = false; // an undo opened the pattern: a new completion counts
    }
    t.Status = std::uint8_t(Status(N));
    const std::uint64_t bit = std::uint64_t(1) << ((N - 1) % 64);
    if (t.Status != StatusNone)
        FActive[(N - 1) / 64] |= bit;
    else
        FActive[(N - 1) / 64] &= ~bit;
}

int TGame::PartRows(int N, int Tour) const
{
    const auto &R = FPlay[N - 1].Rows;
    const bool sl = FLottery != LotteryVL;
    auto full = [&](int First, int Rows) {
        for (int i = First; i < First + Rows; ++i)
            if (R[i] != 5)
                return false;
        return true;
    };
    std::uint8_t rows = 0;
    switch (Tour) {
    case 1:
        for (int i = 0; i < 6; ++i)
            if (R[i] == 5)
                return 1 << i;
        return 0;
    case 2:
        for (int p = 0; p < (sl ? 3 : 2); ++p)
            if (full(p * (sl ? 2 : 3), sl ? 2 : 3))
                return (sl ? 3 : 7) << (p * (sl ? 2 : 3));
        return 0;
    case 3:
        if (sl) {
            for (int p = 0; p < 3; ++p)
                if (full(p * 2, 2))
                    rows |= std::uint8_t(3 << (p * 2));
            return rows;
        }
        return 0x3f;
    default:
        return 0x3f;
    }
}

QList<int> TGame::Awaited(int N) const
{
    QList<int> out;
    const TTicket &t = FTickets[N - 1];
    const TPlay &p = FPlay[N - 1];
    for (int cell = 0; cell < CellsPerTicket; ++cell) {
        const int n = t.Cells[cell];
        if (n < 1 || n > 90 || FDrawn[n] || (p.Crossed & (std::uint64_t(1) << cell)) || out.contains(n))
            continue;
        TRowCrosses r = RowsOf(p);
        // Every cell of the ticket that holds n is crossed by it.
        for (int c = 0; c < CellsPerTicket; ++c)
            if (t.Cells[c] == n && !(p.Crossed & (std::uint64_t(1) << c)))
                ++r[c / 9];
        if (TicketStatus(FLottery, FCurTour, r, p.FullWinner, false) == StatusWinner)
            out.append(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void TGame::RecomputeStatuses()
{
    if (FCrossCount != 0) {
        for (int n = 1; n <= TicketCount(); ++n)
            UpdateStatus(n);
        return;
    }
    // No cross on any ticket (a game just opened): UpdateStatus of each, with
    // the status of empty rows worked out once instead of for every ticket.
    const TRowCrosses none {};
    const int raw[2] = { TicketStatus(FLottery, FCurTour, none, false, false),
        TicketStatus(FLottery, FCurTour, none, true, false) };
    for (int n = 1; n <= TicketCount(); ++n) {
        TPlay &t = FPlay[n - 1];
        const int r = raw[t.FullWinner ? 1 : 0];
        if (t.DoneBefore && r != StatusWinner)
            t.DoneBefore = false;
        t.Status = std::uint8_t(r == StatusWinner && t.DoneBefore ? StatusNone : r);
        const std::uint64_t bit = std::uint64_t(1) << ((n - 1) % 64);
        if (t.Status != StatusNone)
            FActive[(n - 1) / 64] |= bit;
        else
            FActive[(n - 1) / 64] &= ~bit;
    }
}

void TGame::SetHit(int N, bool Hit)
{
    TPlay &t = FPlay[N - 1];
    if (Hit && !t.Hit)
        FHitOn.push_back(N);
    t.Hit = Hit;
}

void TGame::SetFullWinner(int N, bool Full)
{
    FPlay[N - 1].FullWinner = Full;
    const std::uint64_t bit = std::uint64_t(1) << ((N - 1) % 64);
    if (Full)
        FFull[(N - 1) / 64] |= bit;
    else
        FFull[(N - 1) / 64] &= ~bit;
}

void TGame::ClearHits()
{
    for (int n : FHitOn)
        FPlay[n - 1].Hit = false;
    FHitOn.clear();
}

void TGame::ClearStates()
{
    std::fill(FStates.begin(), FStates.end(), TTicketState::None);
}

void TGame::ScanTickets(TGameChange &Change, bool AfterUndo)
{
    if (FCrossCount == 0)
        return; // no drawn number is on any ticket
    int leaders = 0;
    for (size_t w = 0; w < FActive.size(); ++w) {
        std::uint64_t bits = FActive[w];
        while (bits) {
            const int b = std::countr_zero(bits);
            bits &= bits - 1;
            const int n = int(w * 64) + b + 1;
            TTicketState &state = FStates[n - 1];
            const int s = Status(n);
            if (s == StatusLeader) {
                if (HasWinMark(n, FCurTour)) // the win of this tour lost its number
                    for (qsizetype i = FWins.size() - 1; i >= 0; --i)
                        if (FWins[i].Ticket == n && FWins[i].Tour == FCurTour)
                            TakeBackWin(i, Change);
                if (LastTour(FCurTour))
                    SetFullWinner(n, false);
                state = TTicketState::Leader;
                ++leaders;
            } else if (s == StatusWinner) {
                if (HasWinMark(n, FCurTour) && AfterUndo) {
                    // Still the winner it was: no new number was typed.
                    UpdateStatus(n);
                    continue;
                }
                if (HasWinMark(n, FCurTour)) {
                    Change.ForgotTour = true;
                    Change.Leaders = leaders;
                    return;
                }
                FTickets[n - 1].WinMarks |= 1u << (FCurTour - 1);
                TWin win;
                win.Ticket = n;
                win.Tour = FCurTour;
                win.Move = MoveCount();
                win.Rows = std::uint8_t(PartRows(n, FCurTour));
                FWins.append(win);
                Change.Tickets.append(n);
                Change.NewWinners.append(n);
                Change.NoticePage = 0;
                state = TTicketState::Winner;
                if (LastTour(FCurTour))
                    SetFullWinner(n, true);
            }
            UpdateStatus(n);
        }
    }
    Change.Leaders = leaders;
    if (leaders > 0 && !WinnerFound()) {
        Change.Notice = QStringLiteral("Внимание ! Предвыйгрышная ситуация. Лидирует %1 билет%2.")
                            .arg(leaders)
                            .arg(PluralEnding(leaders));
        Change.NoticePage = 1;
    }
}

void TGame::TakeBackWin(qsizetype I, TGameChange &Change)
{
    const TWin w = FWins.takeAt(I);
    TTicket &t = FTickets[w.Ticket - 1];
    t.WinMarks &= std::uint8_t(~(1u << (w.Tour - 1)));
    if (LastTour(w.Tour))
        SetFullWinner(w.Ticket, false);
    if (!w.Paid.isEmpty()) {
        // The prize goes back to what it was, or loses the sum when it was
        // typed anew since.
        // A prize typed since that is smaller than the sum did not keep the
        // sum in it: it stays as typed rather than going below zero.
        double typed = 0, paid = 0;
        if (t.Prize == w.PrizeAfter)
            t.Prize = w.PrizeBefore;
        else if (!t.Prize.isEmpty()
            && !(ReadPrize(t.Prize, &typed) && ReadPrize(w.Paid, &paid) && typed < paid))
            t.Prize = AddPrize(t.Prize, QLatin1Char('-') + w.Paid);
    }
    Change.Tickets.append(w.Ticket);
    UpdateStatus(w.Ticket);
}

QList<TWin> TGame::PendingWins() const
{
    QList<TWin> out;
    for (const TWin &w : FWins)
        if (!w.Announced)
            out.append(w);
    std::stable_sort(
        out.begin(), out.end(), [](const TWin &a, const TWin &b) { return a.Ticket < b.Ticket; });
    return out;
}

bool TGame::WinnerFound() const
{
    for (const TWin &w : FWins)
        if (!w.Announced)
            return true;
    return false;
}

void TGame::WinnersShown(const QString &Sum)
{
    // The dialog lists a ticket once, however many of its wins wait: the sum
    // is paid to it once, with the first of them.
    QList<int> paid;
    for (TWin &w : FWins) {
        if (w.Announced)
            continue;
        w.Announced = true;
        if (Sum.isEmpty() || paid.contains(w.Ticket))
            continue;
        paid.append(w.Ticket);
        TTicket &t = FTickets[w.Ticket - 1];
        w.PrizeBefore = t.Prize;
        t.Prize = AddPrize(t.Prize, Sum);
        w.PrizeAfter = t.Prize;
        w.Paid = t.Prize == w.PrizeBefore ? QString() : Sum;
    }
}

TGameChange TGame::DrawNumber(const QString &Number)
{
    TGameChange change;
    const int n = Number.toInt();
    if (n < 1 || n > 90 || FDrawn[n] || FGameOver)
        return change;
    ClearHits();
    for (const std::uint32_t code : FCellsOf[n]) {
        const int ticket = int(code / CellsPerTicket) + 1;
        const int cell = int(code % CellsPerTicket);
        TPlay &t = FPlay[ticket - 1];
        t.Crossed |= std::uint64_t(1) << cell;
        ++t.Rows[cell / 9];
        ++FCrossCount;
        change.Hit = true;
        if (!t.Hit) {
            SetHit(ticket, true);
            change.Tickets.append(ticket);
            UpdateStatus(ticket);
        } else {
            UpdateStatus(ticket); // a number twice on one ticket
        }
    }
    for (const std::uint32_t code : FMigOf[n]) {
        const int ticket = int(code / 3) + 1;
        FTickets[ticket - 1].MigMarks |= std::uint8_t(1u << (code % 3));
        change.Tickets.append(ticket);
    }
    FMoves.append({ Number, FCurTour });
    FDrawn[n] = true;
    ScanTickets(change);
    return change;
}

TGameChange TGame::UndoMove(int Index)
{
    TGameChange change;
    if (FGameOver || Index < 0 || Index >= FMoves.size())
        return change;
    const int n = FMoves.takeAt(Index).Number.toInt();
    FDrawn[n] = false;
    QList<int> changed;
    for (const std::uint32_t code : FCellsOf[n]) {
        const int ticket = int(code / CellsPerTicket) + 1;
        const int cell = int(code % CellsPerTicket);
        TPlay &t = FPlay[ticket - 1];
        const std::uint64_t bit = std::uint64_t(1) << cell;
        if (!(t.Crossed & bit))
            continue;
        t.Crossed &= ~bit;
        --t.Rows[cell / 9];
        --FCrossCount;
        if (changed.isEmpty() || changed.last() != ticket)
            changed.append(ticket);
    }
    // Every win that lost its number goes back, with its mark and its prize.
    for (qsizetype i = FWins.size() - 1; i >= 0; --i) {
        const TWin &w = FWins[i];
        if (!changed.contains(w.Ticket))
            continue;
        const TRowCrosses r = RowsOf(FPlay[w.Ticket - 1]);
        if (TicketStatus(FLottery, w.Tour, r, false, true) != StatusWinner)
            TakeBackWin(i, change);
    }
    for (int ticket : changed) {
        change.Tickets.append(ticket);
        UpdateStatus(ticket);
    }
    for (const std::uint32_t code : FMigOf[n]) {
        const int ticket = int(code / 3) + 1;
        FTickets[ticket - 1].MigMarks &= std::uint8_t(~(1u << (code % 3)));
        change.Tickets.append(ticket);
    }
    change.NoticePage = 0;
    ClearStates();
    ScanTickets(change, true);
    return change;
}

void TGame::SwitchTour(int Tour)
{
    FCurTour = Tour;
    ClearStates();
    ClearHits();
    // What is complete already as the tour begins was completed in an earlier
    // tour; a ticket that won this very tour is left to the forgotten-tour check.
    for (int n = 1; n <= TicketCount(); ++n) {
        TPlay &t = FPlay[n - 1];
        t.DoneBefore = false;
        if (FCrossCount == 0)
            continue;
        TRowCrosses r = RowsOf(t);
        t.DoneBefore
            = TicketStatus(FLottery, Tour, r, t.FullWinner, false) == StatusWinner && !HasWinMark(n, Tour);
    }
    RecomputeStatuses();
}
