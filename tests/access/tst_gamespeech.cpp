// The sentence a listening player hears after each step of a real game: the
// number and on how many tickets it was crossed, the ticket one number short,
// a win, an undo that takes a win back, a tour switch, a refusal.
#include "AccessFixture.h"
#include "game/Game.h"
#include "game/GameRules.h"
#include "game/GameSpeech.h"

#include <QTest>

using namespace access_fixture;

class TstGameSpeech : public QObject {
    Q_OBJECT
    TGame game;
    QString draw(const QString &n)
    {
        const TGameChange c = game.DrawNumber(n);
        return DrawnSpeech(game, n, c);
    }

private Q_SLOTS:
    void init()
    {
        // Tickets 1 and 2 of kind A, ticket 3 of kind B.
        game.Open(LotterySL, QStringLiteral("354"), QStringLiteral("18.09.2005"),
            { Ticket("100001", KindA), Ticket("100002", { Run(1), Run(21), Run(42), Run(61), Run(84) }),
                Ticket("100003", KindB) });
        game.SwitchTour(1);
    }

    // A game of the first tour, step by step, as the player hears it.
    void firstTourByEar()
    {
        QCOMPARE(draw("50"), QStringLiteral("Число 50 — ни на одном билете."));
        QCOMPARE(draw("1"), QStringLiteral("Число 1 — на 2 билетах."));
        QCOMPARE(draw("11"), QStringLiteral("Число 11 — на 1 билете."));
        draw("21");
        draw("41");
        // Ticket 1 has 1, 21, 41 of its first row: 61 leaves it one short.
        QCOMPARE(draw("61"), QStringLiteral("Число 61 — на 2 билетах; одного числа ждёт билет №100001: 81."));
        QCOMPARE(draw("81"), QStringLiteral("Число 81 — на 1 билете; Билет №100001 — I тур!"));
    }

    // Two leaders are both named, with every number each one waits for.
    void leadersNamed()
    {
        for (const char *n : { "1", "21", "61", "2", "22", "62" })
            draw(n);
        QCOMPARE(draw("42"),
            QStringLiteral("Число 42 — на 2 билетах; одного числа ждут билеты №100001: 82, №100002: 84."));
    }

    // An undo says what it took off, and the win it took back.
    void undoTakesWinBack()
    {
        for (const char *n : { "1", "21", "41", "61", "81" })
            draw(n);
        QCOMPARE(game.Wins().size(), 1);
        const QList<TWin> before = game.Wins();
        const int index = game.MoveCount() - 1;
        const TGameChange c = game.UndoMove(index);
        QCOMPARE(UndoSpeech(game, "81", c, before),
            QStringLiteral(
                "Ход 81 отменён, снят с 1 билета; выигрыш снят: Билет №100001 — I тур; одного числа ждёт "
                "билет №100001: 81."));
        // A move that was on no ticket.
        draw("50");
        const QList<TWin> none = game.Wins();
        const TGameChange c2 = game.UndoMove(game.MoveCount() - 1);
        QCOMPARE(UndoSpeech(game, "50", c2, none),
            QStringLiteral("Ход 50 отменён; одного числа ждёт билет №100001: 81."));
    }

    void tourSwitch_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("tour");
        QTest::addColumn<QString>("said");
        QTest::newRow("SL I") << int(LotterySL) << 1
                              << "Включён I тур: выигрывают билеты, в которых первой заполнится любая "
                                 "горизонтальная строка (5 чисел).";
        QTest::newRow("SL II")
            << int(LotterySL) << 2
            << "Включён II тур: выигрывают билеты, в которых первой заполнится одна таблица "
               "(10 чисел).";
        QTest::newRow("VL II")
            << int(LotteryVL) << 2
            << "Включён II тур: выигрывают билеты, на которых раньше других будут заполнены "
               "верхняя или нижняя карточка игрового поля.";
        QTest::newRow("VL IV") << int(
            LotteryVL) << 4 << "Включён IV тур: проходят по условиям 3-го тура до 86-го хода включительно.";
        QTest::newRow("SL V") << int(LotterySL) << 5
                              << "Включён V тур: проходят по условиям 4-го тура до 85-го хода включительно.";
        QTest::newRow("lucky")
            << int(LotteryVL) << int(LuckyTour)
            << "Счастливый номер: в туре участвуют билеты, не выигравшие в основной игре и "
               "туре \"Миг удачи\".";
    }
    void tourSwitch()
    {
        QFETCH(int, lottery);
        QFETCH(int, tour);
        QFETCH(QString, said);
        TGame g;
        g.Open(lottery, "354", "18.09.2005", { Ticket("1000001", KindA) });
        QCOMPARE(TourSpeech(g, tour), said);
    }

    void refusalAndLucky()
    {
        QCOMPARE(RefusalSpeech(QStringLiteral("Число 7 уже выпало.")),
            QStringLiteral("Не принято: Число 7 уже выпало."));
        TGameChange c;
        c.Leaders = 21;
        QCOMPARE(
            LuckySpeech("1234567", c), QStringLiteral("Счастливый номер 1234567 — совпадения на 21 билете."));
        c.Leaders = 0;
        QCOMPARE(LuckySpeech("1234567", c), QStringLiteral("Счастливый номер 1234567 — совпадений нет."));
    }

    void plurals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("from");
        QTest::newRow("1") << 1 << "1 билете"
                           << "1 билета";
        QTest::newRow("2") << 2 << "2 билетах"
                           << "2 билетов";
        QTest::newRow("11") << 11 << "11 билетах"
                            << "11 билетов";
        QTest::newRow("21") << 21 << "21 билете"
                            << "21 билета";
        QTest::newRow("111") << 111 << "111 билетах"
                             << "111 билетов";
    }
    void plurals()
    {
        QFETCH(int, n);
        QFETCH(QString, on);
        QFETCH(QString, from);
        QCOMPARE(TicketsPrepositional(n), on);
        QCOMPARE(TicketsGenitive(n), from);
    }
};

QTEST_GUILESS_MAIN(TstGameSpeech)
#include "tst_gamespeech.moc"
