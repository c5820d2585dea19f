#include "update/HttpClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>
#include <QPointer>

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <thread>

const char THttpClient::UserAgent[] = "Mozilla/4.0 (compatible; Tiravo 2005)";
const char THttpClient::AcceptTypes[] = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

namespace {

void InitCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the worker shares with the waiting thread. The worker only writes the
// target and posts to the client; the client touches nothing until it joined.
struct TTransfer {
    CURL *Curl = nullptr;
    QIODevice *Target = nullptr;
    QPointer<THttpClient> Client;
    std::atomic<bool> *Abort = nullptr;
    qint64 Max = 0;
    qint64 Received = 0;
    bool Begun = false;
    bool OverLimit = false;
    bool WriteFailed = false;
    QByteArray Head;
    // Steady-clock milliseconds of the last byte from the server.
    std::atomic<qint64> LastByte { 0 };
};

qint64 NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

size_t HeaderLine(char *, size_t Size, size_t Count, void *User)
{
    static_cast<TTransfer *>(User)->LastByte = NowMs();
    return Size * Count;
}
constexpr qsizetype HeadSize = 16;

template <class F> void Post(TTransfer &T, F &&Work)
{
    QMetaObject::invokeMethod(T.Client.data(), std::forward<F>(Work), Qt::QueuedConnection);
}

size_t WriteBody(char *Data, size_t Size, size_t Count, void *User)
{
    auto &t = *static_cast<TTransfer *>(User);
    const size_t n = Size * Count;
    if (t.Abort->load())
        return 0;
    t.LastByte = NowMs();
    if (!t.Begun) {
        t.Begun = true;
        curl_off_t length = -1;
        if (curl_easy_getinfo(t.Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
            length = -1;
        const qint64 announced = length;
        THttpClient *c = t.Client.data();
        Post(t, [c, announced] { emit c->DocBegin(announced); });
    }
    if (t.Max > 0 && t.Received + qint64(n) > t.Max) {
        t.OverLimit = true;
        return 0;
    }
    if (n > 0 && t.Target->write(Data, qint64(n)) != qint64(n)) {
        t.WriteFailed = true;
        return 0;
    }
    if (t.Head.size() < HeadSize)
        t.Head.append(Data, qsizetype(qMin<size_t>(n, size_t(HeadSize - t.Head.size()))));
    t.Received += qint64(n);
    const qint64 received = t.Received;
    THttpClient *c = t.Client.data();
    Post(t, [c, received] { emit c->DocData(received); });
    return n;
}

int Progress(void *User, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TTransfer *>(User)->Abort->load() ? 1 : 0;
}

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
    InitCurl();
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

namespace {

// The texts a request hands to curl; they live as long as the transfer.
struct TRequestTexts {
    QByteArray Url, Proxy, User, Password;
};

// Sets up the request: an HTTP/1.0 GET of http or https, redirects followed,
// through the proxy when one is given. Returns the header list to free.
curl_slist *Configure(CURL *Curl, TTransfer &T, const TRequestTexts &Texts, char *ErrorText,
    long ConnectTimeout, long ProxyPort)
{
    curl_slist *headers = nullptr;
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, (QByteArray("Accept: ") + THttpClient::AcceptTypes).constData());

    curl_easy_setopt(Curl, CURLOPT_URL, Texts.Url.constData());
    curl_easy_setopt(Curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(Curl, CURLOPT_USERAGENT, THttpClient::UserAgent);
    curl_easy_setopt(Curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(Curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(Curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(Curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(Curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(Curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(Curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(Curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeout);
    curl_easy_setopt(Curl, CURLOPT_HEADERFUNCTION, HeaderLine);
    curl_easy_setopt(Curl, CURLOPT_HEADERDATA, &T);
    curl_easy_setopt(Curl, CURLOPT_ERRORBUFFER, ErrorText);
    curl_easy_setopt(Curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(Curl, CURLOPT_WRITEDATA, &T);
    curl_easy_setopt(Curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(Curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(Curl, CURLOPT_XFERINFODATA, &T);
    // An empty proxy also keeps the environment's proxy variables out: a
    // direct connection is direct.
    curl_easy_setopt(Curl, CURLOPT_PROXY, Texts.Proxy.constData());
    if (!Texts.Proxy.isEmpty()) {
        curl_easy_setopt(Curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(Curl, CURLOPT_PROXYPORT, ProxyPort);
        if (!Texts.User.isEmpty()) {
            curl_easy_setopt(Curl, CURLOPT_PROXYUSERNAME, Texts.User.constData());
            curl_easy_setopt(Curl, CURLOPT_PROXYPASSWORD, Texts.Password.constData());
        }
    }
    return headers;
}

// The worker's transfer, in short steps, so that an abort, the time limit and
// a silent server are seen within a tenth of a second whatever the server
// does. Limit receives which limit stopped it.
CURLcode Perform(CURL *Curl, TTransfer &T, qint64 TimeLimit, qint64 StallLimit, THttpResult::TFailure &Limit)
{
    CURLM *multi = curl_multi_init();
    const qint64 start = NowMs();
    T.LastByte = start;
    CURLcode code = CURLE_OK;
    if (!multi || curl_multi_add_handle(multi, Curl) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
    } else {
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                code = CURLE_RECV_ERROR;
                break;
            }
            if (!running)
                break;
            const qint64 now = NowMs();
            if (*T.Abort) {
                code = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (TimeLimit > 0 && now - start > TimeLimit) {
                Limit = THttpResult::TimedOut;
                code = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            if (StallLimit > 0 && now - T.LastByte > StallLimit) {
                Limit = THttpResult::Stalled;
                code = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            // A socket with something to read is a byte from the server,
            // even when it is not yet a whole header line.
            int events = 0;
            curl_multi_poll(multi, nullptr, 0, 100, &events);
            if (events > 0)
                T.LastByte = NowMs();
        }
        int left = 0;
        while (CURLMsg *m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE && m->easy_handle == Curl && code == CURLE_OK)
                code = m->data.result;
        curl_multi_remove_handle(multi, Curl);
    }
    if (multi)
        curl_multi_cleanup(multi);
    return code;
}

// What the request came to, in the result's terms.
void Judge(THttpResult &Result, CURLcode Code, bool Aborted, THttpResult::TFailure Limit, const TTransfer &T,
    const char *ErrorText)
{
    long status = 0;
    curl_easy_getinfo(T.Curl, CURLINFO_RESPONSE_CODE, &status);
    Result.Status = status;
    Result.Received = T.Received;
    Result.Head = T.Head;
    if (Code == CURLE_OK) {
        Result.Ok = true;
    } else if (Aborted) {
        Result.Failure = THttpResult::Aborted;
        Result.Error = QStringLiteral("Aborted.");
    } else if (Limit != THttpResult::NoFailure) {
        Result.Failure = Limit;
        Result.Error = Limit == THttpResult::TimedOut ? QStringLiteral("The time limit has passed.")
                                                      : QStringLiteral("The server has stopped sending.");
    } else if (T.OverLimit) {
        Result.Failure = THttpResult::TooLong;
        Result.Error = QStringLiteral("The answer is longer than allowed.");
    } else if (T.WriteFailed) {
        Result.Error = QStringLiteral("The target file cannot be written: %1").arg(T.Target->errorString());
    } else {
        Result.Error = QString::fromUtf8(ErrorText[0] ? ErrorText : curl_easy_strerror(Code));
    }
    if (!Result.Ok && Result.Failure == THttpResult::NoFailure)
        Result.Failure = THttpResult::OtherFailure;
}

} // namespace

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
    CURL *curl = curl_easy_init();
    if (!curl) {
        result.Error = QStringLiteral("The HTTP client cannot start.");
        return result;
    }
    FRunning = true;
    FAbort = false;

    TTransfer t;
    t.Curl = curl;
    t.Target = Target;
    t.Client = this;
    t.Abort = &FAbort;
    t.Max = FMaxBytes;

    const TRequestTexts texts { Url.toUtf8(),
        FProxyHost.isEmpty() ? QByteArray() : "http://" + FProxyHost.toUtf8(), FProxyUser.toUtf8(),
        FProxyPassword.toUtf8() };
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist *headers = Configure(curl, t, texts, errorText, long(FConnectTimeout), PortOf(FProxyPort));

    QEventLoop loop;
    std::atomic<bool> finished { false };
    CURLcode code = CURLE_OK;
    THttpResult::TFailure limit = THttpResult::NoFailure;
    const qint64 timeLimit = FTimeLimit, stallLimit = FStallLimit;
    std::thread worker([&] {
        code = Perform(curl, t, timeLimit, stallLimit, limit);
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

    Judge(result, code, FAbort, limit, t, errorText);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    FAbort = false;
    FRunning = false;
    return result;
}
