// Where the proxy password is kept. CTest runs this program three times:
// under a private session bus with a real Secret Service (gnome-keyring,
// unlocked with a test password; with-keyring.sh), under a private bus with no
// Secret Service, and with no bus at all. TIRAVO_TEST_KEYRING says which
// ("yes" for the first); run by hand without it, the keyring is left alone.
// Beside the keyring, a copy of this program that finds no keyring part runs
// the same tests as where there is no keyring ("no-part").
#include "SettingsFixture.h"
#include "platform/Secret.h"
#include "platform/SecretStore.h"
#include "settings/Settings.h"
#include "update/UpdateCheck.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

using fx::store;

const QString kKey = "Proxy/UserProxyPass";

bool keyringExpected()
{
    return qEnvironmentVariable("TIRAVO_TEST_KEYRING") == "yes";
}

QString stored()
{
    return store()->value(kKey).toString();
}

QByteArray settingsBytes()
{
    QFile f(store()->fileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keyring's items as Debian's own client sees them, not through the program.
QString secretTool(const QStringList &Args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("secret-tool", Args + QStringList { "setting", kKey });
    p.waitForFinished(20000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAll()) : QString();
}

bool lockKeyring()
{
    QDBusInterface service("org.freedesktop.secrets", "/org/freedesktop/secrets",
        "org.freedesktop.Secret.Service", QDBusConnection::sessionBus());
    const QDBusMessage reply = service.call("Lock",
        QVariant::fromValue(
            QList<QDBusObjectPath> { QDBusObjectPath("/org/freedesktop/secrets/collection/login") }));
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

class TstKeyring : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() { fx::useThrowawaySettings(dir, qEnvironmentVariableIsSet("TIRAVO_TEST_KEYRING")); }
    void init()
    {
        store()->clear();
        QFile::remove(SecretKeyFile());
        if (keyringExpected())
            secretTool({ "clear" });
    }

    void keyringFoundOnlyWhereThereIsOne()
    {
        QCOMPARE(NewKeyringStore()->Answers(), keyringExpected());
        QVERIFY(NewSealedStore()->Answers());
    }

    // Written, read back, written anew and emptied: the settings file never
    // holds the password, and the keyring holds at most one copy.
    void passwordKeptWhereItBelongs()
    {
        QString error;
        QVERIFY2(WriteProxyPassword("пароль-123", &error), qPrintable(error));
        QVERIFY(!settingsBytes().contains(QString("пароль-123").toUtf8()));
        if (keyringExpected()) {
            QCOMPARE(stored(), QString(KeyringMark));
            QCOMPARE(secretTool({ "lookup" }), QString("пароль-123"));
            QVERIFY(!QFile::exists(SecretKeyFile()));
        } else {
            QVERIFY(IsProtectedSecret(stored()));
            QVERIFY(QFile::exists(SecretKeyFile()));
        }
        QVERIFY(!ProxyPasswordWantsMove());
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("пароль-123"));
        QVERIFY(ProxyPasswordError().isEmpty());

        QVERIFY(WriteProxyPassword("другой"));
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("другой"));
        if (keyringExpected()) {
            QCOMPARE(secretTool({ "lookup" }), QString("другой"));
            QCOMPARE(secretTool({ "search", "--all" }).count("secret = "), 1);
        }

        QVERIFY(WriteProxyPassword(""));
        QCOMPARE(stored(), QString());
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString());
        if (keyringExpected())
            QCOMPARE(secretTool({ "lookup" }), QString());
    }

    // An older program's value is read where it is; the first close of the
    // update window with nothing changed moves it where it belongs now.
    void olderFormsMoveOnFirstSave_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("plain text") << "plain";
        QTest::newRow("sealed") << "sealed";
    }
    void olderFormsMoveOnFirstSave()
    {
        QFETCH(QString, form);
        if (form == "plain") {
            store()->setValue(kKey, "old pass");
        } else {
            const auto sealed = ProtectSecret("old pass");
            QVERIFY(sealed);
            store()->setValue(kKey, *sealed);
        }
        const QString before = stored();
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("old pass"));
        const bool moves = keyringExpected() || form == "plain";
        QCOMPARE(ProxyPasswordWantsMove(), moves);

        QString error;
        QVERIFY2(StoreProxySettings({}, {}, {}, {}, &error), qPrintable(error));
        if (keyringExpected())
            QCOMPARE(stored(), QString(KeyringMark));
        else if (form == "plain")
            QVERIFY(IsProtectedSecret(stored()));
        else
            QCOMPARE(stored(), before);
        QVERIFY(!settingsBytes().contains("old pass"));
        QVERIFY(!ProxyPasswordWantsMove());
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("old pass"));
    }

    // The settings say "in the keyring" but it cannot give the password: it
    // loads empty with a message that holds no secret, and the next save
    // keeps the new one wherever it can.
    void keyringCannotGiveIt()
    {
        store()->setValue(kKey, KeyringMark);
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString());
        const QString message = ProxyPasswordError();
        QVERIFY(message.contains("связке ключей"));
        QVERIFY(message.contains(keyringExpected() ? "его нет" : "недоступна"));

        QVERIFY(WriteProxyPassword("new one"));
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("new one"));
        QVERIFY(ProxyPasswordError().isEmpty());
    }

    // An installation without the keyring part keeps the password as a
    // desktop without a keyring does, and says no more than it: a copy of
    // this program, where no part is found, passes those tests on a bus that
    // has a keyring.
    void missingPartIsNoKeyring()
    {
        if (!keyringExpected())
            QSKIP("needs the test keyring");
        QTemporaryDir away;
        const QString copy = away.filePath("tst_keyring");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TIRAVO_TEST_KEYRING", "no-part");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(copy,
            { "keyringFoundOnlyWhereThereIsOne", "passwordKeptWhereItBelongs", "olderFormsMoveOnFirstSave",
                "keyringCannotGiveIt" });
        QVERIFY(p.waitForFinished(120000));
        const QByteArray said = p.readAll();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, said.constData());
        QVERIFY2(said.contains("Totals: ") && !said.contains(QString("часть программы").toUtf8()),
            said.constData());
    }

    // A keyring that stays locked (here no one can answer its unlock window)
    // leaves the password sealed in the settings rather than lost. Last: the
    // keyring stays locked.
    void lockedKeyringLeavesItSealed()
    {
        if (!keyringExpected())
            QSKIP("needs the test keyring");
        QVERIFY(WriteProxyPassword("before lock"));
        QVERIFY(lockKeyring());
        QString error;
        QVERIFY2(WriteProxyPassword("while locked", &error), qPrintable(error));
        QVERIFY(IsProtectedSecret(stored()));
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("while locked"));
    }
};

QTEST_GUILESS_MAIN(TstKeyring)
#include "tst_keyring.moc"
