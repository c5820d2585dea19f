// Every writer of the program, killed at each of its file system calls (strace
// injects the kill) and traced for what it makes reach the disk: whatever
// instant it dies at, the files read whole and hold the old state or the new
// one, the new one when the writer had said it was done; and when it says
// done, nothing it wrote waits unsynced, so a power cut then loses nothing.
#include "game/GameJournal.h"
#include "storage/ArchiveStore.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QStringList Modes = { "save", "import", "delete", "replace", "newdraw", "results", "journal",
    "archivesave", "archiveload" };
// The calls that change what is on the disk, or make it stay.
const QStringList Calls = { "write", "pwrite64", "ftruncate", "fsync", "fdatasync", "rename", "renameat2",
    "unlink", "fchmod", "chmod", "copy_file_range", "sendfile" };

// What a reader finds in the folder, or what it could not read.
QString State(const QDir &Dir)
{
    QStringList out;
    try {
        for (const QString name : { "SLoto.dat", "VLoto.dat" }) {
            if (!QFileInfo::exists(Dir.filePath(name)))
                continue;
            TDataFile f(Dir.filePath(name));
            QStringList tickets;
            for (const TStoredTicket &t : ReadAllTickets(f))
                tickets.append(FieldText(t.Rec.Nomer));
            TDrawResults r;
            out << name + ": " + f.ReadString("Title", "NomTir", "-") + " " + tickets.join(',') + " results "
                    + (ReadDrawResults(f, &r) ? QString::number(r.Moves.size()) : "none");
        }
        TJournalHead head;
        QStringList steps;
        bool ended = false;
        int lost = 0;
        if (TGameJournal::Read(Dir.filePath("SLoto.jrn"), &head, &steps, &ended, &lost))
            out << "journal " + steps.join('|') + " lost " + QString::number(lost);
        out << "archive " + TArchiveStore(Dir.filePath("Arhiv.zip")).List(LotterySL).join(',');
    } catch (const std::exception &e) {
        out << QStringLiteral("unreadable: ") + QString::fromUtf8(e.what());
    }
    return out.join('\n');
}

void CopyFolder(const QString &From, const QString &To)
{
    for (const QString &name : QDir(To).entryList(QDir::Files))
        QFile::remove(QDir(To).filePath(name));
    for (const QString &name : QDir(From).entryList(QDir::Files))
        QFile::copy(QDir(From).filePath(name), QDir(To).filePath(name));
}

struct TRun {
    bool Killed = false;
    bool Done = false;
};
TRun RunDriver(const QString &Dir, const QString &Mode, const QStringList &StraceArgs = {})
{
    QProcess p;
    if (StraceArgs.isEmpty())
        p.start(QStringLiteral(WRITER_DRIVER), { Dir, Mode });
    else
        p.start("strace", StraceArgs + QStringList { "--", QStringLiteral(WRITER_DRIVER), Dir, Mode });
    p.waitForFinished(60000);
    TRun r;
    r.Done = p.readAllStandardOutput().contains("done");
    // strace passes the tracee's death by a signal on as its own
    r.Killed = p.exitStatus() == QProcess::CrashExit || p.exitCode() == 128 + 9 || p.exitCode() == 137;
    return r;
}
} // namespace

class TstWriters : public QObject {
    Q_OBJECT
    QTemporaryDir FRoot;
    QString FBase; // the state every run starts from

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed");
        FBase = FRoot.filePath("base");
        QDir().mkpath(FBase);
        QProcess setup;
        setup.start(QStringLiteral(WRITER_DRIVER), { FBase, "setup" });
        QVERIFY(setup.waitForFinished());
        QCOMPARE(setup.exitCode(), 0);
        QVERIFY(!State(QDir(FBase)).contains("unreadable"));
    }

    void killedAtEveryCall_data()
    {
        QTest::addColumn<QString>("mode");
        for (const QString &m : Modes)
            QTest::newRow(qPrintable(m)) << m;
    }
    void killedAtEveryCall()
    {
        QFETCH(QString, mode);
        const QString work = FRoot.filePath("kill-" + mode);
        QDir().mkpath(work);
        const QString before = State(QDir(FBase));
        CopyFolder(FBase, work);
        QVERIFY(RunDriver(work, mode).Done);
        const QString after = State(QDir(work));
        QVERIFY2(before != after, qPrintable(after));
        int points = 0;
        for (const QString &call : Calls) {
            for (int when = 1; when < 500; ++when) {
                CopyFolder(FBase, work);
                const TRun run = RunDriver(work, mode,
                    { "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                        QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(when) });
                const QString now = State(QDir(work));
                const QByteArray where = QStringLiteral("%1 #%2:\n%3").arg(call).arg(when).arg(now).toUtf8();
                QVERIFY2(now == before || now == after, where.constData());
                if (run.Done)
                    QVERIFY2(now == after, where.constData());
                if (!run.Killed)
                    break;
                ++points;
            }
        }
        qInfo("%s: %d kill points", qPrintable(mode), points);
        QVERIFY(points > 0);
    }

    // The power cut: a file keeps only what was synced, and a name only what
    // its folder's sync made durable. Traced, every write, truncation,
    // creation and rename is followed to the acknowledgement: at that instant
    // nothing of the folder may be unsynced. Then zeros left past the end cost
    // nothing either.
    void syncedBeforeDone_data() { killedAtEveryCall_data(); }
    void syncedBeforeDone()
    {
        QFETCH(QString, mode);
        const QString work = FRoot.filePath("cut-" + mode);
        QDir().mkpath(work);
        CopyFolder(FBase, work);
        const QString trace = work + ".trace";
        const TRun run = RunDriver(work, mode,
            { "-f", "-qq", "-y", "-s", "400", "-o", trace, "-e",
                "trace=openat,write,pwrite64,ftruncate,fsync,fdatasync,rename,renameat2,copy_file_range,"
                "sendfile" });
        QVERIFY(run.Done);
        QFile f(trace);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString folder = QDir(work).absolutePath();
        QSet<QString> dirty; // files with data not synced, and the folder with names not synced
        const QRegularExpression fd("(\\w+)\\((\\d+)<([^>]*)>");
        const QRegularExpression named("(\\w+)\\(.*?\"([^\"]*)\".*?\"([^\"]*)\"");
        const QRegularExpression opened("openat\\(AT_FDCWD, \"([^\"]*)\", ([A-Z_|]+).*= \\d+");
        bool acknowledged = false;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            if (line.contains("= -1"))
                continue;
            const auto o = opened.match(line);
            if (o.hasMatch()) {
                if (o.captured(2).contains("O_TRUNC") && QFileInfo(o.captured(1)).size() >= 0)
                    dirty.insert(o.captured(1));
                if (o.captured(2).contains("O_CREAT") && o.captured(1).startsWith(folder))
                    dirty.insert(folder);
                continue;
            }
            const auto m = fd.match(line);
            if (m.hasMatch()) {
                const QString call = m.captured(1), path = m.captured(3);
                if (call == "write" && m.captured(2) == "1" && line.contains("done")) {
                    acknowledged = true;
                    break;
                }
                if (call == "fsync" || call == "fdatasync")
                    dirty.remove(path);
                else if (call == "sendfile" || call == "copy_file_range") {
                    const QRegularExpression out("(\\d+)<([^>]*)>");
                    auto it = out.globalMatch(line);
                    QStringList paths;
                    while (it.hasNext())
                        paths << it.next().captured(2);
                    if (!paths.isEmpty())
                        dirty.insert(call == "sendfile" ? paths.first() : paths.last());
                } else
                    dirty.insert(path);
                continue;
            }
            const auto r = named.match(line);
            if (r.hasMatch() && r.captured(1).startsWith("rename")) {
                // The name now stands for what the old name held, synced or not.
                const bool wasDirty = dirty.remove(r.captured(2));
                dirty.remove(r.captured(3));
                if (wasDirty)
                    dirty.insert(r.captured(3));
                dirty.insert(QFileInfo(r.captured(3)).absolutePath());
            }
        }
        QVERIFY(acknowledged);
        QStringList lost;
        for (const QString &p : dirty)
            if (p == folder || (p.startsWith(folder) && QFileInfo::exists(p)))
                lost << p;
        lost.sort();
        QVERIFY2(lost.isEmpty(), qPrintable("unsynced when done: " + lost.join(", ")));

        const QString done = State(QDir(work));
        for (const QString name : { "SLoto.dat", "SLoto.jrn" }) {
            QFile tail(QDir(work).filePath(name));
            QVERIFY(tail.open(QIODevice::Append));
            tail.write(QByteArray(4096, '\0'));
        }
        const QString zeroed = State(QDir(work));
        QCOMPARE(zeroed, done);
    }
};

QTEST_GUILESS_MAIN(TstWriters)
#include "tst_writers.moc"
