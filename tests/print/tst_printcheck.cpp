// The check after a game, printed from the game's own results, against the
// game board's picture of the same ticket.
#include "../shell/ShellFixture.h"
#include "PrintFixture.h"
#include "face/CellPos.h"
#include "game/Game.h"
#include "game/GameBoard.h"
#include "game/GameResults.h"
#include "print/TicketSheet.h"

#include <QTemporaryDir>

namespace {
// Pixels of the cross's red in a cell.
int redPixels(const QImage &Image, const QRect &R)
{
    // Both loops run up to right() and bottom() themselves, as QRect names the last pixel inside
    // by them: a cell 16 wide from x = 10 ends at right() = 25, so all 256 pixels are counted.
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x) {
            const QColor c(Image.pixel(x, y));
            // The comparison adds 0 or 1. White paper fails on green and blue, black digits fail
            // on red, so neither is taken for a cross.
            n += c.red() > 150 && c.green() < 110 && c.blue() < 110;
        }
    return n;
}
} // namespace

// The tests share one temporary folder, so each PDF and page picture has a name of its own in it.
class TstPrintCheck : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &Name) const { return dir.filePath(Name); }

private slots:
    void checkAfterGame();
    void longSummaryRunsOn();
    void resultsFollowTheirTicket();
};

// Ticket 1 wins tour I with its first row and is paid 500; ticket 2 only has
// crosses. Every ticket gets its line, then "Итоги игры" follows.
void TstPrintCheck::checkAfterGame()
{
    TShellFolder folder;
    const QList<TTicketRecord> recs = pfx::tickets(7, LotterySL);
    pfx::writeDraw(DrawFilePath(LotterySL), LotterySL, recs);
    TGame game;
    {
        // The block ends the data file object's life before pfx::source reads the same path below.
        TDataFile file(DrawFilePath(LotterySL));
        game.Open(LotterySL, file);
    }
    // A zero in the grid is a blank cell and is not drawn; the other numbers of the first row are
    // drawn first, so that row fills up and the win is waiting when WinnersShown() is called.
    const TTicketGrid first = TicketGrid(recs[0]);
    QList<int> drawn;
    for (int n : first[0])
        if (n)
            drawn << n;
    // Three more, not on ticket 1's first row.
    for (int n : { 90, 45, 17 })
        if (!drawn.contains(n))
            drawn << n;
    for (int n : drawn)
        game.DrawNumber(QString::number(n));
    QVERIFY(!game.PendingWins().isEmpty());
    game.WinnersShown("500");
    // The results are taken after WinnersShown("500"), as the prize has to be in them: it is
    // looked for below in the ticket's line, in the winner's line and in the total.
    const TDrawResults results = MakeDrawResults(game);

    const TPrintSource src = pfx::source(DrawFilePath(LotterySL), LotterySL);
    TTicketSheet sheet(src.Draw, src.Tickets, 4);
    sheet.SetResults(results);
    const QString pdf = path("check.pdf");
    QCOMPARE(WritePdf(pdf, sheet), TPrintResult::Done);
    // Seven tickets at four a page fill pages 1 and 2 (4 + 3), and the results set on the sheet
    // add page 3.
    QCOMPARE(pfx::pageCount(pdf), 3); // two of tickets, one of the summary

    // simplified() turns line breaks and runs of spaces into single spaces, so a phrase is found
    // even where the page broke it over two lines.
    const QString p1 = pfx::pageText(pdf, 1).simplified();
    QVERIFY2(p1.contains("Проверка билетов: Суперлото, тираж 354"), qPrintable(p1));
    QVERIFY(p1.contains("Билет 0354001: I тур; приз 500"));
    QVERIFY(p1.contains("Билет 0354002: без выигрыша"));
    QVERIFY(pfx::pageText(pdf, 2).simplified().contains("Билет 0354007: без выигрыша"));
    const QString sum = pfx::pageText(pdf, 3).simplified();
    // The count of drawn numbers comes from the list, not from a constant, because an extra number
    // that already stood in the first row was skipped above.
    for (const QString &line :
        { QString("Итоги игры"), QString("Тираж: 354"), QString("Дата: 18 сентября 2005г."),
            QString("Выпало номеров: %1 (игра не доиграна)").arg(drawn.size()),
            QString("I тур, победители: 1"), QString("Билет 0354001 - 500 руб."), QString("Итого: 500 руб."),
            QString("Не выпали: ") + results.Undrawn().left(20) })
        QVERIFY2(sum.contains(line), qPrintable(line + "\n" + sum));
    QVERIFY(pfx::pageText(pdf, 3).contains("Страница 3 из 3"));

    // Ticket 2 as the game board paints it: its numbers and crosses.
    TGameBoard board(game, nullptr);
    // The board is sized to show two tickets of 450 by 212, one under the other, so ticket 2
    // begins at y = 212.
    board.resize(450, 2 * 212);
    const QImage screen
        = board.viewport()->grab(QRect(0, 212, 450, 212)).toImage().convertToFormat(QImage::Format_RGB32);
    // TicketRect() counts from the inner edge of the page margins and from ticket 0, so index 1 is
    // ticket 2 and the margin is added to get its place on the page.
    const QRect at = sheet.TicketRect(1).translated(PrintMargin, PrintMargin).toRect();
    const QImage printed = pfx::pageImage(pdf, 1, at, path("check"));
    QCOMPARE(printed.size(), screen.size());
    const double diff = pfx::meanDifference(printed, screen);
    qInfo() << "mean difference" << diff;
    QVERIFY2(diff < 12, qPrintable(QString::number(diff)));
    // Ticket 1 carries the mark of tour I where the board has it.
    const QImage board1
        = board.viewport()->grab(QRect(0, 0, 450, 212)).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage printed1 = pfx::pageImage(
        pdf, 1, sheet.TicketRect(0).translated(PrintMargin, PrintMargin).toRect(), path("check1"));
    // The same small area is compared twice. Ticket 1's print must match the board there, while
    // ticket 2's print, which has no mark, must differ clearly; the second check shows that the
    // area does hold the mark.
    const QRect mark(4, 47, 24, 24);
    QVERIFY(pfx::meanDifference(printed1.copy(mark), board1.copy(mark)) < 12);
    QVERIFY(pfx::meanDifference(printed.copy(mark), board1.copy(mark)) > 30);
    const TTicketGrid second = TicketGrid(recs[1]);
    // Three answers must agree for each cell: the game's own, the print's and the screen's. The
    // game counts tickets, rows and columns from 1, the grid from 0. A blank cell holds 0 and so
    // counts as not crossed, and more than 10 red pixels are asked for so that a few stray ones do
    // not make a cross.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) {
            const QRect cell(SLCellPos[r][c].X, SLCellPos[r][c].Y, 16, 16);
            const bool crossed = second[r][c] && drawn.contains(second[r][c]);
            QCOMPARE(game.IsCrossed(2, r + 1, c + 1), crossed);
            QVERIFY2(
                (redPixels(printed, cell) > 10) == crossed, qPrintable(QString("cell %1,%2").arg(r).arg(c)));
            QVERIFY((redPixels(screen, cell) > 10) == crossed);
        }
}

// A summary longer than a page goes on over the next ones; no winner is lost.
void TstPrintCheck::longSummaryRunsOn()
{
    // The results are filled in by hand, without a game, to get more winners than a page can hold.
    TDrawResults results;
    results.Lottery = LotterySL;
    results.Ended = true;
    for (int n = 1; n <= 87; ++n)
        results.Moves.append({ n, 1 + (n - 1) / 20 });
    // The number is padded with zeros to five digits after "07", so i = 7 gives "0700007" with a
    // prize of 70.
    for (int i = 1; i <= 150; ++i)
        results.Wins.append({ i, QString("07%1").arg(i, 5, 10, QChar('0')),
            QString("07%1").arg(i, 5, 10, QChar('0')), QString::number(10 * i), 1 + i % 5 });
    // The sum of 10 * i for i from 1 to 150 is 10 * 150 * 151 / 2 = 113250.
    results.Total = "113250";
    TPrintDraw draw { LotterySL, "354", "18.09.2005", {} };
    TTicketSheet sheet(draw, {}, 6);
    sheet.SetResults(results);
    const QString pdf = path("long.pdf");
    QCOMPARE(WritePdf(pdf, sheet), TPrintResult::Done);
    const int pages = pfx::pageCount(pdf);
    // With no tickets page 1 only carries the notice checked below, so three pages mean that the
    // summary itself took at least two.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QVERIFY(pfx::pageText(pdf, 1).contains("В тираже нет билетов."));
    QString all;
    // The summary's pages are joined before the search, since a winner may stand on any of them.
    for (int p = 2; p <= pages; ++p)
        all += pfx::pageText(pdf, p);
    all = all.simplified();
    for (int i = 1; i <= 150; ++i)
        QVERIFY2(all.contains(QString("Билет 07%1 - %2 руб.").arg(i, 5, 10, QChar('0')).arg(10 * i)),
            qPrintable(QString::number(i)));
    QVERIFY(all.contains("Итого: 113250 руб."));
    // The moves hold 1 to 87, which leaves these three of the 90 numbers; Ended is set, so the
    // note about an unfinished game must be absent.
    QVERIFY(all.contains("Не выпали: 88, 89, 90"));
    QVERIFY(!all.contains("не доиграна"));
}

// A ticket deleted after the game renumbers those after it; the results kept
// in the file still go with the tickets they name.
void TstPrintCheck::resultsFollowTheirTicket()
{
    const QString draw = path("renumbered.dat");
    pfx::writeDraw(draw, LotterySL, pfx::tickets(3, LotterySL));
    TDrawResults r;
    r.Lottery = LotterySL;
    r.Moves = { { 1, 1 }, { 2, 2 } };
    r.Wins = { { 3, "0354003", "0354003", "300", 2 } };
    r.Prizes = { { 3, "0354003", "0354003", "300", 0 } };
    r.Total = "300";
    {
        TDataFile f(draw);
        QVERIFY(WriteDrawResults(f, r));
    }
    QVERIFY(RewriteDrawFile(draw, 1));
    const TPrintSource src = pfx::source(draw, LotterySL);
    QVERIFY(src.HasResults);
    QCOMPARE(src.Tickets.size(), 2);
    // The ticket 0354003 is now at place 2, while the stored results still say 3. Matching by
    // place would find no ticket for the win, so the lines below hold only if the ticket's own
    // number decides.
    QCOMPARE(src.Tickets[1].Number, 2);
    TTicketSheet sheet(src.Draw, src.Tickets, 6);
    sheet.SetResults(src.Results);
    const QString pdf = path("renumbered.pdf");
    QCOMPARE(WritePdf(pdf, sheet), TPrintResult::Done);
    const QString text = pfx::pageText(pdf, 1).simplified();
    QVERIFY2(text.contains("Билет 0354002: без выигрыша"), qPrintable(text));
    QVERIFY(text.contains("Билет 0354003: II тур; приз 300"));
}

TIRAVO_TEST_MAIN(TstPrintCheck)
#include "tst_printcheck.moc"
