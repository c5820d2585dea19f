#pragma once
// Inside the storage library: where the tickets, titles and results of a draw
// file lie, found in one pass over its headers. The source is the file itself
// (TDataFile) or the whole file read into memory (TDataImage); both walk
// headers alike and hand out stored bytes.
#include "storage/Cp1251.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>

namespace DrawPicks {

// A name field (up to its zero) equal to an ASCII name without regard to case.
// No character of the code page above 127 folds to an ASCII letter, so this
// is what comparing the decoded names gives.
inline bool FieldIs(const char *field, const char *name)
{
    // ASCII folding by hand: the C library's asks the locale for every byte.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    int i = 0;
    for (; i < DataFileNameWidth && field[i] != 0; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (name[i] == 0 || c >= 128 || lower(c) != lower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return name[i] == 0 || i == DataFileNameWidth;
}

// TicketKeyNumber of a stored key field.
inline int FieldKeyNumber(const char *field)
{
    const void *zero = std::memchr(field, 0, DataFileNameWidth);
    const int len = zero ? static_cast<int>(static_cast<const char *>(zero) - field) : DataFileNameWidth;
    if (len < 2 || len > 10 || (field[0] != 'B' && field[0] != 'b') || field[1] == '0')
        return 0;
    int n = 0;
    for (int i = 1; i < len; ++i) {
        if (field[i] < '0' || field[i] > '9' || n > 100000000)
            return 0;
        n = n * 10 + (field[i] - '0');
    }
    return n;
}

struct TTicketPick {
    int Number;
    qint64 Offset; // of the header
    qint32 Size;
};
struct TTitlePick {
    qint64 Offset = -1;
    qint32 Size = 0;
};
struct TDrawPicks {
    QList<TTicketPick> Tickets; // key-number order, the first record of each
    TTitlePick NomTir, DataTir;
    QList<TTitlePick> Results; // the records of the draw's results, in file order
    int Next = 1; // the key number a new ticket gets
    int Count = 0; // records in "Bilet", whatever their keys
};

// One pass over the headers: where every ticket and (when asked) the two
// titles and the results lie.
template <class Source> TDrawPicks PickRecords(Source &file, bool titles)
{
    TDrawPicks p;
    p.Tickets.reserve(static_cast<qsizetype>(file.Size() / (DataHeaderSize + sizeof(TTicketRecord))) + 1);
    int count = 0, top = 0;
    file.ForEachHeader([&](const TDataHeader &h, qint64 offset) {
        // Written by the program, the section is "Bilet" exactly.
        if (std::memcmp(h.Section, "Bilet", 6) == 0 || FieldIs(h.Section, "Bilet")) {
            ++count;
            if (const int n = FieldKeyNumber(h.Key)) {
                p.Tickets.append({ n, offset, h.DataSize });
                top = std::max(top, n);
            }
        } else if (titles && FieldIs(h.Section, "Title")) {
            TTitlePick *t = FieldIs(h.Key, "NomTir") ? &p.NomTir
                : FieldIs(h.Key, "DataTir")          ? &p.DataTir
                                                     : nullptr;
            if (t && t->Offset < 0)
                *t = { offset, h.DataSize };
        } else if (titles && FieldIs(h.Section, "Itog")) {
            p.Results.append({ offset, h.DataSize });
        }
        return true;
    });
    p.Next = std::max(count, top) + 1;
    p.Count = count;
    const auto byNumber = [](const TTicketPick &a, const TTicketPick &b) { return a.Number < b.Number; };
    // Files the program writes are in order already; the stable sort keeps
    // the first record of a key in front, as a lookup by key would find it.
    if (!std::is_sorted(p.Tickets.begin(), p.Tickets.end(), byNumber))
        std::stable_sort(p.Tickets.begin(), p.Tickets.end(), byNumber);
    p.Tickets.erase(std::unique(p.Tickets.begin(), p.Tickets.end(),
                        [](const TTicketPick &a, const TTicketPick &b) { return a.Number == b.Number; }),
        p.Tickets.end());
    return p;
}

// The ticket's data, cut or padded with zeros to the record's size.
template <class Source> bool ReadTicket(Source &file, const TTicketPick &pick, TTicketRecord &rec)
{
    std::memset(&rec, 0, sizeof rec);
    const qint64 n = std::min<qint64>(sizeof rec, pick.Size);
    if (!file.ReadRaw(pick.Offset + DataHeaderSize, reinterpret_cast<char *>(&rec), n))
        return false;
    file.Decode(reinterpret_cast<char *>(&rec), n);
    return true;
}

// ReadString of a picked title: its text up to the first zero, or Default.
template <class Source> QString ReadTitle(Source &file, const TTitlePick &pick, const QString &Default)
{
    if (pick.Offset < 0)
        return Default;
    QByteArray data(pick.Size, Qt::Uninitialized);
    if (!file.ReadRaw(pick.Offset + DataHeaderSize, data.data(), pick.Size))
        return Default;
    file.Decode(data.data(), data.size());
    const qsizetype zero = data.indexOf('\0');
    return Cp1251::toUnicode(data.constData(), zero < 0 ? data.size() : zero);
}

// The file's whole records and Block after them, as a new file beside it
// that takes its place; File then reads the new one.
bool CopyWithRecords(TDataFile &File, const QByteArray &Block, QString *Error);

} // namespace DrawPicks
