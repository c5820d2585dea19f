#include "storage/ArchiveZip.h"

#include "storage/ArchiveStore.h"
#include "storage/DrawFile.h"
#include "storage/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace ArchiveZip {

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

void ThrowOpenError(const QString &Path, int Code, const QString &Tail)
{
    if (IsDamage(Code))
        throw EArchiveError(QStringLiteral("Архив тиражей \"%1\" поврежден или не является ZIP-архивом !")
                                .arg(NativePath(Path))
            + Tail);
    throw EArchiveError(QStringLiteral("Не удаётся открыть архив тиражей \"%1\": %2 !")
                            .arg(NativePath(Path), ZipErrorText(Code))
        + Tail);
}

TZip OpenZip(const QString &Path, int Flags, const QString &Tail)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(Path).constData(), Flags, &code);
    // Another tool may have stored one name twice; the consistency check
    // refuses such a container whole. Opened without it, a lookup by name
    // finds the first of them, which is what is listed, loaded and saved over.
    bool look = Flags & ZIP_RDONLY; // a write works on a copy: the original was looked at
    if (!z && code == ZIP_ER_EXISTS && (Flags & ZIP_CHECKCONS)) {
        z = zip_open(QFile::encodeName(Path).constData(), Flags & ~ZIP_CHECKCONS, &code);
        look = true;
    }
    if (!z)
        ThrowOpenError(Path, code, Tail);
    if (look) {
        const QStringList twice = DuplicateNames(z);
        TOddity &odd = Oddities()[QFileInfo(Path).absoluteFilePath()];
        if (odd.Text.isEmpty() && !twice.isEmpty())
            odd.Text = QStringLiteral("В архиве тиражей \"%1\" одно имя записано несколько раз: %2.\n\r"
                                      "Используется первая запись с этим именем.")
                           .arg(NativePath(Path), twice.mid(0, 5).join(QStringLiteral(", ")));
    }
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

TArchiveCopy::TArchiveCopy(const QString &Path)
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

TArchiveCopy::~TArchiveCopy()
{
    if (!FWork.isEmpty())
        QFile::remove(FWork);
}

void TArchiveCopy::Commit()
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

// The index of the entry Name among our own entries, -1 when there is none.
zip_int64_t LocateEntry(zip_t *Zip, const QString &Name)
{
    if (!IsDrawEntryName(Name))
        return -1;
    return zip_name_locate(Zip, Name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
}

} // namespace ArchiveZip

namespace ArchiveZip {

TEntryRead ReadEntry(zip_t *Zip, zip_uint64_t Index)
{
    TEntryRead r;
    const auto fail = [&](TEntryFault Fault, int Code = 0) {
        r.Data.clear();
        r.Fault = Fault;
        r.Code = Code;
        return r;
    };
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(Zip, Index, 0, &st) != 0)
        return fail(TEntryFault::Container, zip_error_code_zip(zip_get_error(Zip)));
    const bool sized = st.valid & ZIP_STAT_SIZE;
    if (sized && st.size > static_cast<zip_uint64_t>(MaxEntrySize))
        return fail(TEntryFault::TooLarge);
    std::unique_ptr<zip_file_t, TZipFileCloser> in(zip_fopen_index(Zip, Index, 0));
    if (!in) {
        const int code = zip_error_code_zip(zip_get_error(Zip));
        return fail(IsDamage(code) ? TEntryFault::Unreadable : TEntryFault::Container, code);
    }
    // One byte more than stated: the read that finds the end checks the CRC,
    // and an entry longer than its size shows.
    r.Data.resize(sized ? static_cast<qsizetype>(st.size) + 1 : 64 * 1024);
    qsizetype got = 0;
    for (;;) {
        if (got == r.Data.size()) {
            if (got > MaxEntrySize)
                return fail(TEntryFault::TooLarge);
            r.Data.resize(std::min<qsizetype>(2 * got, MaxEntrySize + 1));
        }
        const zip_int64_t n
            = zip_fread(in.get(), r.Data.data() + got, static_cast<zip_uint64_t>(r.Data.size() - got));
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(in.get()));
            return fail(code == ZIP_ER_CRC ? TEntryFault::Crc : TEntryFault::Damaged, code);
        }
        if (n == 0)
            break;
        got += static_cast<qsizetype>(n);
    }
    if (got > MaxEntrySize)
        return fail(TEntryFault::TooLarge);
    if (sized && static_cast<zip_uint64_t>(got) != st.size)
        return fail(TEntryFault::Damaged);
    r.Data.resize(got);
    return r;
}

} // namespace ArchiveZip
