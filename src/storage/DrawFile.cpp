/*
 * Turns stored draw records into tickets, number grids and titles, and appends new tickets under
 * the next free key. Ticket texts pass through fixed-width Windows-1251 fields, and a grid is six
 * such fields of comma-separated numbers. Two maps shared by the whole process, keyed by absolute
 * path, remember the next ticket number and the title parts. An entry counts only while the file's
 * stamp equals the stored one, so a function that has read or added tickets stores the new number
 * with a fresh stamp.
 */
#include "storage/DrawFile.h"

#include "storage/Cp1251.h"
#include "storage/DrawPicks.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cstring>

using namespace DrawPicks;

// The names are in the genitive, as they stand after a day number; the index is the month less
// one.
const std::array<QString, 12> MonthNames = {
    QStringLiteral("января"),
    QStringLiteral("февраля"),
    QStringLiteral("марта"),
    QStringLiteral("апреля"),
    QStringLiteral("мая"),
    QStringLiteral("июня"),
    QStringLiteral("июля"),
    QStringLiteral("августа"),
    QStringLiteral("сентября"),
    QStringLiteral("октября"),
    QStringLiteral("ноября"),
    QStringLiteral("декабря"),
};

QString FieldText(const char *field, int width)
{
    const void *zero = std::memchr(field, 0, static_cast<size_t>(width));
    const qsizetype len = zero ? static_cast<const char *>(zero) - field : width;
    return Cp1251::toUnicode(field, len);
}

void SetFieldText(char *field, int width, const QString &text)
{
    // The cut leaves one byte for the ending zero: a field of 31 keeps at most 30 bytes of text.
    const QByteArray bytes = Cp1251::fromUnicode(text).left(width - 1);
    std::memset(field, 0, static_cast<size_t>(width));
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Words past the ninth are ignored and absent ones stay blank: "3,x,25" gives 3, 0, 25 and six
// zeros. Numbers are not checked for range here; CheckGrid does that.
TTicketRow ParseRowText(const QString &text)
{
    TTicketRow row {};
    const QStringList words = text.split(QLatin1Char(','));
    for (int k = 0; k < 9 && k < words.size(); ++k) {
        bool ok = false;
        const int n = words.at(k).toInt(&ok);
        row[k] = ok ? n : 0;
    }
    return row;
}

QString MakeRowText(const TTicketRow &row)
{
    QStringList words;
    for (int n : row)
        words.append(QString::number(n));
    return words.join(QLatin1Char(','));
}

TTicketGrid TicketGrid(const TTicketRecord &rec)
{
    TTicketGrid g {};
    for (int r = 0; r < 6; ++r)
        g[r] = ParseRowText(FieldText(rec.Rows[r], 31));
    return g;
}

// A row of nine two-digit numbers takes 18 digits and 8 commas, 26 bytes, so it fits the 30 a
// field can hold. Much longer numbers would be cut without notice.
void SetTicketGrid(TTicketRecord &rec, const TTicketGrid &grid)
{
    for (int r = 0; r < 6; ++r)
        SetFieldText(rec.Rows[r], 31, MakeRowText(grid[r]));
}

int GridColumnOf(int n)
{
    if (n < 1 || n > 90)
        return -1;
    // Plain division puts 9 in column 0, 10 in column 1 and 89 in column 8, but would send 90 to a
    // tenth column that does not exist.
    return n == 90 ? 8 : n / 10;
}

int GridCount(const TTicketGrid &grid)
{
    int count = 0;
    for (const auto &row : grid)
        count += static_cast<int>(std::count_if(row.begin(), row.end(), [](int n) { return n != 0; }));
    return count;
}

// Stops at the first broken rule and leaves Why untouched on success. Rows with fewer than five
// numbers pass, and so does a blank grid; a caller that needs a full ticket has to look at
// GridCount as well.
bool CheckGrid(const TTicketGrid &grid, QString *Why)
{
    auto fail = [Why](const QString &why) {
        if (Why)
            *Why = why;
        return false;
    };
    bool seen[91] = {};
    for (int r = 0; r < 6; ++r) {
        int inRow = 0;
        for (int c = 0; c < 9; ++c) {
            const int n = grid[r][c];
            if (n == 0)
                continue;
            // This test must come before seen is indexed: a number outside 1..90 gets column -1,
            // which matches no c, so it never reaches the array of 91.
            if (GridColumnOf(n) != c)
                return fail(QStringLiteral("%1 не в своём столбце (ряд %2)").arg(n).arg(r + 1));
            if (seen[n])
                return fail(QStringLiteral("%1 стоит дважды").arg(n));
            seen[n] = true;
            ++inRow;
        }
        if (inRow > 5)
            return fail(QStringLiteral("в ряду %1 больше 5 чисел").arg(r + 1));
    }
    return true;
}

namespace {

// The next ticket number of a file as last seen by this process: valid while
// the file keeps the stamp it had then.
struct TKnownNext {
    TFileStamp Stamp;
    int Next = 0;
};
QHash<QString, TKnownNext> &knownNext()
{
    static QHash<QString, TKnownNext> next;
    return next;
}

// Answers from the remembered entry while the stamp is unchanged, otherwise passes over all
// headers.
int NextTicketNumber(TDataFile &file)
{
    const TFileStamp now = file.Stamp();
    const auto it = knownNext().constFind(file.AbsolutePath());
    if (it != knownNext().cend() && it->Stamp == now)
        return it->Next;
    int count = 0, top = 0;
    file.ForEachHeader([&](const TDataHeader &h, qint64) {
        if (FieldIs(h.Section, "Bilet")) {
            // Tickets whose key gives no number are counted too, though they cannot raise top.
            ++count;
            top = std::max(top, FieldKeyNumber(h.Key));
        }
        return true;
    });
    // Keys B1, B2, B5 give count 3 and top 5, so the next is 6; three records all keyed B1 give
    // count 3 and top 1, so the next is 4.
    const int next = std::max(count, top) + 1;
    knownNext().insert(file.AbsolutePath(), { file.Stamp(), next });
    return next;
}

} // namespace

// Takes "B" or "b" and one to nine ASCII digits without a leading zero: "B12" gives 12, while "B0"
// and "B07" give 0. The length limit keeps the result at 999999999 or less, which fits an int.
int TicketKeyNumber(const QString &key)
{
    if (key.size() < 2 || key.size() > 10 || (key[0] != QLatin1Char('B') && key[0] != QLatin1Char('b'))
        || key[1] == QLatin1Char('0'))
        return 0;
    int n = 0;
    for (qsizetype i = 1; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        if (n > 100000000)
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n;
}

QString TicketKey(int n)
{
    return QStringLiteral("B") + QString::number(n);
}

QList<TStoredTicket> ReadAllTickets(TDataFile &file)
{
    const TDrawPicks picks = PickRecords(file, false);
    // The pass has found the next number anyway; keeping it spares a later AddTicket a pass of its
    // own.
    knownNext().insert(file.AbsolutePath(), { file.Stamp(), picks.Next });
    QList<TStoredTicket> out(picks.Tickets.size());
    for (qsizetype i = 0; i < picks.Tickets.size(); ++i) {
        out[i].Number = picks.Tickets[i].Number;
        if (!ReadTicket(file, picks.Tickets[i], out[i].Rec))
            throw EDataFileError(
                QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(file.FileName()));
    }
    return out;
}

// Calls Ready once, then Ticket for each number from 1 to Count, with a zeroed record where no key
// has that number. With Count 2 and keys B1 and B3, Ticket gets B1 and a blank 2, and B3 is not
// passed on. An unreadable ticket throws midway, after earlier ones have been handed out. Rec is
// one buffer used again for each call, so a receiver that keeps a ticket must copy it.
void ReadDrawTickets(TDataFile &File, const QString &Missing,
    const std::function<void(const TDrawTickets &)> &Ready,
    const std::function<void(int Number, const TTicketRecord &Rec)> &Ticket)
{
    const TDrawPicks picks = PickRecords(File, true);
    knownNext().insert(File.AbsolutePath(), { File.Stamp(), picks.Next });
    TDrawTickets d;
    d.NomTir = ReadTitle(File, picks.NomTir, Missing);
    d.DataTir = ReadTitle(File, picks.DataTir, Missing);
    d.Count = picks.Count;
    Ready(d);
    TTicketRecord rec;
    qsizetype next = 0; // in picks.Tickets, which run by key number
    for (int n = 1; n <= d.Count; ++n) {
        // Both n and the picks rise, so one index that never goes back is enough.
        while (next < picks.Tickets.size() && picks.Tickets[next].Number < n)
            ++next;
        if (next < picks.Tickets.size() && picks.Tickets[next].Number == n) {
            if (!ReadTicket(File, picks.Tickets[next], rec))
                throw EDataFileError(
                    QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(File.FileName()));
        } else {
            // The buffer still holds the ticket before, which would otherwise be shown again under
            // this number.
            std::memset(&rec, 0, sizeof rec);
        }
        Ticket(n, rec);
    }
}

QList<TTicketLabel> ReadTicketLabels(TDataFile &file)
{
    constexpr qint64 Width = sizeof TTicketLabel::Seria + sizeof TTicketLabel::Nomer;
    // Nomer lies right behind Seria, so one read of 11 + 21 = 32 bytes covers both.
    static_assert(offsetof(TTicketRecord, Nomer) == sizeof TTicketLabel::Seria);
    QList<TTicketLabel> out;
    out.reserve(static_cast<qsizetype>(file.Size() / (DataHeaderSize + sizeof(TTicketRecord))) + 1);
    int count = 0, top = 0;
    bool damaged = false;
    // The data follows its header, so it is still in the read window of the
    // pass; only its first fields are unscrambled.
    file.ForEachHeader([&](const TDataHeader &h, qint64 offset) {
        if (!FieldIs(h.Section, "Bilet"))
            return true;
        // Counted before the key is checked, as NextTicketNumber does, so that both remember the
        // same next number.
        ++count;
        const int n = FieldKeyNumber(h.Key);
        if (!n)
            return true;
        top = std::max(top, n);
        TTicketLabel &l = out.emplace_back();
        l.Number = n;
        char buf[Width] = {};
        // A record shorter than the two fields is read as far as it goes; the rest of buf stays
        // zero.
        const qint64 size = std::min<qint64>(Width, h.DataSize);
        if (!file.ReadRaw(offset + DataHeaderSize, buf, size)) {
            damaged = true;
            return false;
        }
        file.Decode(buf, size);
        std::memcpy(l.Seria, buf, sizeof l.Seria);
        std::memcpy(l.Nomer, buf + sizeof l.Seria, sizeof l.Nomer);
        return true;
    });
    // Checked before the number is remembered, since a pass that stopped early has an incomplete
    // count.
    if (damaged)
        throw EDataFileError(
            QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(file.FileName()));
    knownNext().insert(file.AbsolutePath(), { file.Stamp(), std::max(count, top) + 1 });
    // The order and the choice of PickRecords: by key number, the first record
    // of a key.
    const auto byNumber = [](const TTicketLabel &a, const TTicketLabel &b) { return a.Number < b.Number; };
    // The sort has to be stable: records B2, B1, B2 become B1, B2, B2 with the earlier B2 in
    // front, and that is the one the erase keeps.
    if (!std::is_sorted(out.begin(), out.end(), byNumber))
        std::stable_sort(out.begin(), out.end(), byNumber);
    out.erase(std::unique(out.begin(), out.end(),
                  [](const TTicketLabel &a, const TTicketLabel &b) { return a.Number == b.Number; }),
        out.end());
    return out;
}

QString NextTicketKey(TDataFile &file)
{
    return TicketKey(NextTicketNumber(file));
}

bool AddTicket(TDataFile &file, const TTicketRecord &rec, int *Number)
{
    // No record holds the next key (it is past every number in use), so the
    // ticket is appended without a search for an old one: the same bytes as a
    // replacing write, at the cost of one write.
    const int next = NextTicketNumber(file);
    const bool ok = file.AppendBuffer(QStringLiteral("Bilet"), TicketKey(next), &rec, sizeof rec)
        == static_cast<int>(sizeof rec);
    // The append changed the file, so its stamp is taken anew; with the old one the next call
    // would pass over the file again.
    if (ok)
        knownNext().insert(file.AbsolutePath(), { file.Stamp(), next + 1 });
    if (ok && Number)
        *Number = next;
    return ok;
}

// Lays out all records in one block, then has them written together. With next 6 and three tickets
// the keys are B6, B7 and B8, and 9 is remembered. An empty Recs writes nothing and succeeds, with
// First set to the next free number; on failure First is left alone.
bool AddTickets(TDataFile &file, const QList<TTicketRecord> &Recs, int *First, QString *Error)
{
    const int next = NextTicketNumber(file);
    constexpr qsizetype RecordSize = DataHeaderSize + sizeof(TTicketRecord);
    QByteArray block(Recs.size() * RecordSize, Qt::Uninitialized);
    const QByteArray bilet("Bilet");
    for (qsizetype i = 0; i < Recs.size(); ++i) {
        char *dst = block.data() + i * RecordSize;
        file.MakeHeader(
            dst, bilet, QByteArray("B") + QByteArray::number(next + int(i)), sizeof(TTicketRecord));
        std::memcpy(dst + DataHeaderSize, &Recs[i], sizeof(TTicketRecord));
        // MakeHeader has already scrambled the header; the data is scrambled by its own call
        // because the key stream starts anew at the data.
        file.Encode(dst + DataHeaderSize, sizeof(TTicketRecord));
    }
    // A new file put in place of the old one: the kernel may cut one long
    // write, and a kill then leaves part of the tickets; this way none or all.
    if (!Recs.isEmpty() && !CopyWithRecords(file, block, Error))
        return false;
    knownNext().insert(file.AbsolutePath(), { file.Stamp(), next + int(Recs.size()) });
    if (First)
        *First = next;
    return true;
}

QString FormatDrawDate(int Lottery, const QString &Date)
{
    if (Date == QStringLiteral("Пусто"))
        return Date;
    // DD.MM.YYYY with digits where digits belong and a real month.
    bool shaped = Date.size() == 10 && Date[2] == QLatin1Char('.') && Date[5] == QLatin1Char('.');
    // Once shaped is false, Date is no longer indexed, which protects texts shorter than ten
    // characters. The limit of 128 is there because isDigit also accepts the digits of other
    // scripts.
    for (int i : { 0, 1, 3, 4, 6, 7, 8, 9 })
        shaped = shaped && Date[i].isDigit() && Date[i].unicode() < 128;
    const int month = shaped ? Date.mid(3, 2).toInt() : 0;
    if (month < 1 || month > 12)
        return Date;
    // "18.09.2005" gives "18.09." and "05". Any other lottery value gets the long form, where the
    // day keeps its leading zero. The day itself is not checked against the month.
    if (Lottery == LotteryVL)
        return Date.left(6) + Date.mid(8, 2);
    return Date.left(2) + QLatin1Char(' ') + MonthNames[month - 1] + QLatin1Char(' ') + Date.mid(6, 4)
        + QStringLiteral("г.,");
}

QString DrawSeries(TDataFile &File)
{
    const QString empty = QStringLiteral("Пусто");
    const TDrawTitle t = ReadDrawTitle(File, empty);
    // A missing part and a stored "Пусто" count alike. With no series and draw number 123 the
    // result is "ВЛ-123"; with neither it is "Пусто".
    return t.SerTir == empty && t.NomTir != empty ? QStringLiteral("ВЛ-") + t.NomTir : t.SerTir;
}

namespace {
// The title parts of a file as last read by this process (Has: the file
// holds that part), valid while the file keeps the stamp it had then. The
// menus, the pages and the game read the same title again and again, and a
// part that is missing costs a pass over every record.
struct TKnownTitle {
    TFileStamp Stamp;
    std::array<QString, 3> Text; // SerTir, NomTir, DataTir
    std::array<bool, 3> Has {};
};
QHash<QString, TKnownTitle> &knownTitles()
{
    static QHash<QString, TKnownTitle> titles;
    return titles;
}
} // namespace

TDrawTitle ReadDrawTitle(TDataFile &File, const QString &Missing)
{
    // Taken before the parts are read: if the file changes meanwhile, the entry carries the older
    // stamp and the next call reads again.
    const TFileStamp now = File.Stamp();
    auto it = knownTitles().constFind(File.AbsolutePath());
    if (it == knownTitles().cend() || !(it->Stamp == now)) {
        TKnownTitle k;
        k.Stamp = now;
        const QString keys[3]
            = { QStringLiteral("SerTir"), QStringLiteral("NomTir"), QStringLiteral("DataTir") };
        for (int i = 0; i < 3; ++i) {
            QByteArray data;
            // A negative result marks the part as missing; an empty value still counts as present.
            k.Has[i] = File.ReadStream(QStringLiteral("Title"), keys[i], data) >= 0;
            const qsizetype zero = data.indexOf('\0');
            k.Text[i] = Cp1251::toUnicode(data.constData(), zero < 0 ? data.size() : zero);
        }
        it = knownTitles().insert(File.AbsolutePath(), k);
    }
    // Missing is filled in here and not remembered, so callers with different placeholders can
    // share one entry.
    TDrawTitle t;
    t.SerTir = it->Has[0] ? it->Text[0] : Missing;
    t.NomTir = it->Has[1] ? it->Text[1] : Missing;
    t.DataTir = it->Has[2] ? it->Text[2] : Missing;
    t.Read = true;
    return t;
}
