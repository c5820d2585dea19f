#pragma once
// Parts of the program that pull in large libraries (the ticket reader with
// its recogniser, the sound output, the HTTP client) are libraries of their
// own, loaded the first time they are needed, so that start-up does not wait
// for them. Each exports one function, TiravoPartTable, that hands out the
// table of its functions when asked for by its own name and the table's
// version it was built with (a part renamed to another's file is refused).
//
// The parts are looked for in the installed parts folder, then in the
// program's own folder, and, for a program of the build tree (its tests and
// tools), in the build's parts folder.
#include <QString>
#include <QStringList>

#include <functional>

// The table of part Name (a file "libtiravo-" + Name + ".so"), loaded once
// and kept; null, with a Russian sentence in Why, when the file is missing,
// cannot be loaded or belongs to another version. Title names the part in
// that sentence ("чтение билетов с картинок"). Any thread.
const void *LoadPart(const char *Name, const QString &Title, int Version, QString *Why = nullptr);

template <class TTable> const TTable *LoadPartTable(QString *Why = nullptr)
{
    return static_cast<const TTable *>(LoadPart(TTable::Name, TTable::Title(), TTable::Version, Why));
}

// The file name of part Name.
QString PartFileName(const char *Name);
// Where parts are looked for, in order. Tests may put their own folders first.
QStringList PartFolders();
void SetExtraPartFolders(const QStringList &Folders);

// Tells the player of a part that could not be loaded where no window of the
// caller can (a sound): once a part, through the handler the application
// sets (possibly from another thread); without one, on standard error.
using TPartFailureHandler = std::function<void(const QString &Text)>;
void SetPartFailureHandler(TPartFailureHandler Handler);
void ReportPartFailure(const char *Name, const QString &Text);

// The entry point every part defines.
using TPartEntry = const void *(*)(const char *Name, int Version);
inline constexpr char PartEntryName[] = "TiravoPartTable";
