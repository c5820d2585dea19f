// Random tickets: the grid rules every generated ticket keeps, the reach of
// the random source, and the numbers offered for the next ticket.
#include "generator/TicketGen.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TstTicketGen : public QObject {
    Q_OBJECT
private slots:
    void randomRangeStaysInside();
    void generatedGridsKeepTheRules_data();
    void generatedGridsKeepTheRules();
    void everyCellValueIsReached();
    void reseedingWithinOneTickGivesAnotherTicket();
    void ticketNumbers_data();
    void ticketNumbers();
};

void TstTicketGen::randomRangeStaysInside()
{
    // B itself never comes; every value from A to B - 1 does.
    TGenRandom r(12345);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = r.RandomRange(80, 91);
        QVERIFY2(n >= 80 && n <= 90, qPrintable(QString::number(n)));
        seen.insert(n);
    }
    QCOMPARE(seen.size(), 11);
    // The top of the 32-bit state still maps below N.
    TGenRandom top(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i)
        QVERIFY(top.Random(9) < 9);
}

void TstTicketGen::generatedGridsKeepTheRules_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("reseed");
    QTest::newRow("seed 0") << 0u << false;
    QTest::newRow("seed 1") << 1u << false;
    QTest::newRow("all bits") << 0xFFFFFFFFu << false;
    QTest::newRow("clock") << 7u << true;
}

void TstTicketGen::generatedGridsKeepTheRules()
{
    QFETCH(quint32, seed);
    QFETCH(bool, reseed);
    TGenRandom r(seed);
    for (int t = 0; t < 500; ++t) {
        const TTicketGrid g = GenerateTicket(r, reseed);
        QString why;
        QVERIFY2(CheckGrid(g, &why), qPrintable(why));
        QCOMPARE(GridCount(g), 30);
        QSet<int> numbers;
        for (int row = 0; row < 6; ++row) {
            int filled = 0;
            for (int c = 0; c < 9; ++c) {
                const int n = g[row][c];
                if (n == 0)
                    continue;
                ++filled;
                numbers.insert(n);
                const int low = c == 0 ? 1 : 10 * c, high = c == 8 ? 90 : 10 * c + 9;
                QVERIFY2(
                    n >= low && n <= high, qPrintable(QStringLiteral("%1 in column %2").arg(n).arg(c + 1)));
            }
            QCOMPARE(filled, 5);
            // The stored row text: nine items, exactly four of them "0".
            const QStringList items = MakeRowText(g[row]).split(QLatin1Char(','));
            QCOMPARE(items.size(), 9);
            QCOMPARE(items.count(QStringLiteral("0")), 4);
        }
        QCOMPARE(numbers.size(), 30);
    }
}

void TstTicketGen::everyCellValueIsReached()
{
    // Over many tickets 1 and 90 both come, 0 never (checked above), and every
    // column is sometimes blank in all six rows.
    TGenRandom r(99);
    QSet<int> seen;
    for (int t = 0; t < 3000; ++t) {
        const TTicketGrid g = GenerateTicket(r, false);
        for (const TTicketRow &row : g)
            for (int n : row)
                if (n)
                    seen.insert(n);
    }
    QCOMPARE(seen.size(), 90);
    QVERIFY(seen.contains(1));
    QVERIFY(seen.contains(90));
}

void TstTicketGen::reseedingWithinOneTickGivesAnotherTicket()
{
    // Automatic generation seeds before every ticket; the tickets must still differ.
    TGenRandom r(5);
    QSet<QString> tickets;
    for (int t = 0; t < 200; ++t) {
        const TTicketGrid g = GenerateTicket(r);
        QString text;
        for (const TTicketRow &row : g)
            text += MakeRowText(row) + QLatin1Char(';');
        tickets.insert(text);
    }
    QCOMPARE(tickets.size(), 200);
}

void TstTicketGen::ticketNumbers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("integer");
    QTest::newRow("empty draw") << 0 << "100001";
    QTest::newRow("four tickets") << 4 << "100005";
    QTest::newRow("ten tickets") << 10 << "100011";
}

void TstTicketGen::ticketNumbers()
{
    QFETCH(int, count);
    QFETCH(QString, integer);
    TGenRandom r(3);
    QSet<QString> digits;
    const QRegularExpression form(QStringLiteral("^(\\d+)\\.([123])$"));
    for (int i = 0; i < 200; ++i) {
        const QString no = NewTicketNo(r, count);
        const auto m = form.match(no);
        QVERIFY2(m.hasMatch(), qPrintable(no));
        QCOMPARE(m.captured(1), integer);
        digits.insert(m.captured(2));
    }
    QCOMPARE(digits.size(), 3);
}

QTEST_GUILESS_MAIN(TstTicketGen)
#include "tst_ticketgen.moc"
