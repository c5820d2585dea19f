// The HTTP client against a real server on 127.0.0.1 and a real proxy.
#include "UpdateFixture.h"
#include "update/HttpClient.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

Q_DECLARE_METATYPE(TRoute)

class TstHttpClient : public QObject {
    Q_OBJECT

    // One GET of Path into a buffer; the announced length and the progress.
    struct TRun {
        THttpResult Result;
        QByteArray Body;
        QList<qint64> Begins;
        QList<qint64> Data;
    };
    TRun Run(THttpClient &Client, const QByteArray &Url)
    {
        TRun run;
        QBuffer target(&run.Body);
        target.open(QIODevice::WriteOnly);
        QObject ctx;
        connect(&Client, &THttpClient::DocBegin, &ctx, [&](qint64 n) { run.Begins.append(n); });
        connect(&Client, &THttpClient::DocData, &ctx, [&](qint64 n) { run.Data.append(n); });
        run.Result = Client.Get(QString::fromLatin1(Url), &target);
        return run;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A proxy of the environment must never be taken for a direct line.
        qputenv("http_proxy", "http://127.0.0.1:9");
        qputenv("HTTP_PROXY", "http://127.0.0.1:9");
    }

    void sendsTheRequestAndWritesTheBody()
    {
        TTestServer server;
        QByteArray body(200000, '\0');
        for (int i = 0; i < body.size(); ++i)
            body[i] = char(i * 7 + i / 251);
        server.Routes["/Upload/Tiravo.rar"] = { 200, body };
        THttpClient client;
        const TRun run = Run(client, server.Url("/Upload/Tiravo.rar"));
        QVERIFY2(run.Result.Ok, qPrintable(run.Result.Error));
        QCOMPARE(run.Result.Status, 200L);
        QCOMPARE(run.Body, body);
        QCOMPARE(run.Result.Head, body.left(16));
        QCOMPARE(server.Requests.size(), 1);
        QVERIFY(server.Requests[0].startsWith("GET /Upload/Tiravo.rar HTTP/1.0\r\n"));
        QCOMPARE(server.LastHeader("User-Agent"), QByteArray(THttpClient::UserAgent));
        QCOMPARE(server.LastHeader("Pragma"), QByteArray("no-cache"));
        QCOMPARE(server.LastHeader("Accept"), QByteArray(THttpClient::AcceptTypes));
        // Progress: the length once, then growing counts that end at the size.
        QCOMPARE(run.Begins, QList<qint64> { body.size() });
        QVERIFY(!run.Data.isEmpty());
        QCOMPARE(run.Data.last(), qint64(body.size()));
        QVERIFY(std::is_sorted(run.Data.begin(), run.Data.end()));
    }

    void answers_data()
    {
        QTest::addColumn<TRoute>("route");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error status") << TRoute { 404, "missing" } << qint64(0) << false << QByteArray();
        QTest::newRow("server error") << TRoute { 500, "broken" } << qint64(0) << false << QByteArray();
        QTest::newRow("redirection followed")
            << TRoute { 302, {}, "/Moved/Newver.dat" } << qint64(0) << true << QByteArray("moved here");
        QTest::newRow("redirection to ftp refused")
            << TRoute { 302, {}, "ftp://127.0.0.1/x" } << qint64(0) << false << QByteArray();
        QTest::newRow("no length") << TRoute { 200, "until the end", {}, true } << qint64(0) << true
                                   << QByteArray("until the end");
        QTest::newRow("over the limit")
            << TRoute { 200, QByteArray(5000, 'x') } << qint64(4096) << false << QByteArray();
        QTest::newRow("at the limit")
            << TRoute { 200, QByteArray(4096, 'x') } << qint64(4096) << true << QByteArray(4096, 'x');
        QTest::newRow("cut short") << TRoute { 200, QByteArray(3000, 'y'), {}, false, 1000 } << qint64(0)
                                   << false << QByteArray();
        QTest::newRow("empty body") << TRoute { 200, {} } << qint64(0) << true << QByteArray();
    }
    void answers()
    {
        QFETCH(TRoute, route);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, ok);
        QFETCH(QByteArray, body);
        TTestServer server;
        server.Routes["/Upload/Newver.dat"] = route;
        server.Routes["/Moved/Newver.dat"] = { 200, "moved here" };
        THttpClient client;
        client.SetMaxBytes(maxBytes);
        if (route.StallAfter >= 0) // a line that holds: the server closes it later
            QTimer::singleShot(300, &server, [&server] {
                for (QTcpSocket *s : server.findChildren<QTcpSocket *>())
                    s->disconnectFromHost();
            });
        const TRun run = Run(client, server.Url("/Upload/Newver.dat"));
        QCOMPARE(run.Result.Ok, ok);
        QVERIFY(ok || !run.Result.Error.isEmpty());
        if (ok)
            QCOMPARE(run.Body, body);
        if (QByteArray(QTest::currentDataTag()) == "no length" && !run.Begins.isEmpty())
            QCOMPARE(run.Begins.first(), qint64(-1));
        QVERIFY(!client.IsRunning());
    }

    void noServer()
    {
        quint16 port;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        THttpClient client;
        const TRun run
            = Run(client, QStringLiteral("http://127.0.0.1:%1/Upload/Newver.dat").arg(port).toLatin1());
        QVERIFY(!run.Result.Ok);
        QCOMPARE(run.Result.Status, 0L);
    }

    void abortStopsAWaitingTransfer()
    {
        TTestServer server;
        server.Routes["/Upload/Tiravo.rar"] = { 200, QByteArray(100000, 'z'), {}, false, 20000 };
        THttpClient client;
        const QMetaObject::Connection abort
            = connect(&client, &THttpClient::DocData, &client, [&client](qint64) { client.Abort(); });
        QElapsedTimer clock;
        clock.start();
        const TRun run = Run(client, server.Url("/Upload/Tiravo.rar"));
        QVERIFY(!run.Result.Ok);
        QCOMPARE(run.Result.Error, QStringLiteral("Aborted."));
        QVERIFY(clock.elapsed() < 10000);
        // The client can go again (and is not told to stop this time).
        disconnect(abort);
        server.Routes["/Upload/Tiravo.rar"] = { 200, "again" };
        const TRun again = Run(client, server.Url("/Upload/Tiravo.rar"));
        QVERIFY(again.Result.Ok);
        QCOMPARE(again.Body, QByteArray("again"));
    }

    void throughAProxyWithUserAndPassword()
    {
        TTestProxy proxy;
        if (!proxy.Start())
            QSKIP("tinyproxy is not available");
        TTestServer server;
        server.Routes["/Upload/Newver.dat"] = { 200, "through the proxy" };

        THttpClient client;
        client.SetProxy(QStringLiteral("127.0.0.1"), QString::number(proxy.Port()));
        client.SetProxyUser(TTestProxy::User);
        client.SetProxyPassword(TTestProxy::Password);
        const TRun run = Run(client, server.Url("/Upload/Newver.dat"));
        QVERIFY2(run.Result.Ok, qPrintable(run.Result.Error));
        QCOMPARE(run.Body, QByteArray("through the proxy"));
        QVERIFY(server.LastHeader("Via").contains("tinyproxy"));
        QCOMPARE(server.LastHeader("Pragma"), QByteArray("no-cache"));

        client.SetProxyPassword(QStringLiteral("wrong"));
        const TRun refused = Run(client, server.Url("/Upload/Newver.dat"));
        QVERIFY(!refused.Result.Ok);
        QCOMPARE(server.Requests.size(), 1);
        QVERIFY(!refused.Result.Error.contains(QStringLiteral("wrong")));
    }
};

QTEST_GUILESS_MAIN(TstHttpClient)
#include "tst_httpclient.moc"
