// The parts loaded on demand, as the program loads them: the real parts of the
// build, and files that are missing, no library or of another version.
#include "SoundFixture.h"
#include "platform/Audio.h"
#include "platform/KeyringPart.h"
#include "platform/PartLoader.h"
#include "platform/SoundPart.h"
#include "reader/ReaderPart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace sfx;

class TstPartLoader : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString title() const { return QStringLiteral("проба"); }
    // A library of the system that is no part: zlib, which Qt has loaded.
    static QString zlib()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (line.contains("/libz.so"))
                return QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        return {};
    }

private Q_SLOTS:
    void cleanup() { SetExtraPartFolders({}); }

    // The program's TAudio plays through the sound part: the wave's own samples
    // reach SDL's disk driver.
    void soundPlaysThroughItsPart()
    {
        const QString out = dir.filePath("played.raw");
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
        QByteArray samples(2205, Qt::Uninitialized);
        for (int i = 0; i < samples.size(); ++i)
            samples[i] = char(0x90 + i % 50);
        QVERIFY(!TAudio::IsPlaying()); // asks nothing of a part not yet loaded
        QVERIFY(TAudio::Play(wave(samples, 22050, 8, 1), true));
        QCOMPARE(TAudio::DriverName(), QString("disk"));
        TAudio::Shutdown();
        QVERIFY(readAll(out).startsWith(samples));
        QVERIFY(LoadPartTable<TSoundPart>() != nullptr);
    }

    // The reader's part answers for the command line and the import window.
    void readerAnswersThroughItsPart()
    {
        QString why;
        const TReaderPart *reader = ReaderPart(&why);
        QVERIFY2(reader, qPrintable(why));
        QVERIFY(!reader->PictureFault(QImage()).isEmpty());
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(reader->ReadTicketsMain({}, o, e), 2);
        e.flush();
        QCOMPARE(err, QStringLiteral("Укажите файлы картинок с билетами.\n"));
        QString missing;
        const QImage none = reader->LoadPicture(dir.filePath("nosuch.png"), &missing);
        QVERIFY(none.isNull());
        QVERIFY(!missing.isEmpty());
    }

    // The keyring's part asks the bus it is given: one that is not there has
    // no keyring, and a look-up says why it failed without holding anything.
    void keyringAnswersThroughItsPart()
    {
        QString why;
        const TKeyringPart *keyring = LoadPartTable<TKeyringPart>(&why);
        QVERIFY2(keyring, qPrintable(why));
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const auto restore = qScopeGuard([&] { qputenv("DBUS_SESSION_BUS_ADDRESS", bus); });
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath("no-bus")));
        QVERIFY(!keyring->ServiceOnBus());
        std::optional<QString> secret = QStringLiteral("stale");
        QVERIFY(!keyring->Lookup(QStringLiteral("Proxy/UserProxyPass"), &secret, &why));
        QVERIFY(!secret);
        QVERIFY(!why.isEmpty());
    }

    void refusedParts_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("content"); // empty: no file; "copy:" a library copied
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QByteArray("nosuch") << QByteArray() << 1
                                 << QStringLiteral("Не найдена часть программы «проба» (файл "
                                                   "libtiravo-nosuch.so). Переустановите программу.");
        QTest::newRow("no library") << QByteArray("text") << QByteArray("not a library\n") << 1
                                    << QStringLiteral("Не удалось загрузить часть программы «проба»");
        QTest::newRow("no entry") << QByteArray("noentry") << QByteArray("copy:libz") << 1
                                  << QStringLiteral("Часть программы «проба»");
        QTest::newRow("other version") << QByteArray("old") << QByteArray("copy:sound") << 999
                                       << QStringLiteral("Часть программы «проба»");
        QTest::newRow("another part") << QByteArray("renamed") << QByteArray("copy:sound") << 1
                                      << QStringLiteral("Часть программы «проба»");
    }
    // None crashes; each says what is wrong, in Russian, and is asked again
    // with the same answer.
    void refusedParts()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, content);
        QFETCH(int, version);
        QFETCH(QString, text);
        const QString file = dir.filePath(PartFileName(name.constData()));
        if (content == "copy:sound") {
            QString found;
            for (const QString &folder : PartFolders())
                if (QFile::exists(folder + "/libtiravo-sound.so") && found.isEmpty())
                    found = folder + "/libtiravo-sound.so";
            QVERIFY(QFile::copy(found, file));
        } else if (content == "copy:libz") {
            QVERIFY(QFile::copy(zlib(), file));
        } else if (!content.isEmpty()) {
            QVERIFY(writeAll(file, content));
        }
        SetExtraPartFolders({ dir.path() });
        for (int i = 0; i < 2; ++i) {
            QString why;
            QVERIFY(!LoadPart(name.constData(), title(), version, &why));
            QVERIFY2(why.startsWith(text), qPrintable(why));
            if (content.startsWith("copy:"))
                QVERIFY(why.endsWith(
                    QStringLiteral("не подходит к этой версии программы. Переустановите программу.")));
        }
    }

    // A part that is already loaded is the same table, whatever folder comes first.
    void loadedOnce()
    {
        const void *first = LoadPart(TSoundPart::Name, TSoundPart::Title(), TSoundPart::Version);
        QVERIFY(first);
        SetExtraPartFolders({ dir.path() });
        QCOMPARE(LoadPart(TSoundPart::Name, TSoundPart::Title(), TSoundPart::Version), first);
        QString why;
        QVERIFY(!LoadPart(TSoundPart::Name, TSoundPart::Title(), TSoundPart::Version + 1, &why));
        QVERIFY(!why.isEmpty());
    }

    // The player hears of a missing part once, not at every sound.
    void failureToldOnce()
    {
        QStringList told;
        SetPartFailureHandler([&](const QString &Text) { told.append(Text); });
        ReportPartFailure("nosuch", QStringLiteral("первый"));
        ReportPartFailure("nosuch", QStringLiteral("второй"));
        ReportPartFailure("other", QStringLiteral("другой"));
        SetPartFailureHandler({});
        QCOMPARE(told, QStringList({ QStringLiteral("первый"), QStringLiteral("другой") }));
    }
};

QTEST_GUILESS_MAIN(TstPartLoader)
#include "tst_partloader.moc"
