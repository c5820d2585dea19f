#pragma once
// Inside the archive store: the ZIP container through libzip. Opening with
// the player's words for what went wrong, the copy beside the archive that a
// change is made on, and an entry read whole into memory.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <zip.h>

#include <memory>

namespace ArchiveZip {

QString NativePath(const QString &Path);
// What the library's error says, in the player's words.
QString ZipErrorText(int Code);
QString ZipErrorText(zip_t *Zip);

// What is odd about an archive made by another tool, per container: told to
// the player once a session.
struct TOddity {
    QString Text;
    bool Told = false;
};
QHash<QString, TOddity> &Oddities();

// Errors that say the file is not a sound ZIP archive of ours.
bool IsDamage(int Code);
[[noreturn]] void ThrowOpenError(const QString &Path, int Code, const QString &Tail = QString());

struct TZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;
struct TZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// The container opened; a name stored twice by another tool is noted as an
// oddity rather than refused. Throws EArchiveError (with Tail) otherwise.
// Readers open ZIP_RDONLY alone: each checks what it reads (an entry's CRC
// and size), while the check of every local header (ZIP_CHECKCONS) is the
// writers', so that a damaged container is never rewritten.
TZip OpenZip(const QString &Path, int Flags, const QString &Tail = QString());
bool SyncFile(QFile &File);
// Writes the container: libzip builds it anew beside the old one and renames
// it over it, so a failure leaves the old one whole.
void CommitZip(TZip &Zip, const QString &Path);

// libzip puts its new container in place of the old one without making it
// reach the disk first; a power cut could leave an archive of zeros. So it
// works on a copy beside the archive, which is synced and then renamed over it.
class TArchiveCopy {
public:
    explicit TArchiveCopy(const QString &Path);
    ~TArchiveCopy();
    TArchiveCopy(const TArchiveCopy &) = delete;
    TArchiveCopy &operator=(const TArchiveCopy &) = delete;
    const QString &Work() const { return FWork; }
    // After the container was written to the copy.
    void Commit();

private:
    QString FPath;
    QString FWork;
};

// The index of the entry Name among our own entries, -1 when there is none.
zip_int64_t LocateEntry(zip_t *Zip, const QString &Name);

// An entry of ours carries a mark in its central directory entry (an extra
// field, which other readers pass over): what the draw holds, bound to the
// content by its CRC, so that a listing need not inflate the entry.
inline constexpr zip_uint16_t DrawMarkId = 0x7254; // "Tr"
// Whether Data, as a draw file of Lottery, holds the results of a game that
// read whole; a draw file that does not read holds none.
bool HoldsResults(int Lottery, const QByteArray &Data);
// Gives the entry at Index the mark of its content Data; false on failure.
bool SetDrawMark(zip_t *Zip, zip_uint64_t Index, int Lottery, const QByteArray &Data);
// What the mark of the entry says of its results: 1 kept, 0 none; -1 when
// it has no mark of ours that fits its content (Crc, as the directory has it).
int MarkedResults(zip_t *Zip, zip_uint64_t Index, quint32 Crc);

// Entries an older version saved carry no mark: they get theirs while the
// container is rewritten anyway (a save, a deletion), so that the next
// listing need not read them. Their content stays as it is.
void MarkUnmarked(zip_t *Zip);

// Why an entry did not read whole.
enum class TEntryFault {
    None,
    Container, // the container failed (Code)
    Unreadable, // damaged header or a compression no reader of ours knows
    TooLarge, // above MaxEntrySize
    Crc, // the content does not match its CRC
    Damaged, // cut, or not the size stored
};
struct TEntryRead {
    QByteArray Data;
    TEntryFault Fault = TEntryFault::None;
    int Code = 0;
};
// The entry inflated whole into memory, checked against its CRC and size.
TEntryRead ReadEntry(zip_t *Zip, zip_uint64_t Index);

} // namespace ArchiveZip
