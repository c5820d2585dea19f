#pragma once
// One copy of the program per program folder. Two copies would rewrite the
// same draw files behind each other's back and lose tickets, so the first
// takes a lock file in the folder and a second one ends. The lock of a copy
// that died (killed, crashed) is taken over.
#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QSocketNotifier;

inline const QString ProgramLockName = QStringLiteral("Tiravo.lock");
inline const QString AlreadyRunningText = QStringLiteral("Программа уже запущена.");

class TProgramLock {
public:
    explicit TProgramLock(const QString &Folder);
    TProgramLock(const TProgramLock &) = delete;
    TProgramLock &operator=(const TProgramLock &) = delete;

    enum TResult {
        Taken, // this copy is the writer of the folder
        Busy, // another living copy holds it
        Unavailable, // no lock can be made there (a folder we cannot write)
    };
    // Tries once, without waiting.
    TResult Take();
    bool IsHeld() const { return FLock.isLocked(); }

private:
    QLockFile FLock;
};

// The running copy's ear: a local (Unix) socket per program folder, on which
// a second start asks it to come forward. The lock stays what keeps a second
// writer out; the socket only carries the request. Only callers of the same
// user are heard, each for a few bytes and a few seconds at most.
class TFrontCall : public QObject {
    Q_OBJECT
public:
    explicit TFrontCall(QObject *Parent = nullptr);
    ~TFrontCall() override;
    // Only the holder of the folder's lock listens; a socket a killed copy
    // left behind is taken over.
    bool Listen(const QString &ProgFolder);
Q_SIGNALS:
    void Called();

private:
    void Accept();
    void Close();

    int FListener = -1;
    QSocketNotifier *FNotifier = nullptr;
    QByteArray FPath; // the socket file, removed again while it is still ours
    dev_t FDevice = 0;
    ino_t FInode = 0;
    int FTalks = 0; // callers being heard now
};

// The socket's name for a folder: in the user's own runtime folder where
// there is one, the same for every spelling of the folder's path.
QString FrontCallName(const QString &ProgFolder);
// Asks the copy running in ProgFolder to come forward; true when it answered.
bool CallRunningCopy(const QString &ProgFolder, int TimeoutMs = 3000);

// At start-up: takes the lock of ProgFolder and, holding it, clears away what
// killed copies left behind. When another copy runs, it is asked to come
// forward and this one gives false silently (the program then ends); a copy
// that does not answer (an older one, or one hung) is told of with a box. Without any lock to be had (a
// folder that cannot be written, where no draw can be saved either) the program runs all the same.
bool StartAsOnlyCopy(TProgramLock &Lock, const QString &ProgFolder, const QString &ArchiveFile);

// Scratch files of interrupted writes: "Temp.dat" and "Temp-XXXXXX.tmp" of
// draw rewrites, "ArhivXXXXXX.tmp" of loads from the archive (all in the
// program folder), and part-written copies of the archive beside it
// (its name + ".XXXXXX"). Only names of exactly these forms are listed.
QStringList LeftoverFiles(const QString &ProgFolder, const QString &ArchiveFile);
// Removes them; the number removed.
int RemoveLeftovers(const QString &ProgFolder, const QString &ArchiveFile);
