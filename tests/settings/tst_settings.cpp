// The settings store in a throwaway configuration folder: QSettings and the
// key file of the protected password point into a temporary folder, never at
// the real user's.
#include "SettingsFixture.h"
#include "platform/Secret.h"
#include "settings/Settings.h"
#include "settings/ShortCut.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes raw values into the settings store or the key file, runs LoadSettings, and compares the
// global Settings with what each case expects. Qt Test calls init before every test function and
// every data row, so each starts with an empty store, no voice library and no key file, and rows
// do not depend on their order. Settings, ProgPath and the data file key are process-wide; cleanup
// restores the last of them. This function flattens a TSettings into a map by field name, so one
// row can name the field it checks and the rest can be compared in one go.
QVariantMap fields(const TSettings &s)
{
    // The int casts make the numeric entries hold the same type as the literals in the expected
    // tables. A field left out here escapes both the check of the defaults and the check that
    // nothing else has moved.
    return {
        { "Zvuk1", int(s.Zvuk1) },
        { "Zvuk2", int(s.Zvuk2) },
        { "Zvuk3", int(s.Zvuk3) },
        { "Zvuk4", int(s.Zvuk4) },
        { "Zvuk5", s.Zvuk5 },
        { "Zvuk6", s.Zvuk6 },
        { "NameZvuk1", s.NameZvuk1 },
        { "NameZvuk2", s.NameZvuk2 },
        { "NameZvuk3", s.NameZvuk3 },
        { "NameZvuk4", s.NameZvuk4 },
        { "ProxyHost", s.ProxyHost },
        { "ProxyPort", s.ProxyPort },
        { "UserProxyName", s.UserProxyName },
        { "UserProxyPass", s.UserProxyPass },
        { "HotBufKey", s.HotBufKey },
        { "HotDiskKey", s.HotDiskKey },
        { "PathSave", s.PathSave },
        { "TypeFile", int(s.TypeFile) },
        { "Delta", int(s.Delta) },
    };
}

using fx::store;

// Opens a store for this one read. A missing key and an empty value both come back as an empty
// string, so this cannot tell them apart.
QString stored(const QString &key)
{
    return store()->value(key).toString();
}

} // namespace

// The temporary folder is a member, so it outlives all the test functions and is deleted together
// with this object.
class TstSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Joined without a separator, so ProgPath must end in a slash and must already be set by
    // initTestCase.
    QString voiceLibrary() const { return ProgPath + "Sound.dll"; }

private Q_SLOTS:
    // Runs once, before any store is opened. If it fails, Qt Test runs none of the test functions.
    void initTestCase()
    {
        // The keyring is left off here, which is why the password tests below can expect a sealed
        // value in the settings and a key file on disk.
        fx::useThrowawaySettings(dir);
        ProgPath = dir.filePath("prog") + "/";
        QVERIFY(QDir().mkpath(ProgPath));
    }
    // A key file left from the previous row would still unseal values or be refused, and a left
    // voice library would turn speech on, so both go along with the stored values.
    void init()
    {
        store()->clear();
        QFile::remove(voiceLibrary());
        QFile::remove(SecretKeyFile());
    }
    // LoadSettings also sets the data file key, which is global. Qt Test calls this after a failed
    // row too, so a custom key never reaches the next one.
    void cleanup() { SetDataFileKey(DefaultDataFileKey); }

    void defaultsForANewUser()
    {
        // Starts from a key that is not the default, so the check below proves that LoadSettings
        // puts the default back and does not merely leave it alone.
        SetDataFileKey("somethingElse");
        LoadSettings();
        const QVariantMap expected {
            { "Zvuk1", 0 },
            { "Zvuk2", 0 },
            { "Zvuk3", 0 },
            { "Zvuk4", 0 },
            { "Zvuk5", false },
            { "Zvuk6", false },
            { "NameZvuk1", "" },
            { "NameZvuk2", "" },
            { "NameZvuk3", "" },
            { "NameZvuk4", "" },
            { "ProxyHost", "" },
            { "ProxyPort", "" },
            { "UserProxyName", "" },
            { "UserProxyPass", "" },
            { "HotBufKey", "Ctrl+Shift+C" },
            { "HotDiskKey", "Ctrl+Shift+D" },
            { "PathSave", DefaultPathSave() },
            { "TypeFile", 1 },
            { "Delta", 30 },
        };
        QCOMPARE(fields(Settings), expected);
        QCOMPARE(DataFileKey(), QByteArray(DefaultDataFileKey));
        QVERIFY(ProxyPasswordError().isEmpty());
#ifndef Q_OS_WIN
        QVERIFY(QDir::isAbsolutePath(DefaultPathSave()));
#endif
    }

    // Each row stores one value under one key and gives the field it should land in. The rows come
    // in groups around a limit: text is cut to its maximum length, while a number that cannot be
    // parsed or does not fit falls back to the default.
    void loadsStoredValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        const QString long300 = QString(300, 'n');
        // The field name is the part of the key after the first slash, so "Zvuk/Zvuk1" checks the
        // entry "Zvuk1". A key whose second part differs from the name used in fields() cannot be
        // tested through this helper.
        auto row = [](const char *name, const QString &key, const QVariant &value, const QVariant &expected) {
            QTest::newRow(name) << key << value << key.section('/', 1) << expected;
        };
        row("sound choice", "Zvuk/Zvuk1", "1", 1);
        row("sound choice off", "Zvuk/Zvuk4", "2", 2);
        row("sound choice stored as a number", "Zvuk/Zvuk2", 2, 2);
        // Loading only asks that the number parses and fits, not that it is one of the offered
        // choices, so 9 is kept as 9.
        row("sound choice out of its range", "Zvuk/Zvuk3", "9", 9);
        row("sound choice unparsable", "Zvuk/Zvuk3", "x", 0);
        row("sound choice empty", "Zvuk/Zvuk1", "", 0);
        row("sound choice negative", "Zvuk/Zvuk2", "-1", 0);
        // 70000 is above 65535, so it becomes the default 0 instead of wrapping round to 4464.
        row("sound choice beyond 16 bits", "Zvuk/Zvuk4", "70000", 0);
        row("sound choice with spaces", "Zvuk/Zvuk1", " 2 ", 2);
        row("own sound 300 characters", "Zvuk/NameZvuk1", long300, long300.left(255));
        row("own sound empty", "Zvuk/NameZvuk2", "", "");
        row("own sound Cyrillic", "Zvuk/NameZvuk3", "/home/игрок/звон.wav", "/home/игрок/звон.wav");
        row("own sound with a comma", "Zvuk/NameZvuk4", "C:\\a,b.wav", "C:\\a,b.wav");
        // The stored text has a zero character after "a.wav"; all from that character on is
        // dropped.
        row("own sound cut at a zero character", "Zvuk/NameZvuk1", QString("a.wav") + QChar(0) + "junk",
            "a.wav");
        row("proxy host 25 characters", "Proxy/ProxyHost", QString(25, 'h'), QString(20, 'h'));
        row("proxy port 12 characters", "Proxy/ProxyPort", "123456789012", "1234567890");
        row("proxy user 21 characters", "Proxy/UserProxyName", QString(21, 'u'), QString(20, 'u'));
        row("plain password", "Proxy/UserProxyPass", "secret", "secret");
        row("plain password 25 characters", "Proxy/UserProxyPass", QString(25, 'p'), QString(20, 'p'));
        row("empty shortcut is none", "HotKey/HotBufKey", "", "");
        row("other shortcut", "HotKey/HotDiskKey", "Alt+F5", "Alt+F5");
        row("shortcut 31 characters", "HotKey/HotBufKey", QString(31, 's'), QString(30, 's'));
        row("picture folder", "FileSave/PathSave", "/srv/pictures", "/srv/pictures");
        row("picture folder empty", "FileSave/PathSave", "", "");
        row("PNG pictures", "FileSave/TypeFile", "2", 2);
        row("BMP pictures", "FileSave/TypeFile", "0", 0);
        // The default picture type is 1, not 0, so an unreadable value must not turn into 0, which
        // is a valid type of its own.
        row("picture type unparsable", "FileSave/TypeFile", "abc", 1);
        row("wheel step", "Digit/Delta", "120", 120);
        // Zero is accepted as a real value and is not taken for "missing", which would give 30.
        row("wheel step 0", "Digit/Delta", "0", 0);
        // The largest accepted step; the next row, one higher, falls back to 30.
        row("wheel step at the top of 16 bits", "Digit/Delta", "65535", 65535);
        row("wheel step beyond 16 bits", "Digit/Delta", "65536", 30);
        row("wheel step negative", "Digit/Delta", "-5", 30);
        row("wheel step unparsable", "Digit/Delta", "abc", 30);
        row("wheel step fractional", "Digit/Delta", "2.5", 30);
    }
    void loadsStoredValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        store()->setValue(key, value);
        LoadSettings();
        QVariantMap all = fields(Settings);
        QCOMPARE(all.value(field), expected);
        // Nothing else moves off its default.
        TSettings defaults;
        // These three are filled in by hand; the other fields come from a fresh TSettings. The
        // comparison therefore also requires a fresh TSettings to agree with what LoadSettings
        // gives for an empty store, such as 30 for Delta.
        defaults.HotBufKey = "Ctrl+Shift+C";
        defaults.HotDiskKey = "Ctrl+Shift+D";
        defaults.PathSave = DefaultPathSave();
        QVariantMap others = fields(defaults);
        // The field under test may rightly differ from its default, so it is taken out of both
        // maps before they are compared.
        all.remove(field);
        others.remove(field);
        QCOMPARE(all, others);
    }

    // A value with commas that another tool wrote without quotes.
    void unquotedCommaInTheFile()
    {
        const QString file = store()->fileName();
        // Written past QSettings, so the folder has to be made here: it may not exist yet if
        // nothing has been saved before.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // QSettings reads an unquoted a,b.wav as a list of two strings, and toString on such a
        // list gives an empty string, so loading has to put the parts together again. The comma
        // row above does not cover this, because QSettings quotes the value when it writes it
        // itself.
        f.write("[Zvuk]\nNameZvuk1=a,b.wav\n");
        f.close();
        LoadSettings();
        QCOMPARE(Settings.NameZvuk1, QString("a,b.wav"));
    }

    // An invalid QVariant stands for a key that is not written at all. The last row stores 1
    // without the library, so the library's absence alone must turn speech off.
    void speechNeedsTheVoiceLibrary_data()
    {
        QTest::addColumn<bool>("library");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("library, 1") << true << QVariant("1") << true;
        // A number other than 1 counts as on too.
        QTest::newRow("library, 7") << true << QVariant("7") << true;
        QTest::newRow("library, 0") << true << QVariant("0") << false;
        QTest::newRow("library, unparsable") << true << QVariant("yes") << false;
        QTest::newRow("library, missing") << true << QVariant() << false;
        QTest::newRow("no library, 1") << false << QVariant("1") << false;
    }
    void speechNeedsTheVoiceLibrary()
    {
        QFETCH(bool, library);
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        // An empty file is enough, as only its presence matters here. It is closed at the end of
        // this block, before LoadSettings runs.
        if (library) {
            QFile f(voiceLibrary());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (value.isValid()) {
            store()->setValue("Zvuk/Zvuk5", value);
            store()->setValue("Zvuk/Zvuk6", value);
        }
        LoadSettings();
        QCOMPARE(Settings.Zvuk5, expected);
        QCOMPARE(Settings.Zvuk6, expected);
    }

    // Each row gives the text to read, the combined modifiers and key as an int, and the text
    // written back. A shortcut of 0 means that the text must be read as no shortcut.
    void shortcutText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("written");
        // Plain ints, because in Qt 6 joining a Qt modifier and a key with | gives a
        // QKeyCombination, which does not fit the int column.
        const int shift = Qt::SHIFT, ctrl = Qt::CTRL, alt = Qt::ALT;
        // Reading takes the modifiers in any order, but writing uses Shift, Ctrl, Alt, so the
        // default text does not come back letter for letter.
        QTest::newRow("default, Shift written first")
            << "Ctrl+Shift+C" << (ctrl | shift | Qt::Key_C) << "Shift+Ctrl+C";
        QTest::newRow("any letter case") << "shift+ctrl+d" << (ctrl | shift | Qt::Key_D) << "Shift+Ctrl+D";
        QTest::newRow("all three, any order")
            << "Alt+Ctrl+Shift+F12" << (shift | ctrl | alt | Qt::Key_F12) << "Shift+Ctrl+Alt+F12";
        QTest::newRow("key alone") << "Del" << int(Qt::Key_Delete) << "Del";
        QTest::newRow("Ins") << "Ctrl+Ins" << (ctrl | Qt::Key_Insert) << "Ctrl+Ins";
        QTest::newRow("Home") << "Alt+Home" << (alt | Qt::Key_Home) << "Alt+Home";
        QTest::newRow("PgUp") << "PgUp" << int(Qt::Key_PageUp) << "PgUp";
        QTest::newRow("PgDn") << "Shift+PgDn" << (shift | Qt::Key_PageDown) << "Shift+PgDn";
        // "Enter" is read as the main Return key; the keypad's own key is only met when a key
        // press is turned into text.
        QTest::newRow("Enter") << "Ctrl+Enter" << (ctrl | Qt::Key_Return) << "Ctrl+Enter";
        QTest::newRow("BkSp") << "Alt+BkSp" << (alt | Qt::Key_Backspace) << "Alt+BkSp";
        QTest::newRow("Space") << "Ctrl+Space" << (ctrl | Qt::Key_Space) << "Ctrl+Space";
        QTest::newRow("Esc") << "Esc" << int(Qt::Key_Escape) << "Esc";
        QTest::newRow("arrow") << "Ctrl+Left" << (ctrl | Qt::Key_Left) << "Ctrl+Left";
        QTest::newRow("digit") << "Ctrl+5" << (ctrl | Qt::Key_5) << "Ctrl+5";
        QTest::newRow("F1") << "F1" << int(Qt::Key_F1) << "F1";
        // The last plus is the key itself, so the text cannot simply be split at every plus.
        QTest::newRow("plus key") << "Shift++" << (shift | Qt::Key_Plus) << "Shift++";
        QTest::newRow("other key by its Qt name") << "Ctrl+Print" << (ctrl | Qt::Key_Print) << "Ctrl+Print";
        QTest::newRow("empty is none") << "" << 0 << "";
        QTest::newRow("modifiers only") << "Ctrl+Shift+" << 0 << "";
        QTest::newRow("unknown name") << "Ctrl+Blah" << 0 << "";
        QTest::newRow("F0") << "F0" << 0 << "";
        // A QKeySequence could hold both keys, but a shortcut here is a single combination, so the
        // whole text is refused and not cut to its first key.
        QTest::newRow("two keys") << "Ctrl+C, Ctrl+V" << 0 << "";
    }
    void shortcutText()
    {
        QFETCH(QString, text);
        QFETCH(int, shortcut);
        QFETCH(QString, written);
        const QKeyCombination read = TextToShortCut(text);
        // Asks IsNoShortCut instead of comparing with 0, so the test does not fix which value
        // stands for none.
        if (shortcut == 0)
            QVERIFY(IsNoShortCut(read));
        else
            QCOMPARE(read.toCombined(), shortcut);
        QCOMPARE(ShortCutToText(read), written);
        // What is written must read back as the same shortcut, or a saved setting would change at
        // the next load.
        if (!written.isEmpty())
            QCOMPARE(TextToShortCut(written).toCombined(), shortcut);
    }

    // Combinations as a key event can deliver them, including ones that the text form cannot
    // produce. Only writing is checked, since some of them lose a part on the way.
    void shortcutFromAKeyPress_data()
    {
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("written");
        // Qt reports Shift+Tab as the key Backtab, which has to be written as Tab.
        QTest::newRow("Shift+Tab arrives as Backtab")
            << (Qt::SHIFT | Qt::Key_Backtab).toCombined() << "Shift+Tab";
        QTest::newRow("keypad Enter") << (Qt::KeypadModifier | Qt::Key_Enter).toCombined() << "Enter";
        // Meta is dropped and the rest is kept, so the written shortcut is not the one pressed.
        QTest::newRow("Meta has no word") << (Qt::META | Qt::CTRL | Qt::Key_A).toCombined() << "Ctrl+A";
        // Pressing Ctrl by itself gives Ctrl as both modifier and key; it must count as no
        // shortcut until a real key follows.
        QTest::newRow("a modifier alone") << (Qt::CTRL | Qt::Key_Control).toCombined() << "";
        QTest::newRow("no key") << 0 << "";
    }
    void shortcutFromAKeyPress()
    {
        QFETCH(int, shortcut);
        QFETCH(QString, written);
        QCOMPARE(ShortCutToText(QKeyCombination::fromCombined(shortcut)), written);
    }

    void protectedPasswordRoundTrip()
    {
        QString error;
        QVERIFY2(WriteProxyPassword("пароль-123", &error), qPrintable(error));
        const QString sealed = stored("Proxy/UserProxyPass");
        QVERIFY(IsProtectedSecret(sealed));
        // Neither the text nor its plain base64 form may show, so merely encoding the password
        // would fail here.
        QVERIFY(!sealed.contains("пароль"));
        QVERIFY(!sealed.contains(QString("пароль-123").toUtf8().toBase64()));
        struct stat st { };
        QCOMPARE(::stat(QFile::encodeName(SecretKeyFile()), &st), 0);
        // The mask covers the special bits as well as the permissions, so the mode must be exactly
        // 0600, and 0700 for the folder below.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(SecretKeyFile()).absolutePath()), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QCOMPARE(QFileInfo(SecretKeyFile()).size(), 32);

        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("пароль-123"));
        QVERIFY(ProxyPasswordError().isEmpty());

        // Sealed afresh every time; a long one loads as its first 20 characters.
        QVERIFY(WriteProxyPassword("пароль-123"));
        // The same password gives a different stored text each time, so comparing stored texts
        // cannot tell whether the password has changed.
        QVERIFY(stored("Proxy/UserProxyPass") != sealed);
        QVERIFY(WriteProxyPassword(QString(25, 'x')));
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString(20, 'x'));
        // An empty password is a normal state and not a failure: it loads as empty with no
        // message.
        QVERIFY(WriteProxyPassword(""));
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString());
        QVERIFY(ProxyPasswordError().isEmpty());
    }

    void alteredPasswordLoadsEmpty_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a character changed") << "flip";
        QTest::newRow("cut short") << "cut";
        QTest::newRow("not base64") << "garbage";
        QTest::newRow("prefix only") << "prefix";
        QTest::newRow("sealed under another key") << "rekey";
        QTest::newRow("key file gone") << "nokey";
    }
    void alteredPasswordLoadsEmpty()
    {
        QFETCH(QString, how);
        QVERIFY(WriteProxyPassword("hunter2"));
        QString sealed = stored("Proxy/UserProxyPass");
        // Base64 text ends in at most two padding signs, so the third character from the end is
        // not one of them. It becomes A, or B if it already was A, so the text is sure to differ.
        if (how == "flip")
            sealed[sealed.size() - 3] = sealed[sealed.size() - 3] == 'A' ? 'B' : 'A';
        else if (how == "cut")
            sealed.chop(10);
        else if (how == "garbage")
            sealed = QString(SecretPrefix) + "!!!not base64!!!";
        else if (how == "prefix")
            sealed = SecretPrefix;
        else if (how == "rekey" || how == "nokey") {
            // With the key gone, "rekey" saves another password to get a new key made, while
            // "nokey" leaves none. Either way the first sealed text no longer has its key.
            QVERIFY(QFile::remove(SecretKeyFile()));
            if (how == "rekey")
                QVERIFY(WriteProxyPassword("other"));
        }
        // In the "rekey" case the second save has replaced the stored value, so the text sealed
        // under the old key must be put back here.
        store()->setValue("Proxy/UserProxyPass", sealed);
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString());
        // An empty password alone would look like one never set, so there must be a message, and
        // it must not give away the password.
        QVERIFY(!ProxyPasswordError().isEmpty());
        QVERIFY(!ProxyPasswordError().contains("hunter2"));
    }

    void refusedKeyFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("readable by the group") << "0640";
        QTest::newRow("readable by all") << "0644";
        QTest::newRow("a link") << "link";
        QTest::newRow("wrong size") << "short";
        QTest::newRow("another user's") << "owner";
    }
    // A valid key and sealed password are made first, then only the key file is spoiled. Both
    // reading and writing must then refuse it, with a message that names the file.
    void refusedKeyFile()
    {
        QFETCH(QString, how);
        QVERIFY(WriteProxyPassword("hunter2"));
        const QString sealed = stored("Proxy/UserProxyPass");
        const QString key = SecretKeyFile();
        const QByteArray native = QFile::encodeName(key);
        if (how == "0640" || how == "0644") {
            QVERIFY(::chmod(native, how == "0640" ? 0640 : 0644) == 0);
        } else if (how == "link") {
            const QString real = dir.filePath("elsewhere.key");
            // QFile::rename does not overwrite, and init does not clear this file, so one left
            // from an earlier run of the row would make the rename fail.
            QFile::remove(real);
            QVERIFY(QFile::rename(key, real));
            // The link leads to the same key with the same contents, so only its being a link can
            // cause the refusal.
            QVERIFY(QFile::link(real, key));
        } else if (how == "short") {
            QVERIFY(QFile::resize(key, 10));
        } else if (how == "owner") {
            // Root can still read the file after the change of owner, so the refusal has to come
            // from checking the owner and not from a failed open.
            if (::geteuid() != 0)
                QSKIP("only root can give the key file to another user");
            QVERIFY(::chown(native, 65534, 65534) == 0);
        }

        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString());
        QVERIFY(ProxyPasswordError().contains(key));

        QString error;
        QVERIFY(!WriteProxyPassword("new one", &error));
        QVERIFY(error.contains(key));
        // A refused key must not cost the user the stored password: the failed save leaves the old
        // sealed text as it was, so it can be read again once the key file is put right.
        QCOMPARE(stored("Proxy/UserProxyPass"), sealed);
        QFile::remove(key);
    }

    // A plain-text value (an older program's, or typed in by hand) is the password.
    void plainPasswordNeedsNoKey()
    {
        store()->setValue("Proxy/UserProxyPass", "plain pass");
        LoadSettings();
        QCOMPARE(Settings.UserProxyPass, QString("plain pass"));
        // Loading plain text must not create a key file as a side effect; init has removed any
        // earlier one.
        QVERIFY(!QFile::exists(SecretKeyFile()));
    }

    // A key is taken only if it has exactly 29 characters, all Latin letters or digits; anything
    // else gives the built-in key. The rows with 28 and 30 characters stand on either side of that
    // length.
    void dataFileKeyFromTheSettings_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray builtIn(DefaultDataFileKey);
        QTest::newRow("missing") << QVariant() << builtIn;
        QTest::newRow("29 letters and digits")
            << QVariant("ABCDEFGHIJKLMNOPQRSTUVWXYZ012") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
        QTest::newRow("28 characters") << QVariant("ABCDEFGHIJKLMNOPQRSTUVWXYZ01") << builtIn;
        QTest::newRow("30 characters") << QVariant("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123") << builtIn;
        QTest::newRow("a sign among them") << QVariant("ABCDEFGHIJKLMNOPQRSTUVWXYZ01-") << builtIn;
        // The right length but not Latin letters, so counting characters alone would let it
        // through.
        QTest::newRow("Cyrillic") << QVariant(QString(29, QChar(0x0416))) << builtIn;
        QTest::newRow("empty") << QVariant("") << builtIn;
    }
    void dataFileKeyFromTheSettings()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, expected);
        if (value.isValid())
            store()->setValue("DataFile/DataFileKey", value);
        // Neither the built-in key nor a row's value, so a LoadSettings that left the key
        // untouched would fail every row.
        SetDataFileKey("junk");
        LoadSettings();
        QCOMPARE(DataFileKey(), expected);
    }
};

// Runs with a QCoreApplication and so needs no display; a test that creates windows or widgets
// cannot be added here.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
