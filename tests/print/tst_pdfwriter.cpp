// The PDF writer killed at each of its file system calls (strace injects the
// kill): the file the player named holds the old content or the whole new
// PDF, the new one once the writer said it was done; and at "done" the new
// file and its name have reached the disk.
#include "PrintFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
const QByteArray OldContent = "the PDF the player printed last week";

// "old", "new" (ten whole pages) or what else the folder's file is.
QString State(const QString &Dir)
{
    const QString pdf = QDir(Dir).filePath("bilety.pdf");
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return "missing";
    if (f.readAll() == OldContent)
        return "old";
    const int pages = pfx::pageCount(pdf);
    return pages == 10 ? QString("new") : QString("broken (%1 pages)").arg(pages);
}

void Reset(const QString &Dir)
{
    QDir(Dir).removeRecursively();
    QDir().mkpath(Dir);
    QFile f(QDir(Dir).filePath("bilety.pdf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(OldContent);
}

// True when the driver said "done"; Killed when it died of the injected kill.
bool Run(const QString &Dir, const QStringList &Strace, bool *Killed = nullptr)
{
    QProcess p;
    p.start("strace", Strace + QStringList { "--", QStringLiteral(PDF_DRIVER), Dir });
    p.waitForFinished(60000);
    if (Killed)
        *Killed = p.exitStatus() == QProcess::CrashExit || p.exitCode() == 137;
    return p.readAllStandardOutput().contains("done");
}
} // namespace

class TstPdfWriter : public QObject {
    Q_OBJECT
    QTemporaryDir root;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed");
    }

    void killedAtEveryCall_data()
    {
        QTest::addColumn<QString>("call");
        for (const char *c : { "write", "fdatasync", "fsync", "rename", "renameat2", "fchmod", "unlink" })
            QTest::newRow(c) << QString(c);
    }
    void killedAtEveryCall()
    {
        QFETCH(QString, call);
        const QString work = root.filePath(call);
        int points = 0;
        for (int when = 1; when < 400; ++when) {
            Reset(work);
            bool killed = false;
            const bool done = Run(work,
                { "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                    QString("inject=%1:signal=KILL:when=%2").arg(call).arg(when) },
                &killed);
            const QString now = State(work);
            const QByteArray where = QString("%1 #%2: %3").arg(call).arg(when).arg(now).toUtf8();
            QVERIFY2(now == "old" || now == "new", where.constData());
            if (done)
                QVERIFY2(now == "new", where.constData());
            if (!killed)
                break;
            ++points;
        }
        qInfo("%s: %d kill points", qPrintable(call), points);
    }

    // The order of a whole write: the new file synced, then put in place of
    // the old one, then its folder synced, and only then "done".
    void syncedBeforeDone()
    {
        const QString work = root.filePath("trace");
        Reset(work);
        // What a killed run left goes with the next one, once it is an hour old.
        for (const char *name : { ".bilety-abcdef.tmp", ".bilety-ghijkl.tmp", ".other-mnopqr.tmp" }) {
            QFile f(QDir(work).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4 cut");
            f.flush();
            if (name[1] != 'b' || name[8] == 'a')
                QVERIFY(f.setFileTime(
                    QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
        }
        const QString trace = work + ".trace";
        QVERIFY(Run(
            work, { "-f", "-qq", "-y", "-o", trace, "-e", "trace=fsync,fdatasync,rename,renameat2,write" }));
        QCOMPARE(State(work), QString("new"));
        QCOMPARE(QDir(work).entryList(QDir::Files | QDir::Hidden),
            QStringList({ ".bilety-ghijkl.tmp", ".other-mnopqr.tmp", "bilety.pdf" }));
        QFile f(trace);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString folder = QDir(work).absolutePath();
        QStringList steps;
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.contains("= -1"))
                continue;
            if ((line.contains("fsync(") || line.contains("fdatasync("))
                && line.contains(folder + "/.bilety-"))
                steps << "scratch synced";
            else if (line.contains("rename") && line.contains(folder + "/bilety.pdf"))
                steps << "renamed";
            else if (line.contains("fsync(") && line.contains("<" + folder + ">"))
                steps << "folder synced";
            else if (line.contains("write(1<") && line.contains("done"))
                steps << "done";
        }
        steps.removeDuplicates();
        QCOMPARE(steps, QStringList({ "scratch synced", "renamed", "folder synced", "done" }));
    }
};

QTEST_GUILESS_MAIN(TstPdfWriter)
#include "tst_pdfwriter.moc"
