// The results of a draw in its draw file: the record reads back what was
// written, a record that is not whole is no results, and every rewrite of the
// draw file carries the results while a file without them stays as it was.
#include "StorageFixture.h"
#include "shell/MyConst.h"
#include "storage/Cp1251.h"
#include "storage/DrawResults.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
TTicketRecord ticket(const QString &nomer)
{
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    SetFieldText(r.Nomer, nomer);
    SetFieldText(r.Rows[0], QStringLiteral("1,10,20,30,40,0,0,0,0"));
    return r;
}

TDrawResults sample()
{
    TDrawResults r;
    r.Lottery = LotteryVL;
    r.Ended = true;
    r.LastTour = 6;
    r.Moves = { { 47, 1 }, { 5, 1 }, { 90, 1 }, { 12, 2 }, { 33, 2 }, { 1, 2 }, { 64, 4 } };
    // the first win as records of older versions keep it, without its move
    r.Wins
        = { { 2, "1234567", "ВЛ-354  №1234567", "5000", 1 }, { 3, "7654321", "ВЛ-354  №7654321", "", 2, 5 } };
    r.Prizes = { { 2, "1234567", "ВЛ-354  №1234567", "5000,5", 0 } };
    r.MigWinners = { { 1, "1111111", "ВЛ-354  №1111111", "", 0 } };
    r.Lucky = "1234560";
    r.LuckyMatches = { { 2, "1234567", "ВЛ-354  №1234567", "6", 0 } };
    r.Total = "5000,5";
    return r;
}
} // namespace

class TstDrawResults : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path() const { return dir.filePath("VLoto.dat"); }
    // A draw file as the program writes it: the titles, then the tickets.
    void makeDraw(int tickets)
    {
        QFile::remove(path());
        TDataFile f(path());
        f.WriteString("Title", "NomTir", "354");
        f.WriteString("Title", "DataTir", "18.09.2005");
        for (int i = 1; i <= tickets; ++i)
            QVERIFY(AddTicket(f, ticket(QString::number(1000000 + i))));
    }
    TDrawResults stored()
    {
        TDataFile f(path());
        TDrawResults r;
        if (!ReadDrawResults(f, &r))
            return {};
        return r;
    }

private Q_SLOTS:
    void init() { ProgPath = dir.path() + "/"; }

    // What is written reads back field by field; the record is text a person can read.
    void roundTrip()
    {
        const TDrawResults r = sample();
        const QByteArray data = EncodeDrawResults(r);
        QVERIFY(data.startsWith(
            "Itog 1\r\nLottery 2\r\nEnded 1\r\nTour 6\r\nHod 47/1 5/1 90/1 12/2 33/2 1/2 64/4\r\n"));
        QVERIFY(Cp1251::toUnicode(data).contains("Win 1\t2\t1234567\tВЛ-354  №1234567\t5000\r\n"));
        QVERIFY(Cp1251::toUnicode(data).contains(
            "Lucky 1234560\r\nLuckyMatch 2\t1234567\tВЛ-354  №1234567\t6\r\n"));
        // the move of a win comes last, where a reader of five fields does not look
        QVERIFY(Cp1251::toUnicode(data).contains("Win 2\t3\t7654321\tВЛ-354  №7654321\t\t5\r\n"));
        TDrawResults back;
        QString why;
        QVERIFY2(DecodeDrawResults(data, &back, &why), qPrintable(why));
        QCOMPARE(back, r);
        QVERIFY(back.Undrawn().startsWith("2, 3, 4, 6, 7, 8, 9, 10, 11, 13,"));
        QVERIFY(back.Undrawn().endsWith(", 88, 89"));
        // A tab or a line break inside a text cannot split its line.
        TDrawResults odd = r;
        odd.Wins[0].Bilet = "a\tb\r\nc";
        QVERIFY(DecodeDrawResults(EncodeDrawResults(odd), &back));
        QCOMPARE(back.Wins[0].Bilet, QString("a b  c"));
        QCOMPARE(back.Wins.size(), 2);
    }

    // The move that ended a tour: its last number, when a later tour followed.
    void tourEndMove_data()
    {
        QTest::addColumn<int>("tour");
        QTest::addColumn<int>("lastTour");
        QTest::addColumn<int>("move");
        QTest::newRow("I") << 1 << 4 << 3;
        QTest::newRow("II") << 2 << 4 << 6;
        QTest::newRow("III, no number of its own") << 3 << 4 << 6;
        QTest::newRow("IV, game over in IV") << 4 << 4 << 0;
        QTest::newRow("IV, then the lucky number") << 4 << 6 << 7;
        QTest::newRow("V, none in \"Ваше лото\"") << 5 << 6 << 0;
        QTest::newRow("no such tour") << 0 << 6 << 0;
    }
    void tourEndMove()
    {
        QFETCH(int, tour);
        QFETCH(int, lastTour);
        QFETCH(int, move);
        TDrawResults r = sample();
        r.LastTour = lastTour;
        QCOMPARE(r.TourEndMove(tour), move);
    }

    // The move a tour was won at: that of the player's earliest win in it,
    // else the switch to the next tour; a win kept without its move (an older
    // record) leaves the switch standing in, and says so.
    void tourWinMove_data()
    {
        QTest::addColumn<int>("tour");
        QTest::addColumn<int>("lastTour");
        QTest::addColumn<int>("lastWin"); // the move of a win in tour IV, 0 for none
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("I, older record") << 1 << 6 << 0 << 3 << false;
        QTest::newRow("II, switched one number late") << 2 << 6 << 0 << 5 << true;
        QTest::newRow("III, not won by the player") << 3 << 6 << 0 << 6 << true;
        QTest::newRow("IV, the last tour won") << 4 << 4 << 7 << 7 << true;
        QTest::newRow("IV, the last tour not won") << 4 << 4 << 0 << 0 << true;
        QTest::newRow("IV, a move past the game") << 4 << 4 << 8 << 0 << false;
    }
    void tourWinMove()
    {
        QFETCH(int, tour);
        QFETCH(int, lastTour);
        QFETCH(int, lastWin);
        TDrawResults r = sample();
        r.LastTour = lastTour;
        if (lastWin)
            r.Wins.append({ 4, "1111111", "ВЛ-354  №1111111", "", 4, lastWin });
        QFETCH(int, move);
        QFETCH(bool, recorded);
        bool got = !recorded;
        QCOMPARE(r.TourWinMove(tour, &got), move);
        QCOMPARE(got, recorded);
    }

    // Anything short of a whole record is no results: nothing of it is taken.
    void badRecords_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray ok = "Itog 1\r\nLottery 1\r\nEnded 0\r\nTour 1\r\nHod 5/1 6/1\r\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another version") << QByteArray(ok).replace("Itog 1", "Itog 2");
        QTest::newRow("no moves line") << QByteArray("Itog 1\r\nLottery 1\r\nEnded 0\r\n");
        QTest::newRow("lottery 3") << QByteArray(ok).replace("Lottery 1", "Lottery 3");
        QTest::newRow("number twice") << QByteArray(ok).replace("6/1", "5/1");
        QTest::newRow("number 91") << QByteArray(ok).replace("6/1", "91/1");
        QTest::newRow("number 0") << QByteArray(ok).replace("6/1", "0/1");
        QTest::newRow("tour 6 for a number") << QByteArray(ok).replace("6/1", "6/6");
        QTest::newRow("signed number") << QByteArray(ok).replace("6/1", "+6/1");
        QTest::newRow("huge number") << QByteArray(ok).replace("6/1", "99999999999999999999/1");
        QTest::newRow("no slash") << QByteArray(ok).replace("6/1", "61");
        QTest::newRow("tour 7") << QByteArray(ok).replace("Tour 1", "Tour 7");
        QTest::newRow("win without fields") << ok + "Win 1\t2\r\n";
        QTest::newRow("win of tour 0") << ok + "Win 0\t2\ta\tb\tc\r\n";
        QTest::newRow("win at move 0") << ok + "Win 1\t2\ta\tb\tc\t0\r\n";
        QTest::newRow("win at a word") << ok + "Win 1\t2\ta\tb\tc\tx\r\n";
        QTest::newRow("prize of ticket 0") << ok + "Prize 0\ta\tb\tc\r\n";
        QTest::newRow("prize without its value") << ok + "Prize 2\ta\tb\r\n";
        QTest::newRow("mig without fields") << ok + "Mig 2\ta\r\n";
        QTest::newRow("lucky match without fields") << ok + "LuckyMatch 2\ta\r\n";
        QTest::newRow("zero bytes") << QByteArray(ok).replace("Hod", QByteArray("Hod\0", 4));
        QTest::newRow("too big") << ok + QByteArray(9 * 1024 * 1024, 'x');
    }
    void badRecords()
    {
        QFETCH(QByteArray, data);
        TDrawResults r = sample();
        QVERIFY(!DecodeDrawResults(data, &r));
        QCOMPARE(r, sample());
    }

    // Bytes changed at random never crash the reader; what it takes is sound.
    void damagedRecordsNeverCrash()
    {
        const QByteArray good = EncodeDrawResults(sample());
        QRandomGenerator rnd(15);
        int read = 0;
        for (int i = 0; i < 3000; ++i) {
            QByteArray d = good;
            for (int k = rnd.bounded(1, 6); k > 0; --k)
                d[rnd.bounded(int(d.size()))] = char(rnd.bounded(256));
            if (rnd.bounded(4) == 0)
                d.truncate(rnd.bounded(int(d.size())));
            TDrawResults r;
            if (!DecodeDrawResults(d, &r))
                continue;
            ++read;
            QVERIFY(r.Lottery == 1 || r.Lottery == 2);
            QVERIFY(r.Moves.size() <= 90);
            for (const TResultMove &m : r.Moves)
                QVERIFY(m.Number >= 1 && m.Number <= 90 && m.Tour >= 1 && m.Tour <= 5);
        }
        QVERIFY(read > 0); // changes inside texts still read
    }

    // Deleting a ticket rewrites the file: the results go along, and a ticket
    // typed in again afterwards leaves them too.
    void rewriteKeepsResults()
    {
        makeDraw(4);
        {
            TDataFile f(path());
            QVERIFY(WriteDrawResults(f, sample()));
        }
        QVERIFY(RewriteDrawFile(path(), 2));
        QCOMPARE(stored(), sample());
        {
            TDataFile f(path());
            QStringList keys;
            f.ReadKeys("Bilet", keys);
            QCOMPARE(keys, QStringList({ "B1", "B2", "B3" }));
            QVERIFY(AddTicket(f, ticket("1000009")));
            QCOMPARE(ReadAllTickets(f).size(), 4);
        }
        QVERIFY(RewriteDrawFile(path(), 1));
        QCOMPARE(stored(), sample());
        TDataFile f(path());
        QStringList keys;
        f.ReadKeys("Itog", keys);
        QCOMPARE(keys, QStringList({ "Data" }));
        QCOMPARE(FieldText(ReadAllTickets(f).last().Rec.Nomer), QString("1000009"));
    }

    // A file written before results existed: it reads as no results, and a
    // rewrite makes exactly the bytes it always made, built here by hand.
    void oldFileStaysAsItWas()
    {
        QByteArray old = fx::record("Title", "NomTir", QByteArray("354\0", 4))
            + fx::record("Title", "DataTir", QByteArray("18.09.2005\0", 11));
        QByteArray ticketBytes(229, '\0');
        std::memcpy(ticketBytes.data() + 11, "100001", 6);
        for (int i = 1; i <= 3; ++i)
            old += fx::record("Bilet", "B" + QByteArray::number(i), ticketBytes);
        fx::writeAll(path(), old);
        {
            TDataFile f(path());
            TDrawResults r;
            QVERIFY(!ReadDrawResults(f, &r));
        }
        QCOMPARE(fx::readAll(path()), old);
        QVERIFY(RewriteDrawFile(path(), 0));
        QCOMPARE(fx::readAll(path()), old);
        QVERIFY(RewriteDrawFile(path(), 3));
        QCOMPARE(fx::readAll(path()), old.left(old.size() - 80 - 229));
    }

    // The same results twice write nothing; new ones replace the old record.
    void writeReplaces()
    {
        makeDraw(1);
        {
            TDataFile f(path());
            QVERIFY(WriteDrawResults(f, sample()));
        }
        const QByteArray once = fx::readAll(path());
        {
            TDataFile f(path());
            QVERIFY(WriteDrawResults(f, sample()));
        }
        QCOMPARE(fx::readAll(path()), once);
        TDrawResults other = sample();
        other.Ended = false;
        other.Moves.removeLast();
        {
            TDataFile f(path());
            QVERIFY(WriteDrawResults(f, other));
            QStringList keys;
            f.ReadKeys("Itog", keys);
            QCOMPARE(keys.size(), 1);
        }
        QCOMPARE(stored(), other);
        // a damaged record is no results, and the tickets still read
        {
            TDataFile f(path());
            const QByteArray junk = "Itog 1\r\nHod 5/1 5/1\r\n";
            f.WriteBuffer("Itog", "Data", junk.constData(), int(junk.size()));
            TDrawResults r;
            QVERIFY(!ReadDrawResults(f, &r));
            QCOMPARE(ReadAllTickets(f).size(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TstDrawResults)
#include "tst_drawresults.moc"
