/*
 * Turns the archive entries of a lottery into draws sorted by date, decoding each only when it is
 * new or changed. LoadArchivedDraws compares the store's entries with the session's cache, has
 * ReadArchivedDraw decode the missing ones through a scratch file, then collects all from the
 * cache. The cache and the scratch folder are plain statics, so calls belong on one thread at a
 * time.
 */
#include "statsmodel/StatsArchive.h"

#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>

int NumberCount(const TNumberSet &S)
{
    return std::popcount(S[0]) + std::popcount(S[1]);
}

namespace {
// The record data file is read by its own class, which reads files: an entry
// goes through one scratch file of the session.
QString ScratchPath()
{
    // Owned by a static, so the folder is deleted when the program ends; if creating it failed,
    // the next call tries again.
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir || !dir->isValid())
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tiravo-stats-XXXXXX"));
    return dir->isValid() ? dir->filePath(QStringLiteral("entry.dat")) : QString();
}

struct TCached {
    quint32 Crc = 0;
    qint64 Size = 0, Time = 0;
    TArchivedDraw Draw;
};
QHash<QString, TCached> &Cache()
{
    static QHash<QString, TCached> cache;
    return cache;
}
} // namespace

TArchivedDraw ReadArchivedDraw(int Lottery, const QString &Entry, const QByteArray &Data)
{
    TArchivedDraw d;
    d.Entry = Entry;
    const QStringList words = EntryWords(Entry);
    d.NomTir = words.value(0);
    d.DataTir = words.value(1);
    const QString path = ScratchPath();
    // The draw then carries only what the entry's name told.
    if (path.isEmpty() || Data.isEmpty())
        return d;
    {
        // The inner block closes the file, which flushes it, before TDataFile opens the same path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Data) != Data.size())
            return d;
    }
    try {
        TDataFile file(path);
        d.NomTir = file.ReadString(QStringLiteral("Title"), QStringLiteral("NomTir"), d.NomTir);
        d.DataTir = file.ReadString(QStringLiteral("Title"), QStringLiteral("DataTir"), d.DataTir);
        for (const TStoredTicket &t : ReadAllTickets(file)) {
            TDrawTicket ticket;
            ticket.Nomer = FieldText(t.Rec.Nomer);
            // TDrawStats compares this text with the Bilet of wins and prizes, so its spacing must
            // stay the same as theirs.
            ticket.Bilet = Lottery == LotteryVL
                ? FieldText(t.Rec.Seria) + QStringLiteral("  №") + ticket.Nomer
                : ticket.Nomer;
            // Numbers outside 1 to 90 are left out. 70 sets bit 6 of word 1, and a repeated number
            // sets the same bit again.
            for (const TTicketRow &row : TicketGrid(t.Rec))
                for (int n : row)
                    if (n >= 1 && n <= 90)
                        ticket.Numbers[n / 64] |= std::uint64_t(1) << (n % 64);
            d.Tickets.append(ticket);
        }
        int records = 0; // a file of no records is no draw
        file.ForEachHeader([&](const TDataHeader &, qint64) {
            ++records;
            return false;
        });
        d.Readable = records > 0;
        TDrawResults r;
        if (ReadDrawResults(file, &r) && r.Lottery == Lottery) {
            d.HasResults = true;
            d.Results = r;
            for (int t = 0; t <= 5; ++t)
                d.Drawn[t] = r.DrawnSet(t);
            for (int t = 1; t <= 5; ++t) {
                bool recorded = true;
                d.TourEnd[t] = r.TourWinMove(t, &recorded);
                d.TourEndGuessed = d.TourEndGuessed || !recorded;
            }
        }
    } catch (const EDataFileError &) {
        // An error may come after some tickets were read; a partial list is dropped, while the
        // number and date stay.
        d.Readable = false;
        d.Tickets.clear();
    }
    // By now the TDataFile is destroyed, and the removal covers a failed read too.
    QFile::remove(path);
    d.Date = QDate::fromString(d.DataTir, QStringLiteral("dd.MM.yyyy"));
    return d;
}

QList<TArchivedDraw> LoadArchivedDraws(const TArchiveStore &Store, int Lottery)
{
    const QList<TArchiveStore::TEntryInfo> entries = Store.Entries(Lottery);
    // The path keeps entries of the same name in two archives apart.
    const QString prefix = QFileInfo(Store.Path()).absoluteFilePath() + QLatin1Char('|');
    QStringList missing;
    for (const TArchiveStore::TEntryInfo &e : entries) {
        const auto it = Cache().constFind(prefix + e.Name);
        if (it == Cache().cend() || it->Crc != e.Crc || it->Size != e.Size || it->Time != e.Time)
            missing.append(e.Name);
    }
    // Points into entries, which must stay unchanged until ReadEach is done.
    QHash<QString, const TArchiveStore::TEntryInfo *> byName;
    for (const TArchiveStore::TEntryInfo &e : entries)
        byName.insert(e.Name, &e);
    Store.ReadEach(missing, [&](const QString &Name, const QByteArray &Data, bool) {
        const TArchiveStore::TEntryInfo *e = byName.value(Name);
        Cache().insert(prefix + Name, { e->Crc, e->Size, e->Time, ReadArchivedDraw(Lottery, Name, Data) });
    });
    QList<TArchivedDraw> out;
    out.reserve(entries.size());
    for (const TArchiveStore::TEntryInfo &e : entries)
        out.append(Cache().value(prefix + e.Name).Draw);
    // Number breaks ties of date, compared as a number so that 9 precedes 10. An invalid date or a
    // number that does not parse sorts last.
    const auto key = [](const TArchivedDraw &d) {
        bool ok = false;
        const qlonglong n = d.NomTir.toLongLong(&ok);
        return std::pair(d.Date.isValid() ? d.Date.toJulianDay() : LLONG_MAX, ok ? n : LLONG_MAX);
    };
    std::stable_sort(out.begin(), out.end(),
        [&](const TArchivedDraw &a, const TArchivedDraw &b) { return key(a) < key(b); });
    return out;
}

void ForgetArchivedDraws()
{
    // The next load decodes every entry again.
    Cache().clear();
}
