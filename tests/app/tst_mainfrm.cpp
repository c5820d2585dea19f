/*
 * Runs the real main window, TMainFrm, against a folder of draw and archive files, and checks its
 * menus, F10, width, title picture, pages, error box and the statistics dialog it opens. The tests
 * lay the files out through TShellFolder before building the window, because its menus already
 * reflect them when the constructor returns. Later changes reach the menus through NotifyChanged()
 * on the draws. Where a message box matters, a TMessageRecorder is set up before the window, so
 * that boxes from start-up are caught too.
 */
#include "ShellFixture.h"
#include "app/MainFrm.h"
#include "app/TitlePicture.h"
#include "shell/ShellArt.h"
#include "shell/MessageBox.h"
#include "stats/StatsFrm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

namespace {
// One expected item. Name is the action's object name and also becomes the test row's name, so it
// must be unique in MenuTree; the order of rows under one Parent is the order expected on screen.
struct TItem {
    const char *Name;
    const char *Parent; // menu or menu bar
    const char *Caption; // null: separator
    // Compared with the action's data as an int. 0 also fits an action with no data, since an
    // empty QVariant converts to 0. The two lotteries are not mirror images: TiragVLItem carries
    // 2, TiragSLItem 0.
    int Tag;
};
// Both menus of the main window, every item in its order.
const TItem MenuTree[] = {
    { "InfoMnu", "MainMenu1", " ? ", 0 },
    { "WebHomeItem", "InfoMnu", "Домашняяя страница", 0 },
    { "MailItem", "InfoMnu", "Обратная связь", 0 },
    { "UpdateItem", "InfoMnu", "Проверить обновление", 0 },
    { "N2", "InfoMnu", nullptr, 0 },
    { "AboutItem", "InfoMnu", "О программе", 0 },
    { "SLMnu", "MainMenu1", "Суперлото", 0 },
    { "NewSLItem", "SLMnu", "Новый", 1 },
    { "LoadSLItem", "SLMnu", "Загрузить", 1 },
    { "N4", "SLMnu", nullptr, 0 },
    { "TiragSLItem", "SLMnu", "Тираж", 0 },
    { "BiletSLItem", "TiragSLItem", "Ввод билетов", 0 },
    { "SaveSLItem", "TiragSLItem", "Сохранить", 1 },
    { "N7", "TiragSLItem", nullptr, 0 },
    { "IgraSLItem", "TiragSLItem", "Игра", 0 },
    { "VLMnu", "MainMenu1", "Ваше лото", 0 },
    { "NewVLItem", "VLMnu", "Новый", 2 },
    { "LoadVLItem", "VLMnu", "Загрузить", 2 },
    { "N1", "VLMnu", nullptr, 0 },
    { "TiragVLItem", "VLMnu", "Тираж", 2 },
    { "BiletVLItem", "TiragVLItem", "Ввод билетов", 0 },
    { "SaveVLItem", "TiragVLItem", "Сохранить", 2 },
    { "N8", "TiragVLItem", nullptr, 0 },
    { "IgraVLItem", "TiragVLItem", "Игра", 0 },
    { "ServMnu", "MainMenu1", "Сервис", 0 },
    { "ParamItem", "ServMnu", "Параметры программы", 0 },
    { "GenerItem", "ServMnu", "Генератор билетов", 0 },
    { "N6", "ServMnu", nullptr, 0 },
    { "ArhivItem", "ServMnu", "Архив тиражей", 0 },
    { "StatItem", "ServMnu", "Статистика тиражей", 0 },
    { "N9", "ServMnu", nullptr, 0 },
    { "ImportMnu", "ServMnu", "Импорт билетов", 0 },
    { "ImportSLFileItem", "ImportMnu", "Суперлото - из файла...", 1 },
    { "ImportSLClipItem", "ImportMnu", "Суперлото - из буфера обмена", 1 },
    { "ImportVLFileItem", "ImportMnu", "Ваше лото - из файла...", 2 },
    { "ImportVLClipItem", "ImportMnu", "Ваше лото - из буфера обмена", 2 },
    { "ImportSLPictureItem", "ImportMnu", "Суперлото - с картинки...", 1 },
    { "ImportVLPictureItem", "ImportMnu", "Ваше лото - с картинки...", 2 },
    { "ExportMnu", "ServMnu", "Экспорт билетов", 0 },
    { "ExportSLItem", "ExportMnu", "Суперлото...", 1 },
    { "ExportVLItem", "ExportMnu", "Ваше лото...", 2 },
    { "ExitMnu", "MainMenu1", "Выход", 0 },
    { "MainMenuItem", "MainMenu2", "Главное меню", 0 },
    { "PrintItem", "MainMenu2", "Печать", 0 },
};

// Finds the parent first as a menu bar, then as a submenu. An unknown parent gives an empty list,
// so menuTree() fails on the item count before it uses the submenu's pointer.
QList<QAction *> ItemsOf(const TMainFrm &frm, const QString &parent)
{
    if (auto *bar = frm.findChild<QMenuBar *>(parent))
        return bar->actions();
    if (QMenu *menu = frm.SubMenu(parent))
        return menu->actions();
    return {};
}
} // namespace

// Qt Test pairs each "_data" slot with the slot of the same name and runs that slot once per row,
// so the two must be renamed together. Each row builds a window of its own.
class TstMainFrm : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;

private Q_SLOTS:
    // Runs before every data row, so files written or damaged by one row do not reach the next.
    void init() { FFolder = std::make_unique<TShellFolder>(); }
    // Runs after a failed row as well. The old folder is released here, before init() builds the
    // next; assigning over it in init() would build the new one first.
    void cleanup() { FFolder.reset(); }

    // Goes over MenuTree twice, because each row carries its parent's total and that is known only
    // after a full pass. InfoMnu, for example, has five items, so AboutItem gets position 4 of
    // count 5.
    void menuTree_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count"); // items of the parent
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<int>("tag");
        QHash<QString, int> seen;
        for (const TItem &i : MenuTree)
            seen[i.Parent]++;
        QHash<QString, int> at;
        // A parent not met before starts at 0, and the post-increment hands out the position
        // before moving on. A separator gets an empty caption, which menuTree() does not compare.
        for (const TItem &i : MenuTree)
            QTest::newRow(i.Name) << QString(i.Parent) << at[i.Parent]++ << seen[i.Parent]
                                  << QString::fromUtf8(i.Caption ? i.Caption : "") << !i.Caption << i.Tag;
    }
    void menuTree()
    {
        QFETCH(QString, parent);
        QFETCH(int, position);
        QFETCH(int, count);
        TMainFrm frm;
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QAction *item = frm.MenuItem(name);
        QVERIFY(item);
        const QList<QAction *> siblings = ItemsOf(frm, parent);
        QCOMPARE(siblings.size(), count);
        QCOMPARE(siblings.indexOf(item), position);
        QTEST(item->isSeparator(), "separator");
        // The mnemonic's "&" is taken out, so MenuTree can hold plain captions. No draw is written
        // in this test, so the "Тираж" items have no number after them.
        if (!item->isSeparator())
            QTEST(item->text().remove('&'), "caption");
        QTEST(item->data().toInt(), "tag");
        // "Тираж" is its lottery menu's default item
        if (name.startsWith("Tirag"))
            QCOMPARE(frm.SubMenu(parent)->defaultAction(), item);
    }

    // F10 opens the first menu of the menu bar in sight, on every page.
    void f10OpensMenuBar_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("title") << int(TMainFrm::TitlePage);
        QTest::newRow("game") << int(TMainFrm::GamePage);
    }
    // The bar must have no active item before the key is pressed, or the later check could pass
    // without F10 doing anything.
    void f10OpensMenuBar()
    {
        QFETCH(int, page);
        TMainFrm frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.ShowPage(page);
        QMenuBar *bar = frm.WindowMenu();
        QVERIFY(!bar->activeAction());
        QTest::keyClick(&frm, Qt::Key_F10);
        QTRY_VERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction(), bar->actions().first());
        // An item of the bar may be a plain command without a menu, as "Главное меню" is in
        // MenuTree; then being active is all there is to check.
        if (QMenu *menu = bar->activeAction()->menu()) {
            QTRY_VERIFY(menu->isVisible());
            menu->close();
        }
    }

    // "Тираж" shows with the lottery's draw file, "Загрузить" and "Архив
    // тиражей" work with the archive; at start-up and on every refresh.
    void menuFollowsFiles_data()
    {
        QTest::addColumn<bool>("sl");
        QTest::addColumn<bool>("vl");
        QTest::addColumn<bool>("archive");
        // The three bits of m give all eight combinations: m = 5 is "SLoto - archive", with the
        // first draw and the archive there and the second draw missing. The bool() casts are
        // needed because a value's type must match its column's.
        for (int m = 0; m < 8; ++m)
            QTest::addRow("%s %s %s", m & 1 ? "SLoto" : "-", m & 2 ? "VLoto" : "-", m & 4 ? "archive" : "-")
                << bool(m & 1) << bool(m & 2) << bool(m & 4);
    }
    void menuFollowsFiles()
    {
        QFETCH(bool, sl);
        QFETCH(bool, vl);
        QFETCH(bool, archive);
        // Writes or removes each file, so the same call can turn any state into any other within
        // one folder.
        const auto lay = [](bool s, bool v, bool a) {
            s ? TShellFolder::WriteDraw(LotterySL, "354") : TShellFolder::Remove(DrawFilePath(LotterySL));
            v ? TShellFolder::WriteDraw(LotteryVL, "77") : TShellFolder::Remove(DrawFilePath(LotteryVL));
            a ? TShellFolder::WriteArchive() : TShellFolder::Remove(ArchivePath);
        };
        // A failed QCOMPARE returns from this lambda only; the row is then marked as failed, but
        // the rest of menuFollowsFiles() still runs.
        const auto check = [](TMainFrm &frm, bool s, bool v, bool a) {
            QCOMPARE(frm.MenuItem("TiragSLItem")->isVisible(), s);
            QCOMPARE(frm.MenuItem("TiragVLItem")->isVisible(), v);
            QCOMPARE(frm.MenuItem("LoadSLItem")->isEnabled(), a);
            QCOMPARE(frm.MenuItem("LoadVLItem")->isEnabled(), a);
            QCOMPARE(frm.MenuItem("ArhivItem")->isEnabled(), a);
            for (const char *always : { "NewSLItem", "NewVLItem", "ExitMnu", "ServMnu" })
                QVERIFY(frm.MenuItem(always)->isVisible() && frm.MenuItem(always)->isEnabled());
        };
        lay(sl, vl, archive);
        TMessageRecorder boxes;
        TMainFrm frm;
        check(frm, sl, vl, archive);
        QCOMPARE(frm.CurrentPage(), int(TMainFrm::TitlePage));

        // Turns all three files round, so every row tests both a state found at start-up and a
        // change to its opposite. The row m = 5 ends with only the second draw there.
        lay(!sl, !vl, !archive);
        frm.Draws().NotifyChanged();
        check(frm, !sl, !vl, !archive);
        QVERIFY(boxes.Requests.isEmpty());
    }

    void drawCaption_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("nomTir"); // null: no title in the file
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dataTir");
        QTest::newRow("Суперлото 354") << int(LotterySL) << "354"
                                       << "Тираж 354"
                                       << "18.09.2005";
        // Without a title the number is empty but the prefix stays, so the caption ends in a
        // space. That differs from the bare "Тираж" of a lottery with no file.
        QTest::newRow("Суперлото, no title") << int(LotterySL) << QString() << "Тираж "
                                             << "";
        QTest::newRow("Ваше лото 77") << int(LotteryVL) << "77"
                                      << "Тираж 77"
                                      << "18.09.2005";
        QTest::newRow("Ваше лото, no title") << int(LotteryVL) << QString() << "Тираж "
                                             << "";
    }
    void drawCaption()
    {
        QFETCH(int, lottery);
        QFETCH(QString, nomTir);
        TShellFolder::WriteDraw(lottery, nomTir);
        TMainFrm frm;
        const bool sl = lottery == LotterySL;
        QTEST(frm.MenuItem(sl ? "TiragSLItem" : "TiragVLItem")->text().remove('&'), "caption");
        QCOMPARE(frm.Draws().Of(lottery)->NomTir(), nomTir.isNull() ? QString() : nomTir);
        QTEST(frm.Draws().Of(lottery)->DataTir(), "dataTir");
        // the other lottery has no file: its item keeps the form's caption
        QCOMPARE(
            frm.MenuItem(sl ? "TiragVLItem" : "TiragSLItem")->text().remove('&'), QStringLiteral("Тираж"));
        QVERIFY(frm.Draws().Of(sl ? LotteryVL : LotterySL)->NomTir().isEmpty());
    }

    // These are client sizes, as resize() takes them, while the test measures the outer frame.
    // Hence "height only" still asks for a change of width wherever the frame has side borders.
    void widthSnapsBack_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider and lower") << QSize(900, 500);
        QTest::newRow("narrower and taller") << QSize(600, 800);
        QTest::newRow("height only") << QSize(757, 480);
    }
    void widthSnapsBack()
    {
        QFETCH(QSize, size);
        TMainFrm frm;
        QCOMPARE(frm.windowTitle(), QStringLiteral("Tiravo 2005 v1.1.5.1"));
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QTRY_COMPARE(frm.frameGeometry().width(), 757);
        frm.resize(size);
        // Waiting for the new height first shows that the resize has arrived; otherwise the width
        // check could pass on the old size.
        QTRY_COMPARE(frm.height(), size.height());
        QTRY_COMPARE(frm.frameGeometry().width(), 757);
        QCOMPARE(frm.Panel01()->width(), 230);
        QCOMPARE(frm.GamePanel()->width(), 472);
        QCOMPARE(frm.InfoPanel()->width(), 240);
    }

    // The title page's picture is the one the build painted, the same as
    // painting it now.
    void titlePictureAsBuilt()
    {
        const QResource stored(QStringLiteral(":/pictures/title.argb32"));
        // Four bytes for each pixel. The uncompressed size is asked for because the resource
        // compiler may store the data packed.
        QCOMPARE(stored.uncompressedSize(), qint64(TitleWidth) * TitleHeight * 4);
        QVERIFY(StoredTitleImage() == TitleImage());
    }

    // The window's menu and Timer1 follow the page; "Главное меню" leads back
    // to the title page from either working page.
    // A page is built when first shown (or after the title page's first
    // paint), whole: start-up waits only for the title page.
    void pageMenuTimer_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field"); // a control of the page
        QTest::newRow("title") << int(TMainFrm::TitlePage) << QString();
        QTest::newRow("entry") << int(TMainFrm::EntryPage) << "Nom1Edit";
        QTest::newRow("game") << int(TMainFrm::GamePage) << "VvodEdit";
    }
    void pageMenuTimer()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        TMainFrm frm;
        // Must come before show(): the title page's first paint also sets off the building of the
        // other pages.
        QVERIFY(!frm.findChild<QLineEdit *>("Nom1Edit") && !frm.findChild<QLineEdit *>("VvodEdit"));
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QCOMPARE(frm.Timer1()->interval(), 20);
        QVERIFY(!frm.Timer1()->isActive());
        QSignalSpy leaving(&frm, &TMainFrm::LeavingPage);

        frm.ShowPage(page);
        if (!field.isEmpty()) {
            const QLineEdit *edit = frm.findChild<QLineEdit *>(field);
            QVERIFY(edit);
            QVERIFY(edit->isVisible());
        }
        QCOMPARE(frm.Notebook1()->currentIndex(), page);
        QCOMPARE(frm.Timer1()->isActive(), page == TMainFrm::EntryPage);
        QMenuBar *expected = page == TMainFrm::TitlePage ? frm.MainMenu1() : frm.MainMenu2();
        QCOMPARE(frm.WindowMenu(), expected);
        QVERIFY(expected->isVisible());
        QVERIFY(!(expected == frm.MainMenu1() ? frm.MainMenu2() : frm.MainMenu1())->isVisible());

        // Triggered on the title page too, where it must change nothing.
        frm.MenuItem("MainMenuItem")->trigger();
        QCOMPARE(frm.CurrentPage(), int(TMainFrm::TitlePage));
        QCOMPARE(frm.WindowMenu(), frm.MainMenu1());
        QVERIFY(frm.MainMenu1()->isVisible() && !frm.MainMenu2()->isVisible());
        QVERIFY(!frm.Timer1()->isActive());
        // Only leaving a working page counts. Title to entry and back makes two switches but one
        // signal, which carries the entry page; the title row makes none.
        QCOMPARE(leaving.size(), page == TMainFrm::TitlePage ? 0 : 1);
        if (!leaving.isEmpty())
            QCOMPARE(leaving.first().first().toInt(), page);
    }

    // A damaged "SLoto.dat": the error box shows the file's error and the
    // program goes on, whether the refresh ran at start-up or from an event.
    void damagedDrawFile_data()
    {
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("at start-up") << true;
        QTest::newRow("from an event") << false;
    }
    void damagedDrawFile()
    {
        QFETCH(bool, atStartUp);
        TShellFolder::WriteDraw(LotterySL, "354");
        TShellFolder::WriteDraw(LotteryVL, "77");
        TShellFolder::WriteArchive();
        if (atStartUp)
            TShellFolder::Damage(LotterySL);
        TMessageRecorder boxes;
        TMainFrm frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        if (atStartUp) {
            // the steps before the failing refresh ran, those after it did not
            QCOMPARE(frm.windowTitle(), QStringLiteral("Tiravo 2005 v1.1.5.1"));
            QCOMPARE(frm.CurrentPage(), int(TMainFrm::TitlePage));
            QVERIFY(frm.MenuItem("TiragSLItem")->isVisible());
            // The second draw's file is sound and holds 77, yet its caption is still the form's
            // own, because the refresh stopped at the first draw.
            QCOMPARE(frm.MenuItem("TiragVLItem")->text().remove('&'), QStringLiteral("Тираж"));
        } else {
            QCOMPARE(boxes.Requests.size(), 0);
            TShellFolder::Damage(LotterySL);
            // Run from a timer, the failing refresh happens inside the event loop and not in a
            // direct call from the test, which is what this row is about.
            QTimer::singleShot(0, &frm, [&frm] { frm.Draws().SL->NotifyChanged(); });
            QTRY_COMPARE(boxes.Requests.size(), 1);
        }
        // Exactly one box in both rows: showing the window afterwards must not report the same
        // file again.
        QCOMPARE(boxes.Requests.size(), 1);
        // the damaged file is named on a line of its own
        QCOMPARE(boxes.Requests.first().Text,
            "Invalid file format.\n\r" + QDir::toNativeSeparators(DrawFilePath(LotterySL)));
        QCOMPARE(boxes.Requests.first().Icon, QMessageBox::Critical);
        QCOMPARE(boxes.Requests.first().Caption, ApplicationTitle);

        // the window goes on working
        frm.Draws().VL->NotifyChanged();
        // Only the second draw is told to refresh, as the first one's file is still damaged.
        QCOMPARE(frm.MenuItem("TiragVLItem")->text().remove('&'), QStringLiteral("Тираж 77"));
        frm.ShowPage(TMainFrm::EntryPage);
        QVERIFY(frm.Timer1()->isActive());
        frm.MenuItem("MainMenuItem")->trigger();
        QCOMPARE(frm.CurrentPage(), int(TMainFrm::TitlePage));
        QVERIFY(frm.isVisible());
    }

    // "Статистика тиражей" opens with the lottery whose draw was worked on last.
    void statisticsOpenWithLastLottery_data()
    {
        QTest::addColumn<QStringList>("items"); // triggered before
        QTest::addColumn<int>("lottery");
        QTest::newRow("at start") << QStringList() << int(LotterySL);
        // Each ticket item is followed by "Главное меню", since the test expects the title page
        // before it opens the statistics. When both lotteries were visited, the later one counts.
        QTest::newRow("Ваше лото tickets") << QStringList { "BiletVLItem", "MainMenuItem" } << int(LotteryVL);
        QTest::newRow("then Суперлото")
            << QStringList { "BiletVLItem", "MainMenuItem", "BiletSLItem", "MainMenuItem" } << int(LotterySL);
    }
    void statisticsOpenWithLastLottery()
    {
        QFETCH(QStringList, items);
        TShellFolder::WriteDraw(LotterySL, "354");
        TShellFolder::WriteDraw(LotteryVL, "77");
        TShellFolder::WriteArchive();
        TMessageRecorder boxes;
        boxes.Always = QMessageBox::Ok;
        TMainFrm frm;
        for (const QString &item : items)
            frm.MenuItem(item)->trigger();
        QCOMPARE(frm.CurrentPage(), int(TMainFrm::TitlePage));
        // No row expects LotteryNone, so a dialog that never appears fails the final comparison.
        int shown = LotteryNone;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, &frm, [&] {
            // While no dialog is up, or another kind is, the cast gives null and the timer simply
            // looks again 20 ms later.
            if (auto *stats = qobject_cast<TStatsFrm *>(QApplication::activeModalWidget())) {
                shown = stats->LotteryBox()->currentData().toInt();
                // Closes the dialog, so that the trigger() call that opened it can return.
                stats->reject();
            }
        });
        // Must start before the item is triggered: the modal dialog holds up trigger() until it
        // closes, and only its event loop lets the timer run.
        look.start();
        frm.MenuItem("StatItem")->trigger();
        QTEST(shown, "lottery");
    }
};

// The class has Q_OBJECT in a .cpp file, so its generated .moc has to be included here, after the
// class is defined.
TIRAVO_TEST_MAIN(TstMainFrm)
#include "tst_mainfrm.moc"
