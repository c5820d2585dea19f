#pragma once
// The archive of past draws: one ZIP file, one entry a stored draw file.
// Entry names are "<number>_<date>_.sl" for "Суперлото" and "..._.vl" for
// "Ваше лото"; the content is the draw file byte for byte.
//
// Names read from a container are outside input: only bare names of our two
// kinds are ever listed, and an entry is never written to disk under its own
// name. A container that is damaged or not a ZIP file at all raises
// EArchiveError and is never rewritten.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// A failure of the archive; the message is Russian, for the user, UTF-8.
class EArchiveError : public std::runtime_error {
public:
    explicit EArchiveError(const QString &Message);
    QString message() const { return QString::fromUtf8(what()); }
};

// ".sl" or ".vl"; the lottery of an entry name (0 when it is none of ours).
QString ArchiveSuffix(int Lottery);
int EntryLottery(const QString &Name);
// A bare file name of one of our two kinds: no folder part, no drive, no
// control character, not too long.
bool IsDrawEntryName(const QString &Name);
// NomTir + "_" + DataTir + "_.sl" (or "_.vl").
QString DrawEntryName(int Lottery, const QString &NomTir, const QString &DataTir);
// The words of an entry name split at "_" (a run of them is one separator, a
// leading one is skipped): the draw number, the date, the extension.
QStringList EntryWords(const QString &Name);
// "Тираж " + word 1 + " - <" + word 2 + ">".
QString EntryCaption(const QString &Name);

// The largest entry a load accepts: far above any real draw file, well below
// what would fill the disk.
inline constexpr qint64 MaxEntrySize = 64 * 1024 * 1024;

class TArchiveStore {
public:
    explicit TArchiveStore(const QString &Path);

    const QString &Path() const { return FPath; }
    bool Exists() const;

    // The names of the lottery's entries in the container's order; none when
    // there is no container.
    QStringList List(int Lottery) const;
    // Adds Data as the entry Name (Deflate), replacing an entry of that name,
    // with Time as its modification time; creates the container when missing.
    // The container is rewritten in one step or not at all.
    void Add(const QString &Name, const QByteArray &Data, const QDateTime &Time) const;
    // The same with the content and the modification time of a file.
    void AddFile(const QString &Name, const QString &FilePath) const;
    // Puts the entry Name in place of DrawPath: written whole to a temporary
    // file beside it, checked (CRC, size, a readable draw file) and renamed
    // over DrawPath in one step. On any failure DrawPath stays as it was.
    void LoadInto(const QString &Name, const QString &DrawPath) const;
    // Removes the entry; false when there was none of that name. The
    // container goes with its last entry.
    bool Remove(const QString &Name) const;
    // True when the entry Name holds exactly the bytes of the file at
    // FilePath; false when either is missing or they differ.
    bool HoldsUnchanged(const QString &Name, const QString &FilePath) const;

    // The lottery's entries with what tells their content apart (CRC, size,
    // time), in the container's order; none when there is no container.
    struct TEntryInfo {
        QString Name;
        quint32 Crc = 0;
        qint64 Size = 0;
        qint64 Time = 0;
    };
    QList<TEntryInfo> Entries(int Lottery) const;
    // Reads the entries Names in one opening of the container and hands each
    // content to Got, checked against its CRC and at most MaxEntrySize; an
    // entry that is missing or does not read is handed over empty with Ok
    // false. Throws EArchiveError when the container cannot be read at all.
    void ReadEach(const QStringList &Names,
        const std::function<void(const QString &Name, const QByteArray &Data, bool Ok)> &Got) const;

private:
    QString FPath;
};

// What is odd about the container at Path (one name stored twice by another
// tool), the first time it is asked after an operation met it; empty
// otherwise. The windows show it to the player once a session.
QString TakeArchiveNotice(const QString &Path);

// One row of the archive window: a lottery's header, or one stored draw.
struct TArchiveRow {
    bool Header = false;
    int Lottery = 0;
    QString Caption;
    QString EntryName; // empty for a header
    bool Results = false; // the draw keeps the results of its game
};
// "Суперлото" first, then "Ваше лото"; a lottery without entries has no rows.
// One opening of the container: the results are told by the marks saves put
// on the entries; an entry without one (saved by an older version) is read
// whole once a session.
QList<TArchiveRow> ArchiveRows(const TArchiveStore &Store);
// Forgets what reading the entries without a mark found (tests, benchmarks).
void ForgetArchiveResults();
