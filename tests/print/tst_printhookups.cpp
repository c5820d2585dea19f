// "Печать" where a player looks for it: the entry page (its button and the
// menu), the game page (the menu), the archive window, the statistics window
// and the generator each open the print window with the forms of what they show.
#include "../shell/ShellFixture.h"
#include "PrintFixture.h"

#include "app/MainFrm.h"
#include "archive/ArhivFrm.h"
#include "game/GamePage.h"
#include "generator/GenT.h"
#include "print/PrintFrm.h"
#include "shell/MessageBox.h"
#include "stats/StatsFrm.h"
#include "storage/ArchiveStore.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// What the print window was last asked to show. Names repeats the forms' names in their order, so
// that a test can compare them in one go.
struct TShown {
    QStringList Names;
    QList<TPrintForm> Forms;
    QString Error;
};

// The visible "PrintBtn" under Root.
template <class T> T *PrintButton(QWidget *Root)
{
    // Several pages of a window may each have a button of this name, so hidden ones are passed
    // over. Null means that none can be seen, which the archive test relies on.
    for (T *b : Root->findChildren<T *>(QStringLiteral("PrintBtn")))
        if (b->isVisibleTo(Root->window()) && b->isVisible())
            return b;
    return nullptr;
}
} // namespace

class TstPrintHookups : public QObject {
    Q_OBJECT
    TShown shown;

private slots:
    void init()
    {
        shown = {};
        // The hook appends to Names but replaces Forms and Error, so a test that opens printing
        // twice must clear shown in between. It captures this test object, and cleanup() empties
        // it after each test.
        PrintFrmShown = [this](QWidget *, const QList<TPrintForm> &Forms, const QString &Error) {
            shown.Forms = Forms;
            shown.Error = Error;
            for (const TPrintForm &f : Forms)
                shown.Names << f.Name;
        };
    }
    void cleanup() { PrintFrmShown = {}; }

    void entryAndGamePages();
    void archiveWindow();
    void statisticsWindow();
    void generatorWindow();
};

void TstPrintHookups::entryAndGamePages()
{
    TShellFolder folder;
    TMessageRecorder quiet;
    pfx::writeDraw(DrawFilePath(LotterySL), LotterySL, pfx::tickets(5, LotterySL));
    TMainFrm frm;
    frm.show();
    // PrintButton() goes by visibility, so the window has to be on the screen before the button is
    // looked for.
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.MenuItem("BiletSLItem")->trigger();
    QCOMPARE(frm.CurrentPage(), int(TMainFrm::EntryPage));
    QPushButton *print = PrintButton<QPushButton>(&frm);
    QVERIFY(print);
    print->click();
    QCOMPARE(shown.Names, QStringList({ "Билеты тиража", "Список билетов" }));

    // During the game: the check as it stands, from the game itself.
    frm.MenuItem("IgraSLItem")->trigger();
    QCOMPARE(frm.CurrentPage(), int(TMainFrm::GamePage));
    // Two numbers are entered as a player would, typed into the field and confirmed with Return;
    // the summary checked below must count exactly these two.
    for (const char *n : { "5", "17" }) {
        frm.GamePageLogic()->NumberField()->setText(n);
        QTest::keyClick(frm.GamePageLogic()->NumberField(), Qt::Key_Return);
    }
    // Without this the names from the entry page's click would still stand in front of the new
    // ones.
    shown = {};
    frm.MenuItem("PrintItem")->trigger();
    QCOMPARE(
        shown.Names, QStringList({ "Билеты тиража", "Проверка билетов и итоги игры", "Список билетов" }));
    QTemporaryDir out;
    // Form 1 is the check. At six a page the five tickets take one page, so the summary is on page
    // 2.
    std::unique_ptr<TPrintDoc> check = shown.Forms[1].Make(6);
    QCOMPARE(WritePdf(out.filePath("check.pdf"), *check), TPrintResult::Done);
    QVERIFY(pfx::pageText(out.filePath("check.pdf"), 2)
                .simplified()
                .contains("Выпало номеров: 2 (игра не доиграна)"));
}

void TstPrintHookups::archiveWindow()
{
    TShellFolder folder;
    QTemporaryDir tmp;
    const QString draw = tmp.filePath("kept.dat");
    pfx::writeDraw(draw, LotterySL, pfx::tickets(3, LotterySL));
    // The draw is put into the archive before the window is made, so that the window finds it
    // there.
    TArchiveStore(ArchivePath).AddFile(DrawEntryName(LotterySL, "354", "18.09.2005"), draw);
    TArhivFrm frm;
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // With no draw selected there is nothing to print, so no button may be seen; it must appear
    // after the selection below.
    QVERIFY(!PrintButton<QToolButton>(&frm));
    QTreeWidgetItem *item = nullptr;
    // Header rows are skipped. The loop keeps the last other row, which is the one draw stored
    // above.
    for (QTreeWidgetItemIterator it(frm.ListView1()); *it; ++it)
        if (!(*it)->data(0, TArhivFrm::RoleHeader).toBool())
            item = *it;
    QVERIFY(item);
    item->setSelected(true);
    QToolButton *print = PrintButton<QToolButton>(&frm);
    QVERIFY(print);
    print->click();
    QCOMPARE(shown.Names, QStringList({ "Билеты тиража", "Список билетов" }));
    // The archived draw's number and date go into the suggested file name.
    QCOMPARE(shown.Forms[0].FileName, QString("354_18_09_2005_sl-bilety.pdf"));
}

void TstPrintHookups::statisticsWindow()
{
    TShellFolder folder;
    TMessageRecorder quiet;
    TStatsFrm frm(nullptr, LotterySL);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    PrintButton<QPushButton>(&frm)->click();
    QCOMPARE(shown.Names, QStringList({ "Частота чисел" }));
    QCOMPARE(shown.Forms[0].FileName, QString("chastota.pdf"));
    // The form makes its document only when asked, so the title is read from a document made here.
    QVERIFY(shown.Forms[0].Make(6)->Title().startsWith("Статистика тиражей: Суперлото. Частота чисел"));
}

void TstPrintHookups::generatorWindow()
{
    TShellFolder folder;
    TMessageRecorder quiet;
    pfx::writeDraw(DrawFilePath(LotterySL), LotterySL, pfx::tickets(2, LotterySL));
    TGenTFrm frm;
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // The button is looked up by its name alone, whether or not it can be seen.
    QPushButton *print = frm.findChild<QPushButton *>("PrintBtn");
    QVERIFY(print);
    print->click();
    QCOMPARE(shown.Names, QStringList({ "Билеты тиража", "Список билетов" }));
}

TIRAVO_TEST_MAIN(TstPrintHookups)
#include "tst_printhookups.moc"
