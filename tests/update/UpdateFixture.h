#pragma once
// A real HTTP server on 127.0.0.1 with canned answers, and a real proxy
// (tinyproxy) in front of it when the machine has one. Everything runs on the
// test's thread: the server answers while the client waits in its event loop.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

struct TRoute {
    TRoute(int Status_ = 200, QByteArray Body_ = {}, QByteArray Location_ = {}, bool NoLength_ = false,
        qint64 StallAfter_ = -1)
        : Status(Status_)
        , Body(std::move(Body_))
        , Location(std::move(Location_))
        , NoLength(NoLength_)
        , StallAfter(StallAfter_)
    {
    }
    int Status = 200;
    QByteArray Body;
    QByteArray Location; // a redirection
    bool NoLength = false; // no Content-Length: the body ends with the connection
    qint64 StallAfter = -1; // send this much of the body, then hold the line
    int DripMs = 0; // send the answer a byte at a time, one every DripMs
    bool Silent = false; // take the request and never answer
};

class TTestServer : public QObject {
public:
    TTestServer()
    {
        QObject::connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = FServer.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Serve(s); });
            }
        });
        QVERIFY(FServer.listen(QHostAddress::LocalHost));
    }

    quint16 Port() const { return FServer.serverPort(); }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }
    QByteArray Url(const QByteArray &Path) const { return "http://" + Host().toLatin1() + Path; }

    QHash<QByteArray, TRoute> Routes;
    QList<QByteArray> Requests; // each request's head, as it came

    // The header Name of the last request, empty when it had none.
    QByteArray LastHeader(const QByteArray &Name) const
    {
        if (Requests.isEmpty())
            return {};
        for (const QByteArray &line : Requests.last().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == Name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

private:
    void Serve(QTcpSocket *S)
    {
        QByteArray &buffer = FBuffers[S];
        buffer += S->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        buffer.clear();
        Requests.append(head);
        QByteArray path = head.split(' ').value(1);
        if (const qsizetype q = path.indexOf("://"); q >= 0) // through a proxy that kept the URL
            path = path.mid(path.indexOf('/', q + 3));
        const auto found = Routes.constFind(path);
        const TRoute r = found == Routes.cend() ? TRoute { 404, "not here" } : *found;
        QByteArray answer
            = "HTTP/1.0 " + QByteArray::number(r.Status) + (r.Status < 400 ? " OK" : " Error") + "\r\n";
        if (!r.Location.isEmpty())
            answer += "Location: " + r.Location + "\r\n";
        if (!r.NoLength)
            answer += "Content-Length: " + QByteArray::number(r.Body.size()) + "\r\n";
        answer += "Content-Type: application/octet-stream\r\n\r\n";
        if (r.Silent)
            return;
        if (r.DripMs > 0) {
            auto *timer = new QTimer(S);
            auto left = std::make_shared<QByteArray>(answer + r.Body);
            QObject::connect(timer, &QTimer::timeout, S, [S, left, timer] {
                if (left->isEmpty()) {
                    timer->stop();
                    S->disconnectFromHost();
                    return;
                }
                S->write(left->left(1));
                left->remove(0, 1);
            });
            timer->start(r.DripMs);
            return;
        }
        if (r.StallAfter >= 0) {
            S->write(answer + r.Body.left(r.StallAfter));
            return; // the rest never comes
        }
        S->write(answer + r.Body);
        S->disconnectFromHost();
    }

    QTcpServer FServer;
    QHash<QTcpSocket *, QByteArray> FBuffers;
};

// tinyproxy on 127.0.0.1 asking for a user and a password.
class TTestProxy {
public:
    static inline const QString User = QStringLiteral("player");
    static inline const QString Password = QStringLiteral("lotto-90.ok");

    // False when tinyproxy is not installed or did not come up.
    bool Start()
    {
        const QString program = QStandardPaths::findExecutable(
            QStringLiteral("tinyproxy"), { QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin") });
        if (program.isEmpty())
            return false;
        QTcpServer probe; // a free port
        if (!probe.listen(QHostAddress::LocalHost))
            return false;
        FPort = probe.serverPort();
        probe.close();
        const QString conf = FDir.filePath(QStringLiteral("tinyproxy.conf"));
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\nAllow 127.0.0.1\n"
                               "BasicAuth %2 %3\nLogLevel Critical\nLogFile \"%4\"\n")
                    .arg(FPort)
                    .arg(User, Password, FDir.filePath(QStringLiteral("tinyproxy.log")))
                    .toLatin1());
        f.close();
        FProcess.setProgram(program);
        FProcess.setArguments({ QStringLiteral("-d"), QStringLiteral("-c"), conf });
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start();
        if (!FProcess.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) { // until it listens
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, FPort);
            if (s.waitForConnected(100))
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    ~TTestProxy()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.terminate();
            if (!FProcess.waitForFinished(3000))
                FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }
    quint16 Port() const { return FPort; }

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    quint16 FPort = 0;
};
