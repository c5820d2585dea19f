// The writing side of a data file: records made, written in place, appended
// and deleted, each made durable before it is told done.
#include "storage/DataFile.h"

#include "storage/Cp1251.h"

#include <QtEndian>

#include <cstring>

int TDataFile::WriteBuffer(const QString &Section, const QString &Key, const void *Buf, int Count)
{
    // Names too long for the header are refused by the append, before any write.
    // The new record goes in before the old one goes out: the bytes end up the
    // same as deleting first, but a write that fails keeps the old value.
    const bool replacing = RecordExists(Section, Key);
    const int written = AppendBuffer(Section, Key, Buf, Count);
    if (written == std::max(Count, 0) && replacing)
        DeleteRecord(Section, Key);
    return written;
}

QByteArray TDataFile::MakeRecord(const QString &Section, const QString &Key, const void *Buf, int Count)
{
    const QByteArray section = Cp1251::fromUnicode(Section);
    const QByteArray key = Cp1251::fromUnicode(Key);
    if (section.size() > DataFileNameWidth || key.size() > DataFileNameWidth)
        throw EDataFileError(QStringLiteral("Имя записи \"%1/%2\" длиннее %3 символов.")
                                 .arg(Section, Key)
                                 .arg(DataFileNameWidth));
    if (Count < 0)
        Count = 0;
    QByteArray block(DataHeaderSize, Qt::Uninitialized);
    MakeHeader(block.data(), section, key, Count);
    block.reserve(DataHeaderSize + Count);
    if (Count > 0) {
        block.append(static_cast<const char *>(Buf), Count);
        Encode(block.data() + DataHeaderSize, Count);
    }
    return block;
}

void TDataFile::MakeHeader(char *Out, const QByteArray &Section, const QByteArray &Key, int Count)
{
    TDataHeader h;
    std::memcpy(h.Section, Section.constData(), std::min<size_t>(DataFileNameWidth, Section.size()));
    std::memcpy(h.Key, Key.constData(), std::min<size_t>(DataFileNameWidth, Key.size()));
    h.Magic = qToLittleEndian(DataFileMagic);
    h.DataSize = qToLittleEndian<std::int32_t>(std::max(Count, 0));
    std::memcpy(Out, &h, DataHeaderSize);
    Encode(Out, DataHeaderSize);
}

qint64 TDataFile::RecordsEnd()
{
    BeginOperation();
    if (FRecordsEnd < 0)
        Scan([](const Found &) { return false; }, nullptr, false);
    return FRecordsEnd;
}

int TDataFile::AppendBuffer(const QString &Section, const QString &Key, const void *Buf, int Count)
{
    const QByteArray block = MakeRecord(Section, Key, Buf, Count);
    return AppendRecords(block) ? std::max(Count, 0) : 0;
}

bool TDataFile::AppendRecords(const QByteArray &Records)
{
    const qint64 size = BeginOperation();
    if (FRecordsEnd < 0)
        Scan([](const Found &) { return false; }, nullptr, false);
    const qint64 end = FRecordsEnd;
    InvalidateCache();
    const auto failed = [&] {
        // A record cut off by a full disk would hide the next one appended:
        // take the piece back so the file stays as it was.
        FStream.resize(end);
        FRecordsEnd = end;
        Written();
        return false;
    };
    if (end < size && !FStream.resize(end))
        return failed();
    if (!FStream.seek(end))
        return failed();
    const qint64 written = FStream.write(Records);
    if (written != Records.size() || !SyncFileData(FStream))
        return failed();
    FRecordsEnd = end + written;
    Written();
    return true;
}

bool TDataFile::WriteString(const QString &Section, const QString &Key, const QString &Value)
{
    QByteArray bytes = Cp1251::fromUnicode(Value);
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    bytes.append('\0');
    const int count = static_cast<int>(bytes.size());
    return WriteBuffer(Section, Key, bytes.constData(), count) == count;
}

void TDataFile::DeleteRecord(const QString &Section, const QString &Key)
{
    BeginOperation();
    Found f;
    if (!FindFirst(Section, Key, f))
        return;
    // A cut-off record after the last whole one goes with this write too.
    const qint64 end = RecordsEnd();
    const qint64 tailStart = f.Offset + DataHeaderSize + f.Header.DataSize;
    const qint64 newEnd = end - DataHeaderSize - f.Header.DataSize;
    InvalidateCache();
    if (tailStart < end) {
        if (!FStream.seek(tailStart))
            throw WriteError();
        const QByteArray tail = FStream.read(end - tailStart);
        if (tail.size() != end - tailStart || !FStream.seek(f.Offset) || FStream.write(tail) != tail.size()) {
            Written();
            throw WriteError();
        }
    }
    if (!FStream.resize(newEnd) || !SyncFileData(FStream)) {
        Written();
        throw WriteError();
    }
    FRecordsEnd = newEnd;
    Written();
}
