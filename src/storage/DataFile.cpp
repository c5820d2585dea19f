#include "storage/DataFile.h"

#include "storage/Cp1251.h"
#include "storage/SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool SyncFolderOf(const QString &Path)
{
#ifdef Q_OS_UNIX
    const QByteArray dir = QFile::encodeName(QFileInfo(Path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    return true;
#endif
}

// The data of a write on the disk before the write is told done.
bool SyncFileData(QFileDevice &File)
{
#ifdef Q_OS_UNIX
    return ::fdatasync(File.handle()) == 0;
#else
    return File.flush();
#endif
}

namespace {
const char kInvalidFormat[] = "Invalid file format.";
constexpr qint64 kCacheSize = 256 * 1024;

QByteArray &keyStorage()
{
    static QByteArray key(DefaultDataFileKey);
    return key;
}

// Per path: how often this process wrote it, and where its records ended at
// a known stamp. One thread uses the storage, so no lock.
QHash<QString, quint64> &writeCounts()
{
    static QHash<QString, quint64> counts;
    return counts;
}
struct TKnownEnd {
    TFileStamp Stamp;
    qint64 End = -1;
};
QHash<QString, TKnownEnd> &knownEnds()
{
    static QHash<QString, TKnownEnd> ends;
    return ends;
}

// A name looked for, held as the header stores it, so that a scan compares the
// bytes of each header instead of making text of them. A name the code page
// cannot write, whose case-folded form might still equal some stored name, is
// compared as text.
class TStoredName {
public:
    explicit TStoredName(const QString &Name)
        : FName(Name)
        , FBytes(Cp1251::fromUnicode(Name))
    {
        FExact
            = !Name.contains(QChar(0)) && !Name.contains(QChar(0xFFFD)) && Cp1251::toUnicode(FBytes) == Name;
    }
    // TDataFile::SameName of the field's text and the name.
    bool Matches(const char *Field) const
    {
        const void *zero = std::memchr(Field, 0, DataFileNameWidth);
        const qsizetype len = zero ? static_cast<const char *>(zero) - Field : DataFileNameWidth;
        if (!FExact)
            return TDataFile::SameName(Cp1251::toUnicode(Field, len), FName);
        if (len != FBytes.size())
            return false;
        const auto &fold = Folded();
        for (qsizetype i = 0; i < len; ++i) {
            const auto a = static_cast<unsigned char>(Field[i]), b = static_cast<unsigned char>(FBytes[i]);
            if (a != b && fold[a] != fold[b])
                return false;
        }
        return true;
    }

private:
    // Every byte's character case-folded, as a case-insensitive compare of texts folds it.
    static const std::array<char16_t, 256> &Folded()
    {
        static const std::array<char16_t, 256> table = [] {
            std::array<char16_t, 256> t {};
            for (int b = 0; b < 256; ++b) {
                const char c = static_cast<char>(b);
                t[b] = Cp1251::toUnicode(&c, 1).at(0).toCaseFolded().unicode();
            }
            return t;
        }();
        return table;
    }

    QString FName;
    QByteArray FBytes;
    bool FExact = false;
};
} // namespace

const char DefaultDataFileKey[] = "Tr05Mv7LotoQ4zKx9BnW2sHd8PcJ6";
static_assert(sizeof(DefaultDataFileKey) - 1 == 29);

QByteArray DataFileKey()
{
    return keyStorage();
}
void SetDataFileKey(const QByteArray &key)
{
    keyStorage() = key;
}

EDataFileError::EDataFileError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

TDataFile::TDataFile(const QString &FileName)
    : FFileName(FileName)
{
    FAbsPath = QFileInfo(FileName).absoluteFilePath();
    FStream.setFileName(FileName);
    // Unbuffered: our own read window is dropped on every write, and nothing
    // written waits in a buffer of QFile's.
    if (!FStream.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        throw EDataFileError(QStringLiteral("Не удаётся открыть файл \"%1\": %2.")
                                 .arg(QDir::toNativeSeparators(FileName), FileErrorText(FStream, FileName)));
    }
    FKey = DataFileKey();
}

EDataFileError TDataFile::FormatError() const
{
    return EDataFileError(
        QString::fromLatin1(kInvalidFormat) + QStringLiteral("\n\r") + QDir::toNativeSeparators(FFileName));
}

EDataFileError TDataFile::WriteError() const
{
    return EDataFileError(QStringLiteral("Не удаётся записать файл \"%1\": %2.")
                              .arg(QDir::toNativeSeparators(FFileName), FileErrorText(FStream, FFileName)));
}

TFileStamp TDataFile::Stamp() const
{
    TFileStamp s;
#ifdef Q_OS_UNIX
    struct stat st;
    if (::fstat(FStream.handle(), &st) == 0) {
        s.Device = static_cast<qint64>(st.st_dev);
        s.Inode = static_cast<qint64>(st.st_ino);
        s.Size = static_cast<qint64>(st.st_size);
        s.ChangedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
#else
    const QFileInfo fi(FFileName);
    s.Size = FStream.size();
    s.ChangedNs = fi.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    s.Writes = writeCounts().value(FAbsPath);
    return s;
}

void TDataFile::Written()
{
    ++writeCounts()[FAbsPath];
    if (FRecordsEnd >= 0)
        knownEnds().insert(FAbsPath, { Stamp(), FRecordsEnd });
    else
        knownEnds().remove(FAbsPath);
}

TDataFile::~TDataFile()
{
    FStream.close();
}

bool TDataFile::SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString TDataFile::NameOf(const char *field)
{
    const void *zero = std::memchr(field, 0, DataFileNameWidth);
    const qsizetype len = zero ? static_cast<const char *>(zero) - field : DataFileNameWidth;
    return Cp1251::toUnicode(field, len);
}

void TDataFile::Decode(char *Buf, qint64 Count)
{
    // Byte p (from 1) goes with key byte (p - 1) mod n. FMask holds that for
    // whole periods of the key, so each piece is a plain XOR, eight bytes at
    // a time: a header or a ticket in one piece.
    if (FKey.isEmpty())
        return;
    if (FMask.isEmpty()) {
        const qsizetype n = FKey.size();
        FMask.resize(1 + n * ((511 + n) / n));
        FMask[0] = 0;
        for (qsizetype p = 1; p < FMask.size(); ++p)
            FMask[p] = FKey[(p - 1) % n];
    }
    const char *mask = FMask.constData();
    qint64 from = 0, at = 0; // at: where in the mask byte `from` falls
    while (from < Count) {
        const qint64 len = std::min(Count - from, FMask.size() - at);
        char *dst = Buf + from;
        const char *m = mask + at;
        qint64 i = 0;
        for (; i + 8 <= len; i += 8) {
            quint64 a, b;
            std::memcpy(&a, dst + i, 8);
            std::memcpy(&b, m + i, 8);
            a ^= b;
            std::memcpy(dst + i, &a, 8);
        }
        for (; i < len; ++i)
            dst[i] ^= m[i];
        from += len;
        at = 1; // the next byte goes with key byte 0, as byte 1 does
    }
}

void TDataFile::Encode(char *Buf, qint64 Count)
{
    Decode(Buf, Count);
}

void TDataFile::InvalidateCache()
{
    FCache.clear();
    FCachePos = 0;
}

// Another opener may have changed the file since our last operation: the read
// window never outlives an operation, and the end of the records is trusted
// only while the file still has the stamp it had when that end was found.
qint64 TDataFile::BeginOperation()
{
    FCache.clear();
    FCachePos = 0;
    FRecordsEnd = -1;
    const TFileStamp now = Stamp();
    const auto it = knownEnds().constFind(FAbsPath);
    if (it != knownEnds().cend() && it->Stamp == now)
        FRecordsEnd = it->End;
    return now.Size >= 0 ? now.Size : FStream.size();
}

bool TDataFile::ReadAt(qint64 pos, char *dst, qint64 size)
{
    if (size > kCacheSize) {
        FCache.clear();
        if (!FStream.seek(pos))
            return false;
        return FStream.read(dst, size) == size;
    }
    if (pos < FCachePos || pos + size > FCachePos + FCache.size()) {
        if (!FStream.seek(pos))
            return false;
        FCache.resize(kCacheSize);
        const qint64 got = FStream.read(FCache.data(), kCacheSize);
        FCache.resize(std::max<qint64>(got, 0));
        FCachePos = pos;
        if (got < size)
            return false;
    }
    std::memcpy(dst, FCache.constData() + (pos - FCachePos), static_cast<size_t>(size));
    return true;
}

bool TDataFile::Scan(const std::function<bool(const Found &)> &visit, Found *match, bool names)
{
    const qint64 fileSize = FStream.size();
    qint64 pos = 0;
    Found f;
    while (pos + DataHeaderSize <= fileSize) {
        if (!ReadAt(pos, reinterpret_cast<char *>(&f.Header), DataHeaderSize))
            return false;
        Decode(reinterpret_cast<char *>(&f.Header), DataHeaderSize);
        f.Header.Magic = qFromLittleEndian(f.Header.Magic);
        f.Header.DataSize = qFromLittleEndian(f.Header.DataSize);
        if (f.Header.Magic != DataFileMagic || f.Header.DataSize < 0) {
            if (IsDamageAt(
                    pos, [&] { return ZerosOnly(pos, fileSize); },
                    [&] { return RecordFollows(pos + 1, fileSize); }))
                throw FormatError();
            break;
        }
        // A record whose data runs past the end was cut by a crash in the
        // middle of its write: like a cut header it ends the records, and the
        // next write puts its own record in its place.
        if (f.Header.DataSize > fileSize - pos - DataHeaderSize)
            break;
        f.Offset = pos;
        if (names) {
            f.Section = NameOf(f.Header.Section);
            f.Key = NameOf(f.Header.Key);
        }
        if (visit(f)) {
            if (match)
                *match = f;
            return true;
        }
        pos += DataHeaderSize + f.Header.DataSize;
    }
    FRecordsEnd = pos;
    knownEnds().insert(FAbsPath, { Stamp(), pos });
    return false;
}

bool TDataFile::ZerosOnly(qint64 pos, qint64 fileSize)
{
    constexpr qint64 Chunk = 1 << 20;
    InvalidateCache();
    for (qint64 at = pos; at < fileSize; at += Chunk) {
        if (!FStream.seek(at))
            return false;
        const QByteArray piece = FStream.read(std::min(Chunk, fileSize - at));
        if (piece.isEmpty() || std::any_of(piece.begin(), piece.end(), [](char c) { return c != 0; }))
            return false;
    }
    return true;
}

bool TDataFile::RecordFollows(qint64 pos, qint64 fileSize)
{
    // A stored header starts with the magic's four bytes as scrambled.
    char magic[4] = { char(DataFileMagic & 0xff), char((DataFileMagic >> 8) & 0xff), 0, 0 };
    Encode(magic, sizeof magic);
    const QByteArray pattern(magic, sizeof magic);
    constexpr qint64 Chunk = 1 << 20;
    InvalidateCache();
    for (qint64 at = pos; at + qint64(sizeof magic) <= fileSize; at += Chunk) {
        if (!FStream.seek(at))
            return true;
        const QByteArray piece = FStream.read(std::min<qint64>(Chunk + sizeof magic - 1, fileSize - at));
        if (piece.indexOf(pattern) >= 0)
            return true;
    }
    return false;
}

// The first record of the section with that key; the key "$test" takes any.
bool TDataFile::FindFirst(const QString &Section, const QString &Key, Found &f)
{
    const bool anyKey = Key == QLatin1String("$test");
    const TStoredName section(Section), key(Key);
    return Scan(
        [&](const Found &r) {
            return section.Matches(r.Header.Section) && (anyKey || key.Matches(r.Header.Key));
        },
        &f, false);
}

bool TDataFile::FindRecord(const QString &Section, const QString &Key, TDataHeader &Header)
{
    BeginOperation();
    Found f;
    if (!FindFirst(Section, Key, f))
        return false;
    Header = f.Header;
    FStream.seek(f.Offset + DataHeaderSize);
    return true;
}

bool TDataFile::RecordExists(const QString &Section, const QString &Key)
{
    TDataHeader h;
    return FindRecord(Section, Key, h);
}

void TDataFile::ReadKeys(const QString &Section, QStringList &List)
{
    BeginOperation();
    List.clear();
    const TStoredName section(Section);
    Scan(
        [&](const Found &r) {
            if (section.Matches(r.Header.Section))
                List.append(NameOf(r.Header.Key));
            return false;
        },
        nullptr, false);
}

QByteArray TDataFile::ReadData(const Found &f)
{
    QByteArray data;
    data.resize(f.Header.DataSize);
    if (f.Header.DataSize > 0 && !ReadAt(f.Offset + DataHeaderSize, data.data(), f.Header.DataSize))
        throw FormatError();
    Decode(data.data(), data.size());
    return data;
}

int TDataFile::ReadBuffer(const QString &Section, const QString &Key, void *Buf, int BufSize)
{
    QByteArray data;
    if (ReadStream(Section, Key, data) < 0)
        return -1;
    const int n = static_cast<int>(std::min<qsizetype>(data.size(), std::max(BufSize, 0)));
    if (n > 0)
        std::memcpy(Buf, data.constData(), static_cast<size_t>(n));
    return n;
}

int TDataFile::ReadStream(const QString &Section, const QString &Key, QByteArray &Stream)
{
    BeginOperation();
    Found f;
    if (!FindFirst(Section, Key, f))
        return -1;
    Stream = ReadData(f);
    return f.Header.DataSize;
}

QString TDataFile::ReadString(const QString &Section, const QString &Key, const QString &Default)
{
    QByteArray data;
    if (ReadStream(Section, Key, data) < 0)
        return Default;
    const qsizetype zero = data.indexOf('\0');
    return Cp1251::toUnicode(data.constData(), zero < 0 ? data.size() : zero);
}

void TDataFile::ReadStrings(const QString &Section, const QString &Key, QStringList &List)
{
    List.clear();
    QByteArray data;
    if (ReadStream(Section, Key, data) < 0)
        return;
    const qsizetype zero = data.indexOf('\0');
    if (zero >= 0)
        data.truncate(zero);
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data.at(i);
        if (c == '\r' || c == '\n') {
            List.append(Cp1251::toUnicode(data.constData() + start, i - start));
            if (c == '\r' && i + 1 < n && data.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        List.append(Cp1251::toUnicode(data.constData() + start, n - start));
}

void TDataFile::ForEachRecord(const std::function<bool(const Record &)> &visit, bool withData)
{
    BeginOperation();
    Record rec;
    Scan(
        [&](const Found &f) {
            rec.Section = f.Section;
            rec.Key = f.Key;
            rec.Offset = f.Offset;
            rec.Data = withData ? ReadData(f) : QByteArray();
            return !visit(rec);
        },
        nullptr);
}

void TDataFile::ForEachHeader(const std::function<bool(const TDataHeader &, qint64)> &visit)
{
    BeginOperation();
    Scan([&](const Found &f) { return !visit(f.Header, f.Offset); }, nullptr, false);
}

bool TDataFile::ReadRaw(qint64 Pos, char *Dst, qint64 Count)
{
    return Count <= 0 || ReadAt(Pos, Dst, Count);
}

bool TDataFile::Reopen()
{
    FStream.close();
    InvalidateCache();
    FRecordsEnd = -1;
    ++writeCounts()[FAbsPath];
    knownEnds().remove(FAbsPath);
    return FStream.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool TDataFile::Flush()
{
#ifdef Q_OS_UNIX
    return ::fsync(FStream.handle()) == 0;
#else
    return FStream.flush();
#endif
}
