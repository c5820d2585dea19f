/*
 * Lists, reads, adds and removes draw files kept as entries of one ZIP container, through libzip.
 * An object holds only the path, so each look inside opens the container anew. LoadInto and
 * ReadEach take content from ReadEntry, which checks its size and CRC. Add and Remove open the
 * original first, to refuse a damaged one, and then change a TArchiveCopy beside it; CommitZip
 * must write that copy before TArchiveCopy::Commit can put it over the original. Names pass
 * IsDrawEntryName before an entry is listed, looked up or stored.
 */
#include "storage/ArchiveStore.h"

#include "storage/ArchiveZip.h"
#include "storage/DataFile.h"
#include "storage/DataImage.h"
#include "storage/DrawFile.h"
#include "storage/SystemError.h"
#include "storage/TempFileGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <cstring>
#include <memory>

using namespace ArchiveZip;

EArchiveError::EArchiveError(const QString &Message)
    : std::runtime_error(Message.toStdString())
{
}

namespace {

// Counted in UTF-16 units of the QString, not in bytes of the stored UTF-8 name.
constexpr int MaxNameLength = 200;

// A draw file is a record data file that holds records and reads to its end,
// or an empty one: a draw file with neither title nor tickets is stored too.
bool IsReadableDrawImage(const QByteArray &Data)
{
    if (Data.isEmpty())
        return true;
    try {
        // The count tells a draw from data that parses but holds no record, which is refused.
        int records = 0;
        TDataImage(Data).ForEachHeader([&](const TDataHeader &, qint64) {
            ++records;
            return true;
        });
        return records > 0;
    } catch (const EDataFileError &) {
        return false;
    }
}

QString KeptMessage()
{
    // Ends the error texts of a load. It holds true because DrawPath is touched only by the final
    // rename in PutDrawFile, after everything that can fail before it.
    return QStringLiteral("\n\rТекущий тираж оставлен без изменений.");
}

// Data in place of DrawPath: written whole to a temporary file beside it (so
// that the rename is one step), synced, given the draw file's mode (the usual
// one when there is none) and renamed over it.
void PutDrawFile(const QByteArray &Data, const QString &DrawPath)
{
    const QFileInfo target(DrawPath);
    QString error;
    const QString tempPath
        = CreateUniqueFile(target.absolutePath(), QStringLiteral("Arhiv"), QStringLiteral(".tmp"), &error);
    if (tempPath.isEmpty())
        throw EArchiveError(QStringLiteral("Не удаётся создать временный файл в папке \"%1\": %2 !")
                                .arg(NativePath(target.absolutePath()), error)
            + KeptMessage());
    // Every throw below leaves the temporary file to this guard, until Keep lets go of it after
    // the rename.
    TTempFileGuard guard(tempPath);
    QFile temp(tempPath);
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw EArchiveError(QStringLiteral("Не удаётся создать временный файл \"%1\": %2 !")
                                .arg(NativePath(tempPath), FileErrorText(temp))
            + KeptMessage());
    qint64 written = 0;
    // A write may take only part of the data, so the rest is offered again. An error or no
    // progress ends the loop, and the size comparison below then reports it. Empty data skips the
    // loop and makes an empty draw file.
    while (written < Data.size()) {
        const qint64 n = temp.write(Data.constData() + written, Data.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    // The sync comes before the rename, so that the new name does not come to stand for content
    // that never reached the disk.
    if (written != Data.size() || !SyncFileData(temp))
        throw EArchiveError(QStringLiteral("Не удаётся записать временный файл \"%1\": %2 !")
                                .arg(NativePath(tempPath), FileErrorText(temp, tempPath))
            + KeptMessage());
    // Closed before the rename, because some systems refuse to rename or replace a file that is
    // open.
    temp.close();
    TakeModeOf(DrawPath, tempPath);
    if (!ReplaceFileAtomically(tempPath, DrawPath))
        throw EArchiveError(
            QStringLiteral("Не удаётся заменить файл тиража \"%1\" !").arg(NativePath(DrawPath))
            + KeptMessage());
    guard.Keep(); // it is the draw file now
}

} // namespace

QString ArchiveSuffix(int Lottery)
{
    // Any value other than LotteryVL gives ".sl", LotteryNone included.
    return Lottery == LotteryVL ? QStringLiteral(".vl") : QStringLiteral(".sl");
}

int EntryLottery(const QString &Name)
{
    if (Name.endsWith(QStringLiteral(".sl"), Qt::CaseInsensitive))
        return LotterySL;
    if (Name.endsWith(QStringLiteral(".vl"), Qt::CaseInsensitive))
        return LotteryVL;
    return LotteryNone;
}

bool IsDrawEntryName(const QString &Name)
{
    // More than three characters means that something stands before the extension: ".sl" alone is
    // refused, "1.sl" passes.
    if (Name.size() <= 3 || Name.size() > MaxNameLength || EntryLottery(Name) == LotteryNone)
        return false;
    for (const QChar c : Name) {
        // Separators and the colon could turn a name into a path or a drive. Format characters are
        // invisible or change the text direction, so a name could look different from what it is;
        // refusing surrogates leaves out everything beyond the basic Unicode plane.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char(':') || c.isSurrogate() || c.category() == QChar::Other_Format)
            return false;
    }
    // "..sl" and the like are names of no draw; a leading dot hides a file.
    return !Name.startsWith(QLatin1Char('.'));
}

QString DrawEntryName(int Lottery, const QString &NomTir, const QString &DataTir)
{
    // The "_" before the suffix makes the extension a word of its own for EntryWords: "15" and
    // "01.02.2003" give "15_01.02.2003_.sl", split again into "15", "01.02.2003" and ".sl". The
    // result is not checked here; Add refuses it when a part holds a forbidden character.
    return NomTir + QLatin1Char('_') + DataTir + QLatin1Char('_') + ArchiveSuffix(Lottery);
}

QStringList EntryWords(const QString &Name)
{
    return Name.split(QLatin1Char('_'), Qt::SkipEmptyParts);
}

QString EntryCaption(const QString &Name)
{
    const QStringList w = EntryWords(Name);
    // value() gives an empty string for a word that is not there, so a name with fewer parts still
    // gets a caption.
    return QStringLiteral("Тираж ") + w.value(0) + QStringLiteral(" - <") + w.value(1) + QLatin1Char('>');
}

QString TakeArchiveNotice(const QString &Path)
{
    // OpenZip files its notes under the absolute path, so the lookup must build the same key.
    const auto it = Oddities().find(QFileInfo(Path).absoluteFilePath());
    if (it == Oddities().end() || it->Told || it->Text.isEmpty())
        return QString();
    // Set in the shared table itself, so a later call for this path returns nothing, whichever
    // store asks.
    it->Told = true;
    return it->Text;
}

TArchiveStore::TArchiveStore(const QString &Path)
    : FPath(Path)
{
}

bool TArchiveStore::Exists() const
{
    return !FPath.isEmpty() && QFileInfo::exists(FPath);
}

QStringList TArchiveStore::List(int Lottery) const
{
    QStringList names;
    if (!Exists())
        return names;
    TZip zip = OpenZip(FPath, ZIP_RDONLY);
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        // With this flag libzip hands out names converted to UTF-8, whatever encoding it detected
        // in the container, which is what fromUtf8 needs.
        const char *raw = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        if (IsDrawEntryName(name) && EntryLottery(name) == Lottery && !names.contains(name))
            names.append(name);
    }
    return names;
}

void TArchiveStore::Add(const QString &Name, const QByteArray &Data, const QDateTime &Time) const
{
    if (!IsDrawEntryName(Name))
        throw EArchiveError(QStringLiteral("Недопустимое имя тиража в архиве \"%1\" !").arg(Name));
    if (FPath.isEmpty())
        throw EArchiveError(QStringLiteral("Место архива тиражей не задано !"));
    OpenZip(FPath, ZIP_CREATE | ZIP_CHECKCONS); // refuses a damaged archive with its own name
    // Declared before zip, so that on a throw the handle is destroyed first and the working file
    // is removed after it.
    TArchiveCopy copy(FPath);
    TZip zip = OpenZip(copy.Work(), ZIP_CREATE);
    // The container is written anew anyway, so entries still without a results mark get one now,
    // and ArchiveRows need not inflate them later.
    MarkUnmarked(zip.get());
    // The buffer lives until the container is written.
    zip_source_t *src
        = zip_source_buffer(zip.get(), Data.constData(), static_cast<zip_uint64_t>(Data.size()), 0);
    if (!src)
        throw EArchiveError(QStringLiteral("Недостаточно памяти для записи в архив тиражей !"));
    // The overwrite flag replaces an entry of the same name; without it libzip would refuse the
    // name as already present.
    const zip_int64_t index
        = zip_file_add(zip.get(), Name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes over the source only when the call succeeds. After a failure it is still
        // ours to free; after a success it must not be freed here.
        zip_source_free(src);
        throw EArchiveError(QStringLiteral("Не удаётся добавить тираж в архив \"%1\": %2 !")
                                .arg(NativePath(FPath), ZipErrorText(zip.get())));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // These settings belong to the index just returned, so they follow the add. An invalid Time
    // leaves the modification time to libzip. The mark is made from the same Data, since its CRC
    // must match the stored content to be believed.
    if (zip_set_file_compression(zip.get(), i, ZIP_CM_DEFLATE, 9) != 0
        || (Time.isValid()
            && zip_file_set_mtime(zip.get(), i, static_cast<time_t>(Time.toSecsSinceEpoch()), 0) != 0)
        || !SetDrawMark(zip.get(), i, EntryLottery(Name), Data))
        throw EArchiveError(QStringLiteral("Не удаётся добавить тираж в архив \"%1\": %2 !")
                                .arg(NativePath(FPath), ZipErrorText(zip.get())));
    // libzip does the real writing at this close, so a full disk or a read error may show only
    // here. The original is still untouched then.
    CommitZip(zip, FPath);
    copy.Commit();
}

void TArchiveStore::AddFile(const QString &Name, const QString &FilePath) const
{
    QFile f(FilePath);
    if (!f.open(QIODevice::ReadOnly))
        throw EArchiveError(QStringLiteral("Не удаётся прочитать файл \"%1\": %2 !")
                                .arg(NativePath(FilePath), FileErrorText(f)));
    const QByteArray data = f.readAll();
    // readAll returns what it got even after an error, so both the error state and the length are
    // checked before anything is archived.
    if (f.error() != QFileDevice::NoError || data.size() != f.size())
        throw EArchiveError(QStringLiteral("Не удаётся прочитать файл \"%1\": %2 !")
                                .arg(NativePath(FilePath), FileErrorText(f)));
    const QDateTime time = QFileInfo(f).lastModified();
    f.close();
    Add(Name, data, time);
}

void TArchiveStore::LoadInto(const QString &Name, const QString &DrawPath) const
{
    const QString caption = EntryCaption(Name);
    if (!Exists())
        throw EArchiveError(
            QStringLiteral("Архив тиражей \"%1\" не найден !").arg(NativePath(FPath)) + KeptMessage());
    // Lives outside the block below, so the container is already closed when the draw file is
    // written.
    TEntryRead entry;
    {
        TZip zip = OpenZip(FPath, ZIP_RDONLY, KeptMessage());
        const zip_int64_t index = LocateEntry(zip.get(), Name);
        if (index < 0)
            throw EArchiveError(QStringLiteral("%1 не найден в архиве !").arg(caption) + KeptMessage());
        entry = ReadEntry(zip.get(), static_cast<zip_uint64_t>(index));
    }
    switch (entry.Fault) {
    case TEntryFault::None:
        break;
    case TEntryFault::Container:
        // Needs no break: ThrowOpenError throws on both of its paths.
        ThrowOpenError(FPath, entry.Code, KeptMessage());
    case TEntryFault::Unreadable:
        throw EArchiveError(
            QStringLiteral("%1 в архиве поврежден или сжат неизвестным способом !").arg(caption)
            + KeptMessage());
    case TEntryFault::TooLarge:
        throw EArchiveError(
            QStringLiteral("%1 в архиве слишком велик для файла тиража !").arg(caption) + KeptMessage());
    case TEntryFault::Crc:
        throw EArchiveError(
            QStringLiteral("%1 в архиве поврежден: контрольная сумма не совпадает !").arg(caption)
            + KeptMessage());
    case TEntryFault::Damaged:
        throw EArchiveError(QStringLiteral("%1 в архиве поврежден !").arg(caption) + KeptMessage());
    }
    // Checked in memory, so that the file is written once and never read back.
    if (!IsReadableDrawImage(entry.Data))
        throw EArchiveError(
            QStringLiteral("%1 в архиве не является файлом тиража !").arg(caption) + KeptMessage());
    PutDrawFile(entry.Data, DrawPath);
}

bool TArchiveStore::Remove(const QString &Name) const
{
    if (!Exists())
        return false;
    // A first look at the original spares the copy when the name is not there. The temporary
    // handle is gone at the end of this condition, before the copy is made.
    if (LocateEntry(OpenZip(FPath, ZIP_CHECKCONS).get(), Name) < 0)
        return false;
    TArchiveCopy copy(FPath);
    TZip zip = OpenZip(copy.Work(), 0);
    // Looked up again, because an index counts only for the handle it came from.
    const zip_int64_t index = LocateEntry(zip.get(), Name);
    if (index < 0)
        return false;
    if (zip_delete(zip.get(), static_cast<zip_uint64_t>(index)) != 0)
        throw EArchiveError(QStringLiteral("Не удаётся удалить %1 из архива: %2 !")
                                .arg(EntryCaption(Name), ZipErrorText(zip.get())));
    // Run after the deletion, so the entry that is going away is not inflated just to be marked.
    MarkUnmarked(zip.get());
    CommitZip(zip, FPath);
    // When the last entry was deleted, libzip leaves no working file, and Commit then removes the
    // container itself.
    copy.Commit();
    return true;
}

QList<TArchiveStore::TEntryInfo> TArchiveStore::Entries(int Lottery) const
{
    QList<TEntryInfo> out;
    if (!Exists())
        return out;
    TZip zip = OpenZip(FPath, ZIP_RDONLY);
    QSet<QString> seen;
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 || !st.name)
            continue;
        const QString name = QString::fromUtf8(st.name);
        // Of entries sharing a name only the first is reported, the same one a lookup by name
        // finds.
        if (!IsDrawEntryName(name) || EntryLottery(name) != Lottery || seen.contains(name))
            continue;
        seen.insert(name);
        TEntryInfo e;
        e.Name = name;
        e.Crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        // An unknown size becomes -1, so that it cannot be taken for an empty entry, whose size is
        // 0.
        e.Size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : -1;
        e.Time = (st.valid & ZIP_STAT_MTIME) ? static_cast<qint64>(st.mtime) : 0;
        out.append(e);
    }
    return out;
}

void TArchiveStore::ReadEach(const QStringList &Names,
    const std::function<void(const QString &Name, const QByteArray &Data, bool Ok)> &Got) const
{
    // Asking for nothing succeeds even when there is no container; the check for it comes after.
    if (Names.isEmpty())
        return;
    if (!Exists())
        throw EArchiveError(QStringLiteral("Архив тиражей \"%1\" не найден !").arg(NativePath(FPath)));
    TZip zip = OpenZip(FPath, ZIP_RDONLY);
    for (const QString &name : Names) {
        const zip_int64_t index = LocateEntry(zip.get(), name);
        // A missing name is turned into a fault with no data, so Got is called once for each name,
        // in the order given.
        const TEntryRead entry = index < 0 ? TEntryRead { {}, TEntryFault::Damaged, 0 }
                                           : ReadEntry(zip.get(), static_cast<zip_uint64_t>(index));
        // Got runs while the container is open for reading, and its Data refers to a local of this
        // loop: a callback that needs the content later must keep its own QByteArray.
        Got(name, entry.Data, entry.Fault == TEntryFault::None);
    }
}

bool TArchiveStore::HoldsUnchanged(const QString &Name, const QString &FilePath) const
{
    if (!Exists())
        return false;
    QFile file(FilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TZip zip = OpenZip(FPath, ZIP_RDONLY);
    const zip_int64_t index = LocateEntry(zip.get(), Name);
    if (index < 0)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    // Different sizes settle the answer without inflating anything. An entry whose size is unknown
    // counts as different.
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0
        || !(st.valid & ZIP_STAT_SIZE) || st.size != static_cast<zip_uint64_t>(file.size()))
        return false;
    std::unique_ptr<zip_file_t, TZipFileCloser> in(
        zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
    if (!in)
        return false;
    // Both sides are compared piece by piece, so a large draw is never held whole in memory. An
    // entry of 100000 bytes takes at least two reads, as one gives at most 65536.
    char stored[64 * 1024], current[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(in.get(), stored, sizeof stored);
        if (got < 0)
            return false; // a damaged entry is no copy of the draw
        // The entry has ended, and the file must end here too: it may have grown since its size
        // was compared.
        if (got == 0)
            return file.atEnd();
        // The file is asked for exactly as many bytes as the entry gave, which keeps both at the
        // same offset. A short read counts as a difference.
        if (file.read(current, got) != got || std::memcmp(stored, current, static_cast<size_t>(got)) != 0)
            return false;
    }
}
