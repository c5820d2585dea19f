// The game's tickets read from the draw file, the texts of their cells and of
// the ticket list, the summary and the lucky-number check.
#include "game/Game.h"

#include "game/GameRules.h"
#include "game/Prize.h"
#include "shell/MyConst.h"
#include "storage/Cp1251.h"
#include "storage/DataFile.h"

#include <cstring>

namespace {
// A cell's word as a number when the word is nothing but that number written
// plainly (no sign, no leading zero); 0 otherwise.
int PlainNumber(const char *Word, int Size, int Max)
{
    // At most three digits keeps the value at 999 or less, so the sum below cannot overflow. A
    // lone "0" is refused here as a leading zero.
    if (Size < 1 || Size > 3 || Word[0] == '0')
        return 0;
    int v = 0;
    for (int i = 0; i < Size; ++i) {
        if (Word[i] < '0' || Word[i] > '9')
            return 0;
        v = v * 10 + (Word[i] - '0');
    }
    // A number above Max gives 0 as well, so callers see one answer for everything that is not a
    // usable number.
    return v <= Max ? v : 0;
}

int PlainNumber(const QString &Word, int Max)
{
    // Characters outside Latin-1 may be dropped or turned into "?". The size test catches the
    // first case, the digit test the second.
    const QByteArray latin = Word.toLatin1();
    return Word.size() == latin.size() ? PlainNumber(latin.constData(), int(latin.size()), Max) : 0;
}
} // namespace

void TGame::Clear()
{
    *this = TGame();
}

void TGame::Open(int Lottery, TDataFile &File)
{
    // One pass over the headers, then each ticket read straight into its
    // place: no list of records in between.
    ReadDrawTickets(
        File, QStringLiteral("Пусто"),
        [&](const TDrawTickets &Draw) { Begin(Lottery, Draw.NomTir, Draw.DataTir, Draw.Count); },
        [&](int N, const TTicketRecord &Rec) { AddTicket(N, Rec); });
}

void TGame::Open(
    int Lottery, const QString &NomTir, const QString &DataTir, const QList<TTicketRecord> &Tickets)
{
    // The arrays are sized and the lottery is set here, both of which AddTicket needs.
    Begin(Lottery, NomTir, DataTir, int(Tickets.size()));
    for (int n = 1; n <= TicketCount(); ++n)
        AddTicket(n, Tickets[n - 1]);
}

void TGame::Begin(int Lottery, const QString &NomTir, const QString &DataTir, int Count)
{
    // Comes first, because it resets the whole object, the fields set below included.
    Clear();
    FLottery = Lottery;
    FNomTir = NomTir;
    FDataTir = DataTir;
    FTickets.resize(Count);
    FPlay.resize(Count);
    FStates.assign(Count, TTicketState::None);
    // One 64-bit word for each 64 tickets, rounded up: 65 tickets need (65 + 63) / 64 = 2 words.
    FActive.assign((FTickets.size() + 63) / 64, 0);
    FFull.assign(FActive.size(), 0);
}

void TGame::AddTicket(int N, const TTicketRecord &Rec)
{
    TTicket &t = FTickets[N - 1];
    t.Nomer = FieldText(Rec.Nomer);
    if (FLottery == LotteryVL) {
        t.Seria = FieldText(Rec.Seria);
        t.Mig = FieldText(Rec.Mig);
        const QStringList mig = t.Mig.split(QLatin1Char(','));
        // Ticket and position are packed into one number: the second word (k = 1) of ticket 4 is 3
        // * 3 + 1 = 10, and dividing by 3 gives both back. Words that are not plain numbers from 1
        // to 90 are left out.
        for (int k = 0; k < 3 && k < mig.size(); ++k)
            if (const int v = PlainNumber(mig[k], 90))
                FMigOf[v].push_back(std::uint32_t((N - 1) * 3 + k));
    }
    const std::uint32_t base = std::uint32_t(N - 1) * CellsPerTicket;
    for (int r = 0; r < 6; ++r) {
        const char *row = Rec.Rows[r];
        // A row may fill its array without a closing zero, hence the bounded length.
        const int size = int(strnlen(row, sizeof Rec.Rows[r]));
        int c = 0, start = 0;
        // i runs up to size itself, so that the end of the row closes the last word as a comma
        // would. "5,,23" fills the first and third cells and leaves the second blank; words after
        // the ninth are dropped.
        for (int i = 0; i <= size && c < 9; ++i) {
            if (i < size && row[i] != ',')
                continue;
            const int len = i - start;
            const char *word = row + start;
            start = i + 1;
            const int cell = r * 9 + c++;
            if (len == 0 || (len == 1 && word[0] == '0'))
                continue; // a blank cell
            // A number above 90 is kept for showing but not listed in FCellsOf, which holds just
            // the cells of 1 to 90.
            if (const int v = PlainNumber(word, len, OddCell - 1)) {
                t.Cells[cell] = std::uint8_t(v);
                if (v <= 90)
                    FCellsOf[v].push_back(base + cell);
            } else {
                // A word such as "05" comes here because of its leading zero. The byte only marks
                // the cell; its text is kept under the cell's index over all tickets, which
                // CellText must compute in the same way.
                t.Cells[cell] = OddCell; // shown as it stands, never crossed
                FOddCells.insert(int(base) + cell, Cp1251::toUnicode(word, len));
            }
        }
    }
}

QString TGame::MigText(int N, int K) const
{
    const QString &mig = FTickets[N - 1].Mig;
    // K counts from 1, the sections from 0; a position past the last comma gives an empty text.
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
    // The "№" matters beyond display: LuckyTicketNo cuts the number out after it, and
    // TicketsChecksum repeats this separator with its two spaces.
    return FLottery == LotteryVL ? t.Seria + QStringLiteral("  №") + t.Nomer : t.Nomer;
}

// Hashes each ticket's label, its 54 cell texts and its three lucky words, character by character
// and without building strings. It feeds in the same characters as BiletText, CellText and MigText
// give, so a change to one of those texts has to be made here too. The multiplication wraps at 64
// bits.
quint64 TGame::TicketsChecksum() const
{
    constexpr quint64 Prime = 1099511628211ull;
    quint64 h = 1469598103934665603ull;
    const auto chars = [&h](QStringView s) {
        for (QChar c : s)
            h = (h ^ c.unicode()) * Prime;
    };
    // Closes each text, so that "1" followed by "23" does not hash like "12" followed by "3".
    const auto end = [&h] { h = (h ^ 0xffff) * Prime; };
    // The digits of each plain cell's number, as its text writes them.
    struct TDigits {
        char16_t C[3];
        int Size;
    };
    // Built once, at the first call. Three characters are enough, since a cell code is one byte.
    static const std::array<TDigits, 256> digits = [] {
        std::array<TDigits, 256> d {};
        for (int v = 1; v < OddCell; ++v) {
            const QString text = QString::number(v);
            d[v].Size = int(text.size());
            for (int i = 0; i < d[v].Size; ++i)
                d[v].C[i] = text[i].unicode();
        }
        return d;
    }();
    const QString sep = QStringLiteral("  №");
    for (int n = 1; n <= TicketCount(); ++n) {
        const TTicket &t = FTickets[n - 1];
        if (FLottery == LotteryVL) {
            chars(t.Seria);
            chars(sep);
        }
        chars(t.Nomer);
        end();
        for (int cell = 0; cell < CellsPerTicket; ++cell) {
            const std::uint8_t code = t.Cells[cell];
            if (code == OddCell) {
                chars(FOddCells.value((n - 1) * CellsPerTicket + cell));
            } else if (code != 0) {
                const TDigits &d = digits[code];
                for (int i = 0; i < d.Size; ++i)
                    h = (h ^ d.C[i]) * Prime;
            }
            end();
        }
        // The words of MigText: split at ",", a word past the last one empty.
        const QStringView mig(t.Mig);
        qsizetype from = 0;
        for (int k = 0; k < 3; ++k) {
            // After the last word from is one past the size, so missing words add just their
            // closing mark. In "5,17" it goes from 0 to 2 and then to 5, and the third word is
            // empty.
            if (from <= mig.size()) {
                qsizetype comma = mig.indexOf(QLatin1Char(','), from);
                if (comma < 0)
                    comma = mig.size();
                chars(mig.mid(from, comma - from));
                from = comma + 1;
            }
            end();
        }
    }
    return h;
}

bool TGame::IsCrossed(int N, int Row, int Col) const
{
    // One bit for each cell, 0 to 53: row 2, column 1 is bit 9. The one must be 64 bits wide, as
    // shifting a plain int that far is undefined.
    return FPlay[N - 1].Crossed & (std::uint64_t(1) << ((Row - 1) * 9 + Col - 1));
}

QString TGame::StateText(int N) const
{
    switch (FStates[N - 1]) {
    case TTicketState::Leader:
        return QStringLiteral("Лидер !");
    case TTicketState::Winner:
        return QStringLiteral("Выиграл !");
    case TTicketState::MigWin:
        return QStringLiteral("Миг удачи !");
    case TTicketState::Match:
        // The count is the one LuckyCheck stored together with this state.
        return QStringLiteral("Совп.%1").arg(FTickets[N - 1].MatchCount);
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
    // The "::" is needed: inside the class the bare name would find this method and not the free
    // function.
    return ::UndrawnNumbers(FDrawn);
}

QString TGame::TotalWinnings() const
{
    return ::TotalWinnings(Prizes());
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
    // The formatted date can end with a comma, which would otherwise stand right before the
    // closing bracket.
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
        // Orders the wins of a tour by ticket; a stable sort keeps several wins of one ticket in
        // the order they have in FWins.
        std::stable_sort(
            wins.begin(), wins.end(), [](const TWin &a, const TWin &b) { return a.Ticket < b.Ticket; });
        QStringList tickets;
        for (const TWin &w : wins)
            tickets.append(QStringLiteral("Билет %1 - %2 руб.")
                               .arg(BiletText(w.Ticket), w.Paid.isEmpty() ? QStringLiteral("0") : w.Paid));
        lines.append(QStringLiteral("%1 тур: ").arg(QLatin1String(tours[tour - 1]))
            + tickets.join(QStringLiteral("; ")));
    }
    // Just the heading so far means that no tour had a win.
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

namespace {
// The seven digits of a ticket number the lucky number is checked against;
// empty for a number of another length.
QString LuckyTicketNo(const QString &Bilet)
{
    // Takes what follows the first "№": "ВЛ-77  №1234567" gives "1234567". A label without the
    // sign gives an empty text and so counts as another length.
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

// A number shorter than six characters is refused before anything changes. Otherwise the state of
// each ticket is set anew, replacing what the list showed before; Change may be null.
bool TGame::LuckyCheck(const QString &Lucky, TGameChange *Change)
{
    if (Lucky.size() < 6)
        return false;
    FLucky = Lucky;
    int matches = 0;
    for (int n = 1; n <= TicketCount(); ++n) {
        const QString no = LuckyTicketNo(BiletText(n));
        if (no.isEmpty()) {
            FStates[n - 1] = TTicketState::NotSeven; // the hit marker stays
            continue;
        }
        const int m = LuckyNumberMatch(Lucky, no);
        // The hit marker, the state and the count come from the same m, so the list and the board
        // agree.
        SetHit(n, m > 0);
        FStates[n - 1] = m > 0 ? TTicketState::Match : TTicketState::None;
        FTickets[n - 1].MatchCount = std::uint8_t(m);
        matches += m > 0;
    }
    if (Change) {
        // Leaders carries the number of matching tickets here, and is set even when it is 0; the
        // notice needs at least one match.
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
    // Taken once before the loop, as the undrawn numbers are the same for each ticket.
    const QString undrawn = UndrawnNumbers();
    for (int n = 1; n <= TicketCount(); ++n) {
        // Wipes whatever state the ticket had, leader and winner included; after the end just a
        // "Миг удачи" win in "Ваше лото" is marked.
        FStates[n - 1] = TTicketState::None;
        if (FLottery == LotteryVL && MigMatches({ MigText(n, 1), MigText(n, 2), MigText(n, 3) }, undrawn))
            FStates[n - 1] = TTicketState::MigWin;
    }
    FGameOver = true;
}
