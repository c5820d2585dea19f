/*
 * Walks the records of a data file held in memory as one scrambled byte array. The header key
 * stream is worked out once, at construction; the stored bytes then stay scrambled and what gets
 * decoded is a copy. A search runs from Find through ForEachHeader to NextHeader, which checks one
 * header at a time and either yields a whole record, ends the walk or throws for damage.
 */
#include "storage/DataImage.h"

#include "storage/Cp1251.h"
#include "storage/SystemError.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

TDataImage::TDataImage(QByteArray Bytes, const QString &Name)
    : FBytes(std::move(Bytes))
    , FName(Name)
    , FKey(DataFileKey())
{
    // Every header is scrambled alike: one key stream serves them all.
    char stream[DataHeaderSize] = {};
    // XOR with zero gives the key byte itself, so decoding a block of zeros leaves the key stream
    // in it.
    Decode(stream, DataHeaderSize);
    std::memcpy(FHeaderKey.data(), stream, DataHeaderSize);
}

TDataImage TDataImage::Read(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDataFileError(QStringLiteral("Не удаётся открыть файл \"%1\": %2.")
                                 .arg(QDir::toNativeSeparators(Path), FileErrorText(f, Path)));
    const qint64 size = f.size();
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    // A read may return fewer bytes than asked, so it is repeated until the size taken above is
    // reached.
    while (got < size) {
        const qint64 n = f.read(bytes.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (got != size || f.error() != QFileDevice::NoError)
        throw EDataFileError(QStringLiteral("Не удаётся прочитать файл \"%1\": %2.")
                                 .arg(QDir::toNativeSeparators(Path), FileErrorText(f, Path)));
    return TDataImage(std::move(bytes), Path);
}

EDataFileError TDataImage::FormatError() const
{
    return EDataFileError(QStringLiteral("Invalid file format.\n\r") + QDir::toNativeSeparators(FName));
}

// Byte 0 is left as it is: with a 3-byte key, bytes 1, 2, 3 take key bytes 0, 1, 2 and byte 4
// takes key byte 0 again. Buf must therefore start where a header or a record's data starts.
void TDataImage::Decode(char *Buf, qint64 Count) const
{
    const qsizetype n = FKey.size();
    if (n == 0)
        return;
    const char *key = FKey.constData();
    qsizetype k = 0;
    for (qint64 p = 1; p < Count; ++p) {
        Buf[p] ^= key[k];
        if (++k == n)
            k = 0;
    }
}

bool TDataImage::NextHeader(qint64 Pos, TDataHeader &Header) const
{
    const qint64 size = FBytes.size();
    if (Pos + DataHeaderSize > size)
        return false;
    if (Pos + 4096 < size)
        __builtin_prefetch(Raw(Pos + 4096));
    std::uint64_t words[DataHeaderSize / 8];
    // Data lengths vary, so Pos may not be a multiple of 8; the copy avoids an unaligned access.
    std::memcpy(words, Raw(Pos), DataHeaderSize);
    for (int i = 0; i < DataHeaderSize / 8; ++i)
        words[i] ^= FHeaderKey[i];
    std::memcpy(&Header, words, DataHeaderSize);
    Header.Magic = qFromLittleEndian(Header.Magic);
    Header.DataSize = qFromLittleEndian(Header.DataSize);
    if (Header.Magic != DataFileMagic || Header.DataSize < 0) {
        const auto zerosOnly
            = [&] { return std::all_of(Raw(Pos), Raw(size), [](char c) { return c == 0; }); };
        const auto recordFollows = [&] {
            char magic[4] = { char(DataFileMagic & 0xff), char((DataFileMagic >> 8) & 0xff), 0, 0 };
            // XOR works both ways, so this scrambles the magic into the form it has in stored
            // bytes.
            Decode(magic, sizeof magic);
            return std::search(Raw(Pos + 1), Raw(size), magic, magic + sizeof magic) != Raw(size);
        };
        if (IsDamageAt(Pos, zerosOnly, recordFollows))
            throw FormatError();
        return false;
    }
    // A record cut by a crash ends the records like a cut header.
    return Header.DataSize <= size - Pos - DataHeaderSize;
}

bool TDataImage::ReadRaw(qint64 Pos, char *Dst, qint64 Count) const
{
    if (Count <= 0)
        return true;
    if (Pos < 0 || Pos + Count > FBytes.size())
        return false;
    std::memcpy(Dst, Raw(Pos), static_cast<size_t>(Count));
    return true;
}

bool TDataImage::Find(const QString &Section, const QString &Key, QByteArray *Data) const
{
    const auto name = [](const char *field) {
        const void *zero = std::memchr(field, 0, DataFileNameWidth);
        return Cp1251::toUnicode(field, zero ? static_cast<const char *>(zero) - field : DataFileNameWidth);
    };
    bool found = false;
    ForEachHeader([&](const TDataHeader &h, qint64 offset) {
        if (!TDataFile::SameName(name(h.Section), Section) || !TDataFile::SameName(name(h.Key), Key))
            return true;
        // Stopping here makes the first of several equal names win; a null Data asks only whether
        // the record exists.
        found = true;
        if (Data) {
            *Data = FBytes.mid(offset + DataHeaderSize, h.DataSize);
            Decode(Data->data(), Data->size());
        }
        return false;
    });
    return found;
}

bool TDataImage::HasRecords() const
{
    TDataHeader h;
    return NextHeader(0, h);
}
