// A real second process saving and deleting tickets, killed at random
// instants: whatever instant it dies at, the draw stays readable, keeps every
// ticket whose save had ended, and takes the next ticket.
#include "storage/DrawFile.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TstKills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLosesNothingSaved()
    {
        QTemporaryDir dir;
        const QString draw = dir.filePath("SLoto.dat");
        QRandomGenerator random(20051231);
        int known = 0; // tickets in the draw when the last round ended
        for (int round = 0; round < 30; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(TICKET_WRITER), { dir.path() });
            QVERIFY(writer.waitForStarted());
            QTest::qWait(static_cast<int>(random.bounded(5, 60)));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            const QList<QByteArray> said = writer.readAllStandardOutput().split('\n');
            int saved = known; // the count after the last change the writer lived to tell
            for (const QByteArray &line : said)
                if (!line.isEmpty())
                    saved = line.toInt();

            TDataFile f(draw);
            const QList<TStoredTicket> all = ReadAllTickets(f);
            // One more save may have ended before the kill but not been told.
            QVERIFY2(all.size() == saved || all.size() == saved + 1,
                qPrintable(QString("round %1: %2 tickets, told %3").arg(round).arg(all.size()).arg(saved)));
            known = static_cast<int>(all.size());
            for (qsizetype i = 0; i < all.size(); ++i)
                QCOMPARE(all[i].Number, int(i + 1));
            QCOMPARE(NextTicketKey(f), TicketKey(int(all.size()) + 1));
        }
        // What a killed rewrite leaves is scratch files only, never a damaged draw.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY2(
                name == "SLoto.dat" || (name.startsWith(TempFilePrefix) && name.endsWith(TempFileSuffix)),
                qPrintable(name));
    }
};

QTEST_MAIN(TstKills)
#include "tst_kills.moc"
