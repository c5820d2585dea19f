// A game's journal as the session writes it, into the folder it is given: the
// head, a few steps one right after the other, the close; then "done". The
// game's session test traces it.
#include "game/GameJournal.h"
#include "shell/MyConst.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    TGameJournal journal;
    if (!journal.Start(
            QDir(QString::fromLocal8Bit(argv[1])).filePath("SLoto.jrn"), { LotterySL, "354", 2, 1 }))
        return 1;
    for (const char *step : { "T 1", "D 5", "D 17", "U 0", "T 2", "D 44" })
        if (!journal.Write(QString::fromLatin1(step)))
            return 1;
    if (!journal.Close())
        return 1;
    std::puts("done");
    std::fflush(stdout);
    return 0;
}
