// The audio layer through SDL's disk driver, which writes what it plays to a
// file in the device's format: opened with the wave's own format, the file holds
// the wave's samples as they were queued, with silence where nothing played.
#include "SoundFixture.h"
#include "platform/Audio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#ifdef TIRAVO_HAVE_QPA
#include <qpa/qwindowsysteminterface.h>
#endif

using namespace sfx;

namespace {

// Samples that are never silence and never one value for long.
QByteArray pattern(int bytes, int bits)
{
    QByteArray b(bytes, Qt::Uninitialized);
    // The seed is fixed, so equal arguments give equal bytes and a test can build its expected
    // samples again.
    quint32 x = 12345;
    for (int i = 0; i < bytes; ++i) {
        x = x * 1103515245u + 12345u;
        // The range is 0x81 to 0xE4, which leaves out 0x80, the 8-bit silence.
        b[i] = char(0x81 + (x >> 16) % 100);
    }
    if (bits == 16) // keep every 16-bit sample clear of zero
        for (int i = 1; i < bytes; i += 2)
            b[i] = char(0x40 | (quint8(b[i]) & 0x0F));
    return b;
}

// Counts the key presses that reach the widget, which shows both a late and a doubled delivery.
class TKeyCounter : public QWidget {
public:
    int Keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++Keys; }
};

} // namespace

// The tests share one output file and the process-wide SDL environment variables, so cleanup puts
// both back after each test and each data row.
class TstAudio : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString out;

    // Must run before the device is opened, since SDL picks the driver and the file from the
    // environment at that time.
    void useDiskDriver()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
    }
    // Everything played since the device was opened.
    QByteArray played()
    {
        // Shutdown goes first so that the file is no longer being written when it is read. Call
        // this once the test's sounds are over.
        TAudio::Shutdown();
        return readAll(out);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before useDiskDriver, which copies the path into the environment.
        out = dir.filePath("played.raw");
        useDiskDriver();
    }
    void cleanup()
    {
        TAudio::Shutdown();
        // The fallback test leaves another driver or path behind; without this the next test would
        // inherit them.
        useDiskDriver();
        QFile::remove(out);
    }

    void playsTheWavesOwnSamples_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::newRow("8-bit mono 11025") << 11025 << 8 << 1;
        QTest::newRow("16-bit mono 22050") << 22050 << 16 << 1;
        QTest::newRow("16-bit stereo 44100") << 44100 << 16 << 2;
        QTest::newRow("8-bit stereo 8000") << 8000 << 8 << 2;
    }
    void playsTheWavesOwnSamples()
    {
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(int, channels);
        const int frame = bits / 8 * channels;
        // 150 ms in whole frames: 11025 * 15 / 100 gives 1653 frames. Multiplying by frame last
        // keeps the byte count a multiple of the frame size.
        const QByteArray samples = pattern(rate * 15 / 100 * frame, bits);
        QVERIFY(TAudio::Play(wave(samples, rate, bits, channels), true));
        QCOMPARE(TAudio::DriverName(), QString("disk"));
        // The second argument of Play asks it to wait, so the sound must be over as soon as the
        // call returns.
        QVERIFY(!TAudio::IsPlaying());
        QByteArray file = played();
        const char silence = bits == 8 ? char(0x80) : char(0);
        // SDL's thread may write one buffer (64..8192 frames, about 40 ms)
        // while the device is still being set up, before the sound is queued;
        // the sound itself then follows whole and without a gap.
        qsizetype lead = 0;
        while (lead < file.size() && file.at(lead) == silence)
            ++lead;
        // The lead must be whole frames and last no more than 2/25 of a second, 80 ms: at 11025 Hz
        // that is 882 frames. The pattern does not begin with a silent byte, so lead stops exactly
        // at the sound.
        QVERIFY2(lead % frame == 0 && lead / frame <= 8192 && lead / frame * 25 <= rate * 2,
            qPrintable(QString::number(lead)));
        file.remove(0, lead);
        // Strictly larger, so that some silence follows the sound and the last check has bytes to
        // count.
        QVERIFY(file.size() > samples.size());
        QCOMPARE(file.left(samples.size()), samples);
        QCOMPARE(file.mid(samples.size()).count(silence), file.size() - samples.size());
    }

    // A device prepared in the background for the window's next sound: that
    // sound is played whole, whether the preparation fitted it or not.
    void preparedDevice_data()
    {
        QTest::addColumn<QByteArray>("prepared");
        const QByteArray samples = pattern(22050 * 15 / 100 * 2, 16);
        QTest::newRow("the same format") << wave(samples, 22050, 16, 1);
        QTest::newRow("another format") << wave(pattern(1000, 8), 11025, 8, 1);
        // The length is given because the text contains zero bytes. The data ends after the "fmt "
        // id, before any format field.
        QTest::newRow("no wave") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16);
    }
    void preparedDevice()
    {
        QFETCH(QByteArray, prepared);
        const QByteArray samples = pattern(22050 * 15 / 100 * 2, 16);
        TAudio::Prepare(prepared);
        QVERIFY(TAudio::Play(wave(samples, 22050, 16, 1), true));
        QCOMPARE(TAudio::DriverName(), QString("disk"));
        const QByteArray file = played();
        // The device runs, writing silence, from its opening on.
        const qsizetype lead = file.indexOf(samples.left(8));
        QVERIFY2(lead >= 0 && lead % 2 == 0, qPrintable(QString::number(lead)));
        QCOMPARE(file.mid(lead, samples.size()), samples);
        // Only zeros may come before the sound, so samples of the prepared wave would fail here.
        QCOMPARE(file.left(lead).count('\0'), lead);
    }

    // A preparation while a sound of another format plays leaves that sound whole.
    void preparingKeepsTheSoundPlaying()
    {
        QVERIFY(TAudio::Play(tone(0x40, 400), false));
        TAudio::Prepare(wave(pattern(4410, 16), 22050, 16, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!TAudio::IsPlaying(), 3000);
        // 11025 * 400 / 1000 = 4410, so a single lost sample fails the test.
        QCOMPARE(runs(played()), (QList<TRun> { { 0x40, 4410 } }));
    }

    void waitHoldsUntilTheEnd()
    {
        QElapsedTimer t;
        t.start();
        QVERIFY(TAudio::Play(tone(0x40, 400), false));
        // Well under the 400 ms of the tone, which shows that Play did not wait for it.
        QVERIFY(t.elapsed() < 200);
        QVERIFY(TAudio::IsPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!TAudio::IsPlaying(), 3000);
        QVERIFY(t.elapsed() >= 300);

        t.restart();
        // Another value than the first tone, because runs would join two tones of 0x40 into one of
        // 8820.
        QVERIFY(TAudio::Play(tone(0x41, 400), true));
        QVERIFY2(t.elapsed() >= 350 && t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!TAudio::IsPlaying());
        QCOMPARE(runs(played()), (QList<TRun> { { 0x40, 4410 }, { 0x41, 4410 } }));
    }

    void newSoundCutsTheOld()
    {
        QVERIFY(TAudio::Play(tone(0x20, 1000), false));
        // Gives the first tone time to reach the file, so that its run is not empty when it is
        // cut.
        QTest::qWait(200);
        QVERIFY(TAudio::Play(tone(0xE0, 200), true));
        const QList<TRun> r = runs(played());
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].Value, quint8(0x20));
        // The full second would be 11025 samples; fewer than 9922 shows that it was cut short. The
        // new sound must still be whole, 2205 samples.
        QVERIFY2(r[0].Count > 0 && r[0].Count < 11025 * 9 / 10, qPrintable(QString::number(r[0].Count)));
        QCOMPARE(r[1], (TRun { 0xE0, 2205 }));
    }

    void stopEndsTheSound()
    {
        QVERIFY(TAudio::Play(tone(0x20, 1000), false));
        // Some of the tone must be written before Stop, or the list would be empty and the check
        // for one run would fail.
        QTest::qWait(100);
        TAudio::Stop();
        QVERIFY(!TAudio::IsPlaying());
        QTest::qWait(300);
        const QList<TRun> r = runs(played());
        QCOMPARE(r.size(), 1);
        QVERIFY2(r[0].Count < 11025 * 9 / 10, qPrintable(QString::number(r[0].Count)));
    }

    void notAWaveLeavesTheSoundPlaying_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray noChannels = tone(0x50, 50);
        // Offsets 22 and 24 are where wave puts the channel count and the rate. The rest of each
        // header stays valid, so just that field can cause the refusal.
        put<quint16>(noChannels, 22, 0);
        QByteArray noRate = tone(0x50, 50);
        put<quint32>(noRate, 24, 0);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("RIFF only") << QByteArray("RIFF");
        // The format fields run up to byte 36, so 30 bytes end in the middle of them.
        QTest::newRow("header cut") << tone(0x50, 50).left(30);
        QTest::newRow("noise") << pattern(1000, 8);
        QTest::newRow("no channels") << noChannels;
        QTest::newRow("rate zero") << noRate;
    }
    void notAWaveLeavesTheSoundPlaying()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(TAudio::Play(tone(0x30, 300), false));
        QElapsedTimer t;
        t.start();
        // Refused even though waiting is asked for, and quickly: the call must not sit out the 300
        // ms tone, which has to be still playing at the check below.
        QVERIFY(!TAudio::Play(bytes, true));
        QVERIFY(t.elapsed() < 200);
        QVERIFY(TAudio::IsPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!TAudio::IsPlaying(), 3000);
        // 11025 * 300 / 1000 is 3307 after integer division, so the refused call took nothing from
        // the tone.
        QCOMPARE(runs(played()), (QList<TRun> { { 0x30, 3307 } }));
    }

#ifdef TIRAVO_HAVE_QPA
    // A key pressed while a sound is waited for is handled once, after the
    // sound; timers keep running meanwhile.
    void userInputWaitsForTheSound()
    {
        TKeyCounter w;
        w.setFocusPolicy(Qt::StrongFocus);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        w.setFocus();
        // Key events go to the focus widget of the active window, so the test cannot post one
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // Declared before the timer, whose slot holds a reference to it, so it outlives the timer.
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        // Asynchronous delivery only queues the key. It is already pending when Play starts to
        // wait, and must still be pending when Play returns.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            w.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QVERIFY(TAudio::Play(tone(0x40, 400), true));
        QCOMPARE(w.Keys, 0);
        // A 20 ms timer could fire about 20 times in 400 ms; two are enough to show that events
        // are processed, without depending on the load of the machine.
        QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
        QTRY_COMPARE(w.Keys, 1);
        // Leaves time for a second delivery of the same key to show up.
        QTest::qWait(50);
        QCOMPARE(w.Keys, 1);
    }
#endif

    void fallsBackToTheDummyDriver_data()
    {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QString>("file");
        QTest::newRow("no such driver") << QByteArray("nosuchdriver") << out;
        // The folder is never created, so the disk driver cannot create its file there.
        QTest::newRow("device does not open") << QByteArray("disk") << dir.filePath("missing/folder/out.raw");
    }
    void fallsBackToTheDummyDriver()
    {
        QFETCH(QByteArray, driver);
        QFETCH(QString, file);
        // Replaces what useDiskDriver set, before the first Play of this test opens a device.
        qputenv("SDL_AUDIODRIVER", driver);
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(file));
        QElapsedTimer t;
        t.start();
        QVERIFY(TAudio::Play(tone(0x40, 300), true));
        QCOMPARE(TAudio::DriverName(), QString("dummy"));
        // The dummy driver makes no sound but must still take time: a 300 ms tone that returned at
        // once would fail the lower bound.
        QVERIFY2(t.elapsed() >= 200 && t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!TAudio::IsPlaying());
        // A further sound must also be accepted after the fallback, this time without waiting.
        QVERIFY(TAudio::Play(tone(0x41, 50), false));
        TAudio::Stop();
    }
};

// Supplies main and the application object, which the widget, the timers and the event loop need.
QTEST_MAIN(TstAudio)
#include "tst_audio.moc"
