#pragma once
// A whole record data file held in memory: read in one go, or as an archive
// entry inflated. Its records are walked by the rules of TDataFile (a cut or
// zero-filled tail ends them, other garbage is damage), so that what reads
// here reads there too, without a second pass over a file.
#include "storage/DataFile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class TDataImage {
public:
    // Name is what an error message calls the data (a path, an entry).
    explicit TDataImage(QByteArray Bytes, const QString &Name = QString());
    // The file's bytes read at once; throws EDataFileError when it cannot be
    // opened or read.
    static TDataImage Read(const QString &Path);

    // Every whole record in order, Header unscrambled; the visitor returns
    // false to stop. Throws EDataFileError ("Invalid file format.") for damage.
    template <class Visit> void ForEachHeader(Visit &&visit) const
    {
        qint64 pos = 0;
        TDataHeader h;
        while (NextHeader(pos, h)) {
            if (!visit(static_cast<const TDataHeader &>(h), pos))
                return;
            pos += DataHeaderSize + h.DataSize;
        }
    }
    // Stored (still scrambled) bytes; false when there are fewer.
    bool ReadRaw(qint64 Pos, char *Dst, qint64 Count) const;
    const char *Raw(qint64 Pos) const { return FBytes.constData() + Pos; }
    void Decode(char *Buf, qint64 Count) const;
    // The data of the first record of Section/Key (names as the file class
    // compares them), unscrambled; false when there is none.
    bool Find(const QString &Section, const QString &Key, QByteArray *Data) const;
    // Whether the bytes hold at least one record (an empty file holds none).
    bool HasRecords() const;

    const QByteArray &Bytes() const { return FBytes; }
    qint64 Size() const { return FBytes.size(); }
    const QString &Name() const { return FName; }

private:
    // The header at Pos when a whole record starts there; false at the end.
    bool NextHeader(qint64 Pos, TDataHeader &Header) const;
    EDataFileError FormatError() const;

    QByteArray FBytes;
    QString FName;
    QByteArray FKey;
    std::array<std::uint64_t, DataHeaderSize / 8> FHeaderKey;
};
