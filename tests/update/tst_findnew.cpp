// The update window against a real server on 127.0.0.1, the about box, the
// web links and the " ? " menu of the main window.
#include "ShellFixture.h"
#include "UpdateFixture.h"
#include "app/MainFrm.h"
#include "app/TiravoApplication.h"
#include "platform/Secret.h"
#include "platform/SecretStore.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"
#include "update/FindNewFrm.h"
#include "update/HttpClient.h"
#include "update/InfoMenu.h"
#include "update/UpdateCheck.h"
#include "widgets/AboutFrm.h"
#include "widgets/ScrollText.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

// Drives the windows through their own widgets and slots and compares texts, sizes, files and
// stored settings with the expected ones. For each test row init clears the program folder and the
// settings and starts a new server; the test then fills the server's routes, creates a
// TMessageRecorder, shows the form and starts a check or a download. Those calls return only when
// the transfer is over, so results are read right after them, and whatever must happen meanwhile
// is put on a QTimer first. TRoute is declared as a metatype because routes travel through the
// test data columns, which hold their values in QVariant.
Q_DECLARE_METATYPE(TRoute)

namespace {

// One text serves several failures below: a refused connection, a 404 or 500 status and a
// connection that breaks off halfway. Messages are compared whole, so the \n\r order has to be the
// program's own.
const QString ConnectError
    = QStringLiteral("Ошибка подключения к серверу !\n\rВозможно не верно указан тип подключения.");

// Gives a new QSettings on each call. The temporary dies at the end of the statement and its
// destructor writes pending changes, so a value set here is in the file before the next line runs.
QSettings Store()
{
    return QSettings(QStringLiteral("Morvane"), QStringLiteral("Tiravo2005"));
}

// A description file as the server keeps it; Ver null: none. Sha256 the
// archive's checksum as published beside the version, none when empty.
QByteArray VersionFile(
    const QString &Folder, const QString &Ver, const QString &Annotation, const QByteArray &Sha256 = {})
{
    const QString path = Folder + "/Newver-built.dat";
    // A file left under this name would lend its old keys to the new one, for example a Ver in the
    // row that must have none.
    QFile::remove(path);
    {
        // The inner block ends the TDataFile's life before the bytes are read back below; reading
        // while it is still open could miss what it has not yet written.
        TDataFile f(path);
        // Null and empty differ here: QString() leaves the Ver key out altogether, while an empty
        // string would still write it.
        if (!Ver.isNull())
            f.WriteString("Title", "Ver", Ver);
        f.WriteString("Title", "Annotation", Annotation);
        if (!Sha256.isEmpty())
            f.WriteString("Title", "Sha256", QString::fromLatin1(Sha256));
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(path);
    return bytes;
}

// Builds a body of exactly Size bytes that starts like a RAR file. Size must be at least 7, or the
// signature makes the result longer than asked.
QByteArray Archive(int Size)
{
    QByteArray b(Size, '\0');
    // The pattern repeats every 253 bytes, which does not divide the usual block sizes: byte 1024
    // is 12 while byte 0 of the pattern is 0. A block lost, doubled or swapped in the transfer
    // therefore shows up in the comparison.
    for (int i = 0; i < Size; ++i)
        b[i] = char(i % 253);
    // The length 7 is given because the signature ends in a zero byte, which a plain C string
    // would drop. Seven bytes replace seven, so the size stays.
    b.replace(0, 7, QByteArray("Rar!\x1a\x07\x00", 7));
    return b;
}

// The texts come in the order the messages were shown. Comparing the whole list also proves that
// no further message appeared.
QStringList Texts(const TMessageRecorder &R)
{
    QStringList t;
    for (const TMessageRequest &q : R.Requests)
        t << q.Text;
    return t;
}

QStringList Lines(const QListWidget *L)
{
    QStringList t;
    for (int i = 0; i < L->count(); ++i)
        t << L->item(i)->text();
    return t;
}

// Lists what a check has left in the temporary folder. VersionFile builds its file one level
// higher, in the test's own folder, so it cannot be counted here by mistake.
QStringList TempLeftovers(const QString &Folder)
{
    return QDir(Folder).entryList({ "Newver*" }, QDir::Files);
}

} // namespace

// Holds what the tests share. The folder lasts for the whole run and is deleted with the object;
// the server lives for one test row only.
class TstFindNew : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString temp;
    // Made in init and destroyed in cleanup. Qt Test runs a _data function before init, so the
    // data functions must not use it.
    std::unique_ptr<TTestServer> server;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // QSettings takes a new path only for objects made afterwards, so both formats are
        // redirected before the first call to Store().
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        // Guards the user's real settings: init clears the whole store before each row, so the run
        // stops here if the redirection did not work.
        QVERIFY(Store().fileName().startsWith(dir.path()));
        SetSecretKeyFolder(dir.filePath("keys"));
        SetKeyringAllowed(false); // never the user's own keyring
        temp = dir.filePath("tmp");
        QVERIFY(QDir().mkpath(temp));
        // On Unix QDir::tempPath() reads TMPDIR, so temporary files made through it land in a
        // folder the tests can list. The comparison below confirms it.
        qputenv("TMPDIR", temp.toLocal8Bit());
        QCOMPARE(QDir::tempPath(), temp);
        // Keeps a proxy set on the machine running the tests out of the results. browserProxy sets
        // its own value and empties it again.
        qputenv("http_proxy", "");
    }
    void init()
    {
        // The slash at the end is needed, since the tests append names such as "Update/Tiravo.rar"
        // directly.
        ProgPath = dir.filePath("prog") + "/";
        // Removes downloads of the row before; several tests compare the full list of files in
        // Update.
        QDir(ProgPath).removeRecursively();
        QVERIFY(QDir().mkpath(ProgPath));
        // Has to come before the host is stored below, because it empties the whole store.
        Store().clear();
        // A new server starts with no routes and an empty request list, so request counts and
        // Requests[0] belong to the current row alone.
        server = std::make_unique<TTestServer>();
        // the test server speaks plain http, which the setting has to name
        Store().setValue("Update/UpdateHost", "http://" + server->Host());
    }
    void cleanup() { server.reset(); }

    // The stored proxy values are written before the form is made and must show in its fields even
    // while the direct connection, index 0, keeps the group folded away.
    void opensCompact()
    {
        Store().setValue("Proxy/ProxyHost", "proxy.isp.ru");
        Store().setValue("Proxy/UserProxyName", "ivanov");
        QVERIFY(WriteProxyPassword("secret-1"));
        TFindNewFrm frm;
        frm.show();
        QCOMPARE(frm.VerOldLab->text(), QString("1.1.5.1"));
        QCOMPARE(frm.VerNewLab->text(), QString("?.?.?.?"));
        QCOMPARE(frm.windowTitle(), QString("Проверка наличия новой версии"));
        QCOMPARE(frm.FormHeight(), 159);
        QCOMPARE(frm.Panel1->height(), 85);
        QCOMPARE(frm.width(), 352);
        QCOMPARE(frm.Notebook1->currentIndex(), 0);
        QCOMPARE(frm.ConnectComboBox->currentIndex(), 0);
        QVERIFY(!frm.PB1->isVisible());
        QCOMPARE(frm.PB1->size(), QSize(302, 6));
        // the percentage right of the bar, inside the panel
        QVERIFY(frm.ProcLab->x() > frm.PB1->geometry().right());
        QVERIFY(frm.Panel1->contentsRect().contains(frm.ProcLab->geometry()));
        // The label must have room for its longest percentage, or "100 %" would be cut at the end
        // of a download.
        QVERIFY(frm.ProcLab->width() >= frm.ProcLab->fontMetrics().horizontalAdvance("100 %"));
        QCOMPARE(frm.ProxyHostEdit->text(), QString("proxy.isp.ru"));
        QCOMPARE(frm.UserProxyEdit->text(), QString("ivanov"));
        QCOMPARE(frm.UserProxyPass->text(), QString("secret-1"));
        QCOMPARE(frm.UserProxyPass->echoMode(), QLineEdit::Password);
        frm.ConnectComboBox->setCurrentIndex(1);
        // The slot is called directly after the index is set, so the step does not depend on which
        // combo box signal it is connected to. Index 1 unfolds the proxy group, and going back to
        // 0 must restore the exact compact height.
        frm.ConnectComboBoxChange();
        QCOMPARE(frm.FormHeight(), 237);
        QCOMPARE(frm.Panel1->height(), 168);
        QVERIFY(frm.ProxyGroup->isVisible());
        frm.ConnectComboBox->setCurrentIndex(0);
        frm.ConnectComboBoxChange();
        QCOMPARE(frm.FormHeight(), 159);
    }

    // The program's own version is 1.1.5.1. Only a higher one is offered, but the version found is
    // shown in each case, even an older one.
    void checksTheVersion_data()
    {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<bool>("offer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("same") << "1.1.5.1" << false << "1.1.5.1";
        QTest::newRow("newer") << "1.1.6.0" << true << "1.1.6.0";
        QTest::newRow("older") << "1.1.4.0" << false << "1.1.4.0";
        QTest::newRow("newer by its tenth build") << "1.1.5.10" << true << "1.1.5.10";
    }
    void checksTheVersion()
    {
        QFETCH(QString, ver);
        QFETCH(bool, offer);
        QFETCH(QString, shown);
        // The annotation has three lines parted by \r\n. They must arrive in the list box as three
        // items, without stray control characters or an empty item at the end.
        server->Routes["/Upload/Newver.dat"]
            = { 200, VersionFile(dir.path(), ver, "Новый генератор\r\nИсправлены ошибки\r\nАрхив быстрее") };
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        frm.CheckBtn->click();
        QCOMPARE(frm.Mode(), 1);
        QCOMPARE(server->Requests.size(), 1);
        QVERIFY(server->Requests[0].startsWith("GET /Upload/Newver.dat HTTP/1.0"));
        QCOMPARE(frm.VerNewLab->text(), shown);
        QVERIFY(frm.CheckBtn->isEnabled());
        // A newer version opens the second page without a word; any other gives one message and
        // leaves the window compact.
        if (offer) {
            QVERIFY(rec.Requests.isEmpty());
            QCOMPARE(frm.FormHeight(), 400);
            QCOMPARE(frm.Notebook1->currentIndex(), 1);
            QCOMPARE(Lines(frm.ListBox1),
                QStringList({ "Новый генератор", "Исправлены ошибки", "Архив быстрее" }));
            QVERIFY(frm.ListBox1->height() > 200);
        } else {
            QCOMPARE(
                Texts(rec), QStringList { "У Вас последняя версия программы.\n\rОбновление не требуется." });
            QCOMPARE(rec.Requests[0].Caption, QString());
            QCOMPARE(frm.FormHeight(), 159);
            QCOMPARE(frm.Notebook1->currentIndex(), 0);
        }
        // The check must remove its temporary copy of the description whichever way it ends.
        QCOMPARE(TempLeftovers(temp), QStringList());
    }

    void checkFailures_data()
    {
        QTest::addColumn<TRoute>("route");
        QTest::addColumn<QString>("message");
        QTest::newRow("error status") << TRoute { 404, "missing" } << ConnectError;
        // One byte above the limit, so this is the smallest reply that must be refused for its
        // length.
        QTest::newRow("too long") << TRoute {
            200, QByteArray(MaxVersionFileBytes + 1, 'x')
        } << "Ответ сервера длиннее 1024 КБ: это не описание версии.\n\rПроверка прервана.";
        // 200 bytes are well within the limit, so this reply gets past the length check and fails
        // only when it is read as a description.
        QTest::newRow("damaged file") << TRoute { 200, QByteArray(200, 'x') }
                                      << "Ответ сервера повреждён или не является описанием версии !\n\r%url";
        QTest::newRow("empty reply") << TRoute { 200, QByteArray() }
                                     << "Сервер прислал пустой ответ !\n\r%url";
        // The null version leaves the key out; the row below has the key with a word in it. Both
        // must end in the same message, and neither word nor blank may reach VerNewLab.
        QTest::newRow("no Ver") << TRoute { 200, VersionFile(dir.path(), QString(), "Строка") }
                                << "В ответе сервера нет номера версии !\n\r%url";
        QTest::newRow("Ver that is no version") << TRoute { 200, VersionFile(dir.path(), "новая", "Строка") }
                                                << "В ответе сервера нет номера версии !\n\r%url";
    }
    void checkFailures()
    {
        QFETCH(TRoute, route);
        QFETCH(QString, message);
        server->Routes["/Upload/Newver.dat"] = route;
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        frm.CheckBtnClick();
        // The address contains the port of this row's server, which does not exist yet when the
        // data function runs. The rows therefore carry %url and the real address is put in here.
        message.replace("%url", UpdateUrl(VersionPath));
        QCOMPARE(Texts(rec), QStringList { message });
        QCOMPARE(frm.VerNewLab->text(), QString("?.?.?.?"));
        QCOMPARE(frm.Notebook1->currentIndex(), 0);
        QVERIFY(frm.CheckBtn->isEnabled());
        QCOMPARE(TempLeftovers(temp), QStringList());
    }

    void noServer()
    {
        // The probe lets the system pick a free port and gives it up at the end of the block.
        // Nobody listens there afterwards, so the connection is refused at once instead of waiting
        // for a time limit.
        quint16 port;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        // Replaces the host that init stored, and must do so before the check is started.
        Store().setValue("Update/UpdateHost", QString("http://127.0.0.1:%1").arg(port));
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        frm.CheckBtnClick();
        QCOMPARE(Texts(rec), QStringList { ConnectError });
    }

    void downloads_data()
    {
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // With a known length progress is a percentage. Without one there is no total to divide
        // by, so the kilobytes received are shown: 200000 / 1024 is 195.3, shown as 195.
        QTest::newRow("with its length") << false << "0 %"
                                         << "100 %";
        QTest::newRow("without a length") << true << "0 КБ"
                                          << "195 КБ";
    }
    void downloads()
    {
        QFETCH(bool, noLength);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QByteArray archive = Archive(200000);
        // toHex gives small letters, so toUpper makes sure that a checksum published in capitals
        // is accepted too.
        server->Routes["/Upload/Newver.dat"] = { 200,
            VersionFile(dir.path(), "1.1.6.0", "Новое",
                QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex().toUpper()) };
        server->Routes["/Upload/Tiravo.rar"] = { 200, archive, {}, noLength };
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        // The check comes first because the description brings the checksum the archive is
        // compared with after the download.
        frm.CheckBtnClick();
        QCOMPARE(frm.Notebook1->currentIndex(), 1);
        QStringList begins, percents;
        QList<bool> barShown;
        // Connected after the check, so that its events stay out of the lists. Qt calls slots in
        // the order they were connected, so handlers connected earlier have already run when the
        // label is read here.
        connect(frm.HttpCli1, &THttpClient::DocBegin, &frm, [&] { begins << frm.ProcLab->text(); });
        connect(frm.HttpCli1, &THttpClient::DocData, &frm, [&] {
            percents << frm.ProcLab->text();
            barShown << frm.PB1->isVisible();
        });
        frm.LoadBtn->click();
        QCOMPARE(frm.Mode(), 2);
        QVERIFY(server->Requests.last().startsWith("GET /Upload/Tiravo.rar HTTP/1.0"));
        const QString target = ProgPath + "Update/Tiravo.rar";
        QCOMPARE(Texts(rec), QStringList { "Файл успешно сохранен " + QDir::toNativeSeparators(target) });
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares every byte, which catches damage that a matching file size would hide.
        QCOMPARE(f.readAll(), archive);
        QCOMPARE(begins, QStringList { first });
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.last(), last);
        QVERIFY(!barShown.contains(false));
        // The count only grows.
        int before = 0;
        for (const QString &p : percents) {
            // Takes the number before the space, so "42 %" gives 42 and "195 КБ" gives 195; one
            // loop serves both rows.
            const int n = p.section(' ', 0, 0).toInt();
            QVERIFY(n >= before);
            before = n;
        }
        // Back to the compact form; the download can start again from there.
        QVERIFY(!frm.PB1->isVisible());
        QVERIFY(!frm.ProcLab->isVisible());
        QCOMPARE(frm.FormHeight(), 159);
        QCOMPARE(frm.Notebook1->currentIndex(), 0);
        QVERIFY(frm.LoadBtn->isEnabled());
        // The finished archive is the only file in the folder: no partial download may stay beside
        // it.
        QCOMPARE(QDir(ProgPath + "Update").entryList(QDir::Files), QStringList { "Tiravo.rar" });
    }

    void failedDownloadKeepsTheEarlierOne_data()
    {
        QTest::addColumn<TRoute>("route");
        QTest::addColumn<QString>("message");
        QTest::newRow("error status") << TRoute { 500, "broken" } << ConnectError;
        // The server announces 3000 bytes but stops after 1000. The timer in the test then closes
        // the connection, so the form sees a body that ends too early.
        QTest::newRow("cut short") << TRoute { 200, Archive(3000), {}, false, 1000 } << ConnectError;
        // No check is made in this test, so the form has no checksum, yet the message speaks of
        // the content: what the server sent is recognised as no archive before any checksum
        // matters.
        QTest::newRow("not an archive") << TRoute { 200, "<html>Войдите в сеть</html>" }
                                        << "Сервер прислал не архив программы.\n\rФайл не сохранен.";
    }
    void failedDownloadKeepsTheEarlierOne()
    {
        QFETCH(TRoute, route);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(ProgPath + "Update"));
        // Stands for a good archive from an earlier day. Its text is no archive at all, so any
        // replacement or truncation is seen in the comparison at the end.
        QFile old(ProgPath + "Update/Tiravo.rar");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier download");
        old.close();
        server->Routes["/Upload/Tiravo.rar"] = route;
        // LoadBtnClick does not return while the transfer runs, so the break is scheduled
        // beforehand and fires in the event loop the download keeps running. With the server as
        // context object the timer is dropped if the server goes first.
        if (route.StallAfter >= 0)
            QTimer::singleShot(300, server.get(), [this] {
                for (QTcpSocket *s : server->findChildren<QTcpSocket *>())
                    s->disconnectFromHost();
            });
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        frm.LoadBtnClick();
        QCOMPARE(Texts(rec), QStringList { message });
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an earlier download"));
        QCOMPARE(QDir(ProgPath + "Update").entryList(QDir::Files), QStringList { "Tiravo.rar" });
        QVERIFY(frm.LoadBtn->isEnabled());
    }

    // The archive is kept only when it is the one the description names: a
    // different one (a byte changed on the way, or another archive) and one
    // without a published checksum are removed, with the reason, and an
    // earlier download stays.
    void archiveMustMatchItsChecksum_data()
    {
        QTest::addColumn<QByteArray>("published");
        QTest::addColumn<QString>("message");
        // One byte longer than the archive served, so its checksum has the right form and only the
        // value differs.
        const QByteArray other = Archive(50000) + "x";
        QTest::newRow("another archive")
            << QCryptographicHash::hash(other, QCryptographicHash::Sha256).toHex()
            << "Контрольная сумма архива не совпадает с опубликованной:\n\rархив поврежден или подменен.\n\r"
               "Файл не сохранен.";
        QTest::newRow("none published")
            << QByteArray()
            << "Сервер не сообщил контрольную сумму архива: его нельзя проверить.\n\rФайл не сохранен.";
        // These are valid hex digits, but a SHA-256 checksum has 64 of them. A value of the wrong
        // length counts as none published, not as a mismatch.
        QTest::newRow("not a checksum")
            << QByteArray("1234")
            << "Сервер не сообщил контрольную сумму архива: его нельзя проверить.\n\rФайл не сохранен.";
    }
    void archiveMustMatchItsChecksum()
    {
        QFETCH(QByteArray, published);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(ProgPath + "Update"));
        QFile old(ProgPath + "Update/Tiravo.rar");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier download");
        old.close();
        server->Routes["/Upload/Newver.dat"]
            = { 200, VersionFile(dir.path(), "1.1.6.0", "Новое", published) };
        server->Routes["/Upload/Tiravo.rar"] = { 200, Archive(50000) };
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        // The window learns the published checksum only from this check; without it all three rows
        // would end in the same message.
        frm.CheckBtnClick();
        QCOMPARE(frm.Notebook1->currentIndex(), 1);
        frm.LoadBtn->click();
        // The archive is really fetched in each row, also when no checksum was published, so the
        // refusal comes after the transfer and before the earlier file is touched.
        QVERIFY(server->Requests.last().startsWith("GET /Upload/Tiravo.rar HTTP/1.0"));
        QCOMPARE(Texts(rec), QStringList { message });
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an earlier download"));
        QCOMPARE(QDir(ProgPath + "Update").entryList(QDir::Files), QStringList { "Tiravo.rar" });
        QVERIFY(frm.LoadBtn->isEnabled());
    }

    // A program the package manager installed downloads nothing: it says
    // where its updates come from.
    void packagedProgramDownloadsNothing()
    {
        QTemporaryDir lists;
        // The list has one path per line, as dpkg keeps it. The running program's own path in it
        // is what marks the program as installed from a package.
        PackageFileList = lists.filePath("tiravo2005.list");
        QFile list(PackageFileList);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("/.\n/usr\n" + QCoreApplication::applicationFilePath().toLocal8Bit() + "\n");
        list.close();
        const QByteArray archive = Archive(5000);
        server->Routes["/Upload/Newver.dat"] = { 200,
            VersionFile(dir.path(), "1.1.6.0", "Новое",
                QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex()) };
        server->Routes["/Upload/Tiravo.rar"] = { 200, archive };
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        frm.CheckBtnClick();
        frm.LoadBtn->click();
        // Cleared before the comparisons, because a failed QCOMPARE leaves the function at once
        // and the path would stay set for the tests that follow.
        PackageFileList.clear();
        QCOMPARE(Texts(rec), QStringList { PackagedUpdateText });
        // The check itself is still allowed, so the last request is the one for the description;
        // only the archive is never asked for.
        QVERIFY(!server->Requests.last().contains("Tiravo.rar"));
        QVERIFY(!QFile::exists(ProgPath + "Update/Tiravo.rar"));
    }

    // Cancel and closing the window end any transfer within a second, a
    // version check too, whatever the server does; the player is told that it
    // was cancelled, and nothing is kept.
    void cancelEndsAnyTransfer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<TRoute>("route");
        QTest::addColumn<bool>("close"); // the window's close button, not "Отмена"
        // The server takes the request and sends nothing, so no incoming data can wake the
        // transfer and let it notice the cancel.
        TRoute silent(200, "never sent");
        silent.Silent = true;
        TRoute drip(200, VersionFile(dir.path(), "1.1.6.0", "new"));
        drip.DripMs = 500; // two bytes a second
        // Sends 50000 of 200000 bytes and then falls silent, so a partly received file exists when
        // the cancel comes.
        TRoute stall(200, Archive(200000), {}, false, 50000);
        QTest::newRow("check, silent server, Cancel") << 1 << silent << false;
        QTest::newRow("check, two bytes a second, closed") << 1 << drip << true;
        QTest::newRow("download, stalled, Cancel") << 2 << stall << false;
        QTest::newRow("download, silent server, closed") << 2 << silent << true;
    }
    void cancelEndsAnyTransfer()
    {
        QFETCH(int, mode);
        QFETCH(TRoute, route);
        QFETCH(bool, close);
        server->Routes[mode == 1 ? "/Upload/Newver.dat" : "/Upload/Tiravo.rar"] = route;
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        // A download is normally started from the second page, which a successful check opens. No
        // check is made here, so the page is set by hand.
        frm.Notebook1->setCurrentIndex(mode == 1 ? 0 : 1);
        QElapsedTimer sinceClick;
        // Runs inside the event loop of the check or download started below, 700 ms into the
        // transfer. It captures locals by reference, which is sound because that call returns
        // before they go out of scope.
        QTimer::singleShot(700, &frm, [&] {
            sinceClick.start();
            if (close)
                frm.close();
            else
                (mode == 1 ? frm.ExitBtn : frm.Exit2Btn)->click();
        });
        if (mode == 1)
            frm.CheckBtnClick();
        else
            frm.LoadBtnClick();
        // The clock is started only by the timer, so an invalid one means that the transfer ended
        // by itself before the 700 ms and nothing was cancelled.
        QVERIFY(sinceClick.isValid());
        QVERIFY2(sinceClick.elapsed() < 1000, qPrintable(QString::number(sinceClick.elapsed())));
        QCOMPARE(Texts(rec), QStringList { TFindNewFrm::FailureText(mode, THttpResult::Aborted) });
        // The expected text above comes from FailureText itself, so this line makes sure that it
        // is not simply the connection error.
        QVERIFY(!Texts(rec).contains(ConnectError));
        QVERIFY(!frm.isVisible());
        QCOMPARE(frm.result(), int(QDialog::Rejected));
        // entryList is empty for a missing folder as well, so this holds whether or not Update was
        // created before the cancel.
        QCOMPARE(QDir(ProgPath + "Update").entryList(QDir::Files), QStringList());
        QCOMPARE(TempLeftovers(temp), QStringList());
    }

    // A description that does not come in time, or a server that goes quiet,
    // ends the transfer with a message that says so.
    void slowServersEndWithAMessage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<TRoute>("route");
        QTest::addColumn<int>("failure");
        TRoute drip(200, VersionFile(dir.path(), "1.1.6.0", "new"));
        // A byte every 200 ms is far below the stall limit of 800 ms set in the test, so this
        // transfer never counts as stalled. Only the limit of 1500 ms on the whole check can end
        // it.
        drip.DripMs = 200; // bytes keep coming, too slowly
        TRoute silent(200, "never sent");
        silent.Silent = true;
        QTest::newRow("check, too slow") << 1 << drip << int(THttpResult::TimedOut);
        // With no byte at all the stall limit of 800 ms runs out before the 1500 ms for the whole
        // check, so the reason must be Stalled and not TimedOut.
        QTest::newRow("check, nothing comes") << 1 << silent << int(THttpResult::Stalled);
        QTest::newRow("download stops halfway")
            << 2 << TRoute(200, Archive(200000), {}, false, 50000) << int(THttpResult::Stalled);
    }
    void slowServersEndWithAMessage()
    {
        QFETCH(int, mode);
        QFETCH(TRoute, route);
        QFETCH(int, failure);
        // Both limits are static and shared by all windows, so the old values are kept and put
        // back once the form is gone.
        const int oldTime = TFindNewFrm::CheckTimeLimit, oldStall = TFindNewFrm::StallLimit;
        TFindNewFrm::CheckTimeLimit = 1500;
        TFindNewFrm::StallLimit = 800;
        server->Routes[mode == 1 ? "/Upload/Newver.dat" : "/Upload/Tiravo.rar"] = route;
        TMessageRecorder rec;
        QElapsedTimer clock;
        clock.start();
        {
            TFindNewFrm frm;
            frm.show();
            if (mode == 1)
                frm.CheckBtnClick();
            else
                frm.LoadBtnClick();
            QCOMPARE(Texts(rec), QStringList { TFindNewFrm::FailureText(mode, failure) });
            QVERIFY(frm.isVisible()); // the window stays for another try
        }
        TFindNewFrm::CheckTimeLimit = oldTime;
        TFindNewFrm::StallLimit = oldStall;
        QVERIFY(clock.elapsed() < 5000);
        // The message gives the limit in whole seconds, rounded down: 1500 ms appears as 1 and 800
        // ms as 0. This ties the text to the limit that really ended the transfer.
        QVERIFY(Texts(rec).first().contains(failure == THttpResult::TimedOut ? "1 секунд" : "0 секунд"));
        QCOMPARE(QDir(ProgPath + "Update").entryList(QDir::Files), QStringList());
    }

    void folderThatCannotBeMade()
    {
        // A plain file takes the folder's name, so mkpath fails whatever rights the user has; a
        // folder without write permission would not stop root.
        QFile blocker(ProgPath + "Update");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        frm.LoadBtnClick();
        QCOMPARE(Texts(rec),
            QStringList {
                "Не могу создать папку - \"" + QDir::toNativeSeparators(ProgPath + "Update") + "\"" });
        // The folder is made before anything is sent, so a download that could not be saved costs
        // no traffic.
        QVERIFY(server->Requests.isEmpty());
    }

    void browserProxy_data()
    {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("host and port") << QByteArray("http://cache.isp.ru:3128/") << "cache.isp.ru"
                                       << "3128";
        // An address without scheme and port is accepted too, and the port becomes 80.
        QTest::newRow("no port") << QByteArray("cache.isp.ru") << "cache.isp.ru"
                                 << "80";
        // With no proxy in the environment both fields must become empty; keeping the typed values
        // would show a proxy that the browser setting does not name.
        QTest::newRow("none") << QByteArray() << ""
                              << "";
    }
    void browserProxy()
    {
        QFETCH(QByteArray, env);
        QFETCH(QString, host);
        QFETCH(QString, port);
        Store().setValue("Proxy/ProxyHost", "typed.isp.ru");
        Store().setValue("Proxy/ProxyPort", "8080");
        qputenv("http_proxy", env);
        TFindNewFrm frm;
        frm.show();
        frm.ConnectComboBox->setCurrentIndex(2);
        frm.ConnectComboBoxChange();
        // The variable belongs to the whole process, so it is emptied before the comparisons,
        // which may leave the function early.
        qputenv("http_proxy", "");
        QCOMPARE(frm.ProxyHostEdit->text(), host);
        QCOMPARE(frm.ProxyPortEdit->text(), port);
        QCOMPARE(frm.FormHeight(), 237);
    }

    void theProxyOfTheFirstCheckStays()
    {
        TTestProxy proxy;
        if (!proxy.Start())
            QSKIP("tinyproxy is not available");
        // The same version as the program's own, so each check ends with one message and the
        // window stays on the first page, ready for the second check.
        server->Routes["/Upload/Newver.dat"] = { 200, VersionFile(dir.path(), "1.1.5.1", "") };
        TMessageRecorder rec;
        TFindNewFrm frm;
        frm.show();
        frm.ConnectComboBox->setCurrentIndex(1);
        frm.ConnectComboBoxChange();
        frm.ProxyHostEdit->setText("127.0.0.1");
        frm.ProxyPortEdit->setText(QString::number(proxy.Port()));
        frm.UserProxyEdit->setText(TTestProxy::User);
        frm.UserProxyPass->setText(TTestProxy::Password);
        frm.CheckBtnClick();
        // The Via header is added by the proxy, so finding it in what the server received proves
        // that the request went that way.
        QVERIFY(server->LastHeader("Via").contains("tinyproxy"));
        frm.ConnectComboBox->setCurrentIndex(0);
        frm.ConnectComboBoxChange();
        frm.CheckBtnClick();
        QCOMPARE(server->Requests.size(), 2);
        // Direct connection is chosen now, yet the request still carries the proxy's mark: the
        // form keeps the route of its first check for as long as it lives.
        QVERIFY(server->LastHeader("Via").contains("tinyproxy"));
        QCOMPARE(rec.Requests.size(), 2);
    }

    void closingStoresTheProxyFields()
    {
        Store().setValue("Proxy/UserProxyName", "ivanov");
        {
            TFindNewFrm frm;
            frm.show();
            frm.ProxyHostEdit->setText("proxy.isp.ru");
            frm.ProxyPortEdit->setText("3128");
            // An emptied user name is not written, so the stored "ivanov" must survive closing.
            // The filled fields replace what was stored.
            frm.UserProxyEdit->clear();
            frm.UserProxyPass->setText("secret-2");
            frm.ExitBtn->click();
            QVERIFY(!frm.isVisible());
        }
        QCOMPARE(Store().value("Proxy/ProxyHost").toString(), QString("proxy.isp.ru"));
        QCOMPARE(Store().value("Proxy/ProxyPort").toString(), QString("3128"));
        QCOMPARE(Store().value("Proxy/UserProxyName").toString(), QString("ivanov"));
        // The store holds the password only in its protected form; LoadSettings then has to turn
        // it back into the typed text.
        QVERIFY(IsProtectedSecret(Store().value("Proxy/UserProxyPass").toString()));
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("secret-2"));
    }

    // The keyring that holds the password is away: the field says so, and
    // closing the window keeps the password where it is for the next time.
    void unreadablePasswordSaysWhy()
    {
        // The mark is stored in place of the password and says that the keyring holds it.
        // initTestCase has barred the keyring, so the form cannot read it.
        Store().setValue("Proxy/UserProxyPass", KeyringMark);
        {
            TFindNewFrm frm;
            frm.show();
            QCOMPARE(frm.UserProxyPass->text(), QString());
            QCOMPARE(frm.UserProxyPass->placeholderText(), QString("не прочитан"));
            QVERIFY(frm.UserProxyPass->toolTip().contains("связке ключей"));
            frm.ExitBtn->click();
        }
        // The field was empty at closing. Writing that back would erase the mark and with it the
        // only pointer to the password in the keyring.
        QCOMPARE(Store().value("Proxy/UserProxyPass").toString(), QString(KeyringMark));
        // Once a readable password is stored, a new window must show neither the hint nor the
        // tooltip.
        QVERIFY(WriteProxyPassword("secret-1"));
        TFindNewFrm frm;
        frm.show();
        QCOMPARE(frm.UserProxyPass->placeholderText(), QString());
        QCOMPARE(frm.UserProxyPass->toolTip(), QString());
    }

    // A settings file edited by hand stays byte for byte when the window is
    // closed without a change; a change writes only the field changed.
    void closingWritesOnlyWhatChanged()
    {
        Store().setValue("Proxy/ProxyHost", "proxy.isp.ru");
        Store().setValue("Proxy/UserProxyName", "ivanov");
        QVERIFY(WriteProxyPassword("secret-1"));
        const QString sealed = Store().value("Proxy/UserProxyPass").toString();
        const QString file = Store().fileName();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // QSettings drops comment lines when it rewrites a file, so the first line betrays any
        // write. The extra section checks that keys unknown to the program survive.
        const QByteArray edited = "; written by hand\n\n" + f.readAll() + "\n[Mine]\nnote = kept as it is\n";
        f.close();
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(edited);
        f.close();

        // Opens a window, applies the given edit and leaves through the exit button. The form is
        // destroyed on return, so the file can be read right after the call.
        const auto closeWindow = [](const std::function<void(TFindNewFrm &)> &edit) {
            TFindNewFrm frm;
            frm.show();
            edit(frm);
            frm.ExitBtn->click();
        };
        closeWindow([](TFindNewFrm &) {});
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), edited);
        f.close();

        // This change does make QSettings rewrite the file, so from here on the values are
        // compared and no longer the bytes.
        closeWindow([](TFindNewFrm &frm) { frm.ProxyPortEdit->setText("3128"); });
        QCOMPARE(Store().value("Proxy/ProxyPort").toString(), QString("3128"));
        QCOMPARE(Store().value("Proxy/ProxyHost").toString(), QString("proxy.isp.ru"));
        QCOMPARE(Store().value("Proxy/UserProxyPass").toString(), sealed); // not sealed anew
        QCOMPARE(Store().value("Mine/note").toString(), QString("kept as it is"));
    }

    void aboutBox()
    {
        TAboutFrm frm;
        frm.show();
        QCOMPARE(frm.size(), QSize(303, 208));
        QCOMPARE(frm.VerLab->text(), QString("v1.1.5.1"));
        QCOMPARE(frm.PageControl1->currentIndex(), 0);
        QCOMPARE(frm.PageControl1->tabText(0), QString("О программе"));
        QCOMPARE(frm.PageControl1->tabText(1), QString("Благодарности"));
        // The scrolling text runs only while its page is in front: stopped at first, started by
        // changing to page 1, stopped by going back.
        QVERIFY(!frm.SecretPanel1->isActive());
        frm.PageControl1->setCurrentIndex(1);
        QVERIFY(frm.SecretPanel1->isActive());
        QCOMPARE(frm.SecretPanel1->interval(), 45);
        QCOMPARE(frm.SecretPanel1->direction(), TScrollText::Upwards);
        // The offset moves only when the event loop runs, so this line keeps processing events
        // until the first step has been made or the wait runs out.
        QTRY_VERIFY(frm.SecretPanel1->offset() > 0);
        frm.PageControl1->setCurrentIndex(0);
        QVERIFY(!frm.SecretPanel1->isActive());
        // Returns to the scrolling page so that the box is closed while the text moves; closing
        // must stop it as well.
        frm.PageControl1->setCurrentIndex(1);
        frm.BitBtn1Click();
        QVERIFY(!frm.isVisible());
        QVERIFY(!frm.SecretPanel1->isActive());
        QCOMPARE(frm.result(), int(QDialog::Accepted));
    }

    void webLinks_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opened") << true;
        QTest::newRow("cannot open") << false;
    }
    void webLinks()
    {
        QFETCH(bool, opens);
        QList<QUrl> asked;
        // Takes the place of the desktop's handler, so no browser or mail program starts. It holds
        // references to locals and is therefore taken out before the function returns.
        SetUrlOpener([&](const QUrl &u) {
            asked << u;
            return opens;
        });
        TMessageRecorder rec;
        WebHomeItemClick();
        MailItemClick();
        SetUrlOpener({});
        QCOMPARE(asked, QList<QUrl>({ QUrl("http://" + server->Host()), QUrl("mailto:" + FeedbackAddress) }));
        // Each link that cannot be opened gives its own message, so two clicks make two; a failure
        // of the first does not keep the second from being asked.
        const QStringList expected
            = opens ? QStringList() : QStringList { "Произошла ошибка.", "Произошла ошибка." };
        QCOMPARE(Texts(rec), expected);
        if (!opens)
            QCOMPARE(rec.Requests[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void theInfoMenu()
    {
        TMainFrm main;
        QList<QUrl> asked;
        SetUrlOpener([&](const QUrl &u) {
            asked << u;
            return true;
        });
        main.MenuItem("WebHomeItem")->trigger();
        main.MenuItem("MailItem")->trigger();
        SetUrlOpener({});
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].scheme(), QString("mailto"));

        QString seen;
        // The menu action does not come back until the box is closed, so this hook reads the
        // version and presses the button from inside. Without it the trigger would wait for a
        // user.
        TAboutFrm::OnShown = [&](TAboutFrm &f) {
            seen = f.VerLab->text();
            f.BitBtn1->click();
        };
        main.MenuItem("AboutItem")->trigger();
        // The hook refers to the local variable seen, so it is removed as soon as the box has
        // closed.
        TAboutFrm::OnShown = nullptr;
        QCOMPARE(seen, QString("v1.1.5.1"));

        // Emptied so that the next comparison can pass only on a text the update window's hook has
        // set.
        seen.clear();
        TFindNewFrm::OnShown = [&](TFindNewFrm &f) {
            seen = f.VerOldLab->text();
            f.ExitBtn->click();
        };
        main.MenuItem("UpdateItem")->trigger();
        TFindNewFrm::OnShown = nullptr;
        QCOMPARE(seen, QString("1.1.5.1"));
        // After closing, neither window may remain among the children of the main window, or each
        // use of the menu would add another one.
        QVERIFY(main.findChildren<TFindNewFrm *>().isEmpty());
        QVERIFY(main.findChildren<TAboutFrm *>().isEmpty());
    }
};

// The class is declared in a .cpp file, so the moc code that its Q_OBJECT needs is included below,
// where the whole class is already known.
TIRAVO_TEST_MAIN(TstFindNew)
#include "tst_findnew.moc"
