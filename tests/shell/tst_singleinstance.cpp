#include "shell/MessageBox.h"
#include "shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A real second process holding (or failing to take) the folder's lock.
struct THolder {
    QProcess Process;
    QString Said;
    explicit THolder(const QString &Folder, const QStringList &More = {})
    {
        Process.start(QStringLiteral(LOCK_HOLDER), QStringList { Folder } + More);
        Said = Next();
    }
    // Its next line.
    QString Next()
    {
        if (!Process.canReadLine())
            Process.waitForReadyRead(10000);
        return QString::fromLatin1(Process.readLine()).trimmed();
    }
    ~THolder()
    {
        if (Process.state() != QProcess::NotRunning) {
            Process.kill();
            Process.waitForFinished();
        }
    }
};

void touch(const QString &Path)
{
    QFile f(Path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

class TstSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    // A second copy in the same folder is told and ends; the first copy's
    // lock outlives the second's attempt.
    void secondCopyEnds()
    {
        THolder first(dir.path());
        QCOMPARE(first.Said, QStringLiteral("taken"));
        THolder second(dir.path());
        QCOMPARE(second.Said, QStringLiteral("busy"));

        touch(dir.filePath("Temp.dat"));
        TMessageRecorder boxes;
        TProgramLock lock(dir.path());
        QVERIFY(!StartAsOnlyCopy(lock, dir.path(), dir.filePath("tiravo.dat")));
        QCOMPARE(boxes.Requests.size(), 1);
        QCOMPARE(boxes.Requests[0].Text, AlreadyRunningText);
        QVERIFY(QFile::exists(dir.filePath("Temp.dat"))); // not ours to clear while the other runs
    }

    // A second start brings the running copy forward and ends without a
    // word; the running one still holds the folder. A socket a killed copy
    // left behind does not stand in the next one's way.
    void secondStartCallsFirstForward()
    {
        {
            THolder killed(dir.path(), { "listen" });
            QCOMPARE(killed.Said, QStringLiteral("taken"));
            QCOMPARE(killed.Next(), QStringLiteral("listening"));
            killed.Process.kill();
            QVERIFY(killed.Process.waitForFinished());
        }
        THolder first(dir.path(), { "listen" });
        QCOMPARE(first.Said, QStringLiteral("taken"));
        QCOMPARE(first.Next(), QStringLiteral("listening"));

        TMessageRecorder boxes;
        TProgramLock lock(dir.path());
        QVERIFY(!StartAsOnlyCopy(lock, dir.path(), dir.filePath("tiravo.dat")));
        QVERIFY(boxes.Requests.isEmpty());
        QCOMPARE(first.Next(), QStringLiteral("called"));
        QVERIFY(!lock.IsHeld());
        // the same folder by another spelling is the same program
        QVERIFY(CallRunningCopy(dir.path() + QStringLiteral("/./")));
        QCOMPARE(first.Next(), QStringLiteral("called"));
    }

    // Whatever else reaches the socket is dropped, and the copy goes on
    // listening.
    void strangeCallsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("nothing") << QByteArray();
        QTest::addRow("other word") << QByteArray("close\n");
        QTest::addRow("binary") << QByteArray("\0\xff\x01\n\n\n\n", 8);
        QTest::addRow("long") << QByteArray(1 << 20, 'f');
    }
    void strangeCallsAreDropped()
    {
        QFETCH(QByteArray, bytes);
        THolder first(dir.path(), { "listen" });
        QCOMPARE(first.Next(), QStringLiteral("listening"));
        {
            QLocalSocket socket;
            socket.connectToServer(FrontCallName(dir.path()));
            QVERIFY(socket.waitForConnected(3000));
            socket.write(bytes);
            socket.waitForBytesWritten(3000);
            socket.waitForDisconnected(bytes.isEmpty() ? 200 : 3000);
        }
        QVERIFY(CallRunningCopy(dir.path()));
        QCOMPARE(first.Next(), QStringLiteral("called"));
        QCOMPARE(first.Process.state(), QProcess::Running);
    }

    // Another folder is another program: both run.
    void otherFolderIsFree()
    {
        QTemporaryDir other;
        THolder first(other.path());
        QCOMPARE(first.Said, QStringLiteral("taken"));
        TProgramLock lock(dir.path());
        QCOMPARE(lock.Take(), TProgramLock::Taken);
    }

    // A copy killed while it held the lock leaves it behind; the next copy
    // takes it over and clears away the scratch files of the killed one.
    void killedCopysLockIsTakenOver()
    {
        {
            THolder killed(dir.path());
            QCOMPARE(killed.Said, QStringLiteral("taken"));
            killed.Process.kill();
            QVERIFY(killed.Process.waitForFinished());
        }
        QVERIFY(QFile::exists(dir.filePath(ProgramLockName)));
        for (const char *name : { "Temp.dat", "Temp-a1B2c3.tmp", "ArhivXy12Zq.tmp", "tiravo.dat.k9Lm0P" })
            touch(dir.filePath(name));
        TMessageRecorder boxes;
        TProgramLock lock(dir.path());
        QVERIFY(StartAsOnlyCopy(lock, dir.path(), dir.filePath("tiravo.dat")));
        QVERIFY(boxes.Requests.isEmpty());
        QVERIFY(lock.IsHeld());
        QCOMPARE(LeftoverFiles(dir.path(), dir.filePath("tiravo.dat")), QStringList());

        THolder later(dir.path());
        QCOMPARE(later.Said, QStringLiteral("busy"));
    }

    // Only names of exactly the scratch forms go; the player's files stay.
    void leftoversAreOnlyScratchFiles()
    {
        const QStringList scratch { "Temp.dat", "Temp-a1B2c3.tmp", "ArhivXy12Zq.tmp", "tiravo.dat.k9Lm0P" };
        const QStringList kept { "SLoto.dat", "VLoto.dat", "tiravo.dat", "Temp-a1B2c.tmp", "Temp-a1B2c3.dat",
            "Temp.dat.bak", "Arhiv.tmp", "ArhivXy12Zq1.tmp", "tiravo.dat.k9Lm0", "tiravo.dat.bak-12",
            "SLoto.log", "Temp-a1B2-3.tmp" };
        for (const QString &n : scratch + kept)
            touch(dir.filePath(n));
        QCOMPARE(RemoveLeftovers(dir.path(), dir.filePath("tiravo.dat")), int(scratch.size()));
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_MAIN(TstSingleInstance)
#include "tst_singleinstance.moc"
