/*
 * Tickets made up for a test are written to a draw file, read back through pfx::source, laid out
 * by a sheet and written with WritePdf; the PDF is then judged by its text, the places of its
 * words, its pixels or its size. The statistics sheet gets its rows and chart directly instead.
 * The sheets' own answers about scale, places, lines and row ranges are asked after the PDF is
 * written and tell where to look in it. Most tests keep their files in one shared temporary
 * folder. The last two check that a cancelled or failed write leaves the right files behind.
 */
#include "../shell/ShellFixture.h"
#include "PrintFixture.h"
#include "face/CellPos.h"
#include "face/TicketPreview.h"
#include "print/PrintSource.h"
#include "print/StatsSheet.h"
#include "print/TicketListSheet.h"
#include "print/TicketSheet.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

namespace {
// Counts the pixels dark enough to be print, with the last row and column included; lighter
// colours of the ticket's background stay out of the count.
int darkPixels(const QImage &Image, const QRect &R)
{
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            n += qGray(Image.pixel(x, y)) < 100;
    return n;
}
} // namespace

class TstPrintSheets : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString &Name) const { return dir.filePath(Name); }

private slots:

    void ticketSheet_data();
    void ticketSheet();
    void pagesStayLight();
    void ticketLooksAsOnScreen_data();
    void ticketLooksAsOnScreen();
    void ticketList_data();
    void ticketList();
    void statsChartAndTable();
    void cancelKeepsOldFile();
    void unwritableFolderFails();
};

void TstPrintSheets::ticketSheet_data()
{
    QTest::addColumn<int>("lottery");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("count");
    // The rows cover a last page with one ticket (13 at 6 a page), full pages only (8 at 4), one
    // ticket over a page (7 at 6) and a single ticket. The paper column is the index given to
    // PaperOf.
    QTest::newRow("Суперлото, 6 a page, A4, last page part full") << int(LotterySL) << 6 << 0 << 13;
    QTest::newRow("Суперлото, 4 a page, Letter") << int(LotterySL) << 4 << 1 << 8;
    QTest::newRow("Ваше лото, 6 a page, Letter") << int(LotteryVL) << 6 << 1 << 7;
    QTest::newRow("Ваше лото, 4 a page, A4, one ticket") << int(LotteryVL) << 4 << 0 << 1;
}

// Every ticket on its page, its number and each of its numbers found in the
// PDF's text, and each number inside its own cell of the picture.
void TstPrintSheets::ticketSheet()
{
    QFETCH(int, lottery);
    QFETCH(int, perPage);
    QFETCH(int, paper);
    QFETCH(int, count);
    const QString draw = path("draw.dat"), pdf = path("sheet.pdf");
    // The data rows share these paths, so the draw file of the row before is removed first.
    QFile::remove(draw);
    pfx::writeDraw(draw, lottery, pfx::tickets(count, lottery));
    const TPrintSource src = pfx::source(draw, lottery);
    QCOMPARE(src.Tickets.size(), count);
    TTicketSheet sheet(src.Draw, src.Tickets, perPage);
    QString error;
    QCOMPARE(WritePdf(pdf, sheet, PaperOf(paper), {}, &error), TPrintResult::Done);
    // Rounded up: 13 tickets at 6 a page give (13 + 5) / 6 = 3 pages.
    const int pages = (count + perPage - 1) / perPage;
    QCOMPARE(pfx::pageCount(pdf), pages);
    const TCellTable &cells = lottery == LotteryVL ? VLCellPos : SLCellPos;
    const double k = sheet.TicketScale();
    // Tickets may be shrunk to fit the paper, but not below 0.7, and they are never enlarged.
    QVERIFY2(k > 0.7 && k <= 1.0, qPrintable(QString::number(k)));
    for (int page = 1; page <= pages; ++page) {
        const QString text = pfx::pageText(pdf, page);
        QVERIFY2(text.contains(DrawCaption(src.Draw)), qPrintable(text));
        QVERIFY(text.contains(QString("Страница %1 из %2").arg(page).arg(pages)));
        const QList<pfx::Word> words = pfx::pageWords(pdf, page);
        // Tickets count from 0 through the whole sheet: with 13 at 6 a page, page 3 starts at 12
        // and stops at min(13, 18) = 13, so it holds one.
        for (int i = (page - 1) * perPage; i < std::min(count, page * perPage); ++i) {
            const TPrintTicket t = PrintTicketOf(src.Tickets[i].Rec);
            QVERIFY2(text.contains(t.Nomer), qPrintable(t.Nomer));
            // TicketRect() leaves the page margins out, so they are added to get the ticket's
            // corner on the page.
            const QPointF origin = QPointF(PrintMargin, PrintMargin) + sheet.TicketRect(i).topLeft();
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 9; ++c) {
                    if (!t.Grid[r][c])
                        continue;
                    // The cell table is for a ticket at full size, so both the offset and the
                    // label's size are scaled by k. One unit more on each side allows for
                    // rounding.
                    const QRectF cell = QRectF(origin + QPointF(cells[r][c].X, cells[r][c].Y) * k,
                        QSizeF(DigitLabelWidth, DigitLabelHeight) * k)
                                            .adjusted(-1, -1, 1, 1);
                    const QString n = QString::number(t.Grid[r][c]);
                    // Text and place are checked together, as the same number may stand on several
                    // tickets of the page. Only the word's centre has to be in the cell, so a
                    // glyph box slightly wider than the cell still passes.
                    const bool found = std::any_of(words.begin(), words.end(),
                        [&](const pfx::Word &w) { return w.Text == n && cell.contains(w.Box.center()); });
                    QVERIFY2(
                        found, qPrintable(QString("ticket %1, number %2 not in its cell").arg(i + 1).arg(n)));
                }
        }
    }
}

// The ticket picture goes into the file once, not once a ticket: a page of
// six stays small and each further page adds little.
void TstPrintSheets::pagesStayLight()
{
    const QString draw = path("light.dat");
    pfx::writeDraw(draw, LotterySL, pfx::tickets(60, LotterySL));
    TPrintSource src = pfx::source(draw, LotterySL);
    // The sheet of all sixty tickets is made first, because the list is then cut to six for the
    // other one.
    TTicketSheet ten(src.Draw, src.Tickets, 6);
    src.Tickets = src.Tickets.mid(0, 6);
    TTicketSheet one(src.Draw, src.Tickets, 6);
    QCOMPARE(WritePdf(path("one.pdf"), one), TPrintResult::Done);
    QCOMPARE(WritePdf(path("ten.pdf"), ten), TPrintResult::Done);
    const qint64 a = QFileInfo(path("one.pdf")).size(), b = QFileInfo(path("ten.pdf")).size();
    qInfo() << "one page" << a << "ten pages" << b;
    QVERIFY2(a < 200 * 1024, qPrintable(QString::number(a)));
    // Nine further pages may add 30 KB each, 276480 bytes together. A picture stored again for
    // each ticket or page would show up as growth here.
    QVERIFY2(b - a < 9 * 30 * 1024, qPrintable(QString::number(b)));
}

// One ticket of the PDF, drawn at its own size, against the entry page's
// picture of the same ticket.
void TstPrintSheets::ticketLooksAsOnScreen_data()
{
    QTest::addColumn<int>("lottery");
    QTest::newRow("Суперлото") << int(LotterySL);
    QTest::newRow("Ваше лото") << int(LotteryVL);
}

void TstPrintSheets::ticketLooksAsOnScreen()
{
    QFETCH(int, lottery);
    TShellFolder folder;
    const QList<TTicketRecord> recs = pfx::tickets(4, lottery);
    pfx::writeDraw(DrawFilePath(lottery), lottery, recs);
    const TPrintSource src = pfx::source(DrawFilePath(lottery), lottery);
    TTicketSheet sheet(src.Draw, src.Tickets, 4);
    QCOMPARE(WritePdf(path("screen.pdf"), sheet, QPageSize::A4), TPrintResult::Done);
    // Four a page on A4 leaves the tickets at full size, so print and screen can be compared pixel
    // by pixel without scaling either.
    QCOMPARE(sheet.TicketScale(), 1.0);
    const QSize size = PrintFaceSize(lottery);
    const QRect at = sheet.TicketRect(1).translated(PrintMargin, PrintMargin).toRect();
    QCOMPARE(at.size(), size);
    const QImage printed = pfx::pageImage(path("screen.pdf"), 1, at, path("screen"));
    QVERIFY(!printed.isNull());

    QWidget panel;
    panel.resize(520, 300);
    TTicketPreview preview(&panel);
    const TPrintTicket t = PrintTicketOf(recs[1]);
    // The two lotteries fill the preview differently: one takes the number together with three
    // values split from Mig at the commas, the other takes the number alone.
    if (lottery == LotteryVL) {
        preview.BuildVLTemplate();
        const QStringList mig = t.Mig.split(',');
        preview.GroupBox2Exit(t.Nomer, { mig[0], mig[1], mig[2] });
    } else {
        preview.BuildSLTemplate();
        preview.Nom1EditExit(t.Nomer);
    }
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            if (t.Grid[r][c])
                preview.PlaceDigitLabel(r, c, QString::number(t.Grid[r][c]));
    // Only the ticket is cut out of the panel, at the size of the printed one. RGB32 drops the
    // alpha channel, so that the colours compare directly.
    const QImage screen
        = panel.grab(QRect(QPoint(TTicketPreview::TemplateLeft, TTicketPreview::TemplateTop), size))
              .toImage()
              .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(printed.size(), screen.size());
    const double diff = pfx::meanDifference(printed, screen);
    qInfo() << "mean difference" << diff;
    QVERIFY2(diff < 10, qPrintable(QString::number(diff)));
    // A ticket one pixel off its place differs far more.
    for (const QPoint d : { QPoint(1, 0), QPoint(0, 1) }) {
        // The printed area moves by one pixel while the screen picture stays. The limit is
        // relative to the difference measured in place, so it shows that the comparison does
        // notice a shift that small.
        const QImage off = pfx::pageImage(path("screen.pdf"), 1, at.translated(d), path("off"));
        QVERIFY(pfx::meanDifference(off, screen) > diff * 1.5);
    }
    // The title and the ticket's number where the screen has them.
    const QList<QRect> labels = lottery == LotteryVL
        ? QList<QRect> { { 21, 132, 22, 14 }, { 80, 76, 60, 14 }, { 43, 98, 110, 14 }, { 333, 195, 98, 19 } }
        : QList<QRect> { { 250, 52, 44, 13 }, { 228, 111, 90, 26 }, { 198, 142, 150, 38 } };
    for (const QRect &r : labels) {
        // The screen must have more than 20 dark pixels, which proves that the rectangle really
        // covers a label. The print may differ in glyph smoothing, so between half and twice as
        // many will do: 100 on the screen allows 51 to 199.
        const int p = darkPixels(printed, r), s = darkPixels(screen, r);
        QVERIFY2(s > 20 && p > s / 2 && p < s * 2,
            qPrintable(QString("label at %1,%2: %3 %4").arg(r.x()).arg(r.y()).arg(p).arg(s)));
    }
    // Every number where the screen has it, every blank cell as blank.
    const TCellTable &cells = lottery == LotteryVL ? VLCellPos : SLCellPos;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) {
            const QRect cell(cells[r][c].X, cells[r][c].Y, DigitLabelWidth, DigitLabelHeight);
            // Only the side of the limit has to agree, not the counts: more than 8 dark pixels
            // mean a number, fewer a blank cell. This also finds a number printed where the screen
            // has none.
            const int p = darkPixels(printed, cell), s = darkPixels(screen, cell);
            QVERIFY2(
                (p > 8) == (s > 8), qPrintable(QString("cell %1,%2: %3 %4").arg(r).arg(c).arg(p).arg(s)));
        }
}

void TstPrintSheets::ticketList_data()
{
    QTest::addColumn<int>("lottery");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("count");
    QTest::newRow("Суперлото, A4, three pages") << int(LotterySL) << 0 << 150;
    QTest::newRow("Ваше лото, Letter, a few") << int(LotteryVL) << 1 << 3;
}

// One line a ticket: its place, number and series, then its rows in order.
void TstPrintSheets::ticketList()
{
    QFETCH(int, lottery);
    QFETCH(int, paper);
    QFETCH(int, count);
    const QString draw = path("list.dat"), pdf = path("list.pdf");
    QFile::remove(draw);
    pfx::writeDraw(draw, lottery, pfx::tickets(count, lottery));
    const TPrintSource src = pfx::source(draw, lottery);
    TTicketListSheet list(src.Draw, src.Tickets);
    QCOMPARE(WritePdf(pdf, list, PaperOf(paper)), TPrintResult::Done);
    const int lines = list.LinesPerPage();
    QVERIFY(lines >= 50);
    // The page count follows from the sheet's own line count, so the test does not depend on the
    // exact font height: 150 tickets take three pages with anything from 50 to 74 lines a page.
    const int pages = (count + lines - 1) / lines;
    QCOMPARE(pfx::pageCount(pdf), pages);
    for (int page = 1; page <= pages; ++page) {
        const QStringList text = pfx::pageText(pdf, page).split('\n');
        QVERIFY(text.join('\n').contains("Список билетов: " + DrawCaption(src.Draw)));
        QVERIFY(text.join('\n').contains("Ряды билета"));
        for (int i = (page - 1) * lines; i < std::min(count, page * lines); ++i) {
            const QStringList fields = list.LineFields(i);
            // The space added after the fields keeps a line from matching when its last field
            // merely begins with the same characters, as "3541" does with "354".
            const auto line = std::find_if(text.begin(), text.end(),
                [&](const QString &l) { return l.simplified().startsWith(fields.join(' ') + ' '); });
            QVERIFY2(line != text.end(), qPrintable(fields.join(' ')));
            // The expected text is built from the stored grid without its blank cells: numbers are
            // parted by a space and rows by " | ".
            QStringList expected;
            const TTicketGrid grid = TicketGrid(src.Tickets[i].Rec);
            for (int r = 0; r < 6; ++r) {
                QStringList row;
                for (int n : grid[r])
                    if (n)
                        row << QString::number(n);
                expected << row.join(' ');
            }
            // What is left of the line after its leading fields and the one space behind them must
            // be the rows and nothing more.
            QCOMPARE(line->simplified().mid(fields.join(' ').size() + 1), expected.join(" | "));
        }
    }
    // Field 2 is the series, which for one lottery is the draw's number and for the other a text
    // of its own.
    QVERIFY(list.LineFields(0).at(2) == (lottery == LotteryVL ? "ВЛ-12" : "354"));
}

// The chart painted as vectors (its texts are text in the PDF), the table
// after it in blocks side by side, its column names again on the page it runs on to.
void TstPrintSheets::statsChartAndTable()
{
    QList<QStringList> rows;
    // The second column varies without order, so that a row mixed up with another is noticed: row
    // 20 is "20", "10" (140 % 13) and "0%".
    for (int n = 1; n <= 400; ++n)
        rows << QStringList { QString::number(n), QString::number(n * 7 % 13), QString("%1%").arg(n % 10) };
    // The bars all stand on the bottom edge of the given rectangle and grow from 20 to 198 high;
    // each is narrower than its step, which leaves a gap.
    const auto chart = [](QPainter &P, const QRectF &R) {
        P.setPen(QPen(Qt::darkBlue, 1));
        for (int i = 0; i < 90; ++i)
            P.drawRect(
                QRectF(R.left() + i * R.width() / 90, R.bottom() - 20 - i * 2, R.width() / 100, 20 + i * 2));
        P.setFont(PrintFont(14, true));
        P.drawText(R, Qt::AlignHCenter | Qt::AlignTop, "Частота номеров");
    };
    TStatsSheet sheet("Статистика тиражей: Суперлото", "Тиражи 100 - 150, все туры", chart,
        { "Номер", "Выпадал", "Доля" }, rows);
    const QString pdf = path("stats.pdf");
    QCOMPARE(WritePdf(pdf, sheet), TPrintResult::Done);
    const int pages = pfx::pageCount(pdf);
    QVERIFY(pages >= 2);
    QVERIFY(sheet.ChartRect().height() > 300);
    const QString first = pfx::pageText(pdf, 1);
    QVERIFY(first.contains("Статистика тиражей: Суперлото"));
    QVERIFY(first.contains("Тиражи 100 - 150, все туры"));
    QVERIFY(first.contains("Частота номеров"));
    int seen = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pfx::pageText(pdf, page);
        QVERIFY2(text.contains("Номер") && text.contains("Выпадал"), qPrintable(QString::number(page)));
        // RowsOn() counts pages from 0 and gives a range without its end. Each range must begin
        // where the one before stopped, so no row is skipped or repeated, and the last must end at
        // 400.
        const auto [a, b] = sheet.RowsOn(page - 1);
        QCOMPARE(a, seen);
        // The word boundary keeps row 7 from being found inside 17, and \s+ accepts whatever space
        // the PDF reader puts between columns. All three values go in with one arg() call, so the
        // percent sign in the third is not read as a placeholder.
        for (int i = a; i < b; ++i)
            QVERIFY(text.contains(
                QRegularExpression(QString("\\b%1\\s+%2\\s+%3").arg(rows[i][0], rows[i][1], rows[i][2]))));
        seen = b;
    }
    QCOMPARE(seen, 400);
}

// "Отмена" after the second page: the file that was there stays as it was
// and nothing of the run is left beside it.
void TstPrintSheets::cancelKeepsOldFile()
{
    QTemporaryDir out;
    const QString pdf = out.filePath("bilety.pdf");
    {
        // The block closes the file, so its text is on disk before the PDF writer meets it.
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the old file");
    }
    pfx::writeDraw(out.filePath("d.dat"), LotterySL, pfx::tickets(40, LotterySL));
    const TPrintSource src = pfx::source(out.filePath("d.dat"), LotterySL);
    TTicketSheet sheet(src.Draw, src.Tickets, 4);
    QList<int> seen;
    // Returning false stops the run. 40 tickets at 4 a page make 10 pages, so page 1 goes on and
    // page 2 stops; a wrong total would stop it at once and leave only 1 in seen.
    const auto stopAfterTwo = [&](int Done, int Total) {
        seen << Done;
        return Total == 10 && Done < 2;
    };
    QCOMPARE(WritePdf(pdf, sheet, QPageSize::A4, stopAfterTwo), TPrintResult::Cancelled);
    QCOMPARE(seen, QList<int>({ 1, 2 }));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the old file"));
    // Hidden files are listed too, since a scratch file with a leading dot would otherwise go
    // unnoticed.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "bilety.pdf", "d.dat" }));
    // The whole run goes in place of it.
    QCOMPARE(WritePdf(pdf, sheet), TPrintResult::Done);
    QCOMPARE(pfx::pageCount(pdf), 10);
}

void TstPrintSheets::unwritableFolderFails()
{
    // An empty ticket list is enough here, as only the folder matters.
    TTicketSheet sheet(TPrintDraw { LotterySL, "354", "18.09.2005", {} }, {}, 6);
    QString error;
    const QString pdf = path("no-such-folder/bilety.pdf");
    QCOMPARE(WritePdf(pdf, sheet, QPageSize::A4, {}, &error), TPrintResult::Failed);
    // Only the start of the message is compared, because the reason after it depends on the
    // system.
    QVERIFY2(error.startsWith(QString("Файл \"%1\" не записан: ").arg(pdf)), qPrintable(error));
    QVERIFY(!QFileInfo::exists(pdf));
}

TIRAVO_TEST_MAIN(TstPrintSheets)
#include "tst_printsheets.moc"
