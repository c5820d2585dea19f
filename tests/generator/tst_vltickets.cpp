// "Ваше лото" tickets from the generator: the "Миг удачи" numbers, the series
// and the number, what a save writes into a new or an existing draw, and the
// window switched to that lottery.
#include "../shell/ShellFixture.h"

#include "entry/TicketCheck.h"
#include "face/TicketPreview.h"
#include "generator/GenPicture.h"
#include "generator/GenT.h"
#include "generator/Generator.h"
#include "generator/VLTicketGen.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <set>

namespace {
// Reads ticket N, counted from 1, back from the draw file through a newly opened TDataFile. When
// the record is missing, qFail marks the test as failed but doesn't stop it, so the zeroed record
// is what the caller gets.
TTicketRecord Stored(int N)
{
    TDataFile f(DrawFilePath(LotteryVL));
    TTicketRecord rec {};
    if (f.ReadBuffer("Bilet", TicketKey(N), &rec, int(sizeof rec)) < 0)
        QTest::qFail("no such ticket", __FILE__, __LINE__);
    return rec;
}
// Lists the records as "Section/Key" in the order the file yields them. save() compares the list
// as a whole, so a changed order fails as surely as a missing or extra record.
QStringList Records()
{
    QStringList out;
    TDataFile f(DrawFilePath(LotteryVL));
    f.ForEachRecord([&](const TDataFile::Record &r) {
        out.append(r.Section + "/" + r.Key);
        return true;
    });
    return out;
}
} // namespace

class TstVLTickets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void migNumbers()
    {
        // The fixed seed makes each run draw the same numbers. 2000 rounds of three give 6000
        // draws, about 67 for each of the 90 numbers, so a value that never comes points to the
        // range.
        TGenRandom r(1);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const std::array<int, 3> m = GenerateMig(r);
            QVERIFY(m[0] != m[1] && m[0] != m[2] && m[1] != m[2]);
            for (int n : m) {
                QVERIFY(n >= 1 && n <= 90);
                seen.insert(n);
            }
        }
        QCOMPARE(int(seen.size()), 90); // every number comes, 90 too
    }

    // Saved into a new file, an existing draw and a draw that lost "SerTir"
    // in a rewrite: the series the entry page would give its tickets.
    void save_data()
    {
        QTest::addColumn<QStringList>("title"); // SerTir, NomTir, DataTir; empty: not written
        QTest::addColumn<QString>("series");
        QTest::addColumn<QStringList>("records");
        // With no draw to read, the series falls back to "ВЛ-77", and saving the first ticket must
        // also write the three title records.
        QTest::newRow("no file") << QStringList { "", "",
            "" } << "ВЛ-77" << QStringList { "Title/SerTir", "Title/NomTir", "Title/DataTir", "Bilet/B1" };
        QTest::newRow("a draw") << QStringList { "ВЛ-354", "354", "18.09.2005" } << "ВЛ-354"
                                << QStringList { "Title/SerTir", "Title/NomTir", "Title/DataTir",
                                       "Bilet/B1" };
        // The series is still ВЛ-354 although only NomTir carries the 354. The records expected
        // show that saving doesn't put SerTir back.
        QTest::newRow("no SerTir") << QStringList { "", "354", "18.09.2005" } << "ВЛ-354"
                                   << QStringList { "Title/NomTir", "Title/DataTir", "Bilet/B1" };
    }
    void save()
    {
        QFETCH(QStringList, title);
        QFETCH(QString, series);
        TShellFolder folder;
        // An empty NomTir marks the row without a draw, so the file isn't touched here. In the
        // other rows empty titles are left out, not written as empty text.
        if (!title[1].isEmpty()) {
            TDataFile f(DrawFilePath(LotteryVL));
            const char *keys[] = { "SerTir", "NomTir", "DataTir" };
            for (int i = 0; i < 3; ++i)
                if (!title[i].isEmpty())
                    f.WriteString("Title", keys[i], title[i]);
        }
        TGenerator g(DrawFilePath(LotteryVL), LotteryVL);
        g.Open();
        QCOMPARE(g.SerTir(), series);
        QCOMPARE(g.OfferedNo(), QString("1000001"));
        g.Generate();
        // Numbers and grid are copied before Save, because saving clears the shown ticket; the
        // empty ShownMig checked further down confirms it.
        const std::array<QString, 3> mig = g.ShownMig();
        const TTicketGrid grid = g.Shown();
        QVERIFY(g.Save());
        QTEST(Records(), "records");
        const TTicketRecord rec = Stored(1);
        QCOMPARE(FieldText(rec.Seria), series);
        QCOMPARE(FieldText(rec.Nomer), QString("1000001"));
        QCOMPARE(FieldText(rec.Mig), mig[0] + "," + mig[1] + "," + mig[2]);
        QCOMPARE(TicketGrid(rec), grid);
        // The entry page would have taken it as it stands.
        TTicketFields t { FieldText(rec.Nomer), mig, grid };
        // An empty text means that TicketFault found nothing to object to.
        QCOMPARE(TicketFault(LotteryVL, t), QString());
        QCOMPARE(g.OfferedNo(), QString("1000002"));
        QVERIFY(g.ShownMig()[0].isEmpty());
        // Selecting the first ticket in the list brings back the numbers that the save cleared
        // from view.
        g.Select(0);
        QCOMPARE(g.ShownMig(), mig);
    }

    void window()
    {
        TShellFolder folder;
        {
            TDataFile f(DrawFilePath(LotteryVL));
            f.WriteString("Title", "SerTir", "ВЛ-354");
            f.WriteString("Title", "NomTir", "354");
            f.WriteString("Title", "DataTir", "18.09.2005");
        }
        TGenTFrm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *box = w.findChild<QComboBox *>("LotteryBox");
        QVERIFY(box);
        box->setCurrentIndex(1);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test
        // sends the signal itself. Without it the window would not be told of the change.
        Q_EMIT box->activated(1);
        QCOMPARE(w.Model().Lottery(), int(LotteryVL));
        QCOMPARE(w.Preview().Lottery(), int(LotteryVL));
        QCOMPARE(w.Picture().size(), QSize(452, 226));
        QTest::mouseClick(w.findChild<QPushButton *>("GenerBtn"), Qt::LeftButton);
        const std::array<QString, 3> mig = w.Model().ShownMig();
        for (int k = 0; k < 3; ++k)
            QCOMPARE(w.Preview().FindLabel(QString("Mig%1Lab").arg(k + 1))->text(), mig[k]);
        QCOMPARE(w.Preview().FindLabel("SerLabGor")->text(), QString("ВЛ-354 №1000001"));
        QCOMPARE(w.Preview().FindLabel("TiragLab")->text(), QString("354"));
        // The preview shortens the year: the stored 18.09.2005 appears as 18.09.05.
        QCOMPARE(w.Preview().FindLabel("DataLab")->text(), QString("18.09.05"));
        QTest::mouseClick(w.findChild<QPushButton *>("SaveBtn"), Qt::LeftButton);
        // Reads the file itself, so the numbers are followed from the model through the labels to
        // the saved record.
        QCOMPARE(FieldText(Stored(1).Mig), mig[0] + "," + mig[1] + "," + mig[2]);
        QCOMPARE(w.findChild<QListWidget *>("ListBox1")->count(), 1);
        // Back to "Суперлото": its own draw, none of the other's tickets.
        box->setCurrentIndex(0);
        Q_EMIT box->activated(0);
        QCOMPARE(w.findChild<QListWidget *>("ListBox1")->count(), 0);
        QCOMPARE(w.size(), QSize(TGenTFrm::ClientWidth, TGenTFrm::ClientHeight));
        // Only the start is compared, since the digit after the dot is drawn at random.
        QVERIFY(w.GenPicture().FindLabel("GNomLab")->text().startsWith("N 100001."));
        QVERIFY(!w.findChild<QWidget *>("VLImage1")->isVisible()); // the generator's own picture again
    }
};

TIRAVO_TEST_MAIN(TstVLTickets)
#include "tst_vltickets.moc"
