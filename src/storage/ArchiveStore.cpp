#include "storage/ArchiveStore.h"

#include "storage/DataFile.h"
#include "storage/DrawFile.h"
#include "storage/SystemError.h"
#include "storage/TempFileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <zip.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

EArchiveError::EArchiveError(const QString &Message)
    : std::runtime_error(Message.toStdString())
{
}

namespace {

constexpr int MaxNameLength = 200;

QString NativePath(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

// What the library's error says, in the player's words: a system error by
// its errno, the library's own ones by their code.
QString ZipErrorText(const zip_error_t *E)
{
    if (zip_error_system_type(E) == ZIP_ET_SYS && zip_error_code_system(E) != 0)
        return SystemErrorText(zip_error_code_system(E));
    switch (zip_error_code_zip(E)) {
    case ZIP_ER_MEMORY:
        return QStringLiteral("недостаточно памяти");
    case ZIP_ER_NOENT:
        return QStringLiteral("нет такого файла");
    case ZIP_ER_EXISTS:
        return QStringLiteral("такая запись уже есть");
    case ZIP_ER_READ:
        return QStringLiteral("ошибка чтения");
    case ZIP_ER_WRITE:
        return QStringLiteral("ошибка записи");
    case ZIP_ER_RDONLY:
        return QStringLiteral("архив только для чтения");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("не удаётся создать временный файл");
    case ZIP_ER_RENAME:
        return QStringLiteral("не удаётся переименовать временный файл");
    default: {
        const QString english = QString::fromUtf8(zip_error_strerror(const_cast<zip_error_t *>(E)));
        return QStringLiteral("ошибка архива %1").arg(zip_error_code_zip(E)) + QStringLiteral(" (") + english
            + QLatin1Char(')');
    }
    }
}

QString ZipErrorText(int Code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, Code);
    const QString text = ZipErrorText(&e);
    zip_error_fini(&e);
    return text;
}

QString ZipErrorText(zip_t *Zip)
{
    return ZipErrorText(zip_get_error(Zip));
}

// What is odd about an archive made by another tool, per container: told to
// the player once a session.
struct TOddity {
    QString Text;
    bool Told = false;
};
QHash<QString, TOddity> &Oddities()
{
    static QHash<QString, TOddity> map;
    return map;
}

// Entry names held more than once, in the container's order.
QStringList DuplicateNames(zip_t *Zip)
{
    QSet<QString> seen, twice;
    QStringList out;
    const zip_int64_t n = zip_get_num_entries(Zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *raw = zip_get_name(Zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        if (seen.contains(name) && !twice.contains(name)) {
            twice.insert(name);
            out.append(name);
        }
        seen.insert(name);
    }
    return out;
}

// Errors that say the file is not a sound ZIP archive of ours.
bool IsDamage(int Code)
{
    switch (Code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_MULTIDISK:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void ThrowOpenError(const QString &Path, int Code, const QString &Tail = QString())
{
    if (IsDamage(Code))
        throw EArchiveError(QStringLiteral("Архив тиражей \"%1\" поврежден или не является ZIP-архивом !")
                                .arg(NativePath(Path))
            + Tail);
    throw EArchiveError(QStringLiteral("Не удаётся открыть архив тиражей \"%1\": %2 !")
                            .arg(NativePath(Path), ZipErrorText(Code))
        + Tail);
}

struct TZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;

TZip OpenZip(const QString &Path, int Flags, const QString &Tail = QString())
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(Path).constData(), Flags, &code);
    // Another tool may have stored one name twice; the consistency check
    // refuses such a container whole. Opened without it, a lookup by name
    // finds the first of them, which is what is listed, loaded and saved over.
    if (!z && code == ZIP_ER_EXISTS && (Flags & ZIP_CHECKCONS)) {
        z = zip_open(QFile::encodeName(Path).constData(), Flags & ~ZIP_CHECKCONS, &code);
        if (z) {
            const QStringList twice = DuplicateNames(z);
            TOddity &odd = Oddities()[QFileInfo(Path).absoluteFilePath()];
            if (odd.Text.isEmpty() && !twice.isEmpty())
                odd.Text = QStringLiteral("В архиве тиражей \"%1\" одно имя записано несколько раз: %2.\n\r"
                                          "Используется первая запись с этим именем.")
                               .arg(NativePath(Path), twice.mid(0, 5).join(QStringLiteral(", ")));
        }
    }
    if (!z)
        ThrowOpenError(Path, code, Tail);
    return TZip(z);
}

bool SyncFile(QFile &File)
{
    if (!File.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(File.handle()) == 0;
#else
    return true;
#endif
}

// Writes the container: libzip builds it anew beside the old one and renames
// it over it, so a failure leaves the old one whole.
void CommitZip(TZip &Zip, const QString &Path)
{
    if (zip_close(Zip.get()) != 0) {
        const QString why = ZipErrorText(Zip.get());
        throw EArchiveError(
            QStringLiteral("Не удаётся записать архив тиражей \"%1\": %2 !\n\rАрхив остался прежним.")
                .arg(NativePath(Path), why));
    }
    (void)Zip.release(); // closed and freed by zip_close
}

// libzip puts its new container in place of the old one without making it
// reach the disk first; a power cut could leave an archive of zeros. So it
// works on a copy beside the archive, which is synced and then renamed over it.
class TArchiveCopy {
public:
    explicit TArchiveCopy(const QString &Path)
        : FPath(Path)
    {
        QString error;
        FWork = CreateUniqueFile(
            QFileInfo(Path).absolutePath(), QStringLiteral("Arhiv"), QStringLiteral(".tmp"), &error);
        if (FWork.isEmpty())
            throw EArchiveError(
                QStringLiteral("Не удаётся записать архив тиражей \"%1\": %2 !\n\rАрхив остался прежним.")
                    .arg(NativePath(Path), error));
        QFile::remove(FWork);
        if (QFileInfo::exists(Path) && !QFile::copy(Path, FWork)) {
            QFile::remove(FWork);
            throw EArchiveError(QStringLiteral("Не удаётся записать архив тиражей \"%1\": нет места на диске "
                                               "или нет доступа к папке !\n\rАрхив остался прежним.")
                                    .arg(NativePath(Path)));
        }
    }
    ~TArchiveCopy()
    {
        if (!FWork.isEmpty())
            QFile::remove(FWork);
    }
    TArchiveCopy(const TArchiveCopy &) = delete;
    TArchiveCopy &operator=(const TArchiveCopy &) = delete;
    const QString &Work() const { return FWork; }

    // After the container was written to the copy.
    void Commit()
    {
        const QString work = std::exchange(FWork, QString());
        const auto failed = [&] {
            QFile::remove(work);
            return EArchiveError(
                QStringLiteral("Не удаётся записать архив тиражей \"%1\" !\n\rАрхив остался прежним.")
                    .arg(NativePath(FPath)));
        };
        if (!QFileInfo::exists(work)) {
            // libzip leaves no file for a container without entries.
            if (QFileInfo::exists(FPath) && !QFile::remove(FPath))
                throw failed();
            return;
        }
        QFile f(work);
        if (!f.open(QIODevice::ReadWrite) || !SyncFile(f))
            throw failed();
        f.close();
        TakeModeOf(FPath, work);
        if (!ReplaceFileAtomically(work, FPath))
            throw failed();
    }

private:
    QString FPath;
    QString FWork;
};

// The index of the entry Name among our own entries, -1 when there is none.
zip_int64_t LocateEntry(zip_t *Zip, const QString &Name)
{
    if (!IsDrawEntryName(Name))
        return -1;
    return zip_name_locate(Zip, Name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
}

struct TZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// A draw file is a record data file that holds records and reads to its end,
// or an empty one: a draw file with neither title nor tickets is stored too.
bool IsReadableDrawFile(const QString &Path)
{
    if (QFileInfo(Path).size() == 0)
        return true;
    try {
        TDataFile f(Path);
        int records = 0;
        f.ForEachRecord(
            [&](const TDataFile::Record &) {
                ++records;
                return true;
            },
            false);
        return records > 0;
    } catch (const EDataFileError &) {
        return false;
    }
}

QString KeptMessage()
{
    return QStringLiteral("\n\rТекущий тираж оставлен без изменений.");
}

} // namespace

QString ArchiveSuffix(int Lottery)
{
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
    if (Name.size() <= 3 || Name.size() > MaxNameLength || EntryLottery(Name) == LotteryNone)
        return false;
    for (const QChar c : Name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char(':') || c.isSurrogate() || c.category() == QChar::Other_Format)
            return false;
    }
    // "..sl" and the like are names of no draw; a leading dot hides a file.
    return !Name.startsWith(QLatin1Char('.'));
}

QString DrawEntryName(int Lottery, const QString &NomTir, const QString &DataTir)
{
    return NomTir + QLatin1Char('_') + DataTir + QLatin1Char('_') + ArchiveSuffix(Lottery);
}

QStringList EntryWords(const QString &Name)
{
    return Name.split(QLatin1Char('_'), Qt::SkipEmptyParts);
}

QString EntryCaption(const QString &Name)
{
    const QStringList w = EntryWords(Name);
    return QStringLiteral("Тираж ") + w.value(0) + QStringLiteral(" - <") + w.value(1) + QLatin1Char('>');
}

QString TakeArchiveNotice(const QString &Path)
{
    const auto it = Oddities().find(QFileInfo(Path).absoluteFilePath());
    if (it == Oddities().end() || it->Told || it->Text.isEmpty())
        return QString();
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
    TZip zip = OpenZip(FPath, ZIP_RDONLY | ZIP_CHECKCONS);
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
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
    TArchiveCopy copy(FPath);
    TZip zip = OpenZip(copy.Work(), ZIP_CREATE);
    // The buffer lives until the container is written.
    zip_source_t *src
        = zip_source_buffer(zip.get(), Data.constData(), static_cast<zip_uint64_t>(Data.size()), 0);
    if (!src)
        throw EArchiveError(QStringLiteral("Недостаточно памяти для записи в архив тиражей !"));
    const zip_int64_t index
        = zip_file_add(zip.get(), Name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        throw EArchiveError(QStringLiteral("Не удаётся добавить тираж в архив \"%1\": %2 !")
                                .arg(NativePath(FPath), ZipErrorText(zip.get())));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(zip.get(), i, ZIP_CM_DEFLATE, 9) != 0
        || (Time.isValid()
            && zip_file_set_mtime(zip.get(), i, static_cast<time_t>(Time.toSecsSinceEpoch()), 0) != 0))
        throw EArchiveError(QStringLiteral("Не удаётся добавить тираж в архив \"%1\": %2 !")
                                .arg(NativePath(FPath), ZipErrorText(zip.get())));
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
    TZip zip = OpenZip(FPath, ZIP_RDONLY | ZIP_CHECKCONS, KeptMessage());
    const zip_int64_t index = LocateEntry(zip.get(), Name);
    if (index < 0)
        throw EArchiveError(QStringLiteral("%1 не найден в архиве !").arg(caption) + KeptMessage());
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
        ThrowOpenError(FPath, zip_error_code_zip(zip_get_error(zip.get())), KeptMessage());
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(MaxEntrySize))
        throw EArchiveError(
            QStringLiteral("%1 в архиве слишком велик для файла тиража !").arg(caption) + KeptMessage());

    std::unique_ptr<zip_file_t, TZipFileCloser> in(
        zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
    if (!in) {
        const int code = zip_error_code_zip(zip_get_error(zip.get()));
        if (IsDamage(code))
            throw EArchiveError(
                QStringLiteral("%1 в архиве поврежден или сжат неизвестным способом !").arg(caption)
                + KeptMessage());
        ThrowOpenError(FPath, code, KeptMessage());
    }

    // The temporary file sits beside the draw file, so that the rename is one
    // step, and gets the draw file's mode (the usual one when there is none).
    const QFileInfo target(DrawPath);
    QString error;
    const QString tempPath
        = CreateUniqueFile(target.absolutePath(), QStringLiteral("Arhiv"), QStringLiteral(".tmp"), &error);
    if (tempPath.isEmpty())
        throw EArchiveError(QStringLiteral("Не удаётся создать временный файл в папке \"%1\": %2 !")
                                .arg(NativePath(target.absolutePath()), error)
            + KeptMessage());
    TTempFileGuard guard(tempPath);
    QFile temp(tempPath);
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EArchiveError(QStringLiteral("Не удаётся создать временный файл \"%1\": %2 !")
                                .arg(NativePath(tempPath), FileErrorText(temp))
            + KeptMessage());
    const auto writeError = [&] {
        return EArchiveError(QStringLiteral("Не удаётся записать временный файл \"%1\": %2 !")
                                 .arg(NativePath(tempPath), FileErrorText(temp, tempPath))
            + KeptMessage());
    };
    qint64 total = 0;
    char buf[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(in.get(), buf, sizeof buf);
        if (got < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(in.get()));
            if (code == ZIP_ER_CRC)
                throw EArchiveError(
                    QStringLiteral("%1 в архиве поврежден: контрольная сумма не совпадает !").arg(caption)
                    + KeptMessage());
            throw EArchiveError(QStringLiteral("%1 в архиве поврежден !").arg(caption) + KeptMessage());
        }
        if (got == 0)
            break;
        total += got;
        if (total > MaxEntrySize)
            throw EArchiveError(
                QStringLiteral("%1 в архиве слишком велик для файла тиража !").arg(caption) + KeptMessage());
        if (temp.write(buf, got) != got)
            throw writeError();
    }
    if ((st.valid & ZIP_STAT_SIZE) && static_cast<zip_uint64_t>(total) != st.size)
        throw EArchiveError(QStringLiteral("%1 в архиве поврежден !").arg(caption) + KeptMessage());
    if (!SyncFile(temp))
        throw writeError();
    temp.close();
    in.reset();
    zip.reset();

    if (!IsReadableDrawFile(tempPath))
        throw EArchiveError(
            QStringLiteral("%1 в архиве не является файлом тиража !").arg(caption) + KeptMessage());
    TakeModeOf(DrawPath, tempPath);
    if (!ReplaceFileAtomically(tempPath, DrawPath))
        throw EArchiveError(
            QStringLiteral("Не удаётся заменить файл тиража \"%1\" !").arg(NativePath(DrawPath))
            + KeptMessage());
    guard.Keep(); // it is the draw file now
}

bool TArchiveStore::Remove(const QString &Name) const
{
    if (!Exists())
        return false;
    if (LocateEntry(OpenZip(FPath, ZIP_CHECKCONS).get(), Name) < 0)
        return false;
    TArchiveCopy copy(FPath);
    TZip zip = OpenZip(copy.Work(), 0);
    const zip_int64_t index = LocateEntry(zip.get(), Name);
    if (index < 0)
        return false;
    if (zip_delete(zip.get(), static_cast<zip_uint64_t>(index)) != 0)
        throw EArchiveError(QStringLiteral("Не удаётся удалить %1 из архива: %2 !")
                                .arg(EntryCaption(Name), ZipErrorText(zip.get())));
    CommitZip(zip, FPath);
    copy.Commit();
    return true;
}

QList<TArchiveStore::TEntryInfo> TArchiveStore::Entries(int Lottery) const
{
    QList<TEntryInfo> out;
    if (!Exists())
        return out;
    TZip zip = OpenZip(FPath, ZIP_RDONLY | ZIP_CHECKCONS);
    QSet<QString> seen;
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 || !st.name)
            continue;
        const QString name = QString::fromUtf8(st.name);
        if (!IsDrawEntryName(name) || EntryLottery(name) != Lottery || seen.contains(name))
            continue;
        seen.insert(name);
        TEntryInfo e;
        e.Name = name;
        e.Crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        e.Size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : -1;
        e.Time = (st.valid & ZIP_STAT_MTIME) ? static_cast<qint64>(st.mtime) : 0;
        out.append(e);
    }
    return out;
}

void TArchiveStore::ReadEach(const QStringList &Names,
    const std::function<void(const QString &Name, const QByteArray &Data, bool Ok)> &Got) const
{
    if (Names.isEmpty())
        return;
    if (!Exists())
        throw EArchiveError(QStringLiteral("Архив тиражей \"%1\" не найден !").arg(NativePath(FPath)));
    TZip zip = OpenZip(FPath, ZIP_RDONLY | ZIP_CHECKCONS);
    for (const QString &name : Names) {
        const zip_int64_t index = LocateEntry(zip.get(), name);
        zip_stat_t st;
        zip_stat_init(&st);
        if (index < 0 || zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0
            || ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(MaxEntrySize))) {
            Got(name, QByteArray(), false);
            continue;
        }
        std::unique_ptr<zip_file_t, TZipFileCloser> in(
            zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
        QByteArray data;
        bool ok = in != nullptr;
        if (ok && (st.valid & ZIP_STAT_SIZE))
            data.reserve(static_cast<qsizetype>(st.size));
        char buf[64 * 1024];
        while (ok) {
            const zip_int64_t got
                = zip_fread(in.get(), buf, sizeof buf); // a CRC that does not match fails here
            if (got < 0 || data.size() + got > MaxEntrySize)
                ok = false;
            else if (got == 0)
                break;
            else
                data.append(buf, static_cast<qsizetype>(got));
        }
        if (ok && (st.valid & ZIP_STAT_SIZE) && static_cast<zip_uint64_t>(data.size()) != st.size)
            ok = false;
        Got(name, ok ? data : QByteArray(), ok);
    }
}

bool TArchiveStore::HoldsUnchanged(const QString &Name, const QString &FilePath) const
{
    if (!Exists())
        return false;
    QFile file(FilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TZip zip = OpenZip(FPath, ZIP_RDONLY | ZIP_CHECKCONS);
    const zip_int64_t index = LocateEntry(zip.get(), Name);
    if (index < 0)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0
        || !(st.valid & ZIP_STAT_SIZE) || st.size != static_cast<zip_uint64_t>(file.size()))
        return false;
    std::unique_ptr<zip_file_t, TZipFileCloser> in(
        zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
    if (!in)
        return false;
    char stored[64 * 1024], current[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(in.get(), stored, sizeof stored);
        if (got < 0)
            return false; // a damaged entry is no copy of the draw
        if (got == 0)
            return file.atEnd();
        if (file.read(current, got) != got || std::memcmp(stored, current, static_cast<size_t>(got)) != 0)
            return false;
    }
}

QList<TArchiveRow> ArchiveRows(const TArchiveStore &Store)
{
    QList<TArchiveRow> rows;
    for (const int lottery : { int(LotterySL), int(LotteryVL) }) {
        const QStringList names = Store.List(lottery);
        if (names.isEmpty())
            continue;
        rows.append({ true, lottery,
            lottery == LotterySL ? QStringLiteral("\"Суперлото\"") : QStringLiteral("\"Ваше лото\""),
            QString() });
        for (const QString &n : names)
            rows.append({ false, lottery, EntryCaption(n), n });
    }
    return rows;
}
