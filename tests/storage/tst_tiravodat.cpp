/*
 * Runs the TIRAVO_DAT program as a separate process on files in one temporary folder and checks
 * its exit code, output and error text. The slots share that folder but use different file names,
 * so none depends on what another left. Files are built either by the program's own put command or
 * byte by byte with the fx helpers, which can also make damaged ones.
 */
#include "StorageFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstTiravoDat : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    struct Run {
        int code;
        QString out, err;
    };
    Run run(const QStringList &args)
    {
        QProcess p;
        p.start(TIRAVO_DAT, args);
        p.waitForFinished(10000);
        // A crash becomes -1, so errors(), which wants a code above 0, does not take it for an
        // orderly refusal.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    void putGetDump()
    {
        const QString f = dir.filePath("VLoto.dat");
        QCOMPARE(run({"put", f, "Title", "SerTir", "ВЛ-354"}).code, 0);
        QCOMPARE(run({"put", f, "Title", "NomTir", "354"}).code, 0);
        // The names are in lower case on purpose: lookup must find Title/SerTir whatever the case.
        const Run get = run({"get", f, "title", "sertir"});
        QCOMPARE(get.code, 0);
        QCOMPARE(get.out, QString("ВЛ-354\n"));
        const Run dump = run({"dump", f});
        QCOMPARE(dump.code, 0);
        // The size column is one more than the character count: six characters give 7, three give
        // 4, so a Cyrillic letter counts as one byte.
        QCOMPARE(dump.out, QString("Title\tSerTir\t7\t\"ВЛ-354\"\nTitle\tNomTir\t4\t\"354\"\n"));
    }

    void dumpShowsTickets()
    {
        const QString f = dir.filePath("SLoto.dat");
        // Six rows of 31 bytes from offset 43 end exactly at 229. Each text takes 21 bytes, and
        // the zeros after it end it.
        QByteArray rec(229, '\0');
        std::memcpy(rec.data() + 11, "100001.2", 8);
        for (int r = 0; r < 6; ++r)
            std::memcpy(rec.data() + 43 + 31 * r, "3,0,25,0,47,0,61,0,85", 21);
        fx::writeAll(f, fx::record("Bilet", "B1", rec));
        const Run dump = run({"dump", f});
        QCOMPARE(dump.code, 0);
        QVERIFY2(dump.out.startsWith("Bilet\tB1\t229\tseria=\tnomer=100001.2\tmig=\t3,0,25,0,47,0,61,0,85\t"),
                 qPrintable(dump.out));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong magic") << QStringList{"dump"} << fx::record("A", "B", "c", 1) << "Invalid file format.";
        QTest::newRow("negative size") << QStringList{"get", "A", "B"} << fx::record("A", "B", "c", 274, -2)
                                       << "Invalid file format.";
        // A record cut at the end of the file is no damage: it is not there.
        QTest::newRow("size past end") << QStringList{"get", "A", "B"} << fx::record("A", "B", "c", 274, 99)
                                       << "no record A/B";
        QTest::newRow("no record") << QStringList{"get", "A", "X"} << fx::record("A", "B", "c") << "no record A/X";
        // Empty content means errors() creates no file at all.
        QTest::newRow("missing file") << QStringList{"dump"} << QByteArray() << "no such file";
        QTest::newRow("bad command") << QStringList{"frob"} << fx::record("A", "B", "c") << "usage";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        const QString f = dir.filePath(QTest::currentDataTag() + QString(".dat"));
        if (!file.isEmpty())
            fx::writeAll(f, file);
        // The path goes right after the command: get A B becomes get, path, A, B.
        args.insert(1, f);
        const Run r = run(args);
        QVERIFY(r.code > 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.out.isEmpty());
        // A refused command must leave the file byte for byte as it was.
        if (!file.isEmpty())
            QCOMPARE(fx::readAll(f), file);
    }
};

QTEST_GUILESS_MAIN(TstTiravoDat)
#include "tst_tiravodat.moc"
