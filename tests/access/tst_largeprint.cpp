// Large print on a page: Ctrl+"+" and Ctrl+"−" scale the fonts, the places and
// sizes of hand-placed controls and the rows and columns of tables by a quarter,
// between 100% and 200%; Ctrl+0 gives back exactly the page as it was; the scale
// is kept in the settings and comes back with the page.
#include "access/LargePrint.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// Builds small widget trees, puts a TLargePrint over the root of each and checks what key presses
// or SetPercent do to fonts, geometry and table sections. The page is built at its plain size
// first, because the TLargePrint constructor already applies the percentage stored under its page
// name. All tests write to one settings folder, which initTestCase redirects before any of them
// runs, so each test uses page names of its own. In each test the TLargePrint is declared after
// its page and so is destroyed before the widgets it scales.
class TstLargePrint : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // One page with both kinds of placement: a panel with hand-set geometry, and below it a panel
    // whose layout decides the places. Every widget descends from Root, which is a member, so the
    // raw pointers stay valid as long as the TPage does and need no delete.
    struct TPage {
        QWidget Root;
        QLabel *Caption;
        QLineEdit *Field;
        QLabel *Picture;
        QFrame *Strip;
        QTableWidget *Table;
        TPage()
        {
            Root.resize(600, 800);
            auto *panel = new QWidget(&Root);
            panel->setGeometry(0, 0, 600, 400);
            Caption = new QLabel("Введите номер", panel);
            QFont f = Caption->font();
            // A set point size makes the scaled sizes exact: 9 gives 13.5 at 150% and 18 at 200%.
            // Bold is there to show that scaling changes the size alone.
            f.setPointSize(9);
            f.setBold(true);
            Caption->setFont(f);
            Caption->setGeometry(8, 12, 90, 14);
            Field = new QLineEdit(panel);
            Field->setGeometry(104, 8, 50, 21);
            QPixmap ticket(40, 20);
            ticket.fill(Qt::red);
            Picture = new QLabel(panel);
            Picture->setPixmap(ticket);
            Picture->setGeometry(200, 8, 40, 20);
            auto *below = new QWidget(&Root);
            below->setGeometry(0, 400, 600, 400);
            auto *col = new QVBoxLayout(below);
            Strip = new QFrame(below);
            // The layout would overrule a geometry set by hand here, so the height is given as a
            // fixed size, which has to be scaled by itself.
            Strip->setFixedHeight(27);
            col->addWidget(Strip);
            Table = new QTableWidget(3, 2, below);
            Table->horizontalHeader()->setDefaultSectionSize(40);
            Table->verticalHeader()->setDefaultSectionSize(20);
            // A width unlike the default of 40 shows that each column is scaled from its own size:
            // 40 becomes 60 and 70 becomes 105 at 150%.
            Table->horizontalHeader()->resizeSection(1, 70);
            col->addWidget(Table);
            Root.show();
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        // The path counts only for QSettings objects made afterwards, so it is set before the
        // first page exists. It keeps the test out of the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    }

    void keysScaleAndRestore()
    {
        TPage page;
        QVERIFY(QTest::qWaitForWindowExposed(&page.Root));
        TLargePrint lp(&page.Root, "TestPage");
        QList<int> told;
        lp.OnScaled = [&](int p) { told.append(p); };
        QCOMPARE(lp.Percent(), 100);
        const QFont font = page.Caption->font();
        const QRect field = page.Field->geometry();
        const int rowHeight = page.Table->verticalHeader()->sectionSize(2);
        // Ctrl+"=" counts as enlarging too, since plus shares that key on many keyboards. The key
        // goes to a child field, yet the whole page must answer.
        QTest::keyClick(page.Field, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(lp.Percent(), 125);
        QTest::keyClick(page.Field, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(lp.Percent(), 150);
        QCOMPARE(page.Caption->font().pointSizeF(), 13.5);
        QVERIFY(page.Caption->font().bold());
        // The height shows the rounding: 21 * 1.5 is 31.5, which becomes 32.
        QCOMPARE(page.Field->geometry(), QRect(156, 12, 75, 32)); // 104 * 1.5, 8 * 1.5, ...
        QCOMPARE(page.Strip->height(), 41); // 27 * 1.5, rounded
        QVERIFY(page.Picture->hasScaledContents()); // the picture grows with its place
        QCOMPARE(page.Picture->size(), QSize(60, 30));
        QCOMPARE(page.Table->horizontalHeader()->sectionSize(0), 60);
        QCOMPARE(page.Table->horizontalHeader()->sectionSize(1), 105);
        // A row grows at least with the scale (its header may want more for the larger text).
        QVERIFY(page.Table->verticalHeader()->sectionSize(2) >= rowHeight * 3 / 2);
        // No larger than 200%, no smaller than 100%.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(page.Field, Qt::Key_Plus, Qt::ControlModifier);
        // From 150 the first two presses lead to 175 and 200; the other three change nothing.
        QCOMPARE(lp.Percent(), 200);
        QCOMPARE(page.Caption->font().pointSizeF(), 18.0);
        QTest::keyClick(page.Field, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(lp.Percent(), 175);
        QTest::keyClick(page.Field, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(lp.Percent(), 100);
        // Compared with what was read before the first key, so the rounding on the way up must
        // leave no trace.
        QCOMPARE(page.Caption->font(), font);
        QCOMPARE(page.Field->geometry(), field);
        QCOMPARE(page.Strip->height(), 27);
        QVERIFY(!page.Picture->hasScaledContents());
        QCOMPARE(page.Table->horizontalHeader()->sectionSize(1), 70);
        QCOMPARE(page.Table->verticalHeader()->sectionSize(2), rowHeight);
        QTest::keyClick(page.Field, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(lp.Percent(), 100);
        // One call for each real change: the presses beyond 200% and the last Ctrl+"−" at 100% add
        // no entry.
        QCOMPARE(told, (QList<int> { 125, 150, 175, 200, 175, 100 }));
    }

    // At 200% the page scrolls in its area instead of being cut, and the
    // field the focus goes to comes into sight.
    void scrollsWhenLarge()
    {
        auto *root = new QWidget;
        auto *row = new QVBoxLayout(root);
        auto *panel = new QFrame;
        // At 100% the 300-pixel panel fits the 400-pixel area and no bar shows. At 200% it is 600
        // high and the far field starts at 540, below the visible part.
        panel->setFixedSize(300, 300);
        auto *near = new QLineEdit(panel);
        near->setGeometry(10, 10, 50, 21);
        auto *far = new QLineEdit(panel);
        far->setGeometry(10, 270, 50, 21);
        row->addWidget(panel);
        QScrollArea *area = ScrolledPage(root);
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        area->resize(400, 400);
        area->show();
        area->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(area));
        TLargePrint lp(root, "Scroll");
        // Any widget inside the page leads to the TLargePrint of that page.
        QCOMPARE(TLargePrint::Of(far), &lp);
        QVERIFY(!area->verticalScrollBar()->isVisible());
        lp.SetPercent(200);
        // Lets the layout take up the new sizes; the bar's range follows from them.
        QCoreApplication::processEvents();
        QCOMPARE(panel->size(), QSize(600, 600));
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        near->setFocus();
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        far->setFocus();
        QCoreApplication::processEvents();
        // Position within the visible part, not the page: a negative value means above it. At
        // least the upper half of the field must show.
        const int top = far->mapTo(area->viewport(), QPoint(0, 0)).y();
        QVERIFY2(top >= 0 && top + far->height() / 2 < area->viewport()->height(),
            qPrintable(QString::number(top)));
    }

    void labelsKeptAsDrawn()
    {
        TPage page;
        QWidget *picturePanel = page.Picture->parentWidget();
        // Called before the TLargePrint is made. The panel holds the caption, the picture and the
        // field, so one call shows labels exempt and the field beside them not.
        KeepLabelsAsDrawn(picturePanel);
        const QRect caption = page.Caption->geometry(), field = page.Field->geometry();
        TLargePrint lp(&page.Root, "Kept labels");
        lp.SetPercent(200);
        QCOMPARE(page.Caption->geometry(), caption);
        QCOMPARE(page.Picture->size(), QSize(40, 20));
        QCOMPARE(page.Field->geometry(), QRect(field.topLeft() * 2, field.size() * 2)); // no label: scaled
    }

    // The scale of a page is the player's: it comes back with the page.
    void keptInTheSettings()
    {
        {
            TPage page;
            TLargePrint lp(&page.Root, "Kept");
            // 160 lies between the steps 150 and 175 and becomes 150. The block then destroys page
            // and TLargePrint, so only the settings can carry the value on.
            lp.SetPercent(160); // rounded to a step
            QCOMPARE(lp.Percent(), 150);
        }
        QCOMPARE(TLargePrint::StoredPercent("Kept"), 150);
        // A page name with nothing stored reads as 100%.
        QCOMPARE(TLargePrint::StoredPercent("Other"), 100);
        TPage again;
        TLargePrint lp(&again.Root, "Kept");
        // Nothing calls SetPercent here: the constructor alone read the value and moved the field
        // from 104, 8 to 156, 12.
        QCOMPARE(lp.Percent(), 150);
        QCOMPARE(again.Field->geometry().topLeft(), QPoint(156, 12));
        // A value someone wrote by hand is held to the range.
        QSettings(QStringLiteral("Morvane"), QStringLiteral("Tiravo2005")).setValue("LargePrint/Odd", "900");
        QCOMPARE(TLargePrint::StoredPercent("Odd"), 200);
        QSettings(QStringLiteral("Morvane"), QStringLiteral("Tiravo2005")).setValue("LargePrint/Odd", "x");
        // Text that is no number gives 100%, not the nearest end of the range.
        QCOMPARE(TLargePrint::StoredPercent("Odd"), 100);
    }
};

QTEST_MAIN(TstLargePrint)
#include "tst_largeprint.moc"
