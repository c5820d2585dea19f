// What a listening player hears for each number typed into a ticket: its row
// and how full it is, a number put in place of another, the end of a row and
// of the ticket, and a number refused.
#include "entry/EntrySpeech.h"
#include "entry/TicketEntry.h"

#include <QTest>

class TstEntrySpeech : public QObject {
    Q_OBJECT
    TTicketEntry entry;
    QString type(int n)
    {
        const TEntryBefore before = EntryBefore(entry, n);
        const bool ok = entry.Panel1Click(n);
        return EntrySpeech(before, entry, n, ok);
    }

private Q_SLOTS:
    void init() { entry.Clear(); }

    void wholeTicket()
    {
        QCOMPARE(type(3), QStringLiteral("3 — ряд 1, 1 из 5."));
        QCOMPARE(type(15), QStringLiteral("15 — ряд 1, 2 из 5."));
        // 17 is of the same ten as 15: it takes its place.
        QCOMPARE(type(17), QStringLiteral("17 вместо 15 — ряд 1, 2 из 5."));
        QCOMPARE(type(17), QStringLiteral("Число 17 уже есть на билете."));
        type(27);
        type(41);
        QCOMPARE(type(52), QStringLiteral("52 — ряд 1 заполнен; дальше ряд 2."));
        QCOMPARE(entry.CurrentRow(), 1);
        // The other five rows, five numbers each, tens apart from the first row.
        const int rows[5][5] = { { 4, 18, 28, 42, 53 }, { 5, 19, 29, 43, 54 }, { 6, 20, 30, 44, 55 },
            { 7, 21, 31, 45, 56 }, { 8, 22, 32, 46, 57 } };
        QString last;
        for (const auto &r : rows)
            for (int n : r)
                last = type(n);
        QCOMPARE(last, QStringLiteral("57 — ряд 6 заполнен; все 30 чисел введены, сохраните билет."));
        QCOMPARE(type(90), QStringLiteral("Все 30 чисел введены: сохраните билет."));
    }
};

QTEST_GUILESS_MAIN(TstEntrySpeech)
#include "tst_entryspeech.moc"
