#include "update/HttpClient.h"
#include "update/HttpPart.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>
#include <QPointer>

#include <thread>

const char THttpClient::UserAgent[] = "Mozilla/4.0 (compatible; Tiravo 2005)";
const char THttpClient::AcceptTypes[] = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

namespace {

// The proxy port as the client takes it: a whole number 1..65535, else 80.
long PortOf(const QString &Text)
{
    bool ok = false;
    const int port = Text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 80;
}

} // namespace

THttpClient::THttpClient(QObject *Parent)
    : QObject(Parent)
{
}

THttpClient::~THttpClient()
{
    FAbort = true;
}

void THttpClient::SetProxy(const QString &Host, const QString &Port)
{
    FProxyHost = Host.trimmed();
    FProxyPort = QString::number(PortOf(Port));
}

void THttpClient::Abort()
{
    if (FRunning)
        FAbort = true;
}

THttpResult THttpClient::Get(const QString &Url, QIODevice *Target)
{
    THttpResult result;
    if (FRunning) {
        result.Error = QStringLiteral("A request is already running.");
        return result;
    }
    if (!Target || !Target->isWritable()) {
        result.Error = QStringLiteral("The target cannot be written.");
        return result;
    }
    QString why;
    const THttpPart *part = LoadPartTable<THttpPart>(&why);
    if (!part) {
        ReportPartFailure(THttpPart::Name, why);
        result.Error = why;
        result.Failure = THttpResult::OtherFailure;
        return result;
    }
    FRunning = true;
    FAbort = false;

    THttpRequest request;
    request.Url = Url.toUtf8();
    request.Proxy = FProxyHost.isEmpty() ? QByteArray() : "http://" + FProxyHost.toUtf8();
    request.User = FProxyUser.toUtf8();
    request.Password = FProxyPassword.toUtf8();
    request.ProxyPort = PortOf(FProxyPort);
    request.ConnectTimeout = FConnectTimeout;
    request.Max = FMaxBytes;
    request.TimeLimit = FTimeLimit;
    request.StallLimit = FStallLimit;
    request.UserAgent = UserAgent;
    request.AcceptTypes = AcceptTypes;
    request.Target = Target;
    request.Abort = &FAbort;
    // The worker only writes the target and posts to the client; the client
    // touches nothing until it joined.
    const QPointer<THttpClient> self(this);
    request.Begin = [self](qint64 Length) {
        QMetaObject::invokeMethod(
            self.data(), [c = self.data(), Length] { emit c->DocBegin(Length); }, Qt::QueuedConnection);
    };
    request.Data = [self](qint64 Received) {
        QMetaObject::invokeMethod(
            self.data(), [c = self.data(), Received] { emit c->DocData(Received); }, Qt::QueuedConnection);
    };

    QEventLoop loop;
    std::atomic<bool> finished { false };
    std::thread worker([&] {
        result = part->Transfer(request);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    while (!finished) {
        loop.exec();
        // Only the worker ends the loop when it is done; anything else is the
        // program being asked to quit, and then the transfer stops.
        if (!finished)
            FAbort = true;
    }
    worker.join();
    // Progress posted before the end arrives before Get returns.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);

    FAbort = false;
    FRunning = false;
    return result;
}
