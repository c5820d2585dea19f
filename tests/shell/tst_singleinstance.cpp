#include "shell/MessageBox.h"
#include "shell/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <grp.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// A real second process holding (or failing to take) the folder's lock;
// with Uid, as that user.
struct THolder {
    QProcess Process;
    QString Said;
    explicit THolder(const QString &Folder, const QStringList &More = {}, const passwd *User = nullptr)
    {
        if (User)
            Process.setChildProcessModifier([Uid = User->pw_uid, Gid = User->pw_gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(Gid) != 0 || ::setuid(Uid) != 0)
                    ::_exit(3);
            });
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

// A caller on the folder's socket that is not the program: connects, sends
// Bytes and waits up to WaitMs for the copy to hang up. What came back before
// it hung up; none when it could not connect or did not hang up in time.
struct TRawCaller {
    int Fd = -1;
    explicit TRawCaller(const QString &Folder)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(FrontCallName(Folder));
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(Fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(Fd);
            Fd = -1;
        }
    }
    ~TRawCaller()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    std::optional<QByteArray> Talk(const QByteArray &Bytes, int WaitMs)
    {
        if (Fd < 0)
            return std::nullopt;
        timeval limit { 3, 0 };
        ::setsockopt(Fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        // The copy may hang up before all is sent: that is its answer.
        for (qsizetype sent = 0; sent < Bytes.size();) {
            const ssize_t n = ::send(Fd, Bytes.constData() + sent, size_t(Bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        QByteArray back;
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            pollfd p { Fd, POLLIN, 0 };
            if (::poll(&p, 1, int(qMax<qint64>(0, WaitMs - clock.elapsed()))) <= 0)
                return std::nullopt;
            char buf[64];
            const ssize_t n = ::recv(Fd, buf, sizeof buf, 0);
            if (n <= 0)
                return back; // hung up (a reset too)
            back.append(buf, qsizetype(n));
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
    // (A caller that says nothing, or falls silent halfway, is hung up on after a while.)
    void strangeCallsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("nothing") << QByteArray();
        QTest::addRow("other word") << QByteArray("close\n");
        QTest::addRow("binary") << QByteArray("\0\xff\x01\n\n\n\n", 8);
        QTest::addRow("long") << QByteArray(1 << 20, 'f');
        QTest::addRow("half a request") << QByteArray("fro");
    }
    void strangeCallsAreDropped()
    {
        QFETCH(QByteArray, bytes);
        THolder first(dir.path(), { "listen" });
        QCOMPARE(first.Next(), QStringLiteral("listening"));
        {
            TRawCaller caller(dir.path());
            const auto back = caller.Talk(bytes, 5000);
            QVERIFY(back); // hung up on, silence too
            QCOMPARE(*back, QByteArray());
        }
        QVERIFY(CallRunningCopy(dir.path()));
        QCOMPARE(first.Next(), QStringLiteral("called"));
        QCOMPARE(first.Process.state(), QProcess::Running);
    }

    // A copy that ends takes its socket with it, but never a file another
    // copy put in its place.
    void socketGoesWithTheCopy()
    {
        const QString name = FrontCallName(dir.path());
        {
            TFrontCall call;
            QVERIFY(call.Listen(dir.path()));
            QVERIFY(QFileInfo(name).exists());
        }
        QVERIFY(!QFileInfo::exists(name));
        {
            TFrontCall call;
            QVERIFY(call.Listen(dir.path()));
            QVERIFY(QFile::remove(name));
            touch(name);
        }
        QVERIFY(QFile::remove(name));
    }

    // Callers that connect and say nothing neither hold up a real one nor
    // stay on for good.
    void silentCallersDoNotBlock()
    {
        THolder first(dir.path(), { "listen" });
        QCOMPARE(first.Next(), QStringLiteral("listening"));
        std::vector<std::unique_ptr<TRawCaller>> silent;
        for (int i = 0; i < 8; ++i) {
            silent.push_back(std::make_unique<TRawCaller>(dir.path()));
            QVERIFY(silent.back()->Fd >= 0);
        }
        QElapsedTimer clock;
        clock.start();
        QVERIFY(CallRunningCopy(dir.path()));
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(first.Next(), QStringLiteral("called"));
        for (const auto &caller : silent)
            QCOMPARE(caller->Talk({}, 5000).value_or("still on"), QByteArray()); // hung up on
    }

    // Another user on the machine is not heard even where it reaches the
    // socket (root passes the file's permissions), and a copy run by another
    // user is not believed: the second start says so rather than ending mute.
    void otherUserIsNotHeard()
    {
        if (::geteuid() != 0)
            QSKIP("needs root, to run a copy as another user");
        const passwd *nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        // A folder and a socket place both users reach.
        QVERIFY(QFile::setPermissions(dir.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                | QFileDevice::ExeOther));
        const QString prog = dir.filePath("prog");
        const QString sockets = dir.filePath("sockets");
        for (const QString &folder : { prog, sockets }) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        }
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmp = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(sockets));
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", runtime);
            qputenv("TMPDIR", tmp);
        });
        THolder first(prog, { "listen" }, nobody);
        QCOMPARE(first.Said, QStringLiteral("taken"));
        QCOMPARE(first.Next(), QStringLiteral("listening"));

        TRawCaller stranger(prog);
        QCOMPARE(stranger.Talk("front\n", 3000).value_or("still on"), QByteArray());
        QVERIFY(!first.Process.waitForReadyRead(300)); // no "called"
        TMessageRecorder boxes;
        TProgramLock lock(prog);
        QVERIFY(!StartAsOnlyCopy(lock, prog, QString()));
        QCOMPARE(boxes.Requests.size(), 1);
        QCOMPARE(boxes.Requests[0].Text, AlreadyRunningText);

        THolder own(prog, { "call" }, nobody);
        QCOMPARE(own.Said, QStringLiteral("answered"));
        QCOMPARE(first.Next(), QStringLiteral("called"));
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
