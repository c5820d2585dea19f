// The statistics over an archive of a thousand generated draws: every figure
// equals a plain recomputation from the generated draws; draws without results
// and entries that are no draw files are left out; the window charts the
// figures and saves them.
#include "../settings/SettingsFixture.h"
#include "../shell/ShellFixture.h"
#include "StatsFixture.h"

#include "shell/MessageBox.h"
#include "stats/StatsFrm.h"
#include "statsmodel/DrawStats.h"
#include "statsmodel/StatsChoice.h"
#include "storage/Cp1251.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QTableView>

// Checks the statistics from two sides: initTestCase writes generated draws to an archive and
// loads them back, then the tests compare figures from the loaded draws with figures worked out
// from the generated ones. FDraws and FWithResults are filled once and only read afterwards.
// PlainStats skips draws without results, so one index means the same draw on both sides. The
// ticket test for the other lottery and the CSV test build their own small data instead.
// StatsChoice carries over from one test to the next, so tests that depend on it set it first.
class TstDrawStats : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;
    // A member, because the temporary folder is deleted with its object and the settings have to
    // last through all the tests.
    QTemporaryDir FSettingsDir;
    QList<TGenDraw> FDraws;
    // The loaded draws that have results, oldest first; the from and to indexes used in the tests
    // are positions in this list.
    QList<TArchivedDraw> FWithResults;

    static QString Folder() { return QFileInfo(ProgPath).absolutePath(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Settings are redirected before anything else is set up; the program folder follows, and
        // only then are ProgPath and ArchivePath used.
        fx::useThrowawaySettings(FSettingsDir);
        FFolder = std::make_unique<TShellFolder>();
        // With 9 as the last argument, draws 8, 17, 26 and so on up to 998 get no results: 111 of
        // the 1000, which leaves 889.
        FDraws = GenerateDraws(1000, 15, 9);
        QVERIFY(MakeDrawArchive(ArchivePath, FDraws, Folder()));
        // one entry that is no draw file, one of the other lottery
        QList<TRawEntry> extra = { { "999_01.01.2030_.sl", "not a draw file", false },
            { "998_01.01.2029_.sl", QByteArray(300, '\x5a'), false },
            { "5_01.01.2005_.vl", DrawFileOf(FDraws[0], Folder()), false } };
        // Flags of 0 open the archive just made, so the three entries are added to it rather than
        // replacing it.
        zip_t *z = zip_open(QFile::encodeName(ArchivePath).constData(), 0, nullptr);
        QVERIFY(z);
        // The last 0 given to zip_source_buffer leaves the buffer with the caller. libzip reads it
        // only in zip_close, so extra has to stay alive and unchanged until then.
        for (const TRawEntry &e : extra)
            zip_file_add(z, e.Name.toUtf8().constData(),
                zip_source_buffer(z, e.Data.constData(), zip_uint64_t(e.Data.size()), 0), 0);
        QVERIFY(zip_close(z) == 0);
        ForgetArchivedDraws();
        const QList<TArchivedDraw> all = LoadArchivedDraws(TArchiveStore(ArchivePath), LotterySL);
        // The 1000 generated draws and the two unreadable .sl entries; the .vl entry belongs to
        // the other lottery and is not counted.
        QCOMPARE(all.size(), 1002);
        for (const TArchivedDraw &d : all)
            if (d.HasResults)
                FWithResults.append(d);
        QCOMPARE(FWithResults.size(), 1000 - 1000 / 9);
        // The generated draws run weekly from 2005 and end in February 2024, so these two dates
        // come after all of them.
        for (int i : { 1000, 1001 }) { // the entries of 2029 and 2030 sort last and read as nothing
            QVERIFY(!all[i].Readable);
            QVERIFY(!all[i].HasResults);
        }
    }
    // Destroys the folder object while the test object and its settings folder still exist.
    void cleanupTestCase() { FFolder.reset(); }

    // The draws come oldest first, whatever order the archive holds them in.
    void draws()
    {
        // The generated dates are a week apart, so neighbours must differ strictly; equal dates
        // would mean a draw was loaded twice.
        for (int i = 1; i < FWithResults.size(); ++i)
            QVERIFY(FWithResults[i - 1].Date < FWithResults[i].Date);
        // Draw 0 has an even index, so it holds three tickets: "100001.1", "100002.2" and its own
        // "200000.3".
        QCOMPARE(FWithResults[0].NomTir, QString("100"));
        QCOMPARE(FWithResults[0].Tickets.size(), 3);
        QCOMPARE(FWithResults[0].Results, FDraws[0].Results);
    }

    void figuresEqualRecomputation_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("tour");
        // The last valid index, 888, since 889 draws have results.
        const int last = 1000 - 1000 / 9 - 1;
        QTest::newRow("all draws, all tours") << 0 << last << 0;
        QTest::newRow("a range") << 100 << 399 << 0;
        QTest::newRow("tour I") << 0 << last << 1;
        QTest::newRow("last ten, tour III") << last - 9 << last << 3;
        // A single draw is the smallest range. The fifth tour has no winning move in PlainStats,
        // so here each tour end is expected to be 0.
        QTest::newRow("one draw, tour V") << 500 << 500 << 5;
    }
    void figuresEqualRecomputation()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, tour);
        TDrawStats stats;
        stats.SetDraws(LotterySL, FWithResults);
        stats.Choose(from, to, tour);
        // Takes the full list, including draws without results, because PlainStats filters them
        // itself before it applies from and to.
        const TPlainStats plain = PlainStats(FDraws, from, to, tour);
        QCOMPARE(stats.Count(), to - from + 1);
        for (int n = 1; n <= 90; ++n) {
            QCOMPARE(stats.Frequency()[n], plain.Frequency[n]);
            // Counts the draws since the number last came up: with the range 100 to 399, a number
            // last drawn in draw 397 gives 2, one drawn in draw 399 gives 0, and one not drawn in
            // the range gives -1.
            QCOMPARE(stats.Since()[n], plain.Since[n]);
        }
        // Tour 5 is included on purpose: PlainStats leaves its row at zero, so an end counted for
        // it would fail here.
        for (int t = 1; t <= 5; ++t)
            for (int m = 1; m <= 90; ++m)
                QCOMPARE(stats.TourEnds()[t][m], plain.TourEnds[t][m]);
        // This ticket is the first one in every generated draw, so the list must have one entry
        // per chosen draw and line up with Matched and Won by index.
        const QList<TTicketDraw> ticket = stats.TicketDraws("100001.1");
        QCOMPARE(ticket.size(), plain.Matched.size());
        for (int i = 0; i < ticket.size(); ++i) {
            QCOMPARE(ticket[i].Matched, plain.Matched[i]);
            QCOMPARE(ticket[i].ToursWon, plain.Won[i]);
            QCOMPARE(ticket[i].Prize, plain.Won[i] ? QString("1000") : QString());
        }
        // It takes part in every draw, so it must head the list, even in the row with one draw,
        // where all tickets have the same count.
        QCOMPARE(stats.Tickets().first().Nomer, QString("100001.1"));
        QCOMPARE(stats.Tickets().first().Draws, to - from + 1);
        // the tables hold the same figures
        const TStatsTable freq = stats.FrequencyTable();
        QCOMPARE(freq.Rows.size(), 90);
        // Row 0 is number 1, so row 46 is number 47; column 1 holds the frequency.
        QCOMPARE(freq.Rows[46][1], QString::number(plain.Frequency[47]));
    }

    // "Ваше лото" tickets are told apart by series and number; the numbers
    // matched follow the tour chosen; the last tour shows once won.
    void vlTicketsAndLastTour()
    {
        // Builds a finished four-tour draw by hand. Number n comes out at move n: 1 to 10 in tour
        // 1, 11 to 20 in tour 2, 21 to 30 in tour 3 and 31 to 86 in tour 4. LastWinMove is the
        // move at which tour 4 is won.
        auto draw = [](const QString &NomTir, int LastWinMove) {
            TArchivedDraw d;
            d.NomTir = NomTir;
            d.HasResults = true;
            TDrawResults &r = d.Results;
            r.Lottery = LotteryVL;
            r.Ended = true;
            r.LastTour = 4;
            for (int n = 1; n <= 86; ++n)
                r.Moves.append({ n, n <= 10 ? 1 : (n <= 20 ? 2 : (n <= 30 ? 3 : 4)) });
            r.Wins = { { 1, "1000001", "ВЛ-1  №1000001", "", 1, 8 },
                { 2, "1000001", "ВЛ-2  №1000001", "", 4, LastWinMove } };
            // Both tickets have the number 1000001 and differ only in the series in their second
            // text, so grouping by number alone would merge them.
            TDrawTicket a { "1000001", "ВЛ-1  №1000001", {} }, b { "1000001", "ВЛ-2  №1000001", {} };
            // Numbers is a bit set in 64-bit words: number n is bit n % 64 of word n / 64. All the
            // numbers here are below 64 and land in word 0.
            for (int n : { 1, 2, 3, 15, 25 })
                a.Numbers[n / 64] |= std::uint64_t(1) << (n % 64);
            b.Numbers[0] |= std::uint64_t(1) << 40;
            d.Tickets = { a, b };
            r.Lucky = "100000";
            r.LuckyMatches = { { 1, "1000001", "ВЛ-1  №1000001", "5", 0 } };
            // The draw does not come through LoadArchivedDraws, so the sets of drawn numbers and
            // the winning moves are filled in here from the results.
            for (int t = 0; t <= 5; ++t)
                d.Drawn[t] = r.DrawnSet(t);
            for (int t = 1; t <= 4; ++t)
                d.TourEnd[t] = r.TourWinMove(t);
            return d;
        };
        TDrawStats stats;
        stats.SetDraws(LotteryVL, { draw("1", 60), draw("2", 70) });
        // The two tickets recur in both draws, so there are two summaries, not four, each with two
        // draws and two wins.
        QCOMPARE(stats.Tickets().size(), 2);
        for (const TTicketSummary &t : stats.Tickets()) {
            QCOMPARE(t.Draws, 2);
            QCOMPARE(t.Wins, 2);
        }
        QCOMPARE(stats.TicketDraws("ВЛ-1  №1000001").first().Matched, 5);
        // Tours won are bits, tour t being 1 << (t - 1): tour 1 gives 1 and tour 4 gives 8.
        QCOMPARE(stats.TicketDraws("ВЛ-1  №1000001").first().ToursWon, 1);
        QCOMPARE(stats.TicketDraws("ВЛ-2  №1000001").first().ToursWon, 8);
        // the lucky number's match beside the tours won, and only where it matched
        QCOMPARE(
            stats.TicketTable("ВЛ-1  №1000001").Rows.first().at(3), QString("I, счастливый номер (5 цифр)"));
        QCOMPARE(stats.TicketTable("ВЛ-2  №1000001").Rows.first().at(3), QString("IV"));
        // Tour 1 is won at move 8 in both draws, so that cell holds 2; tour 4 is won at 60 in one
        // and at 70 in the other, so each of those holds 1.
        QCOMPARE(stats.TourEnds()[1][8], 2);
        QCOMPARE(stats.TourEnds()[4][60], 1);
        QCOMPARE(stats.TourEnds()[4][70], 1);
        stats.Choose(0, 1, 1);
        // Of 1, 2, 3, 15 and 25 only the first three are drawn in tour 1.
        QCOMPARE(stats.TicketDraws("ВЛ-1  №1000001").first().Matched, 3);
        stats.Choose(0, 1, 4);
        // The ticket's one number, 40, is drawn in tour 4.
        QCOMPARE(stats.TicketDraws("ВЛ-2  №1000001").first().Matched, 1);
        QCOMPARE(stats.TourEnds()[4][60], 1);
        QVERIFY(stats.TourEndTable().Rows.contains(QStringList({ "IV", "70", "1" })));
    }

    void csv()
    {
        TStatsTable t;
        t.Header = { "Число", "Примечание" };
        // Each cell tries one rule: a separator forces quotes, inner quotes are doubled, and only
        // a text that is a number as a whole gets a decimal comma.
        t.Rows = { { "5", "a;b" }, { "7", "он сказал \"да\"" }, { "12.5", "12.05.2005" },
            { "-0.25", "1.5 руб." } };
        // decimals with "," as a Russian spreadsheet reads them; dates and texts as they stand
        QCOMPARE(Cp1251::toUnicode(TableCsv(t)),
            QString("Число;Примечание\r\n5;\"a;b\"\r\n7;\"он сказал \"\"да\"\"\"\r\n"
                    "12,5;12.05.2005\r\n-0,25;1.5 руб.\r\n"));
        // The folder does not exist, so the write must fail and also leave a message for the
        // caller to show.
        QString error;
        QVERIFY(!WriteTableCsv(Folder() + "/no/such/folder/t.csv", t, &error));
        QVERIFY(!error.isEmpty());
    }

    // The window: the lottery's draws with results, a range chosen, the
    // charts holding the figures, each saved as a picture and a table.
    void window()
    {
        // Records message boxes for the whole test; the list is checked to be empty after all the
        // saving is done.
        TMessageRecorder boxes;
        // Clears the stored choice before the window is built, so that it opens on all the draws
        // whatever an earlier test chose.
        StatsChoice(LotterySL) = {};
        TStatsFrm frm(nullptr, LotterySL);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QCOMPARE(frm.FromBox()->count(), FWithResults.size());
        // The total of 1002 includes the two unreadable entries; only the 889 count excludes them.
        QCOMPARE(frm.InfoLabel()->text(), QString("Тиражей с итогами: 889 из 1002 в архиве."));
        frm.FromBox()->setCurrentIndex(100);
        frm.ToBox()->setCurrentIndex(399);
        frm.TourBox()->setCurrentIndex(1);
        QCOMPARE(frm.Stats().Count(), 300);
        QCOMPARE(frm.Stats().Tour(), 1);
        // The choice is kept as the name of the archive entry, not as a position in the list.
        QCOMPARE(StatsChoice(LotterySL).FromEntry, FWithResults[100].Entry);
        const auto *bars
            = qobject_cast<QBarSeries *>(frm.ChartView(TStatsFrm::FrequencyTab)->chart()->series().first());
        QVERIFY(bars);
        const TPlainStats plain = PlainStats(FDraws, 100, 399, 1);
        // Bar n stands for number n, so the set has a slot 0 that belongs to no number.
        for (int n = 1; n <= 90; ++n)
            QCOMPARE(int(bars->barSets().first()->at(n)), plain.Frequency[n]);
        // a start after the end takes the end along
        frm.FromBox()->setCurrentIndex(500);
        QCOMPARE(frm.ToBox()->currentIndex(), 500);
        QCOMPARE(frm.Stats().Count(), 1);

        // Tab leaves a table after one stop (the arrows go from cell to
        // cell), or a player by keyboard walks all 270 cells first.
        frm.activateWindow();
        // Key focus needs an active window, so the Tab check waits for it first.
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        auto *table = frm.findChild<QTableView *>(QString("Table%1").arg(TStatsFrm::FrequencyTab));
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());

        frm.Tabs()->setCurrentIndex(TStatsFrm::TicketsTab);
        QCOMPARE(frm.TicketBox()->currentData().toString(), QString("100001.1"));
        const auto *line
            = qobject_cast<QLineSeries *>(frm.ChartView(TStatsFrm::TicketsTab)->chart()->series().first());
        // One point per chosen draw, and the range is still the single draw 500.
        QCOMPARE(line->count(), 1);
        for (int tab = 0; tab < TStatsFrm::TabCount; ++tab) {
            const QString png = Folder() + QString("/chart%1.png").arg(tab);
            const QString csv = Folder() + QString("/table%1.csv").arg(tab);
            QVERIFY(frm.ExportPng(tab, png));
            QVERIFY(frm.ExportCsv(tab, csv));
            QImage picture(png);
            QVERIFY2(picture.width() > 300 && picture.height() > 200,
                qPrintable(QString("%1 %2x%3").arg(tab).arg(picture.width()).arg(picture.height())));
            QCOMPARE(ReadAll(csv), TableCsv(frm.Table(tab)));
        }
        // the buttons ask for the file, in the folder the last one went to
        QString asked;
        const QString chosen = Folder() + "/chosen";
        QVERIFY(QDir().mkpath(chosen));
        // Replaces the file dialog. The function holds references to the locals asked and chosen,
        // so it has to be cleared before they go out of scope.
        TStatsFrm::AskFileName = [&](const QString &, const QString &Name, const QString &) {
            asked = Name;
            return chosen + "/asked." + QFileInfo(Name).suffix();
        };
        frm.Tabs()->setCurrentIndex(TStatsFrm::SinceTab);
        frm.CsvBtnClick();
        QCOMPARE(QFileInfo(asked).fileName(), QString("ne-vypadali.csv"));
        // Nothing has been saved to the chosen folder yet, so the first suggestion must lie
        // elsewhere; the picture saved next must be suggested there.
        QVERIFY(QFileInfo(asked).absolutePath() != chosen);
        QCOMPARE(ReadAll(chosen + "/asked.csv"), TableCsv(frm.Stats().SinceTable()));
        frm.PngBtnClick();
        TStatsFrm::AskFileName = nullptr;
        QCOMPARE(QFileInfo(asked).absolutePath(), chosen);
        QVERIFY(boxes.Requests.isEmpty());

        // "Ваше лото" has one draw, and it has no results of its own lottery
        frm.LotteryBox()->setCurrentIndex(1);
        QCOMPARE(frm.Stats().Count(), 0);
        QCOMPARE(frm.InfoLabel()->text(), QString("В архиве нет тиражей \"Ваше лото\" с итогами игры."));
        // A chart with no draws must still be saved without an error.
        QVERIFY(frm.ExportPng(TStatsFrm::FrequencyTab, Folder() + "/empty.png"));
    }

    // A name typed without an extension gets the one of its kind: a chart and
    // a table saved under one name no longer overwrite each other.
    void buttonsAddTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("png");
        QTest::addColumn<QString>("csv");
        QTest::newRow("no extension") << "plain"
                                      << "plain.png"
                                      << "plain.csv";
        // The dot belongs to the folder, so a search for it in the whole path would wrongly find
        // an extension and add none.
        QTest::newRow("a dot in the folder") << "v1.5/plain"
                                             << "v1.5/plain.png"
                                             << "v1.5/plain.csv";
    }
    void buttonsAddTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, png);
        QFETCH(QString, csv);
        TMessageRecorder boxes;
        StatsChoice(LotterySL) = {};
        TStatsFrm frm(nullptr, LotterySL);
        // Each row gets a folder of its own, so files left by one cannot satisfy the checks of the
        // other.
        const QString dir = Folder() + "/suffix-" + QString(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(QDir().mkpath(QFileInfo(dir + "/" + typed).path()));
        TStatsFrm::AskFileName
            = [&](const QString &, const QString &, const QString &) { return dir + "/" + typed; };
        // Both buttons get the same typed name, one after the other, so without the suffixes the
        // table would overwrite the chart.
        frm.PngBtnClick();
        frm.CsvBtnClick();
        TStatsFrm::AskFileName = nullptr;
        QVERIFY(boxes.Requests.isEmpty());
        // An image that fails to load has width 0, so this also proves that the file exists and is
        // a picture.
        QVERIFY(QImage(dir + "/" + png).width() > 300);
        QCOMPARE(ReadAll(dir + "/" + csv), TableCsv(frm.Table(TStatsFrm::FrequencyTab)));
    }

    // The generator's source: the chosen draws, every tour.
    void chosenFrequency()
    {
        // Set directly, without a window: both ends are inclusive, so entries 10 to 19 make ten
        // draws.
        StatsChoice(LotterySL) = { FWithResults[10].Entry, FWithResults[19].Entry };
        int draws = 0;
        const std::array<int, 91> f = ChosenFrequency(LotterySL, &draws);
        QCOMPARE(draws, 10);
        const TPlainStats plain = PlainStats(FDraws, 10, 19, 0);
        for (int n = 1; n <= 90; ++n)
            QCOMPARE(f[n], plain.Frequency[n]);
        // Leaves no range behind for whatever reads the choice next.
        StatsChoice(LotterySL) = {};
    }
};

TIRAVO_TEST_MAIN(TstDrawStats)
#include "tst_drawstats.moc"
