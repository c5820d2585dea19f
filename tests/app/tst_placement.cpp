// Where the main window comes up and how wide it stays, from the frames a
// window manager reports: scripts/check-placement.sh starts the program under
// a fresh openbox many times; here the frames are handed in as they come.
#include "ShellFixture.h"
#include "app/MainFrm.h"
#include "shell/FramePlacement.h"

#include <QScreen>

class TstPlacement : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;

private Q_SLOTS:
    void init() { FFolder = std::make_unique<TShellFolder>(); }
    void cleanup() { FFolder.reset(); }

    void frameExtra_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QSize>("extra");
        const QRect client(261, 211, 755, 616);
        QTest::addRow("title bar and borders") << client.adjusted(-1, -20, 1, 5) << true << QSize(2, 25);
        QTest::addRow("borders only") << client.adjusted(-4, -4, 4, 4) << true << QSize(8, 8);
        // what openbox reports for a moment after mapping
        QTest::addRow("1 x 1 at the window") << QRect(client.topLeft(), QSize(1, 1)) << false << QSize();
        QTest::addRow("1 x 1 at the corner") << QRect(0, 0, 1, 1) << false << QSize();
        QTest::addRow("the bare window") << client << false << QSize();
        QTest::addRow("narrower than the window") << client.adjusted(-1, -20, -10, 5) << false << QSize();
        QTest::addRow("beside the window")
            << client.translated(800, 0).adjusted(-1, -20, 1, 5) << false << QSize();
        QTest::addRow("empty") << QRect() << false << QSize();
    }
    void frameExtra()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, known);
        QFETCH(QSize, extra);
        const std::optional<QSize> got = FrameExtra(frame, QRect(261, 211, 755, 616));
        QCOMPARE(got.has_value(), known);
        if (known)
            QCOMPARE(*got, extra);
    }

    // A 1 x 1 frame before the real one neither places the window nor makes
    // it wider; the real one places it, once, and each later real frame keeps
    // its outer width.
    void placedFromTheRealFrame()
    {
        TMainFrm frm;
        const QSize initial(TMainFrm::InitialWidth, TMainFrm::InitialHeight);
        QCOMPARE(frm.size(), initial);
        frm.FrameReported(QRect(frm.pos(), QSize(1, 1)));
        QCOMPARE(frm.size(), initial);

        frm.FrameReported(frm.geometry().adjusted(-1, -20, 1, 5));
        QCOMPARE(frm.size(), QSize(TMainFrm::FormWidth - 2, TMainFrm::InitialHeight - 25));
        const QPoint centre = frm.screen()->availableGeometry().center();
        QCOMPARE(frm.pos(), centre - QPoint(TMainFrm::FormWidth / 2, TMainFrm::InitialHeight / 2));

        // shown, the window gets the test platform's own frame
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QTRY_COMPARE(frm.frameGeometry().width(), TMainFrm::FormWidth);
        const int height = frm.height();

        // a passing 1 x 1 frame: a resize keeps the outer width all the same
        frm.FrameReported(QRect(frm.pos(), QSize(1, 1)));
        frm.resize(1400, 500);
        QTRY_COMPARE(frm.height(), 500);
        QTRY_COMPARE(frm.frameGeometry().width(), TMainFrm::FormWidth);
        QVERIFY(height != 500);
    }
};

TIRAVO_TEST_MAIN(TstPlacement)
#include "tst_placement.moc"
