#include "game/Game.h"

#include "game/GameRules.h"
#include "game/Prize.h"
#include "shell/MyConst.h"
#include "storage/Cp1251.h"
#include "storage/DataFile.h"

#include <bit>
#include <cstring>

namespace {
constexpr int CellsPerTicket = 54;

// A cell's word as a number when the word is nothing but that number written
// plainly (no sign, no leading zero); 0 otherwise.
int PlainNumber(const char *Word, int Size, int Max)
{
    if (Size < 1 || Size > 3 || Word[0] == '0')
        return 0;
    int v = 0;
    for (int i = 0; i < Size; ++i) {
        if (Word[i] < '0' || Word[i] > '9')
            return 0;
        v = v * 10 + (Word[i] - '0');
    }
    return v <= Max ? v : 0;
}

int PlainNumber(const QString &Word, int Max)
{
    const QByteArray latin = Word.toLatin1();
    return Word.size() == latin.size() ? PlainNumber(latin.constData(), int(latin.size()), Max) : 0;
}

bool LastTour(int Tour)
{
    return Tour == 4 || Tour == 5;
}
} // namespace

void TGame::Clear()
{
    *this = TGame();
}

void TGame::Open(int Lottery, TDataFile &File)
{
    // One pass: the title as a lookup finds it (the first record of each key),
    // the count of keys in "Bilet" and the first record of every ticket key.
    const QString title = QStringLiteral("Title"), bilet = QStringLiteral("Bilet");
    const QString nomKey = QStringLiteral("NomTir"), dataKey = QStringLiteral("DataTir");
    QString nomTir, dataTir;
    bool nomFound = false, dataFound = false;
    int count = 0;
    QHash<int, TTicketRecord> stored;
    auto text = [](const QByteArray &Data) {
        const qsizetype zero = Data.indexOf('\0');
        return Cp1251::toUnicode(Data.constData(), zero < 0 ? Data.size() : zero);
    };
    File.ForEachRecord([&](const TDataFile::Record &r) {
        if (TDataFile::SameName(r.Section, bilet)) {
            ++count;
            const int n = TicketKeyNumber(r.Key);
            if (n > 0 && !stored.contains(n)) {
                TTicketRecord rec;
                std::memset(&rec, 0, sizeof rec);
                std::memcpy(&rec, r.Data.constData(), std::min<size_t>(sizeof rec, size_t(r.Data.size())));
                stored.insert(n, rec);
            }
        } else if (TDataFile::SameName(r.Section, title)) {
            if (!nomFound && TDataFile::SameName(r.Key, nomKey)) {
                nomTir = text(r.Data);
                nomFound = true;
            } else if (!dataFound && TDataFile::SameName(r.Key, dataKey)) {
                dataTir = text(r.Data);
                dataFound = true;
            }
        }
        return true;
    });
    QList<TTicketRecord> tickets;
    tickets.reserve(count);
    TTicketRecord empty;
    std::memset(&empty, 0, sizeof empty);
    for (int n = 1; n <= count; ++n)
        tickets.append(stored.value(n, empty));
    Open(Lottery, nomFound ? nomTir : QStringLiteral("Пусто"), dataFound ? dataTir : QStringLiteral("Пусто"),
        tickets);
}

void TGame::Open(
    int Lottery, const QString &NomTir, const QString &DataTir, const QList<TTicketRecord> &Tickets)
{
    Clear();
    FLottery = Lottery;
    FNomTir = NomTir;
    FDataTir = DataTir;
    FTickets.resize(Tickets.size());
    FActive.assign((Tickets.size() + 63) / 64, 0);
    FFull.assign(FActive.size(), 0);
    for (int n = 1; n <= TicketCount(); ++n)
        AddTicket(n, Tickets[n - 1]);
}

void TGame::AddTicket(int N, const TTicketRecord &Rec)
{
    TTicket &t = FTickets[N - 1];
    t.Nomer = FieldText(Rec.Nomer);
    if (FLottery == LotteryVL) {
        t.Seria = FieldText(Rec.Seria);
        t.Mig = FieldText(Rec.Mig);
        const QStringList mig = t.Mig.split(QLatin1Char(','));
        for (int k = 0; k < 3 && k < mig.size(); ++k)
            if (const int v = PlainNumber(mig[k], 90))
                FMigOf[v].push_back(std::uint32_t((N - 1) * 3 + k));
    }
    const std::uint32_t base = std::uint32_t(N - 1) * CellsPerTicket;
    for (int r = 0; r < 6; ++r) {
        const char *row = Rec.Rows[r];
        const int size = int(strnlen(row, sizeof Rec.Rows[r]));
        int c = 0, start = 0;
        for (int i = 0; i <= size && c < 9; ++i) {
            if (i < size && row[i] != ',')
                continue;
            const int len = i - start;
            const char *word = row + start;
            start = i + 1;
            const int cell = r * 9 + c++;
            if (len == 0 || (len == 1 && word[0] == '0'))
                continue; // a blank cell
            if (const int v = PlainNumber(word, len, OddCell - 1)) {
                t.Cells[cell] = std::uint8_t(v);
                if (v <= 90)
                    FCellsOf[v].push_back(base + cell);
            } else {
                t.Cells[cell] = OddCell; // shown as it stands, never crossed
                FOddCells.insert(int(base) + cell, Cp1251::toUnicode(word, len));
            }
        }
    }
}

QString TGame::MigText(int N, int K) const
{
    const QString &mig = FTickets[N - 1].Mig;
    return mig.section(QLatin1Char(','), K - 1, K - 1);
}

QString TGame::CellText(int N, int Row, int Col) const
{
    const std::uint8_t code = CellCode(N, Row, Col);
    if (code == 0)
        return {};
    if (code == OddCell)
        return FOddCells.value((N - 1) * CellsPerTicket + (Row - 1) * 9 + Col - 1);
    return QString::number(code);
}

QString TGame::BiletText(int N) const
{
    const TTicket &t = FTickets[N - 1];
    return FLottery == LotteryVL ? t.Seria + QStringLiteral("  №") + t.Nomer : t.Nomer;
}

bool TGame::IsCrossed(int N, int Row, int Col) const
{
    return FTickets[N - 1].Crossed & (std::uint64_t(1) << ((Row - 1) * 9 + Col - 1));
}

QString TGame::StateText(int N) const
{
    const TTicket &t = FTickets[N - 1];
    switch (t.State) {
    case TTicketState::Leader:
        return QStringLiteral("Лидер !");
    case TTicketState::Winner:
        return QStringLiteral("Выиграл !");
    case TTicketState::MigWin:
        return QStringLiteral("Миг удачи !");
    case TTicketState::Match:
        return QStringLiteral("Совп.%1").arg(t.MatchCount);
    case TTicketState::NotSeven:
        return QStringLiteral("<> 7");
    case TTicketState::None:
        break;
    }
    return {};
}

QStringList TGame::Prizes() const
{
    QStringList out;
    out.reserve(TicketCount());
    for (const TTicket &t : FTickets)
        out.append(t.Prize);
    return out;
}

QString TGame::UndrawnNumbers() const
{
    return ::UndrawnNumbers(FDrawn);
}

QString TGame::TotalWinnings() const
{
    return ::TotalWinnings(Prizes());
}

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

TRowCrosses TGame::RowsOf(const TTicket &T)
{
    TRowCrosses r;
    for (int i = 0; i < 6; ++i)
        r[i] = T.Rows[i];
    return r;
}

int TGame::Status(int N) const
{
    const TTicket &t = FTickets[N - 1];
    TRowCrosses r = RowsOf(t);
    const int raw = TicketStatus(FLottery, FCurTour, r, t.FullWinner, false);
    // A pattern complete before its tour began was won, if at all, in an
    // earlier tour: that completion wins nothing more.
    return raw == StatusWinner && t.DoneBefore ? StatusNone : raw;
}

void TGame::UpdateStatus(int N)
{
    TTicket &t = FTickets[N - 1];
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
    const auto &R = FTickets[N - 1].Rows;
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
    for (int cell = 0; cell < CellsPerTicket; ++cell) {
        const int n = t.Cells[cell];
        if (n < 1 || n > 90 || FDrawn[n] || (t.Crossed & (std::uint64_t(1) << cell)) || out.contains(n))
            continue;
        TRowCrosses r = RowsOf(t);
        // Every cell of the ticket that holds n is crossed by it.
        for (int c = 0; c < CellsPerTicket; ++c)
            if (t.Cells[c] == n && !(t.Crossed & (std::uint64_t(1) << c)))
                ++r[c / 9];
        if (TicketStatus(FLottery, FCurTour, r, t.FullWinner, false) == StatusWinner)
            out.append(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void TGame::RecomputeStatuses()
{
    for (int n = 1; n <= TicketCount(); ++n)
        UpdateStatus(n);
}

void TGame::SetHit(int N, bool Hit)
{
    TTicket &t = FTickets[N - 1];
    if (Hit && !t.Hit)
        FHitOn.push_back(N);
    t.Hit = Hit;
}

void TGame::SetFullWinner(int N, bool Full)
{
    FTickets[N - 1].FullWinner = Full;
    const std::uint64_t bit = std::uint64_t(1) << ((N - 1) % 64);
    if (Full)
        FFull[(N - 1) / 64] |= bit;
    else
        FFull[(N - 1) / 64] &= ~bit;
}

void TGame::ClearHits()
{
    for (int n : FHitOn)
        FTickets[n - 1].Hit = false;
    FHitOn.clear();
}

void TGame::ClearStates()
{
    for (TTicket &t : FTickets)
        t.State = TTicketState::None;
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
            TTicket &t = FTickets[n - 1];
            const int s = Status(n);
            if (s == StatusLeader) {
                if (HasWinMark(n, FCurTour)) // the win of this tour lost its number
                    for (qsizetype i = FWins.size() - 1; i >= 0; --i)
                        if (FWins[i].Ticket == n && FWins[i].Tour == FCurTour)
                            TakeBackWin(i, Change);
                if (LastTour(FCurTour))
                    SetFullWinner(n, false);
                t.State = TTicketState::Leader;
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
                t.WinMarks |= 1u << (FCurTour - 1);
                TWin win;
                win.Ticket = n;
                win.Tour = FCurTour;
                win.Move = MoveCount();
                win.Rows = std::uint8_t(PartRows(n, FCurTour));
                FWins.append(win);
                Change.Tickets.append(n);
                Change.NewWinners.append(n);
                Change.NoticePage = 0;
                t.State = TTicketState::Winner;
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

namespace {
QString DigitsText(int N)
{
    return QString::number(N)
        + (N % 10 >= 2 && N % 10 <= 4 && N / 10 != 1 ? QStringLiteral(" цифры") : QStringLiteral(" цифр"));
}
} // namespace

QString TGame::Summary() const
{
    static const char *const tours[] = { "I", "II", "III", "IV", "V" };
    QString date = FormatDrawDate(FLottery, FDataTir);
    if (date.endsWith(QLatin1Char(',')))
        date.chop(1);
    QStringList lines { QStringLiteral("Итоги тиража %1 (%2)").arg(FNomTir, date) };
    for (int tour = 1; tour <= 5; ++tour) {
        QList<TWin> wins;
        for (const TWin &w : FWins)
            if (w.Tour == tour)
                wins.append(w);
        if (wins.isEmpty())
            continue;
        std::stable_sort(
            wins.begin(), wins.end(), [](const TWin &a, const TWin &b) { return a.Ticket < b.Ticket; });
        QStringList tickets;
        for (const TWin &w : wins)
            tickets.append(QStringLiteral("Билет %1 - %2 руб.")
                               .arg(BiletText(w.Ticket), w.Paid.isEmpty() ? QStringLiteral("0") : w.Paid));
        lines.append(QStringLiteral("%1 тур: ").arg(QLatin1String(tours[tour - 1]))
            + tickets.join(QStringLiteral("; ")));
    }
    if (lines.size() == 1)
        lines.append(QStringLiteral("Выигравших билетов нет."));
    if (FLottery == LotteryVL && !FLucky.isEmpty()) {
        QStringList matched;
        for (int n = 1; n <= TicketCount(); ++n)
            if (const int m = LuckyMatches(n))
                matched.append(QStringLiteral("билет %1 - %2").arg(BiletText(n), DigitsText(m)));
        lines.append(QStringLiteral("Счастливый номер %1: ").arg(FLucky)
            + (matched.isEmpty() ? QStringLiteral("совпадений нет") : matched.join(QStringLiteral("; "))));
    }
    lines.append(QStringLiteral("Итого: ") + TotalWinnings() + QStringLiteral(" руб."));
    return lines.join(QLatin1Char('\n'));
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
        TTicket &t = FTickets[ticket - 1];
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
        TTicket &t = FTickets[ticket - 1];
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
        const TRowCrosses r = RowsOf(FTickets[w.Ticket - 1]);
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
        TTicket &t = FTickets[n - 1];
        t.DoneBefore = false;
        if (FCrossCount == 0)
            continue;
        TRowCrosses r = RowsOf(t);
        t.DoneBefore
            = TicketStatus(FLottery, Tour, r, t.FullWinner, false) == StatusWinner && !HasWinMark(n, Tour);
    }
    RecomputeStatuses();
}

namespace {
// The seven digits of a ticket number the lucky number is checked against;
// empty for a number of another length.
QString LuckyTicketNo(const QString &Bilet)
{
    const QString no = Bilet.section(QStringLiteral("№"), 1, 1);
    return no.size() == 7 ? no : QString();
}

} // namespace

int TGame::LuckyMatches(int N) const
{
    if (FLucky.size() < 6)
        return 0;
    const QString no = LuckyTicketNo(BiletText(N));
    return no.isEmpty() ? 0 : LuckyNumberMatch(FLucky, no);
}

bool TGame::LuckyCheck(const QString &Lucky, TGameChange *Change)
{
    if (Lucky.size() < 6)
        return false;
    FLucky = Lucky;
    int matches = 0;
    for (int n = 1; n <= TicketCount(); ++n) {
        TTicket &t = FTickets[n - 1];
        const QString no = LuckyTicketNo(BiletText(n));
        if (no.isEmpty()) {
            t.State = TTicketState::NotSeven; // the hit marker stays
            continue;
        }
        const int m = LuckyNumberMatch(Lucky, no);
        SetHit(n, m > 0);
        t.State = m > 0 ? TTicketState::Match : TTicketState::None;
        t.MatchCount = std::uint8_t(m);
        matches += m > 0;
    }
    if (Change) {
        Change->Leaders = matches;
        if (matches > 0) {
            Change->Notice = QStringLiteral("Внимание ! Обнаружено %1 билет%2 c совпадением.")
                                 .arg(matches)
                                 .arg(PluralEnding(matches));
            Change->NoticePage = 1;
        }
    }
    return true;
}

void TGame::EndGame()
{
    const QString undrawn = UndrawnNumbers();
    for (int n = 1; n <= TicketCount(); ++n) {
        TTicket &t = FTickets[n - 1];
        t.State = TTicketState::None;
        if (FLottery == LotteryVL && MigMatches({ MigText(n, 1), MigText(n, 2), MigText(n, 3) }, undrawn))
            t.State = TTicketState::MigWin;
    }
    FGameOver = true;
}
