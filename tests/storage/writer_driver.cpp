// The program's writers one at a time, for a test that kills them at every
// file system call or watches what they make reach the disk. "setup" lays out
// a draw with three tickets and results, a journal and an archive; every other
// mode does one write and says "done" once the writer has said it is done.
#include "game/GameJournal.h"
#include "storage/ArchiveStore.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {
TTicketRecord Ticket(int N)
{
    TTicketRecord rec;
    // Zeroes the whole record, so fields not set below read as empty and runs write the same
    // bytes.
    std::memset(&rec, 0, sizeof rec);
    SetFieldText(rec.Nomer, QString::number(100000 + N));
    return rec;
}

// Results(3) holds moves 1 to 3 and a total of "300". The mode "results" writes seven moves
// instead, a change the test sees by counting them.
TDrawResults Results(int Moves)
{
    TDrawResults r;
    r.Lottery = LotterySL;
    for (int n = 1; n <= Moves; ++n)
        r.Moves.append({ n, 1 });
    r.Total = QString::number(Moves * 100);
    return r;
}

int Setup(const QDir &Dir)
{
    const QString draw = Dir.filePath("SLoto.dat");
    if (!ReplaceWithTitleFile(draw, { { "Title", "NomTir", "354" }, { "Title", "DataTir", "18.09.2005" } }))
        return 1;
    {
        // The block ends this object's life before the draw is read again for the archive.
        TDataFile f(draw);
        if (!AddTicket(f, Ticket(1)) || !AddTicket(f, Ticket(2)) || !AddTicket(f, Ticket(3))
            || !WriteDrawResults(f, Results(3)))
            return 1;
    }
    TGameJournal journal;
    if (!journal.Start(Dir.filePath("SLoto.jrn"), { LotterySL, "354", 3, 1 }) || !journal.Write("T 1")
        || !journal.Write("D 5"))
        return 1;
    QFile in(draw);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    TArchiveStore(Dir.filePath("Arhiv.zip")).Add("354.sl", in.readAll(), QDateTime::currentDateTime());
    return 0;
}

// Does the one write that Mode names. False means the writer failed or the mode is unknown, and
// main then exits without saying "done".
bool Run(const QDir &Dir, const QString &Mode)
{
    const QString draw = Dir.filePath("SLoto.dat");
    if (Mode == "save") {
        TDataFile f(draw);
        return AddTicket(f, Ticket(4));
    }
    if (Mode == "import") {
        QList<TTicketRecord> recs;
        // Fifty tickets, 100004 to 100053, go in with one call, so a kill must leave all of them
        // or none.
        for (int n = 4; n < 54; ++n)
            recs.append(Ticket(n));
        TDataFile f(draw);
        return AddTickets(f, recs);
    }
    if (Mode == "delete")
        return RewriteDrawFile(draw, 2);
    if (Mode == "replace")
        return ReplaceTicket(draw, 1, Ticket(99));
    if (Mode == "newdraw")
        return ReplaceWithTitleFile(
            draw, { { "Title", "NomTir", "355" }, { "Title", "DataTir", "25.09.2005" } });
    if (Mode == "results") {
        // The object is destroyed on return, so its cleanup too comes before main says "done".
        TDataFile f(draw);
        return WriteDrawResults(f, Results(7));
    }
    if (Mode == "journal") {
        TGameJournal journal;
        // Setup left two steps, "T 1" and "D 5"; this adds a third, and only if the journal could
        // be continued.
        return journal.Continue(Dir.filePath("SLoto.jrn"), 2) && journal.Write("D 17");
    }
    if (Mode == "archivesave") {
        QFile in(draw);
        // The comma makes the result true once Add returns; an exception from it goes to the catch
        // in main.
        return in.open(QIODevice::ReadOnly)
            && (TArchiveStore(Dir.filePath("Arhiv.zip"))
                    .Add("355.sl", in.readAll(), QDateTime::currentDateTime()),
                true);
    }
    if (Mode == "archiveload") {
        // Setup makes no VLoto.dat, so the loaded draw shows up as a new file in the folder's
        // state.
        TArchiveStore(Dir.filePath("Arhiv.zip")).LoadInto("354.sl", Dir.filePath("VLoto.dat"));
        return true;
    }
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString mode = QString::fromLocal8Bit(argv[2]);
    try {
        // Setup reports by exit code alone and never prints "done".
        if (mode == "setup")
            return Setup(dir);
        if (!Run(dir, mode))
            return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs("done\n", stdout);
    // Output to a pipe is buffered, so the flush is what issues the write on descriptor 1 that the
    // traced test takes as the acknowledgement.
    std::fflush(stdout);
    return 0;
}
