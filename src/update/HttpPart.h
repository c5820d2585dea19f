#pragma once
// The HTTP transfer as a part of its own (libtiravo-http.so): curl and the
// TLS, LDAP and SSH libraries it brings are loaded with the first request,
// not at start-up. THttpClient runs the transfer on its worker thread.
#include "platform/PartLoader.h"
#include "update/HttpClient.h"

#include <atomic>
#include <functional>

struct THttpRequest {
    QByteArray Url;
    QByteArray Proxy; // "http://host"; empty: a direct connection
    QByteArray User, Password; // of the proxy
    long ProxyPort = 80;
    long ConnectTimeout = 30; // seconds
    qint64 Max = 0, TimeLimit = 0, StallLimit = 0; // THttpClient's limits
    const char *UserAgent = nullptr;
    const char *AcceptTypes = nullptr;
    QIODevice *Target = nullptr; // written on the worker thread
    const std::atomic<bool> *Abort = nullptr;
    // Called on the worker thread: the body begins (its announced length,
    // -1 when none), and the body bytes received so far after each piece.
    std::function<void(qint64 Length)> Begin;
    std::function<void(qint64 Received)> Data;
};

struct THttpPart {
    static constexpr char Name[] = "http";
    static constexpr int Version = 1;
    static QString Title() { return QStringLiteral("обмен с сервером обновлений"); }

    // The whole request, on the calling thread.
    THttpResult (*Transfer)(const THttpRequest &Request);
};
