/*
 * Works out where the program's files lie, and which ending a Russian noun takes after a number.
 * InitProgPaths picks the data folder and sets ProgPath and ArchivePath. DrawFilePath and
 * ProgramFilePath append a name directly to ProgPath, so it has to run before them, and the folder
 * must end in a separator, which WithSeparator sees to.
 */
#include "shell/MyConst.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>

QString ProgPath;
QString ArchivePath;

QString DrawFilePath(int Lottery)
{
    return ProgPath + (Lottery == LotteryVL ? QStringLiteral("VLoto.dat") : QStringLiteral("SLoto.dat"));
}

QString ExecutableFolder()
{
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

QString ArchivePathFor(const QString &ProgramFile)
{
    const QFileInfo fi(ProgramFile);
    const QString suffix = fi.suffix();
    // For ".tool" the suffix is "tool" and the dot plus suffix is the whole name, so the result is
    // ".tool.dat" and not ".dat".
    if (suffix.isEmpty() || fi.fileName() == QLatin1Char('.') + suffix) // no extension, or a dot file
        return ProgramFile + QStringLiteral(".dat");
    // The dot stays: "prog.exe" loses 3 characters to become "prog.", then gains "dat".
    return ProgramFile.left(ProgramFile.size() - suffix.size()) + QStringLiteral("dat");
}

namespace {

QString WithSeparator(const QString &Folder)
{
    QString dir = QDir::toNativeSeparators(Folder);
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

} // namespace

QString InstalledDataFolderFor(const QString &ProgramFolder)
{
    const QFileInfo share(QDir(ProgramFolder).filePath(QStringLiteral("../share/tiravo2005")));
    if (QDir(ProgramFolder).dirName() != QLatin1String("bin") || !share.isDir())
        return QString();
    // Resolves the ".." and any symbolic links in the path.
    return WithSeparator(share.canonicalFilePath());
}

QString DataFolderFor(const QString &ProgramFolder, const QString &UserFolder)
{
    // Writability alone would not do: root may write to /usr/bin.
    if (QFileInfo(ProgramFolder).isWritable() && InstalledDataFolderFor(ProgramFolder).isEmpty())
        return WithSeparator(ProgramFolder);
    // Taken for a read-only program folder, and for an installed one even when it is writable.
    return WithSeparator(UserFolder);
}

QString UserDataFolder()
{
    return WithSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Morvane/Tiravo2005"));
}

QString ProgramFilePath(const QString &Name)
{
    // A file in the data folder wins over the installed one of the same name.
    const QString own = ProgPath + Name;
    if (QFileInfo(own).isFile())
        return own;
    const QString installed = InstalledDataFolderFor(ExecutableFolder());
    if (!installed.isEmpty() && QFileInfo(installed + Name).isFile())
        return installed + Name;
    // Found in neither place, so the path returned may name no file.
    return own;
}

void InitProgPaths()
{
    // The folder comes from QCoreApplication, so the application object must exist by now.
    ProgPath = DataFolderFor(ExecutableFolder(), UserDataFolder());
    QDir().mkpath(ProgPath);
    // Only the file name is kept from the executable's path; the folder is ProgPath, which may be
    // elsewhere.
    ArchivePath = ProgPath + QFileInfo(ArchivePathFor(QCoreApplication::applicationFilePath())).fileName();
}

void PluralEnding(int N, QString &Ending)
{
    const int n = N < 0 ? -N : N;
    // The last two digits are tested first: 111 gives 11 and takes "ов", although its last digit
    // is 1, while 21 falls through to the empty ending and 22 to "а".
    const int tens = n % 100;
    const int d = n % 10;
    if (tens >= 10 && tens <= 19)
        Ending = QStringLiteral("ов");
    else if (d == 1)
        Ending.clear();
    else if (d >= 2 && d <= 4)
        Ending = QStringLiteral("а");
    else
        Ending = QStringLiteral("ов");
}

QString PluralEnding(int N)
{
    QString e;
    PluralEnding(N, e);
    return e;
}
