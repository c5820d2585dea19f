// The draw file rewritten whole: after a ticket was deleted or corrected, or
// with new results; and the steps that put a new file in place of an old one.
#include "storage/Cp1251.h"
#include "storage/DataImage.h"
#include "storage/DrawFile.h"
#include "storage/DrawPicks.h"
#include "storage/SystemError.h"
#include "storage/TempFileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace DrawPicks;

// Puts From in place of To in one step and makes the new name durable.
bool ReplaceFileAtomically(const QString &From, const QString &To)
{
#ifdef Q_OS_UNIX
    // The rename frees a big old file's blocks then and there, which takes a
    // while: held open, it is let go on a thread of its own afterwards.
    int old = ::open(QFile::encodeName(To).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (old >= 0 && (::fstat(old, &st) != 0 || st.st_size < (1 << 20))) {
        ::close(old);
        old = -1;
    }
#endif
    std::error_code ec;
    std::filesystem::rename(
        std::filesystem::path(From.toStdU16String()), std::filesystem::path(To.toStdU16String()), ec);
#ifdef Q_OS_UNIX
    if (old >= 0) {
        try {
            std::thread([old] { ::close(old); }).detach();
        } catch (const std::system_error &) {
            ::close(old); // no thread to spare: let it go here
        }
    }
#endif
    // Until the folder is on the disk a power cut may bring the old name back.
    return !ec && SyncFolderOf(To);
}

QString CreateUniqueFile(const QString &Folder, const QString &Prefix, const QString &Suffix, QString *Error)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QFile f;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = Prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        f.setFileName(QDir(Folder).filePath(name + Suffix));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return f.fileName();
        if (f.exists())
            continue;
        break;
    }
    if (Error)
        *Error = FileErrorText(f);
    return QString();
}

void TakeModeOf(const QString &Target, const QString &File)
{
    if (QFileInfo::exists(Target))
        QFile::setPermissions(File, QFile::permissions(Target));
}

namespace {

// WriteString's bytes: the text up to a zero character, and one zero.
QByteArray StringBytes(const QString &Value)
{
    QByteArray bytes = Cp1251::fromUnicode(Value);
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    bytes.append('\0');
    return bytes;
}

// All of Data, going on after a short write so that a failure brings its reason.
bool WriteWhole(QFile &Out, const char *Data, qint64 Size)
{
    while (Size > 0) {
        const qint64 n = Out.write(Data, Size);
        if (n <= 0)
            return false;
        Data += n;
        Size -= n;
    }
    return true;
}

} // namespace

bool DrawPicks::CopyWithRecords(TDataFile &File, const QByteArray &Block, QString *Error)
{
    const qint64 end = File.RecordsEnd();
    const QString path = File.AbsolutePath();
    const QString temp
        = CreateUniqueFile(QFileInfo(path).absolutePath(), TempFilePrefix, TempFileSuffix, Error);
    if (temp.isEmpty())
        return false;
    TTempFileGuard guard(temp);
    QFile out(temp);
    const auto fail = [&] {
        if (Error)
            *Error = FileErrorText(out, temp);
        return false;
    };
    // Unbuffered, so that a failed write keeps the system's reason.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail();
    constexpr qint64 Chunk = 1 << 20;
    QByteArray buf;
    for (qint64 at = 0; at < end; at += Chunk) {
        const qint64 n = std::min(Chunk, end - at);
        buf.resize(n);
        if (!File.ReadRaw(at, buf.data(), n))
            throw EDataFileError(QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(path));
        if (!WriteWhole(out, buf.constData(), n))
            return fail();
    }
    if (!WriteWhole(out, Block.constData(), Block.size()) || !SyncFileData(out))
        return fail();
    out.close();
    TakeModeOf(path, temp);
    const bool replaced = ReplaceFileAtomically(temp, path);
    if (!QFileInfo::exists(temp))
        guard.Keep();
    if (!replaced && Error)
        *Error = QStringLiteral("не удаётся заменить файл");
    return File.Reopen() && replaced;
}

namespace {

// One stored record, header and data scrambled as an append writes them.
void AppendRecord(
    QByteArray &Out, const TDataImage &Source, const char *Section, const char *Key, const QByteArray &Data)
{
    TDataHeader h;
    std::memcpy(h.Section, Section, std::strlen(Section)); // short ASCII names of our own
    std::memcpy(h.Key, Key, std::strlen(Key));
    h.Magic = qToLittleEndian(DataFileMagic);
    h.DataSize = qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(Data.size()));
    const qsizetype at = Out.size();
    Out.append(reinterpret_cast<const char *>(&h), DataHeaderSize);
    Out.append(Data);
    Source.Decode(Out.data() + at, DataHeaderSize);
    Source.Decode(Out.data() + at + DataHeaderSize, Data.size());
}

// The header of a ticket record under a new key: the scrambled header of the
// section with an empty key, to which the key's bytes are added (the
// scrambling is a XOR that depends only on a byte's place in its header).
class TTicketHeader {
public:
    explicit TTicketHeader(const TDataImage &Source)
    {
        TDataHeader h;
        std::memcpy(h.Section, "Bilet", 5);
        h.Magic = qToLittleEndian(DataFileMagic);
        h.DataSize = qToLittleEndian<std::int32_t>(sizeof(TTicketRecord));
        std::memcpy(FEmpty, &h, DataHeaderSize);
        Source.Decode(FEmpty, DataHeaderSize);
    }
    void Write(char *Out, int Number) const
    {
        std::memcpy(Out, FEmpty, DataHeaderSize);
        char key[12] = { 'B' };
        const char *end = std::to_chars(key + 1, key + sizeof key, Number).ptr;
        for (const char *c = key; c < end; ++c)
            Out[offsetof(TDataHeader, Key) + (c - key)] ^= *c;
    }

private:
    char FEmpty[DataHeaderSize];
};

// What a rewrite changes: SkipNumber (when not 0) left out, the ticket of
// ReplaceNumber (when not 0) written as *Replacement in its place; the draw's
// results replaced by *Results when that is given.
struct TRewrite {
    int SkipNumber = 0;
    int ReplaceNumber = 0;
    const TTicketRecord *Replacement = nullptr;
    const QByteArray *Results = nullptr;
};

// The new file, made in memory a block at a time and written in few calls.
class TBlockWriter {
public:
    explicit TBlockWriter(QFile &Out)
        : FOut(Out)
    {
        FBuf.reserve(Block + 2 * (DataHeaderSize + sizeof(TTicketRecord)));
    }
    QByteArray &Buf() { return FBuf; }
    // After each record: a full block goes out; false once a write failed.
    bool Next()
    {
        if (FBuf.size() >= Block)
            Flush();
        return FOk;
    }
    bool Flush()
    {
        FOk = FOk && WriteWhole(FOut, FBuf.constData(), FBuf.size());
        FBuf.clear();
        return FOk;
    }

private:
    static constexpr qsizetype Block = 1 << 20;
    QFile &FOut;
    QByteArray FBuf;
    bool FOk = true;
};

// The tickets renumbered B1.. in key order. A ticket of the record's size
// keeps its stored bytes.
bool WriteTickets(TBlockWriter &W, const TDataImage &Source, const TDrawPicks &Picks, const TRewrite &R)
{
    const TTicketHeader header(Source);
    int j = 0;
    for (const TTicketPick &pick : Picks.Tickets) {
        if (pick.Number == R.SkipNumber)
            continue;
        QByteArray &buf = W.Buf();
        const qsizetype at = buf.size();
        buf.resize(at + DataHeaderSize + sizeof(TTicketRecord));
        char *dst = buf.data() + at;
        header.Write(dst, ++j);
        char *data = dst + DataHeaderSize;
        if (pick.Number == R.ReplaceNumber) {
            std::memcpy(data, R.Replacement, sizeof(TTicketRecord));
            Source.Decode(data, sizeof(TTicketRecord));
        } else if (pick.Size == static_cast<qint32>(sizeof(TTicketRecord))) {
            std::memcpy(data, Source.Raw(pick.Offset + DataHeaderSize), sizeof(TTicketRecord));
        } else {
            TTicketRecord rec;
            ReadTicket(Source, pick, rec);
            std::memcpy(data, &rec, sizeof rec);
            Source.Decode(data, sizeof rec);
        }
        if (!W.Next())
            return false;
    }
    return true;
}

// The draw's results go along as they are stored (the scrambling of a record
// does not depend on where it lies), or as the one new record.
void WriteResults(TBlockWriter &W, const TDataImage &Source, const TDrawPicks &Picks, const TRewrite &R)
{
    if (R.Results) {
        AppendRecord(W.Buf(), Source, "Itog", "Data", *R.Results);
        return;
    }
    for (const TTitlePick &r : Picks.Results)
        W.Buf().append(Source.Raw(r.Offset), DataHeaderSize + r.Size);
}

// Builds the draw file anew without touching the old one: read whole in one
// go, written to a scratch file beside it (or in TempFolder) in big blocks,
// synced, renamed over it and the folder synced.
bool RebuildDrawFile(const QString &DrawPath, const TRewrite &R, TDrawTitle *Title, const QString &TempFolder)
{
    const QString temp
        = CreateUniqueFile(TempFolder.isEmpty() ? QFileInfo(DrawPath).absolutePath() : TempFolder,
            TempFilePrefix, TempFileSuffix);
    if (temp.isEmpty())
        return false;
    TTempFileGuard guard(temp);
    // A missing draw file reads as an empty one, as opening it would make it.
    const TDataImage source
        = QFileInfo::exists(DrawPath) ? TDataImage::Read(DrawPath) : TDataImage(QByteArray(), DrawPath);
    const TDrawPicks picks = PickRecords(source, true);
    if (R.ReplaceNumber != 0
        && std::none_of(picks.Tickets.begin(), picks.Tickets.end(),
            [&](const TTicketPick &p) { return p.Number == R.ReplaceNumber; }))
        return false; // no such ticket: nothing to replace
    TDrawTitle t;
    t.NomTir = ReadTitle(source, picks.NomTir, QStringLiteral("Пусто"));
    t.DataTir = ReadTitle(source, picks.DataTir, QStringLiteral("Пусто"));
    t.Read = true;
    if (Title)
        *Title = t;

    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    TBlockWriter w(out);
    AppendRecord(w.Buf(), source, "Title", "NomTir", StringBytes(t.NomTir));
    AppendRecord(w.Buf(), source, "Title", "DataTir", StringBytes(t.DataTir));
    if (!WriteTickets(w, source, picks, R))
        return false;
    WriteResults(w, source, picks, R);
    if (!w.Flush() || !SyncFileData(out))
        return false;
    out.close();
    TakeModeOf(DrawPath, temp);
    if (!ReplaceFileAtomically(temp, DrawPath))
        return false;
    guard.Keep();
    return true;
}

} // namespace

bool RewriteDrawFile(const QString &DrawPath, int SkipNumber, TDrawTitle *Title, const QString &TempFolder)
{
    return RebuildDrawFile(DrawPath, { SkipNumber, 0, nullptr, nullptr }, Title, TempFolder);
}

bool ReplaceTicket(const QString &DrawPath, int Number, const TTicketRecord &Rec, TDrawTitle *Title,
    const QString &TempFolder)
{
    return Number > 0 && RebuildDrawFile(DrawPath, { 0, Number, &Rec, nullptr }, Title, TempFolder);
}

bool ReplaceDrawResults(const QString &DrawPath, const QByteArray &Data)
{
    return RebuildDrawFile(DrawPath, { 0, 0, nullptr, &Data }, nullptr, QString());
}

bool ReplaceWithTitleFile(const QString &Path, const QList<TTitleRecord> &Records)
{
    const QString temp = CreateUniqueFile(QFileInfo(Path).absolutePath(), TempFilePrefix, TempFileSuffix);
    if (temp.isEmpty())
        return false;
    TTempFileGuard guard(temp);
    bool ok = true;
    {
        TDataFile target(temp);
        for (const TTitleRecord &r : Records)
            ok = ok && target.WriteString(r.Section, r.Key, r.Value);
        ok = ok && target.Flush();
    }
    if (!ok)
        return false;
    TakeModeOf(Path, temp);
    if (!ReplaceFileAtomically(temp, Path))
        return false;
    guard.Keep();
    return true;
}