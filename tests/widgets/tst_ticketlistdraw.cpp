// The columns of both ticket lists within their viewport.
#include "widgets/TicketListDraw.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <numeric>

class TstTicketListDraw : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fitColumnWidths_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("fitted");
        // The widths add up to 220, so the last column gets the 10 spare pixels: 195 + 10 = 205.
        QTest::newRow("room to spare: the last takes it")
            << QList<int> { 25, 195 } << 230 << QList<int> { 25, 205 };
        QTest::newRow("exactly") << QList<int> { 25, 195 } << 220 << QList<int> { 25, 195 };
        // The first column keeps its 25 and the second gives way: 201 - 25 = 176.
        QTest::newRow("beside a scroll bar") << QList<int> { 25, 195 } << 201 << QList<int> { 25, 176 };
        // With 25 fixed, 181 pixels are shared in proportion to 68, 73 and 65 (206 together): 59.7
        // and 64.1 are cut to 59 and 64, and the last column takes the remaining 58.
        QTest::newRow("game list, narrow")
            << QList<int> { 25, 68, 73, 65 } << 206 << QList<int> { 25, 59, 64, 58 };
        // An available width of 0 leaves the widths as they are instead of squeezing them to
        // nothing.
        QTest::newRow("not laid out yet") << QList<int> { 25, 195 } << 0 << QList<int> { 25, 195 };
        // The first column stays at 25 even where it does not fit; the other stops at 0 and never
        // goes negative.
        QTest::newRow("narrower than N") << QList<int> { 25, 195 } << 20 << QList<int> { 25, 0 };
    }
    void fitColumnWidths()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, available);
        QFETCH(QList<int>, fitted);
        QCOMPARE(FitColumnWidths(widths, available), fitted);
    }

    // The game page's list: four columns in a narrow panel with many lines
    // fit beside the scroll bar, and bringing a line into sight slides nothing.
    void gameListFitsBesideScrollBar()
    {
        QStandardItemModel model(60, 4);
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < 4; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("1000%1").arg(r)));
        QTableView view;
        view.setModel(&model);
        SetupTicketList(&view, { 25, 68, 73, 65 });
        // The columns ask for 231 pixels, more than the scroll bar leaves of 232, so they have to
        // shrink.
        view.resize(232, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.verticalScrollBar()->isVisible());
        const auto sum = [&view] {
            int w = 0;
            for (int c = 0; c < 4; ++c)
                w += view.columnWidth(c);
            return w;
        };
        QTRY_COMPARE(sum(), view.viewport()->width());
        QCOMPARE(view.columnWidth(0), 25);
        view.scrollTo(model.index(59, 3));
        QCOMPARE(view.horizontalHeader()->offset(), 0);
        // Columns 1 and 2 must be back at 68 and 73, so a refit starts from the widths given to
        // SetupTicketList, not from the shrunk ones.
        view.resize(300, 200); // wider again: the last column takes the room
        QTRY_COMPARE(view.columnWidth(3), view.viewport()->width() - 25 - 68 - 73);
    }
};

QTEST_MAIN(TstTicketListDraw)
#include "tst_ticketlistdraw.moc"
