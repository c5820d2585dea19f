// The archive through the real main window: "Сохранить", the "Загрузить"
// sub-menus, loading a stored draw, and the archive window.
#include "ArchiveFixture.h"
#include "ShellFixture.h"
#include "app/MainFrm.h"
#include "archive/ArchiveMenu.h"
#include "archive/ArhivFrm.h"
#include "entry/TiragFrm.h"
#include "shell/MessageBox.h"
#include "storage/ArchiveStore.h"
#include "widgets/ClickImage.h"
#include "widgets/DateField.h"

#include <QLineEdit>
#include <QPushButton>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

namespace {
// A draw file of a lottery with its title and one ticket.
void WriteDraw(int Lottery, const QString &NomTir, const QString &DataTir)
{
    QFile::remove(DrawFilePath(Lottery));
    TDataFile f(DrawFilePath(Lottery));
    f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), NomTir);
    f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), DataTir);
    TTicketRecord rec {};
    SetFieldText(rec.Nomer, NomTir + QStringLiteral("0001"));
    QVERIFY(AddTicket(f, rec));
}

QStringList Captions(const TMainFrm &Frm, const char *Menu)
{
    QStringList out;
    for (const QAction *a : Frm.SubMenu(QLatin1String(Menu))->actions())
        out << a->objectName() + QLatin1Char(' ') + a->text();
    return out;
}

QStringList Rows(const TArhivFrm &Frm)
{
    QStringList out;
    QTreeWidget *list = Frm.ListView1();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *h = list->topLevelItem(i);
        out << h->text(0);
        for (int j = 0; j < h->childCount(); ++j)
            out << QStringLiteral("  ") + h->child(j)->text(0);
    }
    return out;
}

QTreeWidgetItem *RowOf(const TArhivFrm &Frm, const QString &Caption)
{
    const auto found = Frm.ListView1()->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void ClickRow(const TArhivFrm &Frm, const QString &Caption)
{
    QTreeWidgetItem *item = RowOf(Frm, Caption);
    QVERIFY2(item, qPrintable(Caption));
    QTreeWidget *list = Frm.ListView1();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Answers the new draw dialog once it is up: draw 355 of 25.09.2005, OK.
void AnswerNewDraw(bool &Opened, int Tries = 50)
{
    QTimer::singleShot(0, [&Opened, Tries] {
        auto *dlg = qobject_cast<TTiragFrm *>(QApplication::activeModalWidget());
        if (!dlg)
            return Tries > 0 ? AnswerNewDraw(Opened, Tries - 1) : void();
        Opened = true;
        dlg->TirEdit->setText("355");
        dlg->DateEdit->setDate(QDate(2005, 9, 25));
        dlg->OkBtn->click();
    });
}

TArchiveMenu *ArchiveMenuOf(const TMainFrm &Frm)
{
    return Frm.findChild<TArchiveMenu *>(QStringLiteral("ArchiveMenu"));
}
} // namespace

class TstArchiveMenu : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;

    static QString Folder() { return QFileInfo(ProgPath).absolutePath(); }

private Q_SLOTS:
    void init() { FFolder = std::make_unique<TShellFolder>(); }
    void cleanup() { FFolder.reset(); }

    // A save asks first, stores the draw under its number and date, and the
    // sub-menu and the archive items follow; saving again replaces the entry.
    void saveDraw()
    {
        WriteDraw(LotterySL, "77", "31.01.2006");
        TMessageRecorder boxes;
        TMainFrm frm;
        QVERIFY(!frm.MenuItem("LoadSLItem")->isEnabled());
        QVERIFY(!frm.MenuItem("ArhivItem")->isEnabled());

        frm.MenuItem("SaveSLItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 1);
        QCOMPARE(boxes.Requests[0].Caption, QString("ВНИМАНИЕ !"));
        QCOMPARE(boxes.Requests[0].Text, QString("Желаете сохранить данные 77-го тиража"));
        QCOMPARE(boxes.Requests[0].DefaultButton, QMessageBox::Ok);
        QCOMPARE(TArchiveStore(ArchivePath).List(LotterySL), QStringList({ "77_31.01.2006_.sl" }));
        QCOMPARE(Captions(frm, "LoadSLItem"), QStringList({ "arhmenuSL1 Тираж 77 - <31.01.2006>" }));
        QVERIFY(!frm.SubMenu("LoadSLItem")->actions().first()->icon().isNull());
        QVERIFY(Captions(frm, "LoadVLItem").isEmpty());
        for (const char *item : { "LoadSLItem", "LoadVLItem", "ArhivItem" })
            QVERIFY2(frm.MenuItem(item)->isEnabled(), item);

        frm.MenuItem("SaveSLItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 2);
        QCOMPARE(Captions(frm, "LoadSLItem"), QStringList({ "arhmenuSL1 Тираж 77 - <31.01.2006>" }));
        QCOMPARE(TArchiveStore(ArchivePath).List(LotterySL).size(), 1);
        QCOMPARE(FilesIn(Folder()), QStringList({ "SLoto.dat", "tiravo.dat" }));
    }

    // The draw file is the truth: another draw written in its place since the
    // menus were last refreshed is asked about and stored under its own title,
    // never under the title the menu last showed.
    void saveNamesTheDrawInTheFile()
    {
        WriteDraw(LotterySL, "77", "31.01.2006");
        TMessageRecorder boxes;
        TMainFrm frm;
        QCOMPARE(frm.MenuItem("TiragSLItem")->text().remove('&'), QString("Тираж 77"));
        WriteDraw(LotterySL, "78", "07.02.2006");
        frm.MenuItem("SaveSLItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 1);
        QCOMPARE(boxes.Requests[0].Text, QString("Желаете сохранить данные 78-го тиража"));
        QCOMPARE(TArchiveStore(ArchivePath).List(LotterySL), QStringList({ "78_07.02.2006_.sl" }));
        QCOMPARE(frm.MenuItem("TiragSLItem")->text().remove('&'), QString("Тираж 78"));
    }

    void saveDeclined()
    {
        WriteDraw(LotteryVL, "15", "04.02.2006");
        TMessageRecorder boxes;
        boxes.Answers = { QMessageBox::Cancel };
        TMainFrm frm;
        frm.MenuItem("SaveVLItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 1);
        QVERIFY(!QFileInfo::exists(ArchivePath));
        QVERIFY(Captions(frm, "LoadVLItem").isEmpty());
        QVERIFY(!frm.MenuItem("LoadVLItem")->isEnabled());
        QVERIFY(!frm.MenuItem("ArhivItem")->isEnabled());
    }

    // Saving a "Ваше лото" draw rebuilds only its own sub-menu.
    void saveRebuildsItsLotteryOnly()
    {
        WriteDraw(LotteryVL, "15", "04.02.2006");
        TMessageRecorder boxes;
        TMainFrm frm;
        TArchiveStore(ArchivePath).Add("77_31.01.2006_.sl", ReadAll(DrawFilePath(LotteryVL)), QDateTime());
        frm.MenuItem("SaveVLItem")->trigger();
        QCOMPARE(Captions(frm, "LoadVLItem"), QStringList({ "arhmenuVL1 Тираж 15 - <04.02.2006>" }));
        QVERIFY(Captions(frm, "LoadSLItem").isEmpty());
        // and a rebuild, twice over, leaves one set of sub-items
        ArchiveMenuOf(frm)->BuildArchiveMenu(LotterySL);
        ArchiveMenuOf(frm)->BuildArchiveMenu(LotterySL);
        QCOMPARE(Captions(frm, "LoadSLItem"), QStringList({ "arhmenuSL1 Тираж 77 - <31.01.2006>" }));
        QCOMPARE(frm.findChildren<QAction *>("arhmenuSL1").size(), 1);
    }

    // Every sub-item loads its own entry: draws 12 and 123 and one number on
    // two dates. The draw file becomes the entry byte for byte, nothing named
    // like the entry is left, and the lottery's menu shows the loaded draw.
    void loadChoosesItsOwnEntry_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("nomTir");
        QTest::addColumn<QString>("dataTir");
        QTest::newRow("12") << 1 << 1 << "12"
                            << "10.01.2006";
        QTest::newRow("123") << 1 << 2 << "123"
                             << "17.01.2006";
        QTest::newRow("77 of 31.01") << 1 << 3 << "77"
                                     << "31.01.2006";
        QTest::newRow("77 of 07.02") << 1 << 4 << "77"
                                     << "07.02.2006";
        QTest::newRow("Ваше лото") << 2 << 1 << "15"
                                   << "04.02.2006";
    }
    void loadChoosesItsOwnEntry()
    {
        QFETCH(int, lottery);
        QFETCH(int, item);
        QFETCH(QString, nomTir);
        QFETCH(QString, dataTir);
        const QList<QPair<QString, QString>> draws = { { "12", "10.01.2006" }, { "123", "17.01.2006" },
            { "77", "31.01.2006" }, { "77", "07.02.2006" } };
        QHash<QString, QByteArray> stored;
        TArchiveStore store(ArchivePath);
        for (const auto &[n, d] : draws) {
            WriteDraw(LotterySL, n, d);
            stored.insert(DrawEntryName(LotterySL, n, d), ReadAll(DrawFilePath(LotterySL)));
            store.AddFile(DrawEntryName(LotterySL, n, d), DrawFilePath(LotterySL));
        }
        WriteDraw(LotteryVL, "15", "04.02.2006");
        stored.insert("15_04.02.2006_.vl", ReadAll(DrawFilePath(LotteryVL)));
        store.AddFile("15_04.02.2006_.vl", DrawFilePath(LotteryVL));
        WriteDraw(LotterySL, "354", "18.09.2005");
        QVERIFY(QFile::remove(DrawFilePath(LotteryVL)));

        TMessageRecorder boxes;
        TMainFrm frm;
        QVERIFY(!frm.MenuItem("TiragVLItem")->isVisible());
        QCOMPARE(frm.SubMenu("LoadSLItem")->actions().size(), 4);
        const bool sl = lottery == LotterySL;
        const QString prefix = sl ? "arhmenuSL" : "arhmenuVL";
        // Draw 354 of "Суперлото" has a ticket the archive lacks: it may go.
        boxes.Answers = { QMessageBox::Discard };
        frm.MenuItem(prefix + QString::number(item))->trigger();
        QCOMPARE(boxes.Requests.size(), sl ? 1 : 0); // "Ваше лото" has no draw to lose
        QCOMPARE(ReadAll(DrawFilePath(lottery)), stored.value(DrawEntryName(lottery, nomTir, dataTir)));
        QCOMPARE(frm.Draws().Of(lottery)->NomTir(), nomTir);
        QCOMPARE(frm.Draws().Of(lottery)->DataTir(), dataTir);
        QAction *tirag = frm.MenuItem(sl ? "TiragSLItem" : "TiragVLItem");
        QVERIFY(tirag->isVisible());
        QCOMPARE(tirag->text().remove('&'), "Тираж " + nomTir);
        QStringList files = { "SLoto.dat", "tiravo.dat" };
        if (!sl)
            files << "VLoto.dat";
        files.sort();
        QCOMPARE(FilesIn(Folder()), files);
    }

    // A stored draw that fails its check is not installed: the box says why,
    // the current draw and its menu stay.
    void loadOfDamagedEntryKeepsDraw()
    {
        const QString name = "77_31.01.2006_.sl";
        WriteDraw(LotterySL, "77", "31.01.2006");
        QVERIFY(MakeZip(ArchivePath, { { name, ReadAll(DrawFilePath(LotterySL)), true } }));
        QByteArray zip = ReadAll(ArchivePath);
        zip[30 + name.size() + 90] = char(zip[30 + name.size() + 90] ^ 0x21);
        QVERIFY(WriteAll(ArchivePath, zip));
        WriteDraw(LotterySL, "354", "18.09.2005");
        const QByteArray current = ReadAll(DrawFilePath(LotterySL));

        TMessageRecorder boxes;
        TMainFrm frm;
        QVERIFY(boxes.Requests.isEmpty());
        boxes.Answers = { QMessageBox::Discard };
        frm.MenuItem("arhmenuSL1")->trigger();
        QCOMPARE(boxes.Requests.size(), 2); // may the current draw go, then the error
        QCOMPARE(boxes.Requests[1].Caption, QString("ОШИБКА !"));
        QVERIFY2(boxes.Requests[1].Text.contains("контрольная сумма"), qPrintable(boxes.Requests[1].Text));
        QCOMPARE(ReadAll(DrawFilePath(LotterySL)), current);
        QCOMPARE(frm.MenuItem("TiragSLItem")->text().remove('&'), QString("Тираж 354"));
        QCOMPARE(FilesIn(Folder()), QStringList({ "SLoto.dat", "tiravo.dat" }));
    }

    // "Новый" and "Загрузить" over a draw with tickets ask first, unless the
    // archive holds that draw as it is; the answer keeps it, lets it go, or
    // leaves everything alone.
    void replacingAsksFirst_data()
    {
        QTest::addColumn<bool>("load"); // else "Новый"
        QTest::addColumn<QString>("archived"); // "no", "unchanged", "changed since"
        QTest::addColumn<int>("answer"); // what the question gets, when it comes
        const int save = QMessageBox::Save, discard = QMessageBox::Discard, cancel = QMessageBox::Cancel;
        for (const bool load : { false, true }) {
            const char *path = load ? "load" : "new";
            for (const auto &[name, answer] :
                { std::pair { "keep", save }, { "let go", discard }, { "cancel", cancel } })
                QTest::addRow("%s, not archived, %s", path, name) << load << "no" << answer;
            QTest::addRow("%s, archived unchanged", path) << load << "unchanged" << 0;
            QTest::addRow("%s, changed since archived, keep", path) << load << "changed since" << save;
            QTest::addRow("%s, changed since archived, let go", path) << load << "changed since" << discard;
        }
    }
    void replacingAsksFirst()
    {
        QFETCH(bool, load);
        QFETCH(QString, archived);
        QFETCH(int, answer);
        const QString stored77 = "77_31.01.2006_.sl", stored354 = "354_18.09.2005_.sl";
        TArchiveStore store(ArchivePath);
        WriteDraw(LotterySL, "77", "31.01.2006");
        const QByteArray draw77 = ReadAll(DrawFilePath(LotterySL));
        store.AddFile(stored77, DrawFilePath(LotterySL));
        WriteDraw(LotterySL, "354", "18.09.2005");
        if (archived != "no")
            store.AddFile(stored354, DrawFilePath(LotterySL));
        const QByteArray archivedBytes = ReadAll(DrawFilePath(LotterySL));
        if (archived != "unchanged") {
            TDataFile f(DrawFilePath(LotterySL));
            TTicketRecord rec {};
            SetFieldText(rec.Nomer, "0354128");
            QVERIFY(AddTicket(f, rec));
        }
        const QByteArray current = ReadAll(DrawFilePath(LotterySL));

        TMessageRecorder boxes;
        TMainFrm frm;
        if (answer)
            boxes.Answers = { QMessageBox::StandardButton(answer) };
        const bool asked = archived != "unchanged";
        const bool goes = answer != QMessageBox::Cancel;
        bool dialogOpened = false;
        if (!load && goes)
            AnswerNewDraw(dialogOpened);
        frm.MenuItem(load ? "arhmenuSL1" : "NewSLItem")->trigger();

        QCOMPARE(boxes.Requests.size(), asked ? 1 : 0);
        if (asked) {
            const TMessageRequest &q = boxes.Requests[0];
            QCOMPARE(q.Caption, QString("ВНИМАНИЕ !"));
            QCOMPARE(q.Buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            QCOMPARE(q.DefaultButton, QMessageBox::Cancel);
            const QString tickets = "2 билета"; // the one it was stored with, and one more
            QCOMPARE(q.Text,
                "Тираж 354 от 18.09.2005: " + tickets + ".\n\r"
                    + (load ? "Тираж 77 - <31.01.2006> из архива заменит его."
                            : "При вводе нового тиража он будет удален.")
                    + "\n\rСохранить его в архив?");
        }
        const auto storedBytes = [&store](const QString &Name) {
            QTemporaryDir out;
            store.LoadInto(Name, out.filePath("SLoto.dat"));
            return ReadAll(out.filePath("SLoto.dat"));
        };
        if (answer == QMessageBox::Save) { // the archive holds the draw as it was
            QCOMPARE(store.List(LotterySL), QStringList({ stored77, stored354 }));
            QCOMPARE(storedBytes(stored354), current);
            QCOMPARE(Captions(frm, "LoadSLItem"),
                QStringList({ "arhmenuSL1 Тираж 77 - <31.01.2006>", "arhmenuSL2 Тираж 354 - <18.09.2005>" }));
        } else if (archived == "no") {
            QCOMPARE(store.List(LotterySL), QStringList({ stored77 }));
        } else {
            QCOMPARE(storedBytes(stored354), archivedBytes);
        }
        if (!goes) {
            QCOMPARE(ReadAll(DrawFilePath(LotterySL)), current);
            QCOMPARE(frm.CurrentPage(), int(TMainFrm::TitlePage));
        } else if (load) {
            QCOMPARE(ReadAll(DrawFilePath(LotterySL)), draw77);
            QCOMPARE(frm.MenuItem("TiragSLItem")->text().remove('&'), QString("Тираж 77"));
        } else {
            QVERIFY(dialogOpened);
            QCOMPARE(frm.MenuItem("TiragSLItem")->text().remove('&'), QString("Тираж 355"));
            QCOMPARE(frm.CurrentPage(), int(TMainFrm::EntryPage));
        }
    }

    // A draw file that cannot be read may still hold the player's tickets:
    // "Новый" asks before it goes, and Cancel leaves it as it is.
    void damagedDrawIsAskedFor()
    {
        WriteDraw(LotterySL, "354", "18.09.2005");
        TShellFolder::Damage(LotterySL);
        const QByteArray damaged = ReadAll(DrawFilePath(LotterySL));
        TMessageRecorder boxes;
        TMainFrm frm;
        boxes.Requests.clear(); // what the start-up told of the damage
        boxes.Answers = { QMessageBox::Cancel };
        frm.MenuItem("NewSLItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 1);
        QVERIFY2(
            boxes.Requests[0].Text.startsWith("Файл текущего тиража поврежден.\n\rПри вводе нового тиража"),
            qPrintable(boxes.Requests[0].Text));
        QCOMPARE(ReadAll(DrawFilePath(LotterySL)), damaged);
    }

    // A file in the archive's place that is no archive: told once at
    // start-up, the window opens, and a save neither replaces nor harms it.
    void foreignFileInTheArchivesPlace()
    {
        WriteDraw(LotterySL, "77", "31.01.2006");
        const QByteArray notes = "my own notes, not an archive\n";
        QVERIFY(WriteAll(ArchivePath, notes));
        TMessageRecorder boxes;
        TMainFrm frm;
        QCOMPARE(boxes.Requests.size(), 1);
        QVERIFY2(
            boxes.Requests[0].Text.contains("не является ZIP-архивом"), qPrintable(boxes.Requests[0].Text));
        QCOMPARE(frm.windowTitle(), QString("Tiravo 2005 v1.1.5.1"));
        QVERIFY(Captions(frm, "LoadSLItem").isEmpty());
        QVERIFY(Captions(frm, "LoadVLItem").isEmpty());

        frm.MenuItem("SaveSLItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 3); // the question and one error
        QVERIFY(boxes.Requests[2].Text.contains("не является ZIP-архивом"));
        // the archive window tells the same and does not open
        bool opened = false;
        QTimer::singleShot(0, &frm, [&opened] {
            if (auto *w = qobject_cast<TArhivFrm *>(QApplication::activeModalWidget())) {
                opened = true;
                w->close();
            }
        });
        frm.MenuItem("ArhivItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 4);
        QVERIFY(boxes.Requests[3].Text.contains("не является ZIP-архивом"));
        QVERIFY(!opened);
        QCOMPARE(ReadAll(ArchivePath), notes);
        QCOMPARE(FilesIn(Folder()), QStringList({ "SLoto.dat", "tiravo.dat" }));
    }

    // The entry name comes from the draw file's title: one that would name a
    // path elsewhere is refused.
    void titleThatIsNoFileName()
    {
        WriteDraw(LotterySL, "../../77", "31.01.2006");
        TMessageRecorder boxes;
        TMainFrm frm;
        frm.MenuItem("SaveSLItem")->trigger();
        QCOMPARE(boxes.Requests.size(), 2);
        QCOMPARE(boxes.Requests[1].Caption, QString("ОШИБКА !"));
        QVERIFY(!QFileInfo::exists(ArchivePath));
    }

    // The window: a group per lottery with entries, the delete button
    // following the row, and a deletion followed by the main menu.
    void archiveWindow()
    {
        TArchiveStore store(ArchivePath);
        for (const char *n : { "12_10.01.2006_.sl", "123_17.01.2006_.sl", "12_24.01.2006_.sl" })
            store.Add(n, "s", QDateTime());
        TMessageRecorder boxes;
        TMainFrm frm;
        TArhivFrm arhiv(&frm, [&](int Lottery) { ArchiveMenuOf(frm)->BuildArchiveMenu(Lottery); });
        QCOMPARE(arhiv.windowTitle(), QString("Архив тиражей"));
        QCOMPARE(arhiv.size(), QSize(242, 316));
        QCOMPARE(Rows(arhiv),
            QStringList({ "\"Суперлото\"", "  Тираж 12 - <10.01.2006>", "  Тираж 123 - <17.01.2006>",
                "  Тираж 12 - <24.01.2006>" }));
        arhiv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arhiv));
        QVERIFY(!arhiv.Image3()->isVisible());

        ClickRow(arhiv, "Тираж 12 - <10.01.2006>");
        QVERIFY(arhiv.Image3()->isVisible());
        ClickRow(arhiv, "\"Суперлото\"");
        QVERIFY(!arhiv.Image3()->isVisible());
        arhiv.Image3Click(); // a header row stands for no entry
        QVERIFY(boxes.Requests.isEmpty());

        ClickRow(arhiv, "Тираж 12 - <10.01.2006>");
        boxes.Answers = { QMessageBox::Cancel };
        QTest::mouseClick(arhiv.Image3(), Qt::LeftButton);
        QCOMPARE(boxes.Requests.size(), 1);
        QCOMPARE(boxes.Requests[0].Text, QString("Удалить из архива Тираж 12 - <10.01.2006> ?"));
        QCOMPARE(boxes.Requests[0].DefaultButton, QMessageBox::Cancel);
        QCOMPARE(store.List(LotterySL).size(), 3);
        QCOMPARE(Rows(arhiv).size(), 4);

        boxes.Always = QMessageBox::Ok;
        QTest::mouseClick(arhiv.Image3(), Qt::LeftButton);
        QCOMPARE(store.List(LotterySL), QStringList({ "123_17.01.2006_.sl", "12_24.01.2006_.sl" }));
        QCOMPARE(Rows(arhiv),
            QStringList({ "\"Суперлото\"", "  Тираж 123 - <17.01.2006>", "  Тираж 12 - <24.01.2006>" }));
        QCOMPARE(Captions(frm, "LoadSLItem"),
            QStringList({ "arhmenuSL1 Тираж 123 - <17.01.2006>", "arhmenuSL2 Тираж 12 - <24.01.2006>" }));
        // no selection after the refill: the button keeps its visibility and does nothing
        QVERIFY(arhiv.Image3()->isVisible());
        QVERIFY(arhiv.ListView1()->selectedItems().isEmpty());
        arhiv.Image3Click();
        QCOMPARE(boxes.Requests.size(), 2);
    }

    // A long entry name is shortened in the menu; its tooltip has it whole.
    void longNamesShortenedInTheMenu()
    {
        const QString longNumber = QString(120, QLatin1Char('7'));
        TArchiveStore store(ArchivePath);
        store.Add("77_31.01.2006_.sl", "s", QDateTime());
        store.Add(longNumber + "_31.01.2006_.sl", "s", QDateTime());
        TMessageRecorder boxes;
        TMainFrm frm;
        QMenu *menu = frm.SubMenu("LoadSLItem");
        QVERIFY(menu->toolTipsVisible());
        QAction *shortItem = frm.MenuItem("arhmenuSL1"), *longItem = frm.MenuItem("arhmenuSL2");
        QCOMPARE(shortItem->text(), QString("Тираж 77 - <31.01.2006>"));
        const QString whole = "Тираж " + longNumber + " - <31.01.2006>";
        QCOMPARE(longItem->toolTip(), whole);
        QVERIFY2(longItem->text().contains(QChar(0x2026)) && longItem->text().size() < whole.size() / 2,
            qPrintable(longItem->text()));
        QVERIFY(longItem->text().startsWith("Тираж 777") && longItem->text().endsWith("<31.01.2006>"));
        QVERIFY(QFontMetrics(menu->font()).horizontalAdvance(longItem->text()) <= 320);
    }

    // Deleting a lottery's last draw takes its group away, and only its own
    // sub-menu changes.
    void deletingLastDrawOfALottery()
    {
        TArchiveStore store(ArchivePath);
        store.Add("77_31.01.2006_.sl", "s", QDateTime());
        store.Add("15_04.02.2006_.vl", "v", QDateTime());
        TMessageRecorder boxes;
        boxes.Always = QMessageBox::Ok;
        TMainFrm frm;
        TArhivFrm arhiv(&frm, [&](int Lottery) { ArchiveMenuOf(frm)->BuildArchiveMenu(Lottery); });
        arhiv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arhiv));
        ClickRow(arhiv, "Тираж 15 - <04.02.2006>");
        arhiv.Image3Click();
        QCOMPARE(Rows(arhiv), QStringList({ "\"Суперлото\"", "  Тираж 77 - <31.01.2006>" }));
        // The list gets the focus back from the question and makes its first
        // row (a header) current: the button stays as it was.
        QFocusEvent focusBack(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(arhiv.ListView1(), &focusBack);
        QVERIFY(arhiv.Image3()->isVisible());
        QVERIFY(Captions(frm, "LoadVLItem").isEmpty());
        QCOMPARE(Captions(frm, "LoadSLItem"), QStringList({ "arhmenuSL1 Тираж 77 - <31.01.2006>" }));
    }

    // "Архив тиражей" opens the window modally; when its last draw is deleted
    // the archive goes, and the menu follows once the window is closed.
    void archiveItemOpensTheWindow()
    {
        TArchiveStore(ArchivePath).Add("77_31.01.2006_.sl", "s", QDateTime());
        TMessageRecorder boxes;
        boxes.Always = QMessageBox::Ok;
        TMainFrm frm;
        QVERIFY(frm.MenuItem("ArhivItem")->isEnabled());
        QStringList seen;
        QTimer::singleShot(0, [&] {
            auto *arhiv = qobject_cast<TArhivFrm *>(QApplication::activeModalWidget());
            QVERIFY(arhiv);
            seen = Rows(*arhiv);
            arhiv->ListView1()->setCurrentItem(RowOf(*arhiv, "Тираж 77 - <31.01.2006>"));
            arhiv->Image3Click();
            arhiv->close();
        });
        frm.MenuItem("ArhivItem")->trigger();
        QCOMPARE(seen, QStringList({ "\"Суперлото\"", "  Тираж 77 - <31.01.2006>" }));
        QVERIFY(!QFileInfo::exists(ArchivePath));
        QVERIFY(Captions(frm, "LoadSLItem").isEmpty());
        QVERIFY(!frm.MenuItem("ArhivItem")->isEnabled());
        QVERIFY(!frm.MenuItem("LoadSLItem")->isEnabled());
        QVERIFY(frm.findChildren<TArhivFrm *>().isEmpty());
    }
};

TIRAVO_TEST_MAIN(TstArchiveMenu)
#include "tst_archivemenu.moc"
