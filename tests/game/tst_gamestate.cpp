// The game's widget-free helpers: the prize total, the numbers not drawn, the
// reading of a typed drawn number.
#include "game/GameState.h"

#include <QLocale>
#include <QTest>

// Checks three helpers that turn plain values into the text the game uses: a sum of prize strings,
// a list of numbers left, and a cleaned-up typed number. Each has a table of rows and a slot that
// runs once per row. The only shared state is the default locale, set before the first test.
class TstGameState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots. With the C locale, whatever goes through the
    // default QLocale uses a decimal point on every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void totalWinnings_data()
    {
        QTest::addColumn<QStringList>("prizes");
        QTest::addColumn<QString>("total");
        QTest::newRow("no prizes") << QStringList { "", "", "" } << "0";
        QTest::newRow("empty list") << QStringList {} << "0";
        QTest::newRow("two and an empty one") << QStringList { "5000", "", "6000" } << "11000";
        // The total must show all nine digits, with no group separators and no exponent; six
        // significant digits would give 1.23457e+08.
        QTest::newRow("large sum stays plain") << QStringList { "123456789", "1" } << "123456790";
        QTest::newRow("fractions") << QStringList { "1500.5", "0.25" } << "1500.75";
    }
    void totalWinnings()
    {
        QFETCH(QStringList, prizes);
        QFETCH(QString, total);
        QCOMPARE(TotalWinnings(prizes), total);
    }

    void undrawnNumbers_data()
    {
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<QString>("undrawn");
        QList<int> all, most;
        QStringList every;
        for (int n = 1; n <= 90; ++n) {
            all.append(n);
            every.append(QString::number(n));
            // Leaves out 3, 17 and 90, so the last number of the range is covered too.
            if (n != 3 && n != 17 && n != 90)
                most.append(n);
        }
        QTest::newRow("all drawn") << all << "";
        QTest::newRow("three left") << most << "3, 17, 90";
        QTest::newRow("none drawn") << QList<int> {} << every.join(", ");
    }
    void undrawnNumbers()
    {
        QFETCH(QList<int>, drawn);
        QFETCH(QString, undrawn);
        // One element more than the 90 numbers, so that a number is its own index; element 0 stays
        // false.
        bool d[91] = {};
        for (int n : drawn)
            d[n] = true;
        QCOMPARE(UndrawnNumbers(d), undrawn);
    }

    void normalizedNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::newRow("plain") << "47"
                               << "47";
        QTest::newRow("leading zero") << "05"
                                      << "5";
        QTest::newRow("blanks around") << " 7 "
                                       << "7";
        QTest::newRow("zero") << "0"
                              << "0";
        // Only the form is judged here: zero and negative numbers come back as they are, so the
        // range is left to the caller.
        QTest::newRow("negative") << "-5"
                                  << "-5";
        QTest::newRow("letters") << "4a"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("sign alone") << "-"
                                    << "";
        // Ten digits are refused although 1234567890 still fits a 32-bit int.
        QTest::newRow("too long") << "1234567890"
                                  << "";
    }
    void normalizedNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QCOMPARE(NormalizedNumber(typed), number);
    }
};

QTEST_GUILESS_MAIN(TstGameState)
#include "tst_gamestate.moc"
