// What a screen reader finds on the painted ticket board: a list of tickets,
// each a table of 6 x 9 cells that say their numbers and their crosses, kept
// in step with the game; and the announcer that hands a sentence on.
#include "AccessFixture.h"
#include "access/Announcer.h"
#include "access/OwnAccessible.h"
#include "game/BoardAccessible.h"
#include "game/Game.h"
#include "game/GameBoard.h"

#include <QAccessible>
#include <QFrame>
#include <QTest>
#include <QWidget>

using namespace access_fixture;

class TstBoardAccessible : public QObject {
    Q_OBJECT
    TGame game;
    std::unique_ptr<QWidget> window;
    TGameBoard *board = nullptr;

    void open(int lottery, const QList<TTicketRecord> &tickets)
    {
        game.Open(lottery, "354", "18.09.2005", tickets);
        game.SwitchTour(1);
        window = std::make_unique<QWidget>();
        window->resize(470, 600);
        board = new TGameBoard(game, window.get());
        board->setGeometry(0, 0, 470, 600);
        window->show();
    }
    QAccessibleInterface *boardIface() { return QAccessible::queryAccessibleInterface(board); }
    QAccessibleInterface *ticket(int n) { return boardIface()->child(n - 1); }
    QString cell(int n, int row, int col)
    {
        QAccessibleInterface *t = ticket(n);
        return t->tableInterface()->cellAt(row - 1, col - 1)->text(QAccessible::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        InstallAccessibleFactory();
        InstallBoardAccessible();
    }
    void cleanup()
    {
        window.reset();
        board = nullptr;
    }

    void ticketsAreTablesOfNamedCells()
    {
        open(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindA), Ticket("100003", KindB) });
        QAccessibleInterface *b = boardIface();
        QCOMPARE(b->role(), QAccessible::List);
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("Билеты"));
        QCOMPARE(b->text(QAccessible::Description), QStringLiteral("3 билета"));
        QCOMPARE(b->childCount(), 3);
        QVERIFY(!b->child(3));
        QAccessibleInterface *t = ticket(3);
        QCOMPARE(t->role(), QAccessible::Table);
        QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Билет №100003"));
        QCOMPARE(t->parent(), b);
        QCOMPARE(b->indexOfChild(t), 2);
        QCOMPARE(t->tableInterface()->rowCount(), 6);
        QCOMPARE(t->tableInterface()->columnCount(), 9);
        QCOMPARE(t->childCount(), 54);
        // Row 2 of kind B: 12 in column 2, column 1 blank.
        QCOMPARE(cell(3, 2, 2), QStringLiteral("12"));
        QCOMPARE(cell(3, 2, 1), QStringLiteral("пусто"));
        QAccessibleInterface *c = t->tableInterface()->cellAt(1, 1);
        QCOMPARE(c->role(), QAccessible::Cell);
        QCOMPARE(c->parent(), t);
        QCOMPARE(c->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(c->tableCellInterface()->columnIndex(), 1);
        QCOMPARE(t->indexOfChild(c), 10);
        QCOMPARE(ticket(3), t); // made once, then the same
        // The cell lies on the screen where the board paints its number.
        board->SetScrollPosition(2 * game.TicketHeight());
        const QRect label = board->ItemRect(TGameBoard::NumberLabelName(3, 2, 2));
        QCOMPARE(c->rect().topLeft(),
            board->viewport()->mapToGlobal(label.topLeft() - QPoint(0, board->ScrollPosition())));
        QCOMPARE(b->childAt(c->rect().center().x(), c->rect().center().y()), t);
        QCOMPARE(t->childAt(c->rect().center().x(), c->rect().center().y()), c);
    }

    // Crosses and wins show up in what the cells and tickets say.
    void followsTheGame()
    {
        open(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindB) });
        QCOMPARE(cell(1, 1, 1), QStringLiteral("1"));
        for (const char *n : { "1", "21", "41", "61" })
            board->TicketsChanged(game.DrawNumber(n).Tickets);
        QCOMPARE(cell(1, 1, 1), QStringLiteral("1, зачёркнут"));
        QCOMPARE(cell(1, 1, 9), QStringLiteral("81"));
        QCOMPARE(ticket(1)->text(QAccessible::Description), QStringLiteral("зачёркнуто 4 из 30"));
        game.DrawNumber("81");
        QCOMPARE(cell(1, 1, 9), QStringLiteral("81, зачёркнут"));
        QCOMPARE(ticket(1)->text(QAccessible::Name), QStringLiteral("Билет №100001, выиграл I тур"));
        QCOMPARE(ticket(2)->text(QAccessible::Name), QStringLiteral("Билет №100002"));
        game.UndoMove(game.MoveCount() - 1);
        QCOMPARE(cell(1, 1, 9), QStringLiteral("81"));
        QCOMPARE(ticket(1)->text(QAccessible::Name), QStringLiteral("Билет №100001"));
    }

    // A ticket the reader still holds after the game shrank is no ticket any more.
    void staleTicketIsInvalid()
    {
        open(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindB) });
        QAccessibleInterface *second = ticket(2);
        QAccessibleInterface *cellOfIt = second->tableInterface()->cellAt(0, 1);
        QVERIFY(second->isValid());
        game.Open(LotterySL, "355", "25.09.2005", { Ticket("100001", KindA) });
        board->GameOpened();
        QCOMPARE(boardIface()->childCount(), 1);
        QVERIFY(!second->isValid());
        QVERIFY(!cellOfIt->isValid());
        QCOMPARE(cellOfIt->text(QAccessible::Name), QString());
        QCOMPARE(second->childCount(), 0);
    }

    // A "Ваше лото" ticket is named with its series; its "Миг удачи" numbers
    // and their crosses are told with it.
    void vashLoto()
    {
        open(LotteryVL, { Ticket("1000001", KindA, "ВЛ-77", "16,3,7") });
        QCOMPARE(ticket(1)->text(QAccessible::Name), QStringLiteral("Билет ВЛ-77 №1000001"));
        game.DrawNumber("3");
        QCOMPARE(ticket(1)->text(QAccessible::Description),
            QStringLiteral("зачёркнуто 1 из 30; Миг удачи: 16, 3 зачёркнут, 7"));
    }

    // Thousands of tickets: only what is asked for is made.
    void largeBoard()
    {
        QList<TTicketRecord> many;
        for (int i = 1; i <= 5000; ++i)
            many.append(Ticket(QString::number(100000 + i), i % 2 ? KindA : KindB));
        open(LotterySL, many);
        QCOMPARE(boardIface()->childCount(), 5000);
        QCOMPARE(ticket(5000)->text(QAccessible::Name), QStringLiteral("Билет №105000"));
        QCOMPARE(cell(4999, 6, 9), QStringLiteral("86"));
    }

    void announcerHandsTheSentenceOn()
    {
        QWidget w;
        QStringList said;
        TAnnouncer::OnSay = [&](const QString &t) { said.append(t); };
        TAnnouncer *a = AnnouncerOf(&w);
        QCOMPARE(AnnouncerOf(&w), a); // one a window
        QCOMPARE(QAccessible::queryAccessibleInterface(a)->role(), QAccessible::Notification);
        a->Say(QStringLiteral("Число 7 — на 3 билетах."));
        a->Say(QString()); // nothing to tell: nothing told
        QCOMPARE(said, QStringList { "Число 7 — на 3 билетах." });
        QCOMPARE(QAccessible::queryAccessibleInterface(a)->text(QAccessible::Name),
            QStringLiteral("Число 7 — на 3 билетах."));
        QCOMPARE(a->focusPolicy(), Qt::NoFocus);
        // A plain panel is a panel to the reader, not a window.
        QFrame panel(&w);
        QCOMPARE(QAccessible::queryAccessibleInterface(&panel)->role(), QAccessible::Pane);
        TAnnouncer::OnSay = nullptr;
    }
};

QTEST_MAIN(TstBoardAccessible)
#include "tst_boardaccessible.moc"
