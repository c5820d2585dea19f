// The sound routines through the real audio path: SDL's disk driver writes
// what was played to a file. The voice library of these tests is built by hand
// with parts that are easy to tell apart: part Sn is the constant 8-bit sample
// 0x10 + n, 500 ms long for the units and 200 ms for the others.
#include "SoundFixture.h"
#include "platform/Audio.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "shell/MyConst.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace sfx;

namespace {

// Any number from 1 to 99 can be put together from these: up to 20 and the round tens have a part
// of their own, the rest take a tens part and a units part, as 47 takes 40 and 7.
const QList<int> kParts
    = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30, 40, 50, 60, 70, 80, 90 };
int partMs(int n)
{
    return n < 10 ? 500 : 200;
}
// Integer division drops the half frame: 500 ms at 11025 Hz is 5512 frames, 200 ms is 2205. The
// tests compare run lengths exactly, so the rounding here matters.
int partFrames(int n)
{
    return 11025 * partMs(n) / 1000;
}

// S7 becomes 0x17 and S90 becomes 0x6A, so a value in the played file tells at once which part it
// came from.
quint8 partValue(int n)
{
    return quint8(0x10 + n);
}

// A library file in memory with one resource of type WAVES for each part. Names carry no leading
// zero: part 7 is S7, and S07 does not exist.
QByteArray voiceLibrary(const QList<int> &parts)
{
    QList<pe::TRes> res;
    for (int n : parts)
        res.append({ "WAVES", QString("S%1").arg(n), tone(partValue(n), partMs(n)) });
    return pe::build(res).Bytes;
}

// The runs that must be found in the played file, one for each part in speaking order. An empty
// list gives no runs, which is how the silent rows are expressed.
QList<TRun> spoken(const QList<int> &parts)
{
    QList<TRun> r;
    for (int n : parts)
        r.append({ partValue(n), partFrames(n) });
    return r;
}

} // namespace

// The slots share one process, one scratch folder and the globals ProgPath and Settings, so a slot
// that changes the program folder puts a full library back at its end for whichever comes next.
class TstSound : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The raw file SDL's disk driver writes; set once in initTestCase, removed after each case.
    QString out;
    int folders = 0;

    // A program folder of its own for each case: a library once loaded stays
    // loaded for the run, as the program keeps it.
    void newProgramFolder(const QByteArray &library = {})
    {
        // The closing slash is needed because file names are simply appended to ProgPath. The
        // counter goes up first, so the first folder is prog1 and none is used twice.
        ProgPath = dir.filePath(QString("prog%1").arg(++folders)) + "/";
        QVERIFY(QDir().mkpath(ProgPath));
        // Null and empty differ here: a null array writes no Sound.dll at all, while
        // QByteArray("") writes one of zero length.
        if (!library.isNull())
            QVERIFY(writeAll(ProgPath + "Sound.dll", library));
    }
    QByteArray played()
    {
        // The device has to be closed before reading, so that the file holds everything that was
        // played.
        TAudio::Shutdown();
        return readAll(out);
    }

private Q_SLOTS:
    void initTestCase()
    {
        out = dir.filePath("played.raw");
        // SDL reads these variables when it opens the audio, so they have to be set before the
        // first sound of the run.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
        newProgramFolder(voiceLibrary(kParts));
    }
    void cleanup()
    {
        // Closed before the file is removed, so the next case starts with neither a sound still
        // playing nor old output.
        TAudio::Shutdown();
        QFile::remove(out);
    }

    void speaksNumbersFromItsParts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QList<int>>("parts");
        QTest::newRow("47") << "47" << QList<int> { 40, 7 };
        QTest::newRow("90") << "90" << QList<int> { 90 };
        QTest::newRow("21") << "21" << QList<int> { 20, 1 };
        QTest::newRow("89") << "89" << QList<int> { 80, 9 };
        QTest::newRow("7") << "7" << QList<int> { 7 };
        QTest::newRow("1") << "1" << QList<int> { 1 };
        // Below 20 a number is a single part, not 10 and 5.
        QTest::newRow("15") << "15" << QList<int> { 15 };
        QTest::newRow("30") << "30" << QList<int> { 30 };
        QTest::newRow("07 names S07, which is not there") << "07" << QList<int> {};
        QTest::newRow("not a number") << "x" << QList<int> {};
    }
    void speaksNumbersFromItsParts()
    {
        QFETCH(QString, number);
        QFETCH(QList<int>, parts);
        // Mode 2 returns only after the last part has ended, hence the check for silence right
        // behind it.
        SpeakNumber(number, 2);
        QVERIFY(!TAudio::IsPlaying());
        QCOMPARE(runs(played()), spoken(parts));
    }

    // Typing on the entry page: the call returns while the last part plays,
    // and the next number cuts it short.
    void modeOneLeavesTheLastPartPlaying()
    {
        QElapsedTimer t;
        t.start();
        SpeakNumber("47", 1);
        // The tens part S40 lasts 200 ms; the bound of 150 leaves room for timer and buffer
        // differences.
        QVERIFY2(
            t.elapsed() >= 150, qPrintable(QString::number(t.elapsed()))); // the tens part was waited for
        QVERIFY(TAudio::IsPlaying());
        // Lets a little of the 500 ms units part be heard, so that it leaves a run that is present
        // but short.
        QTest::qWait(60);
        SpeakNumber("21", 1);
        QVERIFY(TAudio::IsPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!TAudio::IsPlaying(), 3000);
        const QList<TRun> r = runs(played());
        // Expected are 0x38 in full (2205 frames), 0x17 cut below its 5512, then 0x24 and 0x11 in
        // full.
        QCOMPARE(r.size(), 4);
        QCOMPARE(r[0], spoken({ 40 })[0]);
        QCOMPARE(r[1].Value, partValue(7));
        QVERIFY2(r[1].Count < partFrames(7), qPrintable(QString::number(r[1].Count)));
        QCOMPARE(r[2], spoken({ 20 })[0]);
        QCOMPARE(r[3], spoken({ 1 })[0]);

        // A number of one part has nothing to wait for; that it still plays after the call shows
        // the return came before its end.
        t.restart();
        SpeakNumber("7", 1);
        QVERIFY(t.elapsed() < 1000); // returned at once: a loaded machine may still take a while
        QVERIFY(TAudio::IsPlaying());
    }

    void missingLibraryOrPartIsSilent_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::newRow("no library") << QByteArray();
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("not a library") << QByteArray("MZ this is no library at all");
        QTest::newRow("library without those parts") << voiceLibrary({ 1, 2, 3 });
        QByteArray notWaves = voiceLibrary({ 40, 7 });
        // Resource names are stored as UTF-16, hence the zero after each letter and the explicit
        // length of 10. Both words have five letters, so no offset in the library moves and only
        // the type stops matching.
        notWaves.replace(QByteArray("W\0A\0V\0E\0S\0", 10), QByteArray("S\0O\0U\0N\0D\0", 10));
        QTest::newRow("parts of another kind") << notWaves;
    }
    void missingLibraryOrPartIsSilent()
    {
        QFETCH(QByteArray, library);
        newProgramFolder(library);
        QElapsedTimer t;
        t.start();
        SpeakNumber("47", 2);
        PlayLibSound("S7", true);
        PlayLibSound("S40", false);
        QVERIFY(t.elapsed() < 1000); // returned at once: a loaded machine may still take a while
        QVERIFY(runs(played()).isEmpty());
        // Puts a full library back in reach for the slots that follow.
        newProgramFolder(voiceLibrary(kParts));
    }

    // The library is looked for again until one is found: dropped into the
    // program folder while the program runs, it speaks from the next number on.
    void libraryPutInPlaceLaterIsUsed()
    {
        newProgramFolder();
        SpeakNumber("7", 2);
        QVERIFY(writeAll(ProgPath + "Sound.dll", "damaged"));
        SpeakNumber("7", 2);
        // Covers both silent attempts, with no library and with a damaged one. A failure that was
        // remembered would show up below, where the same call must speak.
        QVERIFY(runs(played()).isEmpty());
        QVERIFY(writeAll(ProgPath + "Sound.dll", voiceLibrary(kParts)));
        SpeakNumber("7", 2);
        QCOMPARE(runs(played()), spoken({ 7 }));
        newProgramFolder(voiceLibrary(kParts));
    }

    void builtInSoundsHaveTheirForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ZVON") << "ZVON";
        QTest::newRow("mima") << "mima";
        QTest::newRow("Happy") << "Happy";
        QTest::newRow("eRRoR") << "eRRoR";
    }
    void builtInSoundsHaveTheirForm()
    {
        QFETCH(QString, name);
        const QByteArray w = BuiltInSound(name);
        // The name is matched without regard to case: "eRRoR" and "ERROR" must give the same
        // bytes.
        QCOMPARE(w, BuiltInSound(name.toUpper()));
        const TWaveInfo info = waveInfo(w);
        // Format 1 is plain PCM.
        QCOMPARE(info.Format, quint16(1));
        QCOMPARE(info.Channels, quint16(1));
        QCOMPARE(info.Bits, quint16(8));
        QCOMPARE(info.Rate, quint32(11025));
        QVERIFY2(
            info.seconds() >= 0.38 && info.seconds() <= 1.2, qPrintable(QString::number(info.seconds())));
        // Loud enough to hear, and never clipped at the ends of the 8-bit range.
        int lo = 255, hi = 0;
        // char may be signed, so without the cast a sample of 0x80 would count as -128 and spoil
        // both limits.
        for (char c : info.Samples) {
            lo = qMin(lo, int(quint8(c)));
            hi = qMax(hi, int(quint8(c)));
        }
        QVERIFY2(hi - lo > 100 && lo > 0 && hi < 255, qPrintable(QString("%1..%2").arg(lo).arg(hi)));
        // The four sounds must differ from one another; the sound's own name is skipped whatever
        // its case.
        for (const char *other : { "ZVON", "MIMA", "HAPPY", "ERROR" })
            if (name.compare(other, Qt::CaseInsensitive) != 0)
                QVERIFY(BuiltInSound(other) != w);
        QVERIFY(BuiltInSound("BOOM").isEmpty());
    }

    void eventSoundsFollowTheSettings_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("waits");
        QTest::newRow("1 built-in") << 1 << 0 << ""
                                    << "ZVON" << false;
        QTest::newRow("2 built-in") << 2 << 0 << ""
                                    << "MIMA" << false;
        QTest::newRow("3 built-in") << 3 << 0 << ""
                                    << "HAPPY" << false;
        QTest::newRow("4 built-in") << 4 << 0 << ""
                                    << "ERROR" << false;
        QTest::newRow("1 own file") << 1 << 1 << "own.wav"
                                    << "own" << true;
        QTest::newRow("4 own file") << 4 << 1 << "own.wav"
                                    << "own" << true;
        // From here on choice 1 names something that cannot be played, and the default beep must
        // stand in for it.
        QTest::newRow("own file missing") << 2 << 1 << "missing.wav"
                                          << "beep" << true;
        QTest::newRow("own file not named") << 3 << 1 << ""
                                            << "beep" << true;
        QTest::newRow("own file no wave") << 1 << 1 << "text.wav"
                                          << "beep" << true;
        QTest::newRow("own file a folder") << 1 << 1 << "."
                                           << "beep" << true;
        // Opening a pipe for reading blocks until somebody writes to it, so a plain open would
        // hang the test here.
        QTest::newRow("own file a pipe") << 1 << 1 << "pipe.wav"
                                         << "beep" << true;
        QTest::newRow("off") << 1 << 2 << "own.wav"
                             << "" << false;
        QTest::newRow("unknown choice") << 2 << 7 << "own.wav"
                                        << "" << false;
        QTest::newRow("no such event 0") << 0 << 0 << ""
                                         << "" << false;
        QTest::newRow("no such event 5") << 5 << 0 << ""
                                         << "" << false;
    }
    void eventSoundsFollowTheSettings()
    {
        QFETCH(int, event);
        QFETCH(int, choice);
        QFETCH(QString, file);
        QFETCH(QString, heard);
        QFETCH(bool, waits);
        const QByteArray own = tone(0x33, 300);
        QVERIFY(writeAll(dir.filePath("own.wav"), own));
        QVERIFY(writeAll(dir.filePath("text.wav"), "this is no wave"));
        // The slot runs once for each row in the same folder, and mkfifo fails on a name that
        // exists.
        if (!QFileInfo::exists(dir.filePath("pipe.wav")))
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.wav")), 0600), 0);

        Settings = TSettings();
        const QString path = file.isEmpty() ? QString() : dir.filePath(file);
        QString *names[]
            = { &Settings.NameZvuk1, &Settings.NameZvuk2, &Settings.NameZvuk3, &Settings.NameZvuk4 };
        quint16 *choices[] = { &Settings.Zvuk1, &Settings.Zvuk2, &Settings.Zvuk3, &Settings.Zvuk4 };
        // All four events get the same file and choice, so the event number alone decides: 0 and 5
        // must stay silent although every sound is switched on.
        for (int k = 0; k < 4; ++k) {
            *names[k] = path;
            *choices[k] = quint16(choice);
        }
        QElapsedTimer t;
        t.start();
        PlayEventSound(event);
        // Own files and the beep are played to their end before the call returns; built-in sounds
        // play on after it. The floor of 120 ms is well under the 300 ms of own.wav.
        if (waits) {
            QVERIFY(!TAudio::IsPlaying());
            QVERIFY(t.elapsed() >= 120);
        } else {
            QVERIFY(t.elapsed() < 1000); // returned at once: a loaded machine may still take a while
            QCOMPARE(TAudio::IsPlaying(), !heard.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(!TAudio::IsPlaying(), 3000);
        }
        const QByteArray samples = heard.isEmpty() ? QByteArray()
            : heard == "own"                       ? waveInfo(own).Samples
            : heard == "beep"                      ? waveInfo(DefaultBeep()).Samples
                                                   : waveInfo(BuiltInSound(heard)).Samples;
        const QByteArray file2 = played();
        // Only the start of the file is compared, over the length of the expected sound; what the
        // device wrote after it does not count.
        if (samples.isEmpty())
            QVERIFY(runs(file2).isEmpty());
        else
            QCOMPARE(file2.left(samples.size()), samples);
    }
};

QTEST_GUILESS_MAIN(TstSound)
#include "tst_sound.moc"
