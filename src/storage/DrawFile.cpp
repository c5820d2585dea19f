#include "storage/DrawFile.h"

#include "storage/Cp1251.h"
#include "storage/SystemError.h"
#include "storage/TempFileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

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
    const QByteArray bytes = Cp1251::fromUnicode(text).left(width - 1);
    std::memset(field, 0, static_cast<size_t>(width));
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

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

void SetTicketGrid(TTicketRecord &rec, const TTicketGrid &grid)
{
    for (int r = 0; r < 6; ++r)
        SetFieldText(rec.Rows[r], 31, MakeRowText(grid[r]));
}

int GridColumnOf(int n)
{
    if (n < 1 || n > 90)
        return -1;
    return n == 90 ? 8 : n / 10;
}

int GridCount(const TTicketGrid &grid)
{
    int count = 0;
    for (const auto &row : grid)
        count += static_cast<int>(std::count_if(row.begin(), row.end(), [](int n) { return n != 0; }));
    return count;
}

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

// The C locale's tolower, without a call for each letter.
constexpr unsigned char AsciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// A name field (up to its zero) equal to an ASCII name without regard to case.
// No character of the code page above 127 folds to an ASCII letter, so this
// is what comparing the decoded names gives.
bool FieldIs(const char *field, const char *name)
{
    // As the program writes it: the name and its zero.
    const size_t size = std::strlen(name);
    if (size < DataFileNameWidth && std::memcmp(field, name, size + 1) == 0)
        return true;
    int i = 0;
    for (; i < DataFileNameWidth && field[i] != 0; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (name[i] == 0 || c >= 128 || AsciiLower(c) != AsciiLower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return name[i] == 0 || i == DataFileNameWidth;
}

// TicketKeyNumber of a stored key field.
int FieldKeyNumber(const char *field)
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
    int Count = 0; // records in "Bilet", whatever their keys
};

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

// One pass over the headers: where every ticket and the two titles lie.
// What it saw also tells the next ticket number, for the next add.
TDrawPicks PickRecords(TDataFile &file, bool titles)
{
    TDrawPicks p;
    p.Tickets.reserve(static_cast<qsizetype>(file.Size() / (DataHeaderSize + sizeof(TTicketRecord))) + 1);
    int count = 0, top = 0;
    file.ForEachHeader([&](const TDataHeader &h, qint64 offset) {
        if (FieldIs(h.Section, "Bilet")) {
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
    knownNext().insert(file.AbsolutePath(), { file.Stamp(), std::max(count, top) + 1 });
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
bool ReadTicket(TDataFile &file, const TTicketPick &pick, TTicketRecord &rec)
{
    std::memset(&rec, 0, sizeof rec);
    const qint64 n = std::min<qint64>(sizeof rec, pick.Size);
    if (!file.ReadRaw(pick.Offset + DataHeaderSize, reinterpret_cast<char *>(&rec), n))
        return false;
    file.Decode(reinterpret_cast<char *>(&rec), n);
    return true;
}

// ReadString of a picked title: its text up to the first zero, or Default.
QString ReadTitle(TDataFile &file, const TTitlePick &pick, const QString &Default)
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

int NextTicketNumber(TDataFile &file)
{
    const TFileStamp now = file.Stamp();
    const auto it = knownNext().constFind(file.AbsolutePath());
    if (it != knownNext().cend() && it->Stamp == now)
        return it->Next;
    int count = 0, top = 0;
    file.ForEachHeader([&](const TDataHeader &h, qint64) {
        if (FieldIs(h.Section, "Bilet")) {
            ++count;
            top = std::max(top, FieldKeyNumber(h.Key));
        }
        return true;
    });
    const int next = std::max(count, top) + 1;
    knownNext().insert(file.AbsolutePath(), { file.Stamp(), next });
    return next;
}

} // namespace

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
    QList<TStoredTicket> out(picks.Tickets.size());
    for (qsizetype i = 0; i < picks.Tickets.size(); ++i) {
        out[i].Number = picks.Tickets[i].Number;
        if (!ReadTicket(file, picks.Tickets[i], out[i].Rec))
            throw EDataFileError(
                QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(file.FileName()));
    }
    return out;
}

void ReadDrawTickets(TDataFile &File, const QString &Missing,
    const std::function<void(const TDrawTickets &)> &Ready,
    const std::function<void(int Number, const TTicketRecord &Rec)> &Ticket)
{
    const TDrawPicks picks = PickRecords(File, true);
    TDrawTickets d;
    d.NomTir = ReadTitle(File, picks.NomTir, Missing);
    d.DataTir = ReadTitle(File, picks.DataTir, Missing);
    d.Count = picks.Count;
    Ready(d);
    TTicketRecord rec;
    qsizetype next = 0; // in picks.Tickets, which run by key number
    for (int n = 1; n <= d.Count; ++n) {
        while (next < picks.Tickets.size() && picks.Tickets[next].Number < n)
            ++next;
        if (next < picks.Tickets.size() && picks.Tickets[next].Number == n) {
            if (!ReadTicket(File, picks.Tickets[next], rec))
                throw EDataFileError(
                    QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(File.FileName()));
        } else {
            std::memset(&rec, 0, sizeof rec);
        }
        Ticket(n, rec);
    }
}

QList<TTicketLabel> ReadTicketLabels(TDataFile &file)
{
    constexpr qint64 Width = sizeof TTicketLabel::Seria + sizeof TTicketLabel::Nomer;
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
        ++count;
        const int n = FieldKeyNumber(h.Key);
        if (!n)
            return true;
        top = std::max(top, n);
        TTicketLabel &l = out.emplace_back();
        l.Number = n;
        char buf[Width] = {};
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
    if (damaged)
        throw EDataFileError(
            QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(file.FileName()));
    knownNext().insert(file.AbsolutePath(), { file.Stamp(), std::max(count, top) + 1 });
    // The order and the choice of PickRecords: by key number, the first record
    // of a key.
    const auto byNumber = [](const TTicketLabel &a, const TTicketLabel &b) { return a.Number < b.Number; };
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
    if (ok)
        knownNext().insert(file.AbsolutePath(), { file.Stamp(), next + 1 });
    if (ok && Number)
        *Number = next;
    return ok;
}

namespace {
bool CopyWithRecords(TDataFile &file, const QByteArray &Block, QString *Error);
}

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

// Puts From in place of To in one step and makes the new name durable.
bool ReplaceFileAtomically(const QString &From, const QString &To)
{
    std::error_code ec;
    std::filesystem::rename(
        std::filesystem::path(From.toStdU16String()), std::filesystem::path(To.toStdU16String()), ec);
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

bool SyncAndClose(QFile &File)
{
    bool ok = File.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(File.handle()) == 0;
#endif
    File.close();
    return ok && File.error() == QFileDevice::NoError;
}

// The file's whole records and Block after them, as a new file beside it
// that takes its place; File then reads the new one.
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

bool CopyWithRecords(TDataFile &File, const QByteArray &Block, QString *Error)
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

} // namespace

namespace {

// The rewrite of both: SkipNumber (when not 0) left out, the ticket of
// ReplaceNumber (when not 0) written as *Replacement in its place; the
// draw's results replaced by *Results when that is given.
bool RebuildDrawFile(const QString &DrawPath, int SkipNumber, int ReplaceNumber,
    const TTicketRecord *Replacement, TDrawTitle *Title, const QString &TempFolder,
    const QByteArray *Results = nullptr)
{
    const QString temp
        = CreateUniqueFile(TempFolder.isEmpty() ? QFileInfo(DrawPath).absolutePath() : TempFolder,
            TempFilePrefix, TempFileSuffix);
    if (temp.isEmpty())
        return false;
    TTempFileGuard guard(temp);
    bool ok = true;
    {
        TDataFile source(DrawPath);
        const TDrawPicks picks = PickRecords(source, true);
        if (ReplaceNumber != 0
            && std::none_of(picks.Tickets.begin(), picks.Tickets.end(),
                [ReplaceNumber](const TTicketPick &p) { return p.Number == ReplaceNumber; }))
            return false; // no such ticket: nothing to replace
        TDrawTitle t;
        t.NomTir = ReadTitle(source, picks.NomTir, QStringLiteral("Пусто"));
        t.DataTir = ReadTitle(source, picks.DataTir, QStringLiteral("Пусто"));
        t.Read = true;
        if (Title)
            *Title = t;

        QFile out(temp);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The new file is what appending record by record would write; made in
        // memory a block at a time and written in few calls. A ticket of the
        // record's size keeps its stored bytes: the scrambling depends only on
        // a byte's place in its block.
        constexpr qsizetype Block = 1 << 20;
        QByteArray buf;
        buf.reserve(Block + 2 * (DataHeaderSize + 229));
        const auto flush = [&] {
            ok = ok && out.write(buf) == buf.size();
            buf.clear();
        };
        const QByteArray nomTir = StringBytes(t.NomTir), dataTir = StringBytes(t.DataTir);
        buf += source.MakeRecord(QStringLiteral("Title"), QStringLiteral("NomTir"), nomTir.constData(),
            static_cast<int>(nomTir.size()));
        buf += source.MakeRecord(QStringLiteral("Title"), QStringLiteral("DataTir"), dataTir.constData(),
            static_cast<int>(dataTir.size()));
        const QByteArray bilet("Bilet");
        int j = 0;
        for (const TTicketPick &pick : picks.Tickets) {
            if (pick.Number == SkipNumber)
                continue;
            ++j;
            const qsizetype at = buf.size();
            buf.resize(at + DataHeaderSize + sizeof(TTicketRecord));
            char *dst = buf.data() + at;
            source.MakeHeader(dst, bilet, QByteArray("B") + QByteArray::number(j), sizeof(TTicketRecord));
            if (pick.Number == ReplaceNumber) {
                std::memcpy(dst + DataHeaderSize, Replacement, sizeof(TTicketRecord));
                source.Encode(dst + DataHeaderSize, sizeof(TTicketRecord));
            } else if (pick.Size == static_cast<qint32>(sizeof(TTicketRecord))) {
                if (!source.ReadRaw(pick.Offset + DataHeaderSize, dst + DataHeaderSize, pick.Size))
                    throw EDataFileError(
                        QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(DrawPath));
            } else {
                TTicketRecord rec;
                if (!ReadTicket(source, pick, rec))
                    throw EDataFileError(
                        QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(DrawPath));
                std::memcpy(dst + DataHeaderSize, &rec, sizeof rec);
                source.Encode(dst + DataHeaderSize, sizeof rec);
            }
            if (buf.size() >= Block)
                flush();
            if (!ok)
                break;
        }
        // The draw's results go along as they are stored: the scrambling of a
        // record does not depend on where it lies. A file without them comes
        // out as it always did.
        if (Results)
            buf += source.MakeRecord(
                QStringLiteral("Itog"), QStringLiteral("Data"), Results->constData(), int(Results->size()));
        for (const TTitlePick &r : picks.Results) {
            if (Results)
                break;
            const qsizetype at = buf.size();
            buf.resize(at + DataHeaderSize + r.Size);
            if (!source.ReadRaw(r.Offset, buf.data() + at, DataHeaderSize + r.Size))
                throw EDataFileError(
                    QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(DrawPath));
        }
        flush();
        ok = SyncAndClose(out) && ok;
    }
    if (!ok)
        return false;
    TakeModeOf(DrawPath, temp);
    if (!ReplaceFileAtomically(temp, DrawPath))
        return false;
    guard.Keep();
    return true;
}

} // namespace

bool RewriteDrawFile(const QString &DrawPath, int SkipNumber, TDrawTitle *Title, const QString &TempFolder)
{
    return RebuildDrawFile(DrawPath, SkipNumber, 0, nullptr, Title, TempFolder);
}

bool ReplaceTicket(const QString &DrawPath, int Number, const TTicketRecord &Rec, TDrawTitle *Title,
    const QString &TempFolder)
{
    return Number > 0 && RebuildDrawFile(DrawPath, 0, Number, &Rec, Title, TempFolder);
}

bool ReplaceDrawResults(const QString &DrawPath, const QByteArray &Data)
{
    return RebuildDrawFile(DrawPath, 0, 0, nullptr, nullptr, QString(), &Data);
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

QString FormatDrawDate(int Lottery, const QString &Date)
{
    if (Date == QStringLiteral("Пусто"))
        return Date;
    // DD.MM.YYYY with digits where digits belong and a real month.
    bool shaped = Date.size() == 10 && Date[2] == QLatin1Char('.') && Date[5] == QLatin1Char('.');
    for (int i : { 0, 1, 3, 4, 6, 7, 8, 9 })
        shaped = shaped && Date[i].isDigit() && Date[i].unicode() < 128;
    const int month = shaped ? Date.mid(3, 2).toInt() : 0;
    if (month < 1 || month > 12)
        return Date;
    if (Lottery == LotteryVL)
        return Date.left(6) + Date.mid(8, 2);
    return Date.left(2) + QLatin1Char(' ') + MonthNames[month - 1] + QLatin1Char(' ') + Date.mid(6, 4)
        + QStringLiteral("г.,");
}

QString DrawSeries(TDataFile &File)
{
    const QString empty = QStringLiteral("Пусто");
    const TDrawTitle t = ReadDrawTitle(File, empty);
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
    const TFileStamp now = File.Stamp();
    auto it = knownTitles().constFind(File.AbsolutePath());
    if (it == knownTitles().cend() || !(it->Stamp == now)) {
        TKnownTitle k;
        k.Stamp = now;
        const QString keys[3]
            = { QStringLiteral("SerTir"), QStringLiteral("NomTir"), QStringLiteral("DataTir") };
        for (int i = 0; i < 3; ++i) {
            QByteArray data;
            k.Has[i] = File.ReadStream(QStringLiteral("Title"), keys[i], data) >= 0;
            const qsizetype zero = data.indexOf('\0');
            k.Text[i] = Cp1251::toUnicode(data.constData(), zero < 0 ? data.size() : zero);
        }
        it = knownTitles().insert(File.AbsolutePath(), k);
    }
    TDrawTitle t;
    t.SerTir = it->Has[0] ? it->Text[0] : Missing;
    t.NomTir = it->Has[1] ? it->Text[1] : Missing;
    t.DataTir = it->Has[2] ? it->Text[2] : Missing;
    t.Read = true;
    return t;
}
