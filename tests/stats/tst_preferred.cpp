// Tickets that prefer often (or rarely) drawn numbers: the grid rules hold,
// the preferred numbers come more often than chance would bring them, and
// the generator window takes its numbers from the draws chosen in the
// statistics window.
#include "../shell/ShellFixture.h"
#include "StatsFixture.h"

#include "generator/GenT.h"
#include "generator/PreferredNumbers.h"
#include "shell/MessageBox.h"
#include "statsmodel/StatsArchive.h"
#include "statsmodel/StatsChoice.h"

#include <QComboBox>
#include <QLabel>

namespace {
// How often each number stands on Count tickets made with these weights.
std::array<int, 91> Made(const TNumberWeights &W, int Count, std::array<int, 91> *Blanks = nullptr)
{
    std::array<int, 91> on {};
    TGenRandom r(12345);
    for (int i = 0; i < Count; ++i) {
        TGenRandom plain(r.State());
        const TTicketGrid g = GeneratePreferredTicket(r, W, false);
        const TTicketGrid same = GenerateTicket(plain, false);
        QString why;
        if (!CheckGrid(g, &why) || GridCount(g) != 30)
            qFatal("a grid out of the rules: %s", qPrintable(why));
        for (int row = 0; row < 6; ++row)
            for (int c = 0; c < 9; ++c) {
                if ((g[row][c] == 0) != (same[row][c] == 0) && Blanks)
                    ++(*Blanks)[0]; // the blanks must lie where GenerateTicket puts them
                ++on[g[row][c]];
            }
    }
    return on;
}
} // namespace

class TstPreferred : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void weights_data()
    {
        QTest::addColumn<int>("preference");
        QTest::addColumn<QList<double>>("expected"); // for numbers 1, 2, 3
        QTest::newRow("any") << 0 << QList<double>({ 1, 1, 1 });
        QTest::newRow("often") << 1 << QList<double>({ 11, 1, 6 });
        QTest::newRow("rarely") << 2 << QList<double>({ 1, 11, 6 });
    }
    void weights()
    {
        QFETCH(int, preference);
        QFETCH(QList<double>, expected);
        std::array<int, 91> f;
        f.fill(905);
        f[1] = 910;
        f[2] = 900;
        const TNumberWeights w = PreferenceWeights(f, TNumberPreference(preference));
        QCOMPARE(QList<double>({ w[1], w[2], w[3] }), expected);
    }

    // Numbers 1, 15, 47 and 85 weigh 40 times the rest: they come far more
    // often than on plain tickets, and far less when they weigh nothing.
    void preferredNumbersCome()
    {
        TNumberWeights heavy, light;
        heavy.fill(1);
        light.fill(1);
        for (int n : { 1, 15, 47, 85 }) {
            heavy[n] = 40;
            light[n] = 0;
        }
        std::array<int, 91> misplaced {};
        const std::array<int, 91> plain = Made(PreferenceWeights({}, TNumberPreference::None), 3000);
        const std::array<int, 91> more = Made(heavy, 3000, &misplaced);
        const std::array<int, 91> less = Made(light, 3000, &misplaced);
        QCOMPARE(misplaced[0], 0);
        for (int n : { 1, 15, 47, 85 }) {
            QVERIFY2(
                more[n] > 2 * plain[n], qPrintable(QString("%1: %2 / %3").arg(n).arg(more[n]).arg(plain[n])));
            QCOMPARE(less[n], 0);
        }
        QVERIFY(plain[1] > 900 && plain[1] < 1350); // by chance 6 x 5/9 x 1/9 a ticket: 1111 in 3000
    }

    // The window: the choice takes the chosen draws' counts; without draws
    // with results it says so and stays with any numbers.
    void generatorWindow()
    {
        TShellFolder folder;
        ForgetArchivedDraws();
        StatsChoice(LotterySL) = {};
        TMessageRecorder boxes;
        boxes.Always = QMessageBox::Ok;
        {
            TGenTFrm frm;
            frm.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frm));
            frm.PreferBox()->setCurrentIndex(1);
            frm.PreferBoxChange();
            QCOMPARE(boxes.Requests.size(), 1);
            QVERIFY(boxes.Requests[0].Text.startsWith("В архиве нет тиражей \"Суперлото\" с итогами игры"));
            QCOMPARE(frm.PreferBox()->currentIndex(), 0);
        }
        const QList<TGenDraw> draws = GenerateDraws(40, 3);
        QVERIFY(MakeDrawArchive(ArchivePath, draws, QFileInfo(ProgPath).absolutePath()));
        TGenTFrm frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.PreferBox()->setCurrentIndex(2);
        frm.PreferBoxChange();
        QCOMPARE(boxes.Requests.size(), 1);
        QCOMPARE(frm.findChild<QLabel *>("PreferLab")->text(),
            QString("Числа: реже выпадавшие; тиражей с итогами в выборке: 40."));
        // the rarest number of the draws comes more often than the commonest
        const TPlainStats s = PlainStats(draws, 0, 39, 0);
        const auto [lo, hi] = std::minmax_element(s.Frequency.begin() + 1, s.Frequency.end());
        const int rare = int(lo - s.Frequency.begin()), common = int(hi - s.Frequency.begin());
        QCOMPARE(frm.Model().AutoGenerate(300), 300);
        frm.Model().Open();
        int rareOn = 0, commonOn = 0;
        TDataFile f(DrawFilePath(LotterySL));
        for (const TStoredTicket &t : ReadAllTickets(f))
            for (const auto &row : TicketGrid(t.Rec))
                for (int n : row) {
                    rareOn += n == rare;
                    commonOn += n == common;
                }
        QVERIFY2(rareOn > commonOn, qPrintable(QString("%1 / %2").arg(rareOn).arg(commonOn)));
    }
};

TIRAVO_TEST_MAIN(TstPreferred)
#include "tst_preferred.moc"
