// The entry of libtiravo-http.so: an HTTP/1.0 GET through curl, straight or
// through a proxy, in short steps so that an abort and the limits are seen at once.
#include "update/HttpPart.h"

#include <QIODevice>

#include <curl/curl.h>

#include <chrono>
#include <mutex>

#include <cstring>

namespace {

void InitCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request as it goes, on the worker thread.
struct TTransfer {
    CURL *Curl = nullptr;
    const THttpRequest *Request = nullptr;
    QIODevice *Target = nullptr;
    const std::atomic<bool> *Abort = nullptr;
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
        if (t.Request->Begin)
            t.Request->Begin(qint64(length));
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
    if (t.Request->Data)
        t.Request->Data(t.Received);
    return n;
}

int Progress(void *User, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TTransfer *>(User)->Abort->load() ? 1 : 0;
}

// Sets up the request: an HTTP/1.0 GET of http or https, redirects followed,
// through the proxy when one is given. Returns the header list to free.
curl_slist *Configure(CURL *Curl, TTransfer &T, const THttpRequest &Request, char *ErrorText)
{
    curl_slist *headers = nullptr;
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, (QByteArray("Accept: ") + Request.AcceptTypes).constData());

    curl_easy_setopt(Curl, CURLOPT_URL, Request.Url.constData());
    curl_easy_setopt(Curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(Curl, CURLOPT_USERAGENT, Request.UserAgent);
    curl_easy_setopt(Curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(Curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(Curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(Curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(Curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(Curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(Curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(Curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Curl, CURLOPT_CONNECTTIMEOUT, Request.ConnectTimeout);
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
    curl_easy_setopt(Curl, CURLOPT_PROXY, Request.Proxy.constData());
    if (!Request.Proxy.isEmpty()) {
        curl_easy_setopt(Curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(Curl, CURLOPT_PROXYPORT, Request.ProxyPort);
        if (!Request.User.isEmpty()) {
            curl_easy_setopt(Curl, CURLOPT_PROXYUSERNAME, Request.User.constData());
            curl_easy_setopt(Curl, CURLOPT_PROXYPASSWORD, Request.Password.constData());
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

THttpResult Transfer(const THttpRequest &Request)
{
    THttpResult result;
    InitCurl();
    CURL *curl = curl_easy_init();
    if (!curl) {
        result.Error = QStringLiteral("The HTTP client cannot start.");
        result.Failure = THttpResult::OtherFailure;
        return result;
    }
    TTransfer t;
    t.Curl = curl;
    t.Request = &Request;
    t.Target = Request.Target;
    t.Abort = Request.Abort;
    t.Max = Request.Max;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist *headers = Configure(curl, t, Request, errorText);
    THttpResult::TFailure limit = THttpResult::NoFailure;
    const CURLcode code = Perform(curl, t, Request.TimeLimit, Request.StallLimit, limit);
    Judge(result, code, Request.Abort->load(), limit, t, errorText);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

const THttpPart Table { &Transfer };

} // namespace

extern "C" Q_DECL_EXPORT const void *TiravoPartTable(const char *Name, int Version)
{
    return std::strcmp(Name, THttpPart::Name) == 0 && Version == THttpPart::Version ? &Table : nullptr;
}
