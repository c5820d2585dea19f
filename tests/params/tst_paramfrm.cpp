// The parameters dialog, offscreen, on a settings store in a throwaway folder:
// what it shows of the stored values, what OK writes back (compared with the
// whole store afterwards), that leaving any other way writes nothing, the
// refusals, and the try buttons through the real audio layer (SDL's disk
// driver writes what was played to a file).
#include "../platform/SoundFixture.h"
#include "../settings/SettingsFixture.h"
#include "../shell/ShellFixture.h"

#include "app/MainFrm.h"
#include "params/ParamFrm.h"
#include "platform/Audio.h"
#include "platform/Secret.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "shell/MessageBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace sfx;

namespace {

using TStore = QMap<QString, QString>;

using fx::store;

// Clears first, so that keys from an earlier fill can't upset the comparisons of the whole store.
// The sync at the end puts the values into the file, where other settings objects and storeBytes
// can see them.
void fillStore(const TStore &values)
{
    auto s = store();
    s->clear();
    for (auto it = values.begin(); it != values.end(); ++it)
        s->setValue(it.key(), it.value());
    s->sync();
}

// Every value is turned into text, so a number and its written form compare as equal: 30 and "30"
// are the same here.
TStore storeContents()
{
    auto s = store();
    TStore out;
    for (const QString &key : s->allKeys())
        out.insert(key, s->value(key).toString());
    return out;
}

// The raw file, for tests that must show nothing was written. It also reveals a change that
// storeContents would hide by turning values into text.
QByteArray storeBytes()
{
    return readAll(store()->fileName());
}

// What OK writes when nothing was stored and nothing edited.
TStore defaultsWritten()
{
    // Only events 1 to 4 have a file name; 5 and 6 are plain switches. No proxy key appears,
    // because the dialog must not create one.
    return {
        { "Zvuk/Zvuk1", "0" },
        { "Zvuk/Zvuk2", "0" },
        { "Zvuk/Zvuk3", "0" },
        { "Zvuk/Zvuk4", "0" },
        { "Zvuk/Zvuk5", "0" },
        { "Zvuk/Zvuk6", "0" },
        { "Zvuk/NameZvuk1", "" },
        { "Zvuk/NameZvuk2", "" },
        { "Zvuk/NameZvuk3", "" },
        { "Zvuk/NameZvuk4", "" },
        { "HotKey/HotBufKey", "Shift+Ctrl+C" },
        { "HotKey/HotDiskKey", "Shift+Ctrl+D" },
        { "FileSave/PathSave", DefaultPathSave() },
        { "FileSave/TypeFile", "1" },
        { "Digit/Delta", "30" },
    };
}

// The base comes in by value, so the caller's map stays as it was. A key already present is
// replaced, a new one is added, which lets a test expect a proxy key that the defaults lack.
TStore with(TStore base, const TStore &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Groups are counted from 1 as in the stored keys, the array from 0. The choice is the button's id
// in its group: 0 built-in, 1 own file, 2 off.
QAbstractButton *choiceButton(TParamFrm &dlg, int k, int choice)
{
    return dlg.RadioChoice[k - 1]->button(choice);
}

// Answers the pickers while it lives and notes what they were asked.
struct TPickers {
    QString File, Folder;
    QStringList Filters;
    QStringList Asked; // the box's text handed to the picker
    TPickers()
    {
        // The hooks are static and hold a pointer to this object. They read File and Folder when
        // called, so a test can set a new answer between two clicks.
        TParamFrm::PickFile
            = [this](QWidget *, const QString &, const QString &Current, const QString &Filter) {
                  Filters.append(Filter);
                  Asked.append(Current);
                  return File;
              };
        TParamFrm::PickFolder = [this](QWidget *, const QString &, const QString &Current) {
            Asked.append(Current);
            return Folder;
        };
    }
    // Both hooks are emptied here; left in place they would point to an object that no longer
    // exists when the next dialog calls them.
    ~TPickers()
    {
        TParamFrm::PickFile = {};
        TParamFrm::PickFolder = {};
    }
};

enum TLeave { CancelButton, EscapeKey, CloseBox };

} // namespace

// QtTest needs a metatype for a column's type, and the macro must stand at global scope, hence
// below the unnamed namespace.
Q_DECLARE_METATYPE(TStore)
Q_DECLARE_METATYPE(TLeave)

class TstParamFrm : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TShellFolder> folder;
    QString played;

    // The false case has to delete the file, since an earlier call may have left one. A failing
    // QVERIFY returns from this helper only; the calling test goes on with the failure noted.
    void setVoiceLibrary(bool present)
    {
        // The dialog and the store only ask whether the file is there.
        if (present)
            QVERIFY(writeAll(ProgPath + "Sound.dll", QByteArray("MZ")));
        else
            QFile::remove(ProgPath + "Sound.dll");
    }
    QString wavFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeAll(path, bytes);
        return path;
    }
    // The audio layer is shut down before reading, so that the disk driver has finished with its
    // file. Whatever was still playing ends here, so a test must wait for the sound first.
    QByteArray playedBytes()
    {
        TAudio::Shutdown();
        return readAll(played);
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx::useThrowawaySettings(dir);
        played = dir.filePath("played.raw");
        // SDL reads these variables when it opens the audio device, so they have to be set before
        // the first sound of the run.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(played));
    }
    // Runs before every test and every data row, so each starts with a new shell folder and an
    // empty store.
    void init()
    {
        folder = std::make_unique<TShellFolder>();
        store()->clear();
        store()->sync();
    }
    // Audio stops before its output file is removed, so the next test finds no bytes of this one.
    // OnShown is static and may hold references to a finished test's local variables, so it must
    // be cleared as well.
    void cleanup()
    {
        TAudio::Shutdown();
        QFile::remove(played);
        TParamFrm::OnShown = {};
        folder.reset();
    }

    // OK at once writes every value it shows with the same meaning; values
    // it does not edit (the proxy) stay as they were.
    void okAtOnceKeepsTheMeaning_data()
    {
        QTest::addColumn<TStore>("stored");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<TStore>("written");

        QTest::newRow("nothing stored") << TStore {} << false << defaultsWritten();
        // Every field differs from its default or is set on purpose, including a file name stored
        // for an event that is switched off. The same map serves as input and as expected result,
        // so a value lost on the way shows.
        const TStore everything {
            { "Zvuk/Zvuk1", "1" },
            { "Zvuk/NameZvuk1", "/home/player/звуки/есть.wav" },
            { "Zvuk/Zvuk2", "2" },
            { "Zvuk/NameZvuk2", "/kept/while/off.wav" },
            { "Zvuk/Zvuk3", "0" },
            { "Zvuk/NameZvuk3", "" },
            { "Zvuk/Zvuk4", "1" },
            { "Zvuk/NameZvuk4", "/media/error.wav" },
            { "Zvuk/Zvuk5", "1" },
            { "Zvuk/Zvuk6", "0" },
            { "HotKey/HotBufKey", "Alt+F5" },
            { "HotKey/HotDiskKey", "" },
            { "FileSave/PathSave", "/srv/Картинки" },
            { "FileSave/TypeFile", "2" },
            { "Digit/Delta", "45" },
            { "Proxy/ProxyHost", "proxy.lan" },
            { "Proxy/ProxyPort", "3128" },
        };
        QTest::newRow("everything set, voice library there") << everything << true << everything;
        // Modifiers are written in the order Shift, Ctrl, Alt and with capitals, whatever the
        // stored spelling: "ctrl+shift+c" becomes "Shift+Ctrl+C".
        QTest::newRow("shortcut modifiers rewritten in order")
            << TStore { { "HotKey/HotBufKey", "ctrl+shift+c" }, { "HotKey/HotDiskKey", "Alt+Shift+Del" } }
            << false
            << with(defaultsWritten(),
                   { { "HotKey/HotBufKey", "Shift+Ctrl+C" }, { "HotKey/HotDiskKey", "Shift+Alt+Del" } });
        // Choices out of range move to the nearest end, 7 to 2 and -1 to 0. The voice switches end
        // as 0 because the library is absent, the unreadable shortcut becomes empty, and file type
        // 9 and the step "abc" fall back to 1 and 30.
        QTest::newRow("odd values") << TStore { { "Zvuk/Zvuk1", "7" }, { "Zvuk/Zvuk2", "-1" },
            { "Zvuk/Zvuk5", "1" }, { "Zvuk/Zvuk6", "1" }, { "HotKey/HotBufKey", "Ctrl+Nonsense" },
            { "FileSave/TypeFile", "9" }, { "Digit/Delta", "abc" } }
                                    << false
                                    << with(defaultsWritten(),
                                           { { "Zvuk/Zvuk1", "2" }, { "Zvuk/Zvuk2", "0" },
                                               { "HotKey/HotBufKey", "" } });
        // 65535 is the most a 16-bit step can hold, so the spin box must neither cut it down nor
        // wrap it to 0.
        QTest::newRow("largest wheel step") << TStore { { "Digit/Delta", "65535" } } << false
                                            << with(defaultsWritten(), { { "Digit/Delta", "65535" } });
    }
    void okAtOnceKeepsTheMeaning()
    {
        QFETCH(TStore, stored);
        QFETCH(bool, voice);
        QFETCH(TStore, written);
        fillStore(stored);
        setVoiceLibrary(voice);

        // The store and the library file must be ready before this line, because the checks that
        // follow expect the new dialog to show them already, without being opened.
        TParamFrm dlg;
        QCOMPARE(dlg.VvodNewCheckBox->isEnabled(), voice);
        QCOMPARE(dlg.VvodIgraCheckBox->isEnabled(), voice);
        // Files stored with a choice that is not "Свой" stay in sight.
        QCOMPARE(dlg.FilenameEdit[1]->text(), stored.value("Zvuk/NameZvuk2"));
        TMessageRecorder messages;
        dlg.OkBtn->click();
        QVERIFY(messages.Requests.isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The whole store is compared, so a key too many fails as well as a wrong value.
        QCOMPARE(storeContents(), written);

        // And Settings was read again from what was written.
        QCOMPARE(Settings.HotBufKey, written.value("HotKey/HotBufKey"));
        QCOMPARE(Settings.PathSave, written.value("FileSave/PathSave"));
        QCOMPARE(int(Settings.Delta), written.value("Digit/Delta").toInt());
        QCOMPARE(Settings.Zvuk5, written.value("Zvuk/Zvuk5") == "1");
    }

    void editsAreWrittenExactly()
    {
        // The dialog has no control for this key; it must still be there after OK.
        fillStore({ { "Proxy/UserProxyName", "ivan" } });
        setVoiceLibrary(true);
        const QString own1 = wavFile("own1.wav", tone(0x20, 50));
        const QString own3 = wavFile("own3.wav", tone(0x30, 50));
        TPickers pickers;

        TParamFrm dlg;
        // Group 1 and 3 on their own files, 2 off, 4 left on the built-in sound.
        choiceButton(dlg, 1, TParamFrm::ChoiceOwn)->click();
        // The answer has to be set before the click, since the picker replies within it.
        pickers.File = own1;
        dlg.FilenameBtn[0]->click();
        choiceButton(dlg, 3, TParamFrm::ChoiceOwn)->click();
        pickers.File = own3;
        dlg.FilenameBtn[2]->click();
        choiceButton(dlg, 2, TParamFrm::ChoiceOff)->click();
        // Two entries for two clicks on file buttons: group 1 offers wav files, group 3 all files.
        // Choosing "Свой" opens no picker by itself, or there would be more.
        QCOMPARE(pickers.Filters, QStringList({ "Звуковые файлы (*.wav)", "Все файлы (*)" }));

        dlg.VvodNewCheckBox->click();
        dlg.VvodIgraCheckBox->click();
        QTest::keyClick(dlg.HotKey1, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(dlg.HotKey2, Qt::Key_Backspace);
        pickers.Folder = dir.filePath("Картинки");
        dlg.DirectoryBtn->click();
        QTest::keyClick(dlg.ComboBox1, Qt::Key_Up); // Jpg -> Bmp
        // Selecting the text first makes the typed 120 replace the old value instead of being
        // added to it.
        dlg.RxSpinEdit1->selectAll();
        QTest::keyClicks(dlg.RxSpinEdit1, "120");

        TMessageRecorder messages;
        dlg.OkBtn->click();
        QVERIFY(messages.Requests.isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Groups 2 and 4 keep empty names, and event 4 stays at 0 because nothing touched it. The
        // proxy key comes through with() as an extra to the defaults.
        QCOMPARE(storeContents(),
            with(defaultsWritten(),
                { { "Zvuk/Zvuk1", "1" }, { "Zvuk/NameZvuk1", own1 }, { "Zvuk/Zvuk2", "2" },
                    { "Zvuk/Zvuk3", "1" }, { "Zvuk/NameZvuk3", own3 }, { "Zvuk/Zvuk5", "1" },
                    { "Zvuk/Zvuk6", "1" }, { "HotKey/HotBufKey", "Ctrl+Alt+F9" }, { "HotKey/HotDiskKey", "" },
                    { "FileSave/PathSave", dir.filePath("Картинки") }, { "FileSave/TypeFile", "0" },
                    { "Digit/Delta", "120" }, { "Proxy/UserProxyName", "ivan" } }));
        // Settings must hold the new values in memory too, without a restart.
        QCOMPARE(Settings.Zvuk1, quint16(1));
        QCOMPARE(Settings.NameZvuk3, own3);
        QCOMPARE(Settings.HotDiskKey, QString());
        QCOMPARE(Settings.TypeFile, quint16(0));
        QCOMPARE(Settings.Delta, quint16(120));
    }

    void leavingWithoutOkWritesNothing_data()
    {
        QTest::addColumn<TLeave>("how");
        QTest::newRow("Отмена") << CancelButton;
        QTest::newRow("Esc") << EscapeKey;
        QTest::newRow("close box") << CloseBox;
    }
    void leavingWithoutOkWritesNothing()
    {
        QFETCH(TLeave, how);
        fillStore({ { "Zvuk/Zvuk1", "1" }, { "Zvuk/NameZvuk1", "/a.wav" }, { "Digit/Delta", "12" } });
        const QByteArray before = storeBytes();
        // Guards the comparison at the end: two empty files would be equal and prove nothing.
        QVERIFY(!before.isEmpty());
        TPickers pickers;
        pickers.Folder = dir.path();

        // exec doesn't return until the dialog closes, so the edits and the leaving are done from
        // this hook, which runs while the dialog is open.
        TParamFrm::OnShown = [how](TParamFrm &dlg) {
            dlg.SetChoice(1, TParamFrm::ChoiceOff);
            QTest::keyClick(dlg.HotKey1, Qt::Key_Backspace);
            dlg.DirectoryBtn->click();
            dlg.RxSpinEdit1->setValue(99);
            switch (how) {
            case CancelButton:
                dlg.ExitBtn->click();
                break;
            case EscapeKey:
                QTest::keyClick(&dlg, Qt::Key_Escape);
                break;
            case CloseBox:
                dlg.close();
                break;
            }
            // If the chosen way out didn't work, the dialog is closed here with -1. The test then
            // fails on the result instead of hanging in exec.
            if (dlg.isVisible())
                dlg.done(-1);
        };
        TParamFrm dlg;
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QCOMPARE(storeBytes(), before);
        // The edit to 99 must not have reached the settings in memory either.
        QCOMPARE(Settings.Delta, quint16(12));
    }

    // Changing to "Свой" empties the box; OK is refused for the first group,
    // in order, whose own file is not named, and nothing is written.
    void ownChoiceWithoutFileIsRefused_data()
    {
        QTest::addColumn<QList<int>>("ownGroups");
        QTest::addColumn<int>("reported");
        QTest::newRow("group 1, its stored name dropped") << QList<int> { 1 } << 1;
        // The groups are clicked as 4, then 2, but the report names 2: the check goes by group
        // number, not by the order of the clicks.
        QTest::newRow("groups 4 and 2: only 2 reported") << QList<int> { 4, 2 } << 2;
    }
    void ownChoiceWithoutFileIsRefused()
    {
        QFETCH(QList<int>, ownGroups);
        QFETCH(int, reported);
        fillStore({ { "Zvuk/Zvuk1", "0" }, { "Zvuk/NameZvuk1", "/a.wav" } });
        const QByteArray before = storeBytes();

        TParamFrm dlg;
        dlg.show();
        // Qt reports a focus widget only for the active window, so the focus check at the end
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.FilenameEdit[0]->text(), QString("/a.wav"));
        // Starts on another page on purpose, so that the refusal has to turn back to the sound
        // page before it can set the focus.
        dlg.TreeView1->setCurrentItem(dlg.TreeView1->topLevelItem(TParamFrm::OtherPage));
        for (int k : ownGroups) {
            choiceButton(dlg, k, TParamFrm::ChoiceOwn)->click();
            // Group 1 showed "/a.wav" a moment ago; the change of choice alone has emptied the
            // box.
            QVERIFY(dlg.FilenameEdit[k - 1]->text().isEmpty());
            QVERIFY(dlg.FilenameEdit[k - 1]->isEnabled());
        }
        TMessageRecorder messages;
        dlg.OkBtn->click();
        QCOMPARE(messages.Requests.size(), 1);
        QCOMPARE(messages.Requests[0].Text, QString("Укажите звуковой файл"));
        QCOMPARE(messages.Requests[0].Caption, QString("ОШИБКА !"));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.Notebook->currentIndex(), int(TParamFrm::SoundPage));
        // The keyboard focus lands in the box that needs a name, so the user can act without
        // searching for it.
        QCOMPARE(QApplication::focusWidget(), dlg.FilenameEdit[reported - 1]);
        QCOMPARE(storeBytes(), before);
    }

    void choiceSetsTheControls_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("fileOn");
        QTest::addColumn<bool>("playOn");
        QTest::newRow("По умолчанию") << 0 << false << true;
        QTest::newRow("Свой") << 1 << true << true;
        QTest::newRow("Отключить") << 2 << false << false;
    }
    void choiceSetsTheControls()
    {
        QFETCH(int, choice);
        QFETCH(bool, fileOn);
        QFETCH(bool, playOn);
        TParamFrm dlg;
        for (int k = 1; k <= 4; ++k) {
            // Another choice is made first, since clicking the current one changes nothing. For
            // choice 2 that is (2 + 1) % 3 = 0, so the second click is always a real change and
            // has to drop the text set in between.
            choiceButton(dlg, k, (choice + 1) % 3)->click();
            dlg.FilenameEdit[k - 1]->setText("/x.wav");
            choiceButton(dlg, k, choice)->click();
            QCOMPARE(dlg.Choice(k), choice);
            QVERIFY(dlg.FilenameEdit[k - 1]->text().isEmpty());
            QCOMPARE(dlg.FilenameEdit[k - 1]->isEnabled(), fileOn);
            QCOMPARE(dlg.FilenameBtn[k - 1]->isEnabled(), fileOn);
            // The try button goes dark only for an event switched off; the built-in sound and an
            // own file can both be tried.
            QCOMPARE(dlg.SoundBtn[k - 1]->isEnabled(), playOn);
        }
    }

    // A click on the choice already made keeps the file name; only a change
    // of choice drops it.
    void sameChoiceKeepsTheName_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("event 1") << 1;
        QTest::newRow("event 4") << 4;
    }
    void sameChoiceKeepsTheName()
    {
        QFETCH(int, k);
        fillStore(
            { { QString("Zvuk/Zvuk%1").arg(k), "1" }, { QString("Zvuk/NameZvuk%1").arg(k), "/a.wav" } });
        TParamFrm dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QLineEdit *file = dlg.FilenameEdit[k - 1];
        QCOMPARE(file->text(), QString("/a.wav"));
        QTest::mouseClick(choiceButton(dlg, k, TParamFrm::ChoiceOwn), Qt::LeftButton);
        // The second click falls on a button already chosen, just like the first, and neither may
        // be taken for a change.
        QTest::mouseClick(choiceButton(dlg, k, TParamFrm::ChoiceOwn), Qt::LeftButton);
        QCOMPARE(file->text(), QString("/a.wav"));
        QVERIFY(file->isEnabled());
        // OK takes it as it stands
        dlg.OkBtn->click();
        QTRY_VERIFY(!dlg.isVisible());
        // Settings keeps the four names in separate fields; the array lets the row's number pick
        // one.
        const QString stored[]
            = { Settings.NameZvuk1, Settings.NameZvuk2, Settings.NameZvuk3, Settings.NameZvuk4 };
        QCOMPARE(stored[k - 1], QString("/a.wav"));
        choiceButton(dlg, k, TParamFrm::ChoiceDefault)->click();
        QVERIFY(file->text().isEmpty());
        // The text is put there by hand, as the change to the built-in sound has just emptied the
        // box. The next click repeats that choice and must leave it; the one after changes the
        // choice and must drop it.
        file->setText("/b.wav");
        choiceButton(dlg, k, TParamFrm::ChoiceDefault)->click();
        QCOMPARE(file->text(), QString("/b.wav"));
        choiceButton(dlg, k, TParamFrm::ChoiceOwn)->click();
        QVERIFY(file->text().isEmpty());
    }

    // The try buttons follow the dialog's current choices through the real
    // audio layer and change no setting.
    void tryButtonsPlay()
    {
        const QByteArray own = tone(0x42, 80);
        const QString ownFile = wavFile("own.wav", own);
        TParamFrm dlg;
        const QByteArray before = storeBytes();

        dlg.SoundBtn[1]->click(); // "MIMA", the built-in sound of event 2
        // The built-in sound plays on after the click returns, and playedBytes would cut it off,
        // so the test waits up to five seconds for its end.
        QTRY_VERIFY_WITH_TIMEOUT(!TAudio::IsPlaying(), 5000);
        const TWaveInfo mima = waveInfo(BuiltInSound("MIMA"));
        const QByteArray builtIn = mima.Samples;
        QVERIFY(!builtIn.isEmpty());
        // As the audio layer's own test allows: SDL's thread may write one
        // buffer of silence (at most 8192 frames) while the device is being
        // set up, before the sound is queued; the sound then follows whole.
        const QByteArray out = playedBytes();
        // Silence is 0x80 in 8-bit samples, which are unsigned, and 0 in 16-bit ones.
        const char silence = mima.Bits == 8 ? char(0x80) : char(0);
        // Bytes for one moment of sound over all channels: 16 bits in stereo make 16 / 8 * 2 = 4.
        const int frame = mima.Bits / 8 * mima.Channels;
        qsizetype lead = 0;
        // The built-in sound may itself begin with silent bytes, so the loop also stops where the
        // whole sound starts. Skipping every silent byte would eat into it.
        while (lead < out.size() && out.at(lead) == silence && !out.mid(lead).startsWith(builtIn))
            ++lead;
        // The leading silence must be whole frames, or the samples after it would be out of step.
        // Testing frame first keeps a zero from reaching the division.
        QVERIFY2(frame > 0 && lead % frame == 0 && lead / frame <= 8192, qPrintable(QString::number(lead)));
        QVERIFY(out.mid(lead).startsWith(builtIn));
        // Removed so that the next capture holds the own file's sound and nothing of this one.
        QFile::remove(played);

        choiceButton(dlg, 3, TParamFrm::ChoiceOwn)->click();
        dlg.FilenameEdit[2]->setText(ownFile);
        dlg.SoundBtn[2]->click(); // an own file is waited for
        // No waiting here: for an own file the click itself returns after the sound has ended.
        QVERIFY(!TAudio::IsPlaying());
        // One unbroken run of the tone's byte, as long as the file's sample data, shows that the
        // sound was neither cut nor repeated.
        QCOMPARE(runs(playedBytes()), QList<TRun>({ { 0x42, int(waveInfo(own).Samples.size()) } }));
        QCOMPARE(storeBytes(), before);
        // The dialog now stands on an own file for event 3, yet the setting keeps the built-in
        // sound, since OK was never pressed.
        QCOMPARE(Settings.Zvuk3, quint16(0));
    }

    void tryButtonRefusesAMissingOwnFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty box") << QString();
        QTest::newRow("no such file") << dir.filePath("missing.wav");
        // The path exists but is no file, so a plain test for existence would let it through.
        QTest::newRow("a folder") << dir.path();
    }
    void tryButtonRefusesAMissingOwnFile()
    {
        QFETCH(QString, name);
        TParamFrm dlg;
        choiceButton(dlg, 4, TParamFrm::ChoiceOwn)->click();
        dlg.FilenameEdit[3]->setText(name);
        TMessageRecorder messages;
        dlg.SoundBtn[3]->click();
        QCOMPARE(messages.Requests.size(), 1);
        QCOMPARE(messages.Requests[0].Text, QString("Звуковой файл недоступен!"));
        QVERIFY(!TAudio::IsPlaying());
        QVERIFY(runs(playedBytes()).isEmpty());
    }

    void hotKeyBoxTakesAnyKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << (ctrl | shift) << "Shift+Ctrl+C";
        QTest::newRow("all three modifiers")
            << int(Qt::Key_PageUp) << (ctrl | shift | alt) << "Shift+Ctrl+Alt+PgUp";
        QTest::newRow("a key alone") << int(Qt::Key_F5) << 0 << "F5";
        QTest::newRow("a letter alone") << int(Qt::Key_Q) << 0 << "Q";
        QTest::newRow("Alt+Del") << int(Qt::Key_Delete) << alt << "Alt+Del";
        // Backspace on its own empties the box. Together with a modifier, as in the next row, it
        // counts as a key like the others.
        QTest::newRow("Backspace clears") << int(Qt::Key_Backspace) << 0 << "";
        QTest::newRow("Shift+Backspace is a shortcut") << int(Qt::Key_Backspace) << shift << "Shift+BkSp";
        // The expected text is the shortcut stored before the test: pressing Ctrl without a
        // further key must leave it alone.
        QTest::newRow("a modifier alone changes nothing") << int(Qt::Key_Control) << ctrl << "Alt+F5";
    }
    void hotKeyBoxTakesAnyKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        fillStore({ { "HotKey/HotBufKey", "Alt+F5" } });
        TParamFrm dlg;
        QCOMPARE(dlg.HotKey1->text(), QString("Alt+F5"));
        QTest::keyClick(dlg.HotKey1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dlg.HotKey1->HotKeyText(), text);
        QCOMPARE(dlg.HotKey1->text(), text);
    }

    void treeShowsThePages()
    {
        TParamFrm dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.Notebook->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), dlg.TreeView1);
        const QStringList nodes { "Звук", "Генератор билетв", "Прочее" };
        const QStringList headers { " Звуковое сопровождение", " Генератор билетов", " Прочее" };
        QList<qint64> pictures;
        // The dialog opens on page 0, so it comes last; that way each click really turns the page.
        for (int page : { 1, 2, 0 }) {
            QTreeWidgetItem *node = dlg.TreeView1->topLevelItem(page);
            QCOMPARE(node->text(0), nodes[page]);
            const QRect r = dlg.TreeView1->visualItemRect(node);
            // Items are drawn in the tree's viewport and their rectangles are measured in it, so
            // the click goes there and not to the tree itself.
            QTest::mouseClick(dlg.TreeView1->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(dlg.Notebook->currentIndex(), page);
            QCOMPARE(dlg.HeaderLabel->text(), headers[page]);
            pictures.append(dlg.Image1->pixmap().cacheKey());
            // The node in focus has the picture the others do not.
            const QImage mine = node->icon(0).pixmap(16).toImage();
            for (int other = 0; other < 3; ++other)
                if (other != page)
                    QVERIFY(dlg.TreeView1->topLevelItem(other)->icon(0).pixmap(16).toImage() != mine);
        }
        // Each page has to bring its own header picture: three different cache keys mean that
        // three different pixmaps were shown.
        QCOMPARE(QSet<qint64>(pictures.begin(), pictures.end()).size(), 3);
    }

    void overLongPickedNamesAreRefused()
    {
        fillStore({ { "Zvuk/Zvuk2", "1" }, { "Zvuk/NameZvuk2", "/short.wav" } });
        TPickers pickers;
        // 305 characters with the slash and the extension, and 301 for the folder below. Both must
        // be refused with a message each, and the boxes keep what they had.
        pickers.File = "/" + QString(300, 'a') + ".wav";
        pickers.Folder = "/" + QString(300, 'b');
        TParamFrm dlg;
        const QString folder = dlg.DirectoryEdit1->text();
        TMessageRecorder messages;
        dlg.FilenameBtn[1]->click();
        dlg.DirectoryBtn->click();
        QCOMPARE(messages.Requests.size(), 2);
        QCOMPARE(dlg.FilenameEdit[1]->text(), QString("/short.wav"));
        QCOMPARE(dlg.DirectoryEdit1->text(), folder);
        // Each picker is handed the text its box holds at the time, so it can open at the current
        // file or folder.
        QCOMPARE(pickers.Asked, QStringList({ "/short.wav", folder }));
    }

    // A store that cannot be written: the user is told and the dialog stays
    // open with what was set.
    void storeThatCannotBeWritten()
    {
        // A plain file where a folder would be needed: no settings folder can be created beneath
        // it, so writing fails whatever rights the user has.
        const QString blocker = dir.filePath("not-a-folder");
        QVERIFY(writeAll(blocker, "x"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker + "/config");
        TParamFrm dlg;
        dlg.RxSpinEdit1->setValue(77);
        TMessageRecorder messages;
        dlg.OkBtn->click();
        // The paths go back before the checks, because a failing check returns at once and would
        // leave the later tests with a store that can't be written.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QCOMPARE(messages.Requests.size(), 1);
        QCOMPARE(messages.Requests[0].Text, QString("Невозможно сохранить настройки."));
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(dlg.RxSpinEdit1->value(), 77);
    }

    // "Сервис" / "Параметры программы" opens the dialog modally and frees it.
    void openedFromTheServiceMenu()
    {
        TMainFrm frm;
        bool shown = false, modal = false;
        // The lambda refers to local variables of this test; cleanup empties the hook once the
        // test is over.
        TParamFrm::OnShown = [&](TParamFrm &dlg) {
            shown = true;
            modal = QApplication::activeModalWidget() == &dlg;
            dlg.RxSpinEdit1->setValue(5);
            dlg.OkBtn->click();
            if (dlg.isVisible())
                dlg.done(-1);
        };
        // Returns once the dialog has closed, so the flags set in the hook can be checked directly
        // afterwards.
        frm.MenuItem("ParamItem")->trigger();
        QVERIFY(shown);
        QVERIFY(modal);
        // The window must not keep the closed dialog as a child, or each use of the menu would add
        // another one.
        QVERIFY(frm.findChildren<TParamFrm *>().isEmpty());
        QCOMPARE(storeContents().value("Digit/Delta"), QString("5"));
        QCOMPARE(Settings.Delta, quint16(5));
    }
};

TIRAVO_TEST_MAIN(TstParamFrm)
#include "tst_paramfrm.moc"
