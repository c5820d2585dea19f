#pragma once
// State shared by every page and window, and the helpers around it that need
// no widget.
#include "storage/DrawFile.h"

#include <QString>

#include <type_traits>

extern QString ProgPath; // data folder (see DataFolderFor) with a trailing separator
extern QString ArchivePath; // the archive of past draws, in ProgPath

// ProgPath + "VLoto.dat" for LotteryVL, ProgPath + "SLoto.dat" otherwise.
QString DrawFilePath(int Lottery);
// The executable's folder, with a trailing separator.
QString ExecutableFolder();
// The program file's path with ".dat" in place of its extension (appended
// when it has none): "/opt/tiravo/tiravo" -> "/opt/tiravo/tiravo.dat".
QString ArchivePathFor(const QString &ProgramFile);
// Read-only data of an installed program, <prefix>/share/tiravo2005 beside
// <prefix>/bin, with a trailing separator; empty when ProgramFolder is no bin
// folder of an installation (a build folder, a copy of the player's).
QString InstalledDataFolderFor(const QString &ProgramFolder);
// Where draw files, archive, logs and downloads go: the program's folder when
// it is the player's own (writable, not an installation), UserFolder otherwise.
QString DataFolderFor(const QString &ProgramFolder, const QString &UserFolder);
// The player's data folder of an installed program, ~/.local/share/Morvane/Tiravo2005/.
QString UserDataFolder();
// A read-only file the program brings (the voice library): in ProgPath when
// there, else in the installation's data folder, else ProgPath + Name.
QString ProgramFilePath(const QString &Name);
// Start-up state: ProgPath (made when missing) and ArchivePath from the
// running program.
void InitProgPaths();

// Ending of a Russian noun counted N times: "" (1, 21 билет), "а" (2, 34
// билета), "ов" (5, 11, 20 билетов); 11 to 19 of every hundred take "ов".
void PluralEnding(int N, QString &Ending);
QString PluralEnding(int N);

// A when Flag, B otherwise; callers pick between the lotteries' values with
// ChooseVar(Lottery == LotterySL, ...).
template <class A, class B> std::common_type_t<A, B> ChooseVar(bool Flag, const A &IfTrue, const B &IfFalse)
{
    using T = std::common_type_t<A, B>;
    return Flag ? T(IfTrue) : T(IfFalse);
}
