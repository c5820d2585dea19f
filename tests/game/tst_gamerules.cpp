// The tours' rules by the crosses of a ticket's rows, the lucky-number match and
// the "Миг удачи" rule.
#include "game/GameRules.h"
#include "storage/DrawFile.h"

#include <QTest>

// Checks the rule functions with plain values, so no game or ticket has to be set up. A slot
// ending in _data declares typed columns and named rows, and Qt Test runs the slot of the same
// name once per row, where QFETCH reads the columns back by name. The texts are compared directly,
// without a table. TRowCrosses is registered as a metatype here, at namespace scope, so that a
// test column can carry it.
Q_DECLARE_METATYPE(TRowCrosses)

class TstGameRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ticketStatus_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("tour");
        QTest::addColumn<TRowCrosses>("rows");
        QTest::addColumn<bool>("fullWinner");
        QTest::addColumn<bool>("undoing");
        QTest::addColumn<int>("status");
        const int SL = LotterySL, VL = LotteryVL;
        // The expected status comes before the two flags so that they can default to false, while
        // the stream must follow the column order: flags first, status last. Both flags are bool,
        // so swapping them in the stream would pass the type check unnoticed.
        auto row = [](const char *name, int lottery, int tour, TRowCrosses r, int status, bool full = false,
                       bool undo = false) {
            QTest::newRow(name) << lottery << tour << r << full << undo << status;
        };
        row("I: a full row wins over a leading one", SL, 1, { 5, 4, 3, 0, 0, 0 }, StatusWinner);
        row("I: four in a row leads", VL, 1, { 4, 3, 0, 0, 0, 0 }, StatusLeader);
        row("I: three is nothing", SL, 1, { 3, 3, 3, 3, 3, 3 }, StatusNone);
        // A Суперлото table is two neighbouring rows, full at 10: here 5+4, 5+3 and 4+5.
        row("II SL: tables at 9, 8, 9 lead", SL, 2, { 5, 4, 5, 3, 4, 5 }, StatusLeader);
        row("II SL: first table full", SL, 2, { 5, 5, 0, 0, 0, 0 }, StatusWinner);
        // Ten crosses in adjacent rows do not count when the rows belong to different tables: the
        // sums are 5, 5 and 0.
        row("II SL: full rows of two tables are no table", SL, 2, { 0, 5, 5, 0, 0, 0 }, StatusNone);
        // For VL the six rows split into two cards of three, full at 15: 5+5+4 = 14 and 5+5+3 =
        // 13.
        row("II VL: cards at 14 and 13 lead", VL, 2, { 5, 5, 4, 5, 5, 3 }, StatusLeader);
        row("II VL: lower card full", VL, 2, { 0, 1, 2, 5, 5, 5 }, StatusWinner);
        row("III SL: tables 10, 9, 6 lead", SL, 3, { 5, 5, 5, 4, 3, 3 }, StatusLeader);
        // Two full tables win, and they need not be neighbours: the sums are 10, 8 and 10.
        row("III SL: tables 1 and 3 full", SL, 3, { 5, 5, 4, 4, 5, 5 }, StatusWinner);
        row("III SL: one full, two at 9, leads", SL, 3, { 5, 4, 5, 4, 5, 5 }, StatusLeader);
        // The sums are 10, 6 and 6; a full table leads only with another close to full, as with 10
        // and 9 above.
        row("III SL: one full table alone is nothing", SL, 3, { 5, 5, 3, 3, 3, 3 }, StatusNone);
        row("III VL: 29 leads", VL, 3, { 5, 5, 5, 5, 4, 5 }, StatusLeader);
        row("III VL: 30 wins", VL, 3, { 5, 5, 5, 5, 5, 5 }, StatusWinner);
        row("IV SL: 30 wins", SL, 4, { 5, 5, 5, 5, 5, 5 }, StatusWinner);
        // The full-winner flag changes nothing in tour IV of SL, but shuts the ticket out in the
        // same tour of VL and in tour V.
        row("IV SL: an earlier full winner still wins", SL, 4, { 5, 5, 5, 5, 5, 5 }, StatusWinner, true);
        row("IV VL: a full winner is out", VL, 4, { 5, 5, 5, 5, 5, 5 }, StatusNone, true);
        // Undoing lifts the exclusion, so a ticket already marked as a full winner is judged by
        // its crosses again.
        row("IV VL: not while undoing", VL, 4, { 5, 5, 5, 5, 5, 5 }, StatusWinner, true, true);
        row("V: a full winner is out", SL, 5, { 5, 5, 5, 5, 5, 5 }, StatusNone, true);
        row("V: 29 leads", SL, 5, { 5, 5, 5, 4, 5, 5 }, StatusLeader);
        row("lucky-number tour judges nothing", VL, 6, { 5, 5, 5, 5, 5, 5 }, StatusNone);
        // Four crosses are all such a row can reach, so it stays a leader and never becomes a
        // winner.
        row("a short ticket's row never fills", VL, 1, { 4, 4, 4, 4, 0, 0 }, StatusLeader);
    }
    void ticketStatus()
    {
        QFETCH(int, lottery);
        QFETCH(int, tour);
        QFETCH(TRowCrosses, rows);
        QFETCH(bool, fullWinner);
        QFETCH(bool, undoing);
        QFETCH(int, status);
        QCOMPARE(TicketStatus(lottery, tour, rows, fullWinner, undoing), status);
    }

    // The match is the length of the common ending, and anything under three digits counts as 0.
    void luckyNumber_data()
    {
        QTest::addColumn<QString>("lucky");
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<int>("match");
        QTest::newRow("all six") << "345678"
                                 << "1345678" << 6;
        QTest::newRow("last four") << "345678"
                                   << "9995678" << 4;
        QTest::newRow("last three") << "345678"
                                    << "1111678" << 3;
        QTest::newRow("two are not enough") << "345678"
                                            << "1111178" << 0;
        // The ticket shares the run 34567 with the lucky number, but the last digits 7 and 8
        // differ, so nothing matches.
        QTest::newRow("none") << "345678"
                              << "1234567" << 0;
    }
    void luckyNumber()
    {
        QFETCH(QString, lucky);
        QFETCH(QString, ticket);
        QFETCH(int, match);
        QCOMPARE(LuckyNumberMatch(lucky, ticket), match);
    }

    void migMatches_data()
    {
        QTest::addColumn<QStringList>("mig");
        QTest::addColumn<QString>("undrawn");
        QTest::addColumn<bool>("matches");
        QTest::newRow("all three undrawn") << QStringList { "5", "47", "90" } << "3, 5, 47, 88, 90" << true;
        QTest::newRow("one drawn") << QStringList { "5", "47", "90" } << "3, 5, 88, 90" << false;
        // The 4 must be found as a whole number of the list, not as the first digit of 47.
        QTest::newRow("no part of a word") << QStringList { "4", "47", "90" } << "47, 90" << false;
        // A blank entry fails the match even though the other two numbers are undrawn; a plain
        // substring search would find an empty string anywhere.
        QTest::newRow("an empty number") << QStringList { "", "47", "90" } << "47, 90" << false;
    }
    void migMatches()
    {
        QFETCH(QStringList, mig);
        QFETCH(QString, undrawn);
        QFETCH(bool, matches);
        QCOMPARE(MigMatches(mig, undrawn), matches);
    }

    void texts()
    {
        QCOMPARE(TourHeader(1), QString("-= I тур =-"));
        QCOMPARE(TourHeader(4), QString("-= IV тур =-"));
        QCOMPARE(TourHeader(6), QString("-= Счастливый номер =-"));
        QVERIFY(RuleText(LotterySL, 1).contains("горизонтальная  строка"));
        QCOMPARE(RuleText(LotterySL, 1), RuleText(LotteryVL, 1));
        // The line break in these texts is \n\r, in that order, and the comparison depends on it.
        QVERIFY(
            RuleText(LotteryVL, 4).startsWith("4-й и последующие туры. Проходят по условиям 3-го тура\n\r"));
        QCOMPARE(WinMarkTop(LotterySL, 3), 87);
        QCOMPARE(WinMarkTop(LotteryVL, 5), 90);
    }
};

QTEST_GUILESS_MAIN(TstGameRules)
#include "tst_gamerules.moc"
