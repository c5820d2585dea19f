#pragma once
// A small HTTP client for the update check: HTTP/1.0 GET requests, straight
// or through a proxy, the body written into a device as it arrives. A request
// runs on a worker thread while the calling thread waits in a local event
// loop, so the window stays alive and Abort can be clicked meanwhile.
#include <QObject>
#include <QString>

#include <atomic>

class QIODevice;

struct THttpResult {
    bool Ok = false;
    // Why it failed, as far as the window tells the player apart.
    enum TFailure { NoFailure, Aborted, TimedOut, Stalled, OtherFailure, TooLong };
    TFailure Failure = NoFailure;
    long Status = 0; // the server's status, 0 when none came
    qint64 Received = 0; // body bytes written
    QByteArray Head; // the first bytes of the body, to tell what came
    QString Error; // why it failed, for diagnostics; never holds the password
};

class THttpClient : public QObject {
    Q_OBJECT
public:
    explicit THttpClient(QObject *Parent = nullptr);
    ~THttpClient() override;

    static const char UserAgent[];
    static const char AcceptTypes[];

    // Proxy for the following requests; an empty host means a direct
    // connection. The port is a decimal text; anything else reads as 80.
    void SetProxy(const QString &Host, const QString &Port);
    void SetProxyUser(const QString &Name) { FProxyUser = Name; }
    void SetProxyPassword(const QString &Password) { FProxyPassword = Password; }
    QString ProxyHost() const { return FProxyHost; }
    QString ProxyPort() const { return FProxyPort; }

    // Bodies longer than this fail the request (0: no limit).
    void SetMaxBytes(qint64 Bytes) { FMaxBytes = Bytes; }
    // The whole request may take at most this long (0: no limit), and may go
    // this long without a byte from the server (0: no limit). Milliseconds.
    void SetTimeLimit(int Ms) { FTimeLimit = Ms; }
    void SetStallLimit(int Ms) { FStallLimit = Ms; }

    // Sends the request and writes the body into Target (open for writing).
    // Returns when the answer is complete, failed or was aborted. Fails on
    // no connection, an abort, an error status or a body over the limit.
    // Redirections to http and https addresses are followed.
    THttpResult Get(const QString &Url, QIODevice *Target);
    bool IsRunning() const { return FRunning; }
    // Stops the running request within a tenth of a second; its Get then
    // fails with Aborted.
    void Abort();

signals:
    // The body begins; Length is the announced length, -1 when none was.
    void DocBegin(qint64 Length);
    // Received body bytes so far, after each piece.
    void DocData(qint64 Received);

private:
    QString FProxyHost, FProxyPort = QStringLiteral("80"), FProxyUser, FProxyPassword;
    qint64 FMaxBytes = 0;
    int FConnectTimeout = 30;
    int FTimeLimit = 0;
    int FStallLimit = 0;
    bool FRunning = false;
    std::atomic<bool> FAbort { false };
};
