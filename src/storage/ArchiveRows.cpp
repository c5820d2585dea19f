// The rows of the archive window, with the draws whose results are kept, in
// one opening of the container; and the marks that tell the results without
// inflating an entry.
#include "storage/ArchiveStore.h"
#include "storage/ArchiveZip.h"
#include "storage/DataImage.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>

#include <zlib.h>

using namespace ArchiveZip;

namespace {

constexpr quint8 MarkVersion = 1;
constexpr quint8 MarkResults = 1; // flag: the results of a game are kept
constexpr int MarkSize = 6; // version, flags, CRC-32 of the content

// What inflating an entry without a mark found, for the session: an archive
// of an older version is read whole once.
struct TKnown {
    quint32 Crc = 0;
    qint64 Size = -1, Time = 0;
    bool Results = false;
};
QHash<QString, TKnown> &Known()
{
    static QHash<QString, TKnown> known;
    return known;
}

bool UnmarkedResults(zip_t *Zip, zip_uint64_t Index, int Lottery, const zip_stat_t &St, const QString &Key)
{
    const TKnown seen { St.crc, static_cast<qint64>(St.size), static_cast<qint64>(St.mtime), false };
    const auto it = Known().constFind(Key);
    if (it != Known().cend() && it->Crc == seen.Crc && it->Size == seen.Size && it->Time == seen.Time)
        return it->Results;
    const TEntryRead entry = ReadEntry(Zip, Index);
    TKnown now = seen;
    now.Results = entry.Fault == TEntryFault::None && HoldsResults(Lottery, entry.Data);
    Known().insert(Key, now);
    return now.Results;
}

} // namespace

bool ArchiveZip::HoldsResults(int Lottery, const QByteArray &Data)
{
    try {
        const TDataImage image(Data);
        image.ForEachHeader([](const TDataHeader &, qint64) { return true; }); // damage anywhere: none
        QByteArray record;
        TDrawResults results;
        return image.Find(ResultsSection, ResultsKey, &record) && DecodeDrawResults(record, &results)
            && results.Lottery == Lottery;
    } catch (const EDataFileError &) {
        return false;
    }
}

bool ArchiveZip::SetDrawMark(zip_t *Zip, zip_uint64_t Index, int Lottery, const QByteArray &Data)
{
    uchar mark[MarkSize] = { MarkVersion, HoldsResults(Lottery, Data) ? MarkResults : quint8(0) };
    qToLittleEndian<quint32>(static_cast<quint32>(crc32(crc32(0, nullptr, 0),
                                 reinterpret_cast<const Bytef *>(Data.constData()), uInt(Data.size()))),
        mark + 2);
    // An entry saved over keeps the fields of the old one: its mark goes first.
    while (zip_file_extra_fields_count_by_id(Zip, Index, DrawMarkId, ZIP_FL_CENTRAL) > 0)
        if (zip_file_extra_field_delete_by_id(Zip, Index, DrawMarkId, 0, ZIP_FL_CENTRAL) != 0)
            return false;
    return zip_file_extra_field_set(
               Zip, Index, DrawMarkId, ZIP_EXTRA_FIELD_NEW, mark, MarkSize, ZIP_FL_CENTRAL)
        == 0;
}

int ArchiveZip::MarkedResults(zip_t *Zip, zip_uint64_t Index, quint32 Crc)
{
    zip_uint16_t size = 0;
    const zip_uint8_t *mark
        = zip_file_extra_field_get_by_id(Zip, Index, DrawMarkId, 0, &size, ZIP_FL_CENTRAL);
    if (!mark || size < MarkSize || mark[0] != MarkVersion || qFromLittleEndian<quint32>(mark + 2) != Crc)
        return -1;
    return (mark[1] & MarkResults) ? 1 : 0;
}

void ArchiveZip::MarkUnmarked(zip_t *Zip)
{
    const zip_int64_t n = zip_get_num_entries(Zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(Zip, index, ZIP_FL_ENC_GUESS, &st) != 0 || !st.name || !(st.valid & ZIP_STAT_CRC))
            continue;
        const QString name = QString::fromUtf8(st.name);
        if (!IsDrawEntryName(name) || MarkedResults(Zip, index, st.crc) >= 0)
            continue;
        const TEntryRead entry = ReadEntry(Zip, index);
        if (entry.Fault == TEntryFault::None) // a damaged one stays as it is
            SetDrawMark(Zip, index, EntryLottery(name), entry.Data);
    }
}

void ForgetArchiveResults()
{
    Known().clear();
}

QList<TArchiveRow> ArchiveRows(const TArchiveStore &Store)
{
    QList<TArchiveRow> rows;
    if (!Store.Exists())
        return rows;
    TZip zip = OpenZip(Store.Path(), ZIP_RDONLY);
    const QString prefix = QFileInfo(Store.Path()).absoluteFilePath() + QLatin1Char('|');
    QList<TArchiveRow> draws[2];
    QSet<QString> seen;
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), index, ZIP_FL_ENC_GUESS, &st) != 0 || !st.name)
            continue;
        const QString name = QString::fromUtf8(st.name);
        if (!IsDrawEntryName(name) || seen.contains(name))
            continue;
        seen.insert(name); // another tool may have stored a name twice: the first is ours
        const int lottery = EntryLottery(name);
        TArchiveRow row { false, lottery, EntryCaption(name), name };
        const int marked = (st.valid & ZIP_STAT_CRC) ? MarkedResults(zip.get(), index, st.crc) : -1;
        row.Results
            = marked >= 0 ? marked == 1 : UnmarkedResults(zip.get(), index, lottery, st, prefix + name);
        draws[lottery == LotteryVL].append(row);
    }
    for (const int lottery : { int(LotterySL), int(LotteryVL) }) {
        const QList<TArchiveRow> &list = draws[lottery == LotteryVL];
        if (list.isEmpty())
            continue;
        rows.append({ true, lottery,
            lottery == LotterySL ? QStringLiteral("\"Суперлото\"") : QStringLiteral("\"Ваше лото\""),
            QString() });
        rows += list;
    }
    return rows;
}
