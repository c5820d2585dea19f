#pragma once
// One copy of the program per program folder. Two copies would rewrite the
// same draw files behind each other's back and lose tickets, so the first
// takes a lock file in the folder and a second one ends. The lock of a copy
// that died (killed, crashed) is taken over.
#include <QLockFile>
#include <QString>
#include <QStringList>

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

// At start-up: takes the lock of ProgFolder and, holding it, clears away what
// killed copies left behind. When another copy runs, says so and gives false:
// the program then ends. Without any lock to be had (a folder that cannot be
// written, where no draw can be saved either) the program runs all the same.
bool StartAsOnlyCopy(TProgramLock &Lock, const QString &ProgFolder, const QString &ArchiveFile);

// Scratch files of interrupted writes: "Temp.dat" and "Temp-XXXXXX.tmp" of
// draw rewrites, "ArhivXXXXXX.tmp" of loads from the archive (all in the
// program folder), and part-written copies of the archive beside it
// (its name + ".XXXXXX"). Only names of exactly these forms are listed.
QStringList LeftoverFiles(const QString &ProgFolder, const QString &ArchiveFile);
// Removes them; the number removed.
int RemoveLeftovers(const QString &ProgFolder, const QString &ArchiveFile);
