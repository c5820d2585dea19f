// The statistics window as the program opens it: from its part, which works on
// the program's own archive, folders and choices. This test is linked as the
// program is (tiravo_host_stats_part): it has no window of its own. A broken
// part is told in Russian, and the real part loads into the real program.
#include "../settings/SettingsFixture.h"
#include "../shell/ShellFixture.h"
#include "StatsFixture.h"

#include "platform/PartLoader.h"
#include "shell/MessageBox.h"
#include "stats/StatItem.h"
#include "stats/StatsPart.h"
#include "statsmodel/DrawStats.h"
#include "statsmodel/StatsChoice.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTimer>

class TstStatsPart : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;
    QTemporaryDir FSettingsDir, FParts;
    QList<TArchivedDraw> FDraws;

    // The file of a library this program has loaded ("/libz.so"), or nothing.
    static QString mapped(const char *Name)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (line.contains(Name))
                return QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx::useThrowawaySettings(FSettingsDir);
        FFolder = std::make_unique<TShellFolder>();
        QVERIFY(MakeDrawArchive(ArchivePath, GenerateDraws(40, 7), QFileInfo(ProgPath).absolutePath()));
        FDraws = LoadArchivedDraws(TArchiveStore(ArchivePath), LotterySL);
        QCOMPARE(FDraws.size(), 40);
    }
    void cleanupTestCase() { FFolder.reset(); }

    // Asked for before the real part is loaded: a file in its place that is
    // no library, or a library that is no part, gives the player the reason
    // and no window; the wait cursor goes.
    void brokenPartIsTold_data()
    {
        QTest::addColumn<QString>("source"); // empty: a text file
        QTest::addColumn<QString>("text");
        QTest::newRow("no library") << QString()
                                    << QStringLiteral(
                                           "Не удалось загрузить часть программы «статистика тиражей»");
        // zlib: a library of the system that is no part
        QTest::newRow("no part") << mapped("/libz.so")
                                 << QStringLiteral("Часть программы «статистика тиражей»");
    }
    void brokenPartIsTold()
    {
        QFETCH(QString, source);
        QFETCH(QString, text);
        const QString file = FParts.filePath(PartFileName(TStatsPart::Name));
        QFile::remove(file);
        if (source.isEmpty())
            QVERIFY(WriteAll(file, "not a library\n"));
        else
            QVERIFY(QFile::copy(source, file));
        SetExtraPartFolders({ FParts.path() });
        TMessageRecorder boxes;
        bool opened = false;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget();
                modal && !qobject_cast<QMessageBox *>(modal))
                opened = true, modal->close();
        });
        look.start(20);
        StatItemClick(nullptr, LotterySL);
        SetExtraPartFolders({});
        QCOMPARE(boxes.Requests.size(), 1);
        QVERIFY2(boxes.Requests[0].Text.startsWith(text), qPrintable(boxes.Requests[0].Text));
        QVERIFY(!opened);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The part's window reads the program's archive and keeps the range in
    // the program's choice: it has no copies of its own of either.
    void windowWorksOnTheProgramsData()
    {
        StatsChoice(LotterySL) = {};
        TDrawStats expected;
        expected.SetDraws(LotterySL, FDraws);
        expected.Choose(10, 39, 0);
        const TStatsTable frequency = expected.FrequencyTable();
        QString className, info, cell;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("StatsFrm"))
                return;
            look.stop();
            className = QString::fromLatin1(modal->metaObject()->className());
            info = modal->findChild<QLabel *>("InfoLab")->text();
            modal->findChild<QComboBox *>("FromBox")->setCurrentIndex(10);
            cell = modal->findChild<QTableView *>("Table0")->model()->index(46, 1).data().toString();
            modal->close();
        });
        look.start(20);
        TMessageRecorder boxes;
        StatItemClick(nullptr, LotterySL);
        QVERIFY2(boxes.Requests.isEmpty(), qPrintable(boxes.Requests.value(0).Text));
        QCOMPARE(className, QString("TStatsFrm"));
        QCOMPARE(info, QString("Тиражей с итогами: 40 из 40 в архиве."));
        QCOMPARE(cell, frequency.Rows[46][1]);
        QCOMPARE(StatsChoice(LotterySL).FromEntry, FDraws[10].Entry);
        QVERIFY(!QApplication::overrideCursor());
    }

    // Every symbol the part takes from the program is there: the part preloaded
    // into the real program binds at once or the program does not start. A
    // program without them shows the check would tell.
    void partBindsToTheRealProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("binds");
        QTest::newRow("the program") << QStringLiteral(TIRAVO_PROGRAM) << true;
        QTest::newRow("another program") << QStringLiteral("/bin/true") << false;
    }
    void partBindsToTheRealProgram()
    {
        QFETCH(QString, program);
        QFETCH(bool, binds);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // a build with the sanitizers needs their runtime first
        const QString asan = mapped("/libasan.so");
        env.insert("LD_PRELOAD", (asan.isEmpty() ? QString() : asan + ':') + TIRAVO_STATS_PART_FILE);
        env.insert("LD_BIND_NOW", "1");
        p.setProcessEnvironment(env);
        p.start(program, { "--version" });
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        if (binds) {
            QVERIFY2(err.isEmpty(), qPrintable(err));
            QCOMPARE(p.exitCode(), 0);
            QVERIFY(p.readAllStandardOutput().startsWith("Tiravo 2005 "));
        } else {
            QVERIFY(p.exitCode() != 0);
            QVERIFY2(err.contains("undefined symbol"), qPrintable(err));
        }
    }
};

TIRAVO_TEST_MAIN(TstStatsPart)
#include "tst_statspart.moc"
