// A ticket file dropped on the entry or the game page opens the import
// preview; other drops are refused. The import and export dialogs open in
// the folder they took their last file from.
#include "../settings/SettingsFixture.h"
#include "../shell/ShellFixture.h"

#include "app/MainFrm.h"
#include "entry/ImportFrm.h"
#include "entry/TicketList.h"
#include "shell/MessageBox.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {
// Opens the draw file anew at each call, so the count is of what is saved on disk, not of what a
// page holds in memory.
int StoredTickets()
{
    TDataFile file(DrawFilePath(LotterySL));
    return int(ReadAllTickets(file).size());
}

const QString SampleFile = QStringLiteral(TIRAVO_IMPORT_DATA "/sl_utf8.txt");

// The caller owns the result; here it goes to Drop, which deletes it.
QMimeData *Urls(const QList<QUrl> &List)
{
    auto *data = new QMimeData;
    data->setUrls(List);
    return data;
}

// DragEnter then Drop on Target, as the window hands them to the widget
// that takes drops under the pointer; true when the drag was taken.
bool Drop(QWidget *Target, QMimeData *Data)
{
    // The events only borrow the data, so it is held here and freed on both ways out, a refused
    // enter included.
    const std::unique_ptr<QMimeData> owner(Data);
    const QPoint at = Target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &enter);
    // A widget that refuses the enter is sent no drop, just as in a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &drop);
    return drop.isAccepted();
}
} // namespace

// Each test gets a fresh folder with draw 354 and its one ticket, which is why the counts below
// start from 1. The settings folder is one for the whole run, so what one test makes the program
// remember is still there in the next.
class TstImportDrop : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;
    QTemporaryDir FSettingsDir;

private Q_SLOTS:
    void initTestCase() { fx::useThrowawaySettings(FSettingsDir); }
    void init()
    {
        FFolder = std::make_unique<TShellFolder>();
        TShellFolder::WriteDraw(LotterySL, QStringLiteral("354"));
    }
    void cleanup()
    {
        // Both hooks are static and hold lambdas that refer to a test's local variables. They are
        // cleared after each test, a failed one too, or the next would call into variables that
        // are gone.
        TImportFrm::OnShown = nullptr;
        AskImportFileName = nullptr;
        FFolder.reset();
    }

    void drop_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("panel"); // the page's own widget
        QTest::addColumn<QString>("item"); // the menu item that opens it
        QTest::addRow("entry page") << int(TMainFrm::EntryPage) << "EntryPage"
                                    << "BiletSLItem";
        QTest::addRow("game page") << int(TMainFrm::GamePage) << "GamePage"
                                   << "IgraSLItem";
    }
    void drop()
    {
        QFETCH(int, page);
        QFETCH(QString, panel);
        QFETCH(QString, item);
        // Declared before the window, so it is destroyed after it and also records what the window
        // says while closing.
        TMessageRecorder boxes;
        TMainFrm frm;
        frm.MenuItem(item)->trigger(); // the page of the lottery's draw
        QCOMPARE(frm.CurrentPage(), page);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        int previews = 0, offered = 0;
        // Notes how many tickets the preview offers before OK is pressed, because the later checks
        // count from that number.
        TImportFrm::OnShown = [&](TImportFrm &preview) {
            ++previews;
            offered = int(preview.Chosen().size());
            preview.Buttons->button(QDialogButtonBox::Ok)->click();
        };
        auto *target = frm.findChild<QWidget *>(panel);
        QVERIFY(target);
        QVERIFY(Drop(target, Urls({ QUrl::fromLocalFile(SampleFile) })));
        // Waits with the event loop running, so the check holds whether the preview opens inside
        // the drop or only after it.
        QTRY_COMPARE(previews, 1);
        QVERIFY(offered > 0);
        // The draw's own ticket plus those offered: with 3 offered the file must hold 4.
        QCOMPARE(StoredTickets(), 1 + offered);
        if (page == TMainFrm::EntryPage)
            QTRY_COMPARE(frm.findChild<TTicketList *>()->RowCount(), 1 + offered);
        QVERIFY2(boxes.Requests.isEmpty(), qPrintable(boxes.Requests.value(0).Text));
    }

    // Nothing but one local file is taken: no preview, no message, no ticket.
    void refused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        const QUrl file = QUrl::fromLocalFile(SampleFile);
        // The same good file twice, so that the number of files is the one ground for refusal.
        QTest::addRow("two files") << QList<QUrl> { file, file };
        QTest::addRow("a folder") << QList<QUrl> { QUrl::fromLocalFile(QFileInfo(SampleFile).path()) };
        QTest::addRow("a web address") << QList<QUrl> { QUrl("https://example.org/tickets.txt") };
        QTest::addRow("no such file") << QList<QUrl> { QUrl::fromLocalFile(SampleFile + ".gone") };
        // The empty list tells refused() to put text into the data instead of addresses.
        QTest::addRow("plain text") << QList<QUrl> {};
    }
    void refused()
    {
        QFETCH(QList<QUrl>, urls);
        TMessageRecorder boxes;
        TMainFrm frm;
        frm.MenuItem("BiletSLItem")->trigger();
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        int previews = 0;
        TImportFrm::OnShown = [&](TImportFrm &preview) {
            ++previews;
            preview.reject();
        };
        QMimeData *data = Urls(urls);
        if (urls.isEmpty())
            data->setText(QStringLiteral("1 2 3"));
        QVERIFY(!Drop(frm.findChild<QWidget *>(QStringLiteral("EntryPage")), data));
        // A preview that opens late would be missed by an immediate count, so the event loop gets
        // some time first.
        QTest::qWait(50);
        QCOMPARE(previews, 0);
        QVERIFY(boxes.Requests.isEmpty());
        QCOMPARE(StoredTickets(), 1);
    }

    void dialogsKeepTheirFolder()
    {
        TMessageRecorder boxes;
        // The preview is rejected each time, yet importDir is expected later on: choosing the file
        // is enough to remember its folder, the import need not happen.
        TImportFrm::OnShown = [](TImportFrm &preview) { preview.reject(); };
        const QString importDir = FSettingsDir.filePath("in"), exportDir = FSettingsDir.filePath("out");
        QVERIFY(QDir().mkpath(importDir) && QDir().mkpath(exportDir));
        QVERIFY(QFile::copy(SampleFile, importDir + "/tickets.txt"));
        QStringList asked;
        QString answer;
        // Stands in for the file dialog. It reads answer when called, so the test sets the next
        // choice just by assigning to it; an empty one means Cancel.
        AskImportFileName = [&](bool Save, const QString &Suggested) {
            asked << QString(Save ? "export " : "import ") + Suggested;
            return answer;
        };
        answer = importDir + "/tickets.txt";
        ImportFromFile(LotterySL);
        answer = exportDir + "/mine.csv";
        QVERIFY(ExportToFile(LotterySL));
        answer.clear(); // cancelled: the folders stay
        ImportFromFile(LotterySL);
        ExportToFile(LotterySL);
        // Import suggests a bare folder, export a folder with a file name made from draw 354. The
        // first pair is at home although the drop tests ran before with the same settings, so a
        // drop must not change the remembered folder.
        QCOMPARE(asked,
            QStringList({ "import " + QDir::homePath(), "export " + QDir::home().filePath("SLoto_354.csv"),
                "import " + importDir, "export " + exportDir + "/SLoto_354.csv" }));
        // a folder since removed: home again
        QVERIFY(QDir(importDir).removeRecursively());
        // The answer is still empty, so this call is cancelled too and only its suggestion
        // matters.
        asked.clear();
        ImportFromFile(LotterySL);
        QCOMPARE(asked, QStringList({ "import " + QDir::homePath() }));
        QVERIFY(boxes.Requests.isEmpty());
    }
};

TIRAVO_TEST_MAIN(TstImportDrop)
#include "tst_importdrop.moc"
