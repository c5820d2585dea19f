#include "shell/SingleInstance.h"

#include "shell/MessageBox.h"
#include "storage/DrawFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// What a second start sends, and what the first answers.
constexpr char FrontRequest[] = "front\n";
constexpr char FrontAnswer[] = "ok\n";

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
    , FServer(new QLocalServer(this))
{
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only the one request is understood; anything else, or more,
                // ends the talk.
                if (socket->bytesAvailable() < qint64(sizeof FrontRequest - 1))
                    return;
                const QByteArray got = socket->read(sizeof FrontRequest - 1);
                if (got == FrontRequest) {
                    socket->write(FrontAnswer);
                    socket->flush();
                    Q_EMIT Called();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

bool TFrontCall::Listen(const QString &ProgFolder)
{
    const QString name = FrontCallName(ProgFolder);
    if (FServer->listen(name))
        return true;
    // We hold the lock, so whatever sits there was left by a copy that died.
    QLocalServer::removeServer(name);
    return FServer->listen(name);
}

bool CallRunningCopy(const QString &ProgFolder, int TimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(FrontCallName(ProgFolder));
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    socket.write(FrontRequest);
    if (!socket.waitForBytesWritten(TimeoutMs))
        return false;
    QByteArray answer;
    while (answer.size() < qsizetype(sizeof FrontAnswer - 1) && socket.waitForReadyRead(TimeoutMs))
        answer += socket.read(sizeof FrontAnswer - 1 - answer.size());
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
