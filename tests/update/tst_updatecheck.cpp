// The check's logic without a window: the server's description, the browser
// proxy value, the update host setting, the progress text, the stored proxy.
#include "platform/Secret.h"
#include "platform/SecretStore.h"
#include "settings/Settings.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"
#include "update/UpdateCheck.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TstUpdateCheck : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static QSettings Store() { return QSettings(QStringLiteral("Morvane"), QStringLiteral("Tiravo2005")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QVERIFY(Store().fileName().startsWith(dir.path()));
        SetSecretKeyFolder(dir.filePath("keys"));
        SetKeyringAllowed(false); // never the user's own keyring
        ProgPath = dir.filePath("prog") + "/";
    }
    void init() { Store().clear(); }

    void readsTheVersionFile_data()
    {
        QTest::addColumn<QString>("ver"); // null: no record
        QTest::addColumn<QString>("annotation"); // null: no record
        QTest::addColumn<QString>("expectedVer");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::addColumn<bool>("offer");
        QTest::newRow("same version") << "1.1.5.1"
                                      << "Ничего нового"
                                      << "1.1.5.1" << QStringList { "Ничего нового" } << false;
        QTest::newRow("newer, three lines")
            << "1.1.6.0"
            << "Новый генератор\r\nИсправлены ошибки\r\nАрхив быстрее"
            << "1.1.6.0" << QStringList { "Новый генератор", "Исправлены ошибки", "Архив быстрее" } << true;
        QTest::newRow("older is no offer") << "1.1.4.0"
                                           << ""
                                           << "1.1.4.0" << QStringList {} << false;
        QTest::newRow("no Ver") << QString() << "Строка"
                                << "-------" << QStringList { "Строка" } << false;
        QTest::newRow("nothing at all") << QString() << QString() << "-------" << QStringList {} << false;
    }
    void readsTheVersionFile()
    {
        QFETCH(QString, ver);
        QFETCH(QString, annotation);
        QFETCH(QString, expectedVer);
        QFETCH(QStringList, expectedLines);
        QFETCH(bool, offer);
        const QString path = dir.filePath("Newver.dat");
        QFile::remove(path);
        {
            TDataFile f(path);
            if (!ver.isNull())
                QVERIFY(f.WriteString("Title", "Ver", ver));
            if (!annotation.isNull())
                QVERIFY(f.WriteString("Title", "Annotation", annotation));
        }
        const TVersionInfo info = ReadVersionFile(path);
        QCOMPARE(info.Ver, expectedVer);
        QCOMPARE(info.Annotation, expectedLines);
        QCOMPARE(IsOffer(info.Ver), offer);
    }

    // Versions compared number by number, against the own 1.1.5.1; a text
    // that is no version is never an offer.
    void versions_data()
    {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<QList<int>>("parts"); // empty: not a version
        QTest::addColumn<bool>("offer");
        QTest::newRow("the own") << "1.1.5.1" << QList<int> { 1, 1, 5, 1 } << false;
        QTest::newRow("next build") << "1.1.5.2" << QList<int> { 1, 1, 5, 2 } << true;
        QTest::newRow("newer") << "1.1.6.0" << QList<int> { 1, 1, 6, 0 } << true;
        QTest::newRow("older") << "1.1.4.0" << QList<int> { 1, 1, 4, 0 } << false;
        QTest::newRow("ten after nine, not before") << "1.1.10.0" << QList<int> { 1, 1, 10, 0 } << true;
        QTest::newRow("older major, larger parts") << "0.9.9.9" << QList<int> { 0, 9, 9, 9 } << false;
        QTest::newRow("shorter and newer") << "1.2" << QList<int> { 1, 2 } << true;
        QTest::newRow("shorter and older") << "1.1.5" << QList<int> { 1, 1, 5 } << false;
        QTest::newRow("longer and newer") << "1.1.5.1.1" << QList<int> { 1, 1, 5, 1, 1 } << true;
        QTest::newRow("same with a zero more") << "1.1.5.1.0" << QList<int> { 1, 1, 5, 1, 0 } << false;
        QTest::newRow("leading zeros") << "01.01.06.00" << QList<int> { 1, 1, 6, 0 } << true;
        QTest::newRow("blanks around") << " 1.1.6.0\r\n" << QList<int> { 1, 1, 6, 0 } << true;
        QTest::newRow("the missing mark") << "-------" << QList<int> {} << false;
        QTest::newRow("empty") << "" << QList<int> {} << false;
        QTest::newRow("letters") << "1.1.6.0b" << QList<int> {} << false;
        QTest::newRow("empty part") << "1..6" << QList<int> {} << false;
        QTest::newRow("negative") << "-1.2" << QList<int> {} << false;
        QTest::newRow("too long a number") << "1.12345678901.0" << QList<int> {} << false;
    }
    void versions()
    {
        QFETCH(QString, ver);
        QFETCH(QList<int>, parts);
        QFETCH(bool, offer);
        QCOMPARE(VersionParts(ver), parts);
        QCOMPARE(IsOffer(ver), offer);
        if (!parts.isEmpty()) {
            // compared both ways round
            const int c = CompareVersions(parts, VersionParts(OwnVersion));
            QCOMPARE(c > 0, offer);
            QCOMPARE(CompareVersions(VersionParts(OwnVersion), parts) < 0, offer);
        }
    }

    void aDamagedVersionFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("html page") << QByteArray(
            "<html><head><title>Login</title></head><body>Please log in to use the network.</body></html>");
        QTest::newRow("a header and no more") << QByteArray(80, '\x55');
        QTest::newRow("huge length") << []() {
            QByteArray b(80, '\0');
            qint32 magic = DataFileMagic, size = 0x7fffffff;
            memcpy(b.data(), &magic, 4);
            memcpy(b.data() + 76, &size, 4);
            return b;
        }();
    }
    void aDamagedVersionFileIsRefused()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("Bad.dat");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QVERIFY_THROWS_EXCEPTION(EDataFileError, ReadVersionFile(path));
    }

    void parsesTheBrowserProxy_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("host and port") << "proxy.isp.ru:3128"
                                       << "proxy.isp.ru"
                                       << "3128";
        QTest::newRow("host alone") << "proxy.isp.ru"
                                    << "proxy.isp.ru"
                                    << "80";
        QTest::newRow("port not a number") << "proxy.isp.ru:abc"
                                           << "proxy.isp.ru"
                                           << "80";
        QTest::newRow("empty port") << "proxy.isp.ru:"
                                    << "proxy.isp.ru"
                                    << "80";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
        QTest::newRow("blank") << "   "
                               << ""
                               << "";
        QTest::newRow("per protocol, http entry")
            << "ftp=ftp.isp.ru:21;http=web.isp.ru:8080;https=sec.isp.ru:443"
            << "web.isp.ru"
            << "8080";
        QTest::newRow("per protocol, no http entry") << "https=sec.isp.ru:443;ftp=ftp.isp.ru:21"
                                                     << "sec.isp.ru"
                                                     << "443";
        QTest::newRow("per protocol, empty") << "http=;https="
                                             << ""
                                             << "";
        QTest::newRow("url with user and path") << "http://user:secret@cache.isp.ru:3128/"
                                                << "cache.isp.ru"
                                                << "3128";
        QTest::newRow("url without port") << "http://cache.isp.ru"
                                          << "cache.isp.ru"
                                          << "80";
        QTest::newRow("no host") << ":3128"
                                 << ""
                                 << "";
    }
    void parsesTheBrowserProxy()
    {
        QFETCH(QString, value);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QString h = "old", p = "old";
        ParseProxyValue(value, h, p);
        QCOMPARE(h, host);
        QCOMPARE(p, port);
    }

    void updateHostSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("scheme"); // https unless the setting names plain http
        QTest::newRow("not set") << QVariant() << DefaultUpdateHost << "https";
        QTest::newRow("a host") << QVariant("updates.example.org") << "updates.example.org"
                                << "https";
        QTest::newRow("host and port") << QVariant("127.0.0.1:8080") << "127.0.0.1:8080"
                                       << "https";
        QTest::newRow("plain http named") << QVariant("http://127.0.0.1:8080") << "127.0.0.1:8080"
                                          << "http";
        QTest::newRow("https named") << QVariant("HTTPS://updates.example.org") << "updates.example.org"
                                     << "https";
        QTest::newRow("a path smuggled in") << QVariant("evil.example/x?y=") << DefaultUpdateHost << "https";
        QTest::newRow("user part") << QVariant("me@evil.example") << DefaultUpdateHost << "https";
        QTest::newRow("plain http, bad host")
            << QVariant("http://me@evil.example") << DefaultUpdateHost << "https";
        QTest::newRow("another scheme")
            << QVariant("ftp://updates.example.org") << DefaultUpdateHost << "https";
        QTest::newRow("spaces inside") << QVariant("a b") << DefaultUpdateHost << "https";
        QTest::newRow("port too big") << QVariant("host:99999") << DefaultUpdateHost << "https";
        QTest::newRow("empty") << QVariant("") << DefaultUpdateHost << "https";
    }
    void updateHostSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, host);
        QFETCH(QString, scheme);
        if (stored.isValid())
            Store().setValue("Update/UpdateHost", stored);
        QCOMPARE(UpdateHost(), host);
        QCOMPARE(UpdateScheme(), scheme);
        QCOMPARE(UpdateUrl(VersionPath), scheme + "://" + host + "/Upload/Newver.dat");
        QCOMPARE(HomePageUrl(), scheme + "://" + host);
    }

    void progressText_data()
    {
        QTest::addColumn<qint64>("pos");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << qint64(200000) << "0 %";
        QTest::newRow("half") << qint64(100000) << qint64(200000) << "50 %";
        QTest::newRow("rounded down") << qint64(1) << qint64(3) << "33 %";
        QTest::newRow("rounded up") << qint64(2) << qint64(3) << "67 %";
        QTest::newRow("end") << qint64(200000) << qint64(200000) << "100 %";
        QTest::newRow("more than announced") << qint64(300000) << qint64(200000) << "100 %";
        QTest::newRow("no length") << qint64(5000) << qint64(-1) << "4 КБ";
        QTest::newRow("zero length") << qint64(0) << qint64(0) << "0 КБ";
    }
    void progressText()
    {
        QFETCH(qint64, pos);
        QFETCH(qint64, max);
        QFETCH(QString, text);
        QCOMPARE(ProgressText(pos, max), text);
    }

    void storesTheProxyFields()
    {
        QVERIFY(StoreProxySettings("proxy.isp.ru", "3128", "ivanov", "tайна-1"));
        QSettings s = Store();
        QCOMPARE(s.value("Proxy/ProxyHost").toString(), QString("proxy.isp.ru"));
        QCOMPARE(s.value("Proxy/UserProxyName").toString(), QString("ivanov"));
        const QString sealed = s.value("Proxy/UserProxyPass").toString();
        QVERIFY(IsProtectedSecret(sealed));
        QVERIFY(!sealed.contains("tайна"));

        // Emptied fields leave what was stored.
        QVERIFY(StoreProxySettings("other.isp.ru", "", "", ""));
        LoadSettings();
        QCOMPARE(Settings.ProxyHost, QString("other.isp.ru"));
        QCOMPARE(Settings.ProxyPort, QString("3128"));
        QCOMPARE(Settings.UserProxyName, QString("ivanov"));
        QCOMPARE(Settings.UserProxyPass, QString("tайна-1"));
    }

    void downloadGoesBesideTheProgram()
    {
        QCOMPARE(DownloadTarget(), ProgPath + "Update" + QDir::separator() + "Tiravo.rar");
    }
};

QTEST_GUILESS_MAIN(TstUpdateCheck)
#include "tst_updatecheck.moc"
