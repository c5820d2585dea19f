#include "SingleInstance.h"

#include "DrawFile.h"
#include "MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool IsRandomPart(QStringView Text)
{
    if (Text.size() != 6)
        return false;
    for (const QChar c : Text)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

// Prefix + six letters or digits + Suffix, and nothing else.
bool IsScratchName(const QString &Name, const QString &Prefix, const QString &Suffix)
{
    return Name.size() == Prefix.size() + 6 + Suffix.size() && Name.startsWith(Prefix)
        && Name.endsWith(Suffix) && IsRandomPart(QStringView(Name).mid(Prefix.size(), 6));
}

} // namespace

TProgramLock::TProgramLock(const QString &Folder)
    : FLock(QDir(Folder).filePath(ProgramLockName))
{
    // Only a dead holder makes a lock stale, never its age: a copy may run
    // for days.
    FLock.setStaleLockTime(0);
}

TProgramLock::TResult TProgramLock::Take()
{
    if (FLock.isLocked() || FLock.tryLock(0))
        return Taken;
    return FLock.error() == QLockFile::LockFailedError ? Busy : Unavailable;
}

bool StartAsOnlyCopy(TProgramLock &Lock, const QString &ProgFolder, const QString &ArchiveFile)
{
    switch (Lock.Take()) {
    case TProgramLock::Busy:
        InfoBox(QString(), AlreadyRunningText);
        return false;
    case TProgramLock::Taken:
        RemoveLeftovers(ProgFolder, ArchiveFile);
        return true;
    case TProgramLock::Unavailable:
        return true;
    }
    return true;
}

QStringList LeftoverFiles(const QString &ProgFolder, const QString &ArchiveFile)
{
    QStringList found;
    const QDir prog(ProgFolder);
    for (const QString &name : prog.entryList({ QStringLiteral("Temp*"), QStringLiteral("Arhiv*.tmp") },
             QDir::Files | QDir::Hidden | QDir::System)) {
        if (name == QLatin1String("Temp.dat") || IsScratchName(name, TempFilePrefix, TempFileSuffix)
            || IsScratchName(name, QStringLiteral("Arhiv"), QStringLiteral(".tmp")))
            found.append(prog.filePath(name));
    }
    if (!ArchiveFile.isEmpty()) {
        const QFileInfo archive(ArchiveFile);
        const QDir folder = archive.absoluteDir();
        const QString base = archive.fileName() + QLatin1Char('.');
        for (const QString &name : folder.entryList({ base + QLatin1Char('*') }, QDir::Files | QDir::Hidden))
            if (IsScratchName(name, base, QString()))
                found.append(folder.filePath(name));
    }
    found.removeDuplicates();
    return found;
}

int RemoveLeftovers(const QString &ProgFolder, const QString &ArchiveFile)
{
    int removed = 0;
    for (const QString &path : LeftoverFiles(ProgFolder, ArchiveFile))
        removed += QFile::remove(path) ? 1 : 0;
    return removed;
}
