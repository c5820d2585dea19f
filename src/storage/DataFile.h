#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// A failure of a data file: a damaged file ("Invalid file format." and the
// file's name on the next line) or a file that cannot be opened or written. The
// message is UTF-8 and is shown to the user by the application's general error
// handler.
// fdatasync: what was written to File is on the disk; false when it failed.
bool SyncFileData(QFileDevice &File);
// fsync of the folder that holds Path: a name made or changed there is on the disk.
bool SyncFolderOf(const QString &Path);

class EDataFileError : public std::runtime_error {
public:
    explicit EDataFileError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

inline constexpr std::int32_t DataFileMagic = 274;
inline constexpr int DataFileNameWidth = 36;
inline constexpr int DataHeaderSize = 80;

// At a header that is no record (another magic, a negative size): whether
// that is damage rather than what a power cut leaves after the last whole
// record (zeros, or bytes of blocks never written). A bad header with records
// after it is damage, and so is a file that starts with anything but zeros or
// a record. The two questions are asked only when the answer needs them.
template <class Zeros, class Follows> bool IsDamageAt(qint64 Pos, Zeros ZerosOnly, Follows RecordFollows)
{
    return !ZerosOnly() && (Pos == 0 || RecordFollows());
}

// The key every data file of the program is scrambled with. It is a setting
// (default: DefaultDataFileKey); the settings store feeds it through SetDataFileKey.
QByteArray DataFileKey();
void SetDataFileKey(const QByteArray &key);
extern const char DefaultDataFileKey[];

// What identifies one state of a file: another file, another size, another
// time of change, or a write by this process all give another stamp.
struct TFileStamp {
    qint64 Device = -1, Inode = -1, Size = -1, ChangedNs = -1;
    quint64 Writes = 0; // writes of this process to that path
    bool operator==(const TFileStamp &) const = default;
};

#pragma pack(push, 1)
struct TDataHeader {
    std::int32_t Magic = DataFileMagic;
    char Section[DataFileNameWidth] = {};
    char Key[DataFileNameWidth] = {};
    std::int32_t DataSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(TDataHeader) == DataHeaderSize);

// Named records in one file, each an 80-byte header and its data, every byte
// XOR-scrambled. Every keyed operation scans the file from its start; the first
// matching record wins. One instance serves one use of one file.
class TDataFile {
public:
    explicit TDataFile(const QString &FileName);
    virtual ~TDataFile();
    TDataFile(const TDataFile &) = delete;
    TDataFile &operator=(const TDataFile &) = delete;

    bool FindRecord(const QString &Section, const QString &Key, TDataHeader &Header);
    bool RecordExists(const QString &Section, const QString &Key);
    void ReadKeys(const QString &Section, QStringList &List);
    // Copies at most BufSize bytes of the record's data into Buf; the number of
    // bytes copied, or -1 when there is no such record (Buf then stays untouched).
    int ReadBuffer(const QString &Section, const QString &Key, void *Buf, int BufSize);
    // Stream receives the record's data; DataSize, or -1 (Stream untouched).
    int ReadStream(const QString &Section, const QString &Key, QByteArray &Stream);
    QString ReadString(const QString &Section, const QString &Key, const QString &Default);
    void ReadStrings(const QString &Section, const QString &Key, QStringList &List);
    int WriteBuffer(const QString &Section, const QString &Key, const void *Buf, int Count);
    // False when the record could not be written whole.
    bool WriteString(const QString &Section, const QString &Key, const QString &Value);
    // WriteBuffer without removing an older record first: for a file being
    // built from nothing, where no older record can be.
    int AppendBuffer(const QString &Section, const QString &Key, const void *Buf, int Count);
    // Whole records made by MakeRecord, appended in one write; on failure the
    // file is left as it was and the result is false.
    bool AppendRecords(const QByteArray &Records);
    void DeleteRecord(const QString &Section, const QString &Key);

    virtual void Encode(char *Buf, qint64 Count);
    virtual void Decode(char *Buf, qint64 Count);

    // One pass over every record in file order, data unscrambled. The visitor
    // returns false to stop. Throws like the scan of FindRecord.
    struct Record {
        QString Section;
        QString Key;
        qint64 Offset = 0; // of the header
        QByteArray Data;
    };
    void ForEachRecord(const std::function<bool(const Record &)> &visit, bool withData = true);

    // A lighter pass for callers that pick records by their header: Header is
    // unscrambled, Offset that of the header; the data is left where it is
    // (ReadRaw fetches it). The visitor returns false to stop.
    void ForEachHeader(const std::function<bool(const TDataHeader &Header, qint64 Offset)> &visit);
    // Stored (still scrambled) bytes; false when the file has fewer.
    bool ReadRaw(qint64 Pos, char *Dst, qint64 Count);
    // One whole stored record, header and data scrambled, as an append would
    // write it. Throws on a name longer than the header takes.
    QByteArray MakeRecord(const QString &Section, const QString &Key, const void *Buf, int Count);
    // Its scrambled header alone, from names already in Windows-1251 (at most
    // 36 bytes each; longer ones are cut).
    void MakeHeader(char *Out, const QByteArray &Section, const QByteArray &Key, int Count);
    // Where the last whole record ends: a cut-off record or fragment after it
    // is not part of the file and goes with the next write.
    qint64 RecordsEnd();

    const QString &FileName() const { return FFileName; }
    const QString &AbsolutePath() const { return FAbsPath; }
    qint64 Size() const { return FStream.size(); }
    TFileStamp Stamp() const;
    // Makes what was written reach the disk (used before a file replaces another).
    bool Flush();
    // Opens the file of that name again: after another file took its place.
    bool Reopen();

    static bool SameName(const QString &a, const QString &b);

private:
    struct Found {
        TDataHeader Header;
        qint64 Offset = -1;
        QString Section;
        QString Key;
    };
    // Walks the headers from offset 0 until visit returns true (a match).
    // Names are filled in only when asked for: most passes look at sizes only.
    bool Scan(const std::function<bool(const Found &)> &visit, Found *match, bool names = true);
    bool FindFirst(const QString &Section, const QString &Key, Found &f);
    // Whether nothing but zero bytes lies from pos to the end.
    bool ZerosOnly(qint64 pos, qint64 fileSize);
    // Whether a record header starts anywhere from pos on.
    bool RecordFollows(qint64 pos, qint64 fileSize);
    bool ReadAt(qint64 pos, char *dst, qint64 size);
    void InvalidateCache();
    qint64 BeginOperation(); // the file's size now
    void Written(); // after every change of the file
    EDataFileError FormatError() const;
    EDataFileError WriteError() const;
    QByteArray ReadData(const Found &f);
    static QString NameOf(const char *field);

    QFile FStream;
    QString FFileName;
    QString FAbsPath;
    QByteArray FKey;
    QByteArray FMask; // FKey laid along whole periods, made on first use

    // Read window over the file so a scan does not cost one system call a header.
    QByteArray FCache;
    qint64 FCachePos = 0;
    // End of the last whole record as the latest full scan or write found it,
    // -1 unknown. Appends go there, so a cut-off record at the end never hides
    // a new one. Kept for the process beside the file's stamp, so the next
    // instance on the same file need not scan to append.
    qint64 FRecordsEnd = -1;
};
