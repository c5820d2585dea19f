// Tickets imported from a picture into a real draw file: read, checked beside
// their crops in the one window that is the import's preview, then its one
// write; marks the player did not clear keep a ticket out, a ticket already in
// the draw is a repeat; nothing is written before OK.
#include "../entry/EntryFixture.h"
#include "entry/ImportFrm.h"
#include "entry/PictureImportFrm.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

namespace {

QString fixture(const QString &Name)
{
    return QStringLiteral(TIRAVO_TEST_DATA "/reader/") + Name;
}

QByteArray fileBytes(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<TStoredTicket> stored(int Lottery)
{
    TDataFile f(DrawFilePath(Lottery));
    return ReadAllTickets(f);
}

// A "Суперлото" ticket as read, its third cell of the first row uncertain.
TReadTicket readTicket(int Lottery = LotterySL)
{
    TReadTicket t;
    t.Lottery = Lottery;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            t.Grid[size_t(r)][size_t(2 * c)] = 2 * c * 10 + r + (c == 0 ? 1 : 0);
    t.Nomer = QStringLiteral("181979.3");
    t.Doubt[0][2] = true;
    t.Crop = QImage(450, 212, QImage::Format_RGB32);
    t.Crop.fill(Qt::white);
    return t;
}

} // namespace

class TstPictureImport : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() { fx::loadFonts(); }
    void init()
    {
        fx::freshProgPath(dir);
        fx::writeTitle(LotterySL, { "354", "18.09.2005", "" });
        fx::writeTitle(LotteryVL, { "354", "18.09.2005", "ВЛ-354" });
        TPictureCheckFrm::OnShown = nullptr;
        TImportFrm::OnShown = nullptr;
    }

    // The whole way from a picture file: one window shows the tickets read,
    // their crops and what the import makes of them; OK adds them. The same
    // picture again: every ticket a repeat, nothing to add.
    void pictureFileIntoDraw_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Суперлото") << int(LotterySL) << "sl_entry.png";
        QTest::newRow("Ваше лото, four on a sheet") << int(LotteryVL) << "vl_sheet.jpg";
    }
    void pictureFileIntoDraw()
    {
        QFETCH(int, lottery);
        QFETCH(QString, picture);
        QFile truth(fixture(picture).replace(QRegularExpression("\\.[a-z]+$"), ".txt"));
        QVERIFY(truth.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(truth.readAll()).split(u'\n', Qt::SkipEmptyParts);
        int checks = 0;
        TPictureCheckFrm::OnShown = [&](TPictureCheckFrm &f) {
            ++checks;
            QCOMPARE(f.TicketList->count(), lines.size());
            QVERIFY(!f.CropLab->pixmap().isNull());
            QCOMPARE(f.ImportText(), lines.join('\n'));
            const bool again = checks == 2;
            QCOMPARE(f.Chosen().size(), again ? 0 : lines.size());
            QCOMPARE(f.SkipBox->isVisibleTo(&f), again);
            QCOMPARE(f.TicketList->item(0)->text().contains("уже в тираже (N 1)"), again);
            QCOMPARE(f.Buttons->button(QDialogButtonBox::Ok)->isEnabled(), !again);
            if (again) {
                f.reject();
                return;
            }
            QCOMPARE(f.SummaryLab->text(),
                QString("Прочитано билетов: %1, будут добавлены: %1.").arg(lines.size()));
            f.accept();
        };
        // The picture's window is the preview: no second one.
        TImportFrm::OnShown = [](TImportFrm &f) {
            QFAIL("a picture's tickets need no second preview");
            f.reject();
        };
        AskPictureFileName = [&] { return fixture(picture); };
        const int added = ImportFromPictureFile(lottery);
        QCOMPARE(checks, 1);
        QCOMPARE(added, lines.size());
        const QList<TStoredTicket> tickets = stored(lottery);
        QCOMPARE(tickets.size(), lines.size());
        QCOMPARE(ExportLine(lottery, tickets[0].Rec), QString(lines[0]).replace("; ", ";"));

        const QByteArray before = fileBytes(DrawFilePath(lottery));
        QCOMPARE(ImportFromPictureFile(lottery), 0);
        AskPictureFileName = nullptr;
        QCOMPARE(checks, 2);
        QCOMPARE(fileBytes(DrawFilePath(lottery)), before);
    }

    // A cell the reader was not sure of: marked, and the import refuses the
    // ticket until the player typed the number or pressed "Всё верно".
    void uncertainCellNeedsChecking_data()
    {
        QTest::addColumn<QString>("how"); // what the player does
        QTest::addColumn<int>("added");
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("types the number") << "type" << 1;
        QTest::newRow("all right") << "checked" << 1;
        QTest::newRow("drops the ticket") << "drop" << 0;
    }
    void uncertainCellNeedsChecking()
    {
        QFETCH(QString, how);
        QFETCH(int, added);
        const QByteArray before = fileBytes(DrawFilePath(LotterySL));
        TPictureCheckFrm f(LotterySL, { readTicket(), readTicket(LotteryVL) }, "a.jpg");
        // The other lottery's ticket is shown, never added.
        QVERIFY(!f.Kept(1));
        QCOMPARE(f.TicketList->item(0)->text(), QString("1. № 181979.3  (проверить)"));
        QVERIFY(
            f.GridTable->item(0, 2)->background().color() != f.GridTable->item(0, 0)->background().color());
        QVERIFY(f.ImportText().contains("20?"));
        QVERIFY(f.CheckedBtn->isEnabled());
        if (how == "type") {
            f.GridTable->item(0, 2)->setText("29");
            QVERIFY(!f.ImportText().contains("?"));
            QVERIFY(f.ImportText().contains("1 29 40"));
            // A number that cannot stand in the column stays marked.
            f.GridTable->item(0, 4)->setText("12");
            QVERIFY(f.ImportText().contains("12?"));
            f.GridTable->item(0, 4)->setText("40");
        } else if (how == "checked") {
            f.show();
            f.CheckedBtn->setFocus();
            f.CheckedBtn->click();
            QVERIFY(!f.CheckedBtn->isEnabled());
            // The next key goes to OK, not to the button next to the one gone off.
            QCOMPARE(f.focusWidget(), f.Buttons->button(QDialogButtonBox::Ok));
        } else if (how == "drop") {
            f.TicketList->item(0)->setCheckState(Qt::Unchecked);
            QVERIFY(!f.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        }
        const QString text = f.ImportText();
        QCOMPARE(text.contains("?"), how.isEmpty());
        // What OK adds, through the same write as a file of tickets.
        QCOMPARE(f.Chosen().size(), added);
        QCOMPARE(f.Buttons->button(QDialogButtonBox::Ok)->isEnabled(), added > 0);
        QCOMPARE(f.SummaryLab->text().contains("Проверьте отмеченное"), how.isEmpty());
        QCOMPARE(WriteImport(LotterySL, f.Chosen()), added);
        QCOMPARE(int(stored(LotterySL).size()), added);
        if (added == 0)
            QCOMPARE(fileBytes(DrawFilePath(LotterySL)), before);
    }

    // Cancelled while reading, or a picture that is no picture: nothing is
    // shown or written, and the player is told why.
    void cancelledOrRefused()
    {
        const QByteArray before = fileBytes(DrawFilePath(LotteryVL));
        const QImage sheet = LoadTicketPicture(fixture("vl_sheet.jpg"), nullptr);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->objectName() == "ReadProgress")
                    p->cancel();
        });
        poll.start(20);
        TPictureCheckFrm::OnShown = [](TPictureCheckFrm &f) {
            QFAIL("the check must not show after a cancel");
            f.reject();
        };
        QCOMPARE(ImportFromPicture(LotteryVL, sheet, "sheet.jpg"), 0);
        poll.stop();

        TMessageRecorder boxes;
        QTemporaryDir tmp;
        const QString bad = tmp.filePath("bad.png");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fileBytes(fixture("sl_entry.png")).left(500));
        f.close();
        QCOMPARE(ImportFromPictureFile(LotteryVL, bad), 0);
        QCOMPARE(boxes.Requests.size(), 1);
        QVERIFY2(boxes.Requests[0].Text.startsWith("bad.png: Картинка повреждена"),
            qPrintable(boxes.Requests[0].Text));
        QCOMPARE(fileBytes(DrawFilePath(LotteryVL)), before);
    }
};

QTEST_MAIN(TstPictureImport)
#include "tst_pictureimport.moc"
