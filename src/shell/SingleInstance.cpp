#include "shell/SingleInstance.h"

#include "shell/MessageBox.h"
#include "storage/DrawFile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// What a second start sends, and what the first answers.
constexpr char FrontRequest[] = "front\n";
constexpr char FrontAnswer[] = "ok\n";
constexpr qsizetype RequestSize = sizeof FrontRequest - 1;
constexpr qsizetype AnswerSize = sizeof FrontAnswer - 1;
// A caller is heard for this long at most, and only so many at once: one
// that never speaks costs nothing lasting.
constexpr int TalkMs = 2000;
constexpr int MaxTalks = 16;

struct TFd {
    int Fd = -1;
    explicit TFd(int F = -1)
        : Fd(F)
    {
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    ~TFd()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    int Release() { return std::exchange(Fd, -1); }
};

bool ToAddress(const QByteArray &Path, sockaddr_un &Address)
{
    std::memset(&Address, 0, sizeof Address);
    Address.sun_family = AF_UNIX;
    if (Path.isEmpty() || size_t(Path.size()) >= sizeof Address.sun_path)
        return false;
    std::memcpy(Address.sun_path, Path.constData(), size_t(Path.size()));
    return true;
}

// The other end runs under our own user: anyone else is not heard, and is
// not believed either.
bool PeerIsOurUser(int Fd)
{
    ucred cred {};
    socklen_t size = sizeof cred;
    return ::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && size == sizeof cred
        && cred.uid == ::geteuid();
}

// Waits for Events on Fd until Deadline; false when it passed.
bool WaitFor(int Fd, short Events, const QDeadlineTimer &Deadline)
{
    for (;;) {
        pollfd p { Fd, Events, 0 };
        const int r = ::poll(&p, 1, int(Deadline.remainingTime()));
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// One caller, heard until its request is whole, wrong or late. Done is told
// once, whether it asked to come forward.
class TFrontTalk : public QObject {
public:
    TFrontTalk(int Fd, QObject *Parent, std::function<void(bool)> Done)
        : QObject(Parent)
        , FFd(Fd)
        , FNotifier(new QSocketNotifier(qintptr(Fd), QSocketNotifier::Read, this))
        , FDone(std::move(Done))
    {
        connect(FNotifier, &QSocketNotifier::activated, this, [this] { Hear(); });
        QTimer::singleShot(TalkMs, this, [this] { End(false); });
    }
    ~TFrontTalk() override
    {
        delete FNotifier; // before its socket closes
        ::close(FFd);
    }

private:
    void Hear()
    {
        char buf[RequestSize];
        const qsizetype want = RequestSize - FGot.size();
        const ssize_t n = ::recv(FFd, buf, size_t(want), MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (n <= 0)
            return End(false);
        FGot.append(buf, qsizetype(n));
        if (!QByteArrayView(FrontRequest).startsWith(FGot))
            return End(false);
        if (FGot.size() < RequestSize)
            return;
        // The answer is three bytes into an empty socket: it never waits.
        ::send(FFd, FrontAnswer, size_t(AnswerSize), MSG_DONTWAIT | MSG_NOSIGNAL);
        End(true);
    }
    void End(bool Asked)
    {
        if (!FDone)
            return;
        FNotifier->setEnabled(false);
        const auto done = std::move(FDone);
        FDone = nullptr;
        deleteLater();
        done(Asked);
    }

    int FFd;
    QSocketNotifier *FNotifier;
    std::function<void(bool)> FDone;
    QByteArray FGot;
};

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

QString FrontCallName(const QString &ProgFolder)
{
    const QFileInfo info(ProgFolder);
    const QString path
        = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray hash
        = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // A socket's path has room for about a hundred bytes only.
    // (Asked only when the desktop names one: Qt's own fallback says so on
    // the terminal, which a second start should not.)
    QString folder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
        ? QString()
        : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || folder.toUtf8().size() > 80)
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("tiravo-") + QString::fromLatin1(hash));
}

TFrontCall::TFrontCall(QObject *Parent)
    : QObject(Parent)
{
}

TFrontCall::~TFrontCall()
{
    Close();
}

void TFrontCall::Close()
{
    if (FListener < 0)
        return;
    delete FNotifier;
    FNotifier = nullptr;
    ::close(FListener);
    FListener = -1;
    // Only our own socket: never one a later copy made in its place.
    struct stat st { };
    if (::lstat(FPath.constData(), &st) == 0 && st.st_dev == FDevice && st.st_ino == FInode)
        ::unlink(FPath.constData());
}

bool TFrontCall::Listen(const QString &ProgFolder)
{
    Close();
    const QByteArray path = QFile::encodeName(FrontCallName(ProgFolder));
    sockaddr_un address;
    if (!ToAddress(path, address))
        return false;
    TFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.Fd < 0)
        return false;
    const auto bind
        = [&] { return ::bind(fd.Fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0; };
    if (!bind()) {
        if (errno != EADDRINUSE)
            return false;
        // We hold the lock, so whatever sits there was left by a copy that died.
        ::unlink(path.constData());
        if (!bind())
            return false;
    }
    struct stat st { };
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::lstat(path.constData(), &st) != 0
        || ::listen(fd.Fd, MaxTalks) != 0) {
        ::unlink(path.constData());
        return false;
    }
    FPath = path;
    FDevice = st.st_dev;
    FInode = st.st_ino;
    FListener = fd.Release();
    FNotifier = new QSocketNotifier(qintptr(FListener), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TFrontCall::Accept);
    return true;
}

void TFrontCall::Accept()
{
    // Beyond MaxTalks the callers wait in the queue until one is done.
    while (FTalks < MaxTalks) {
        const int fd = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE) {
                // Out of descriptors: the caller waits in the queue a while.
                FNotifier->setEnabled(false);
                QTimer::singleShot(200, FNotifier, [n = FNotifier] { n->setEnabled(true); });
            }
            return;
        }
        if (!PeerIsOurUser(fd)) {
            ::close(fd);
            continue;
        }
        ++FTalks;
        new TFrontTalk(fd, this, [this](bool Asked) {
            --FTalks;
            if (FNotifier)
                FNotifier->setEnabled(true);
            if (Asked)
                Q_EMIT Called();
        });
    }
    FNotifier->setEnabled(false);
}

bool CallRunningCopy(const QString &ProgFolder, int TimeoutMs)
{
    const QDeadlineTimer deadline(TimeoutMs);
    sockaddr_un address;
    if (!ToAddress(QFile::encodeName(FrontCallName(ProgFolder)), address))
        return false;
    TFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.Fd < 0)
        return false;
    // A local connect is made at once, or refused while the copy's queue is
    // full (EAGAIN): then it is tried again for a while.
    while (::connect(fd.Fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    if (!PeerIsOurUser(fd.Fd))
        return false;
    qsizetype sent = 0;
    while (sent < RequestSize) {
        const ssize_t n = ::send(fd.Fd, FrontRequest + sent, size_t(RequestSize - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && WaitFor(fd.Fd, POLLOUT, deadline))
            continue;
        else
            return false;
    }
    QByteArray answer;
    while (answer.size() < AnswerSize) {
        char buf[AnswerSize];
        const ssize_t n = ::recv(fd.Fd, buf, size_t(AnswerSize - answer.size()), 0);
        if (n > 0)
            answer.append(buf, qsizetype(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && WaitFor(fd.Fd, POLLIN, deadline))
            continue;
        else
            break;
    }
    return answer == FrontAnswer;
}

bool StartAsOnlyCopy(TProgramLock &Lock, const QString &ProgFolder, const QString &ArchiveFile)
{
    switch (Lock.Take()) {
    case TProgramLock::Busy:
        if (!CallRunningCopy(ProgFolder))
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
