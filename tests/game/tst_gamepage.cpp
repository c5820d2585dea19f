// The game page through the real main window, offscreen: the board built from a
// real draw file, drawn numbers crossed on the tickets, the log, the end of the
// game and the way back to the title page.
#include "../shell/ShellFixture.h"
#include "../storage/StorageFixture.h"
#include "../storage/TicketFixture.h"

#include "app/MainFrm.h"
#include "face/CellPos.h"
#include "face/Pictures.h"
#include "game/GameBoard.h"
#include "game/GameJournal.h"
#include "game/GameListModel.h"
#include "game/GameLog.h"
#include "game/GamePage.h"
#include "game/GameResults.h"
#include "game/GameRules.h"
#include "game/GameState.h"
#include "game/WinFrm.h"
#include "platform/Audio.h"
#include "settings/Settings.h"
#include "shell/MesFrm.h"
#include "shell/MessageBox.h"
#include "shell/TaskbarNotifier.h"
#include "storage/Cp1251.h"
#include "widgets/PointWin.h"
#include "widgets/ScrollText.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
// A ticket whose five used columns hold these numbers, six each, row by row.
TTicketRecord Ticket(const QString &Nomer, const QList<QList<int>> &Columns, int Rows = 6,
    const QString &Seria = {}, const QString &Mig = {})
{
    QList<QList<int>> rows(6);
    for (const QList<int> &col : Columns)
        for (int row = 0; row < Rows; ++row)
            rows[row].append(col[row]);
    return TicketRecord(Nomer, rows, Seria, Mig);
}
QList<int> Run(int From)
{
    return { From, From + 1, From + 2, From + 3, From + 4, From + 5 };
}
// Without 47 / with 47 (in place of 41) / in the other columns (31..36 in column 4).
const QList<QList<int>> KindA { Run(1), Run(21), Run(41), Run(61), Run(81) };
const QList<QList<int>> KindC { Run(1), Run(21), Run(42), Run(61), Run(81) };
const QList<QList<int>> KindB { Run(11), Run(31), Run(51), Run(71), Run(84) };

QStringList LogLines(int Lottery = LotterySL)
{
    QFile f(GameLogPath(Lottery));
    if (!f.open(QIODevice::ReadOnly))
        return { "<no log>" };
    const QString text = Cp1251::toUnicode(f.readAll());
    QStringList lines = text.split("\r\n");
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

class TstGamePage : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> folder;
    std::unique_ptr<TMainFrm> frm;
    QStringList winnersShown; // the winners' lists the announcements showed
    std::unique_ptr<TMessageRecorder> quiet; // boxes no test looks at are answered OK
    QString prizeToType;

    TGamePage *page() { return frm->GamePageLogic(); }
    template <class T> T *child(const char *name) { return frm->findChild<T *>(QLatin1String(name)); }
    void writeDraw(int lottery, const QList<TTicketRecord> &tickets, const QString &nomTir = "354")
    {
        TDataFile f(DrawFilePath(lottery));
        if (!nomTir.isEmpty()) {
            if (lottery == LotteryVL)
                f.WriteString("Title", "SerTir", "ВЛ-" + nomTir);
            f.WriteString("Title", "NomTir", nomTir);
            f.WriteString("Title", "DataTir", "18.09.2005");
        }
        for (const TTicketRecord &t : tickets)
            QVERIFY(AddTicket(f, t));
    }
    void start()
    {
        frm = std::make_unique<TMainFrm>();
        frm->show();
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    }
    void open(int lottery)
    {
        frm->MenuItem(lottery == LotterySL ? "IgraSLItem" : "IgraVLItem")->trigger();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::GamePage));
    }
    void enter(const QString &text)
    {
        QLineEdit *e = page()->NumberField();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QString cell(int row, int col) { return page()->ListView()->model()->index(row, col).data().toString(); }
    // The names of the board's number labels and cross marks, ticket by ticket.
    QStringList numberLabels(bool crossedOnly = false)
    {
        QStringList out;
        const TGame &g = page()->Game();
        for (int n = 1; n <= g.TicketCount(); ++n)
            for (int r = 1; r <= 6; ++r)
                for (int c = 1; c <= 9; ++c)
                    if (g.HasCell(n, r, c) && (!crossedOnly || g.IsCrossed(n, r, c)))
                        out.append(TGameBoard::NumberLabelName(n, r, c));
        return out;
    }
    QStringList crosses() { return numberLabels(true).replaceInStrings("Labelcb_", "ImageKrest_"); }
    QString drawnCell(int row, int col)
    {
        return child<QTableWidget>("InfoStringGrid")->item(row, col)->text();
    }

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<TShellFolder>();
        quiet = std::make_unique<TMessageRecorder>();
        quiet->Always = QMessageBox::Ok;
        Settings = TSettings();
        Settings.Zvuk1 = Settings.Zvuk2 = Settings.Zvuk3 = Settings.Zvuk4 = 2; // quiet
        // The winners' announcement is closed at once unless a test answers it.
        winnersShown.clear();
        TWinFrm::OnShown = [this](TWinFrm &f) {
            winnersShown.append(f.WinMemo->toPlainText());
            if (prizeToType.isEmpty())
                return f.reject();
            f.Edit1->setText(prizeToType);
            f.OkBtn->click();
        };
        prizeToType.clear();
        TGamePage::AskPrize = nullptr;
    }
    void cleanup()
    {
        frm.reset();
        quiet.reset();
        GameLog.Close();
        TAudio::Stop();
        folder.reset();
    }

    // Three "Суперлото" tickets stand one under the other, every number a label
    // at its cell; the list has a row a ticket.
    void superlotoBoard()
    {
        writeDraw(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindA), Ticket("100003", KindB) });
        start();
        open(LotterySL);
        TGameBoard *b = page()->Board();
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(b->ItemRect(QString("Image_%1").arg(n)), QRect(0, (n - 1) * 212, 450, 212));
        QCOMPARE(numberLabels().size(), 90);
        QCOMPARE(numberLabels().first(), QString("Labelcb_1_1_1"));
        QCOMPARE(numberLabels().last(), QString("Labelcb_3_6_9"));
        QVERIFY(b->HasItem("Labelcb_3_2_4"));
        QCOMPARE(b->ItemRect("Labelcb_3_2_4"), QRect(92, 424 + 76, 14, 13));
        QCOMPARE(b->ItemText("Labelcb_3_2_4"), QString("32"));
        QVERIFY(!b->HasItem("Labelcb_3_2_1")); // an empty cell has no label
        QCOMPARE(b->ItemText("Labelnb_2"), QString("N 100002"));
        QCOMPARE(b->ItemText("Labelns_1"), QString("Серия 354"));
        QCOMPARE(b->ItemText("Labeldp_3"), QString("Эфир-18 сентября 2005г.,18:05"));
        QCOMPARE(b->ItemText("Labelik_3"), QString("3"));
        QCOMPARE(b->ItemRect("Labelik_3"), QRect(11, 424 + 187, 26, 16));
        QTableView *list = page()->ListView();
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(cell(2, 0), QString("3"));
        QCOMPARE(cell(2, 1), QString("100003"));
        QVERIFY(frm->findChild<TGameBoard *>("SB1"));
        QCOMPARE(frm->WindowMenu(), frm->MainMenu2());
        QCOMPARE(QApplication::focusWidget(), page()->NumberField());
        QVERIFY(frm->Draws().SL->GameMode());
        QCOMPARE(page()->Game().LastMove(), 85);
        QCOMPARE(page()->Game().TicketHeight(), 212);
    }

    // The "Билет" cell of the game list: a "Ваше лото" series gives way so
    // that the ticket's number always shows whole, in the list's own font and width.
    void biletCellKeepsTheNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width"); // 0: the column's 68 pixels less the margins
        QTest::addColumn<QString>("shown");
        QTest::newRow("Суперлото fits") << "100001.1" << 0 << "100001.1";
        QTest::newRow("series shortened") << "ВЛ-772  №1234567" << 0 << "";
        QTest::newRow("no room for the series") << "ВЛ-772  №1234567" << 10 << "№1234567";
    }
    void biletCellKeepsTheNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, shown);
        frm = std::make_unique<TMainFrm>();
        frm->show();
        QTableView *list = page()->ListView(); // the page is built when first asked for
        QFont font = list->font();
        const int room = width ? width : 68 - 6;
        const QString got = FittedBiletText(text, QFontMetrics(font), room);
        if (!shown.isEmpty())
            QCOMPARE(got, shown);
        QVERIFY2(got.endsWith(text.mid(text.indexOf("№"))) || !text.contains("№"), qPrintable(got));
        if (width == 0)
            QVERIFY2(QFontMetrics(font).horizontalAdvance(got) <= room, qPrintable(got));
    }

    void titles_data()
    {
        QTest::addColumn<QString>("nomTir");
        QTest::addColumn<QString>("tiragLabel");
        QTest::addColumn<QString>("seria");
        QTest::addColumn<QString>("date");
        QTest::newRow("draw 7") << "7"
                                << "7"
                                << "Серия 007"
                                << "Эфир-18 сентября 2005г.,18:05";
        QTest::newRow("no title") << ""
                                  << "Пусто"
                                  << "Серия Пусто"
                                  << "Эфир-Пусто18:05";
    }
    void titles()
    {
        QFETCH(QString, nomTir);
        QFETCH(QString, tiragLabel);
        QFETCH(QString, seria);
        QFETCH(QString, date);
        writeDraw(LotterySL, { Ticket("1", KindA), Ticket("2", KindA) }, nomTir);
        start();
        open(LotterySL);
        for (int n = 1; n <= 2; ++n) {
            QCOMPARE(page()->Board()->ItemText(QString("Labeltn_%1").arg(n)), tiragLabel);
            QCOMPARE(page()->Board()->ItemText(QString("Labelns_%1").arg(n)), seria);
            QCOMPARE(page()->Board()->ItemText(QString("Labeldp_%1").arg(n)), date);
        }
    }

    // Series and number on the picture with one blank, in the list with two;
    // the "Миг удачи" numbers at their places; a short ticket only its labels.
    void vasheLotoBoard()
    {
        writeDraw(LotteryVL,
            { Ticket("1234567", KindA, 6, "ВЛ-354", "5,47,90"),
                Ticket("1234568", KindB, 4, "ВЛ-354", "1,2,3") });
        start();
        open(LotteryVL);
        TGameBoard *b = page()->Board();
        QCOMPARE(b->ItemRect("Image_2"), QRect(0, 226, 450, 226));
        QCOMPARE(b->ItemText("Labelnsg_1"), QString("ВЛ-354 №1234567"));
        QCOMPARE(cell(0, 1), QString("ВЛ-354  №1234567"));
        const int lefts[3] = { 333, 372, 411 };
        const char *mig[3] = { "5", "47", "90" };
        for (int k = 0; k < 3; ++k) {
            const QString name = QString("Labelmig%1_1").arg(k + 1);
            QCOMPARE(b->ItemText(name), QString(mig[k]));
            QCOMPARE(b->ItemRect(name), QRect(lefts[k], 195, 20, 19));
        }
        QCOMPARE(numberLabels().filter(QRegularExpression("^Labelcb_2_")).size(), 20);
        QCOMPARE(b->ItemRect("Labelcb_1_1_1").topLeft(), QPoint(VLCellPos[0][0].X, VLCellPos[0][0].Y));
        QCOMPARE(page()->Game().LastMove(), 86);
    }

    // From 50 tickets the wait splash shows while the board is built and freed.
    void waitSplash_data()
    {
        QTest::addColumn<int>("tickets");
        QTest::addColumn<QStringList>("splashes");
        QTest::newRow("49") << 49 << QStringList {};
        QTest::newRow("50") << 50
                            << QStringList { "Формируется список билетов, ожидайте...",
                                   "Очищаем список билетов, ожидайте..." };
    }
    void waitSplash()
    {
        QFETCH(int, tickets);
        QFETCH(QStringList, splashes);
        QList<TTicketRecord> list;
        for (int n = 1; n <= tickets; ++n)
            list.append(Ticket(QString::number(n), KindA));
        writeDraw(LotterySL, list);
        start();
        struct TSplashWatch : QObject {
            QStringList Shown;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show)
                    if (auto *m = qobject_cast<TMesFrm *>(o))
                        Shown.append(m->Lab1->text());
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        open(LotterySL);
        frm->findChild<QAction *>("MainMenuItem")->trigger();
        qApp->removeEventFilter(&watch);
        QCOMPARE(watch.Shown, splashes);
    }

    void noTicketsStaysOnTitlePage()
    {
        writeDraw(LotterySL, {});
        start();
        TMessageRecorder answers;
        frm->MenuItem("IgraSLItem")->trigger();
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(answers.Requests[0].Text, QString("Введите билеты !"));
        QCOMPARE(answers.Requests[0].Caption, QString("ОШИБКА !"));
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QVERIFY(!frm->findChild<TGameBoard *>("SB1"));
        QVERIFY(!frm->Draws().SL->GameMode());
        QVERIFY(!QFile::exists(GameLogPath(LotterySL)));
    }

    // A log that cannot be made keeps the game closed, with a message.
    void logCannotBeMade()
    {
        writeDraw(LotterySL, { Ticket("1", KindA) });
        QVERIFY(QDir().mkpath(GameLogPath(LotterySL) + "/in-the-way"));
        start();
        TMessageRecorder answers;
        frm->MenuItem("IgraSLItem")->trigger();
        QCOMPARE(answers.Requests.size(), 1);
        QVERIFY2(answers.Requests[0].Text.startsWith("Не удаётся создать журнал игры"),
            qPrintable(answers.Requests[0].Text));
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QVERIFY(!frm->findChild<TGameBoard *>("SB1"));
        QVERIFY(!frm->Draws().SL->GameMode());
    }

    // The disk fills up in mid-game: the move is made whole all the same, the
    // trouble is told once, and the game goes on without its log.
    void logWriteFails()
    {
        writeDraw(LotterySL, { Ticket("1", KindA) });
        start();
        open(LotterySL);
        enter("1");
        TMessageRecorder answers;
        {
            const qint64 size = QFileInfo(GameLogPath(LotterySL)).size();
            fx::TFileSizeLimit full(static_cast<rlim_t>(size));
            enter("21");
        }
        QCOMPARE(page()->Game().MoveCount(), 2);
        QCOMPARE(drawnCell(0, 2), QString("21"));
        QCOMPARE(page()->TicketState(0), QString()); // judged: two of a row is nothing yet
        // The journal beside the draw file meets the same full disk: both are told, once.
        QCOMPARE(answers.Requests.size(), 2);
        QVERIFY2(answers.Requests[0].Text.startsWith("Не удаётся записать файл продолжения игры"),
            qPrintable(answers.Requests[0].Text));
        QVERIFY2(answers.Requests[1].Text.startsWith("Не удаётся записать журнал игры"),
            qPrintable(answers.Requests[1].Text));
        QVERIFY(child<QPushButton>("VvodBtn")->isEnabled());
        for (const char *n : { "41", "61" })
            enter(n);
        QCOMPARE(page()->TicketState(0), QString("Лидер !"));
        QCOMPARE(answers.Requests.size(), 2);
        QCOMPARE(LogLines().last(), QString("1, "));
        page()->TourButton(6)->setEnabled(true);
        page()->TourButton(6)->click();
        QCOMPARE(page()->NumberField()->maxLength(), 6);
    }

    // The journal's last sync fails behind the step that the player was shown:
    // leaving the page waits for it and tells it, with the journal's words.
    void journalSyncFailureToldOnLeaving()
    {
        writeDraw(LotterySL, { Ticket("1", KindA) });
        start();
        open(LotterySL);
        enter("1");
        frm->findChild<QAction *>("MainMenuItem")->trigger(); // asked, answered OK
        TMessageRecorder answers;
        answers.Answers = { QMessageBox::Yes };
        open(LotterySL); // taken up again: the journal is open and no sync runs
        QCOMPARE(answers.Requests.size(), 1);
        const QString path = QFileInfo(ProgPath + "SLoto.jrn").canonicalFilePath();
        int fd = 3;
        while (fd < 1024 && QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(fd)) != path)
            ++fd;
        QVERIFY(fd < 1024);
        const int null = ::open("/dev/null", O_WRONLY); // takes a write, never a sync
        QCOMPARE(::dup2(null, fd), fd);
        ::close(null);
        answers.Answers = { QMessageBox::Ok, QMessageBox::Ok };
        enter("21");
        QCOMPARE(answers.Requests.size(), 1);
        frm->findChild<QAction *>("MainMenuItem")->trigger();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QCOMPARE(answers.Requests.size(), 3);
        QCOMPARE(answers.Requests[2].Text,
            QString("Не удаётся записать файл продолжения игры.\n\rИгра продолжается, но после закрытия её "
                    "нельзя будет продолжить."));
    }

    // A damaged file stops the build with its message; nothing of the game stays.
    void damagedDrawLeavesNothing()
    {
        writeDraw(LotterySL, { Ticket("1", KindA), Ticket("2", KindA) });
        {
            QFile f(DrawFilePath(LotterySL));
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() - 100);
            f.write(QByteArray(8, '\xff')); // the last record's data only: the keys still read
        }
        {
            QFile f(DrawFilePath(LotterySL));
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray whole = f.readAll();
            // A header that is no header, with whole records after it: damage, not a tail.
            f.write(QByteArray(80, '\x07') + whole);
        }
        start();
        // The application's handler shows the message of what escapes a menu click.
        QVERIFY_THROWS_EXCEPTION(EDataFileError, frm->MenuItem("IgraSLItem")->trigger());
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QVERIFY(!frm->findChild<TGameBoard *>("SB1"));
        QCOMPARE(page()->ListView()->model()->rowCount(), 0);
        QVERIFY(!GameLog.IsOpen());
        QVERIFY(!frm->Draws().SL->GameMode());
        QCOMPARE(page()->Lottery(), int(LotteryNone));
    }

    // Entering 47 when tickets 2 and 5 hold it; then 90 that none holds.
    void drawnNumberMarksTickets()
    {
        writeDraw(LotterySL,
            { Ticket("1", KindA), Ticket("2", KindC), Ticket("3", KindA), Ticket("4", KindA),
                Ticket("5", KindC) });
        start();
        open(LotterySL);
        enter("47");
        QCOMPARE(crosses(), QStringList({ "ImageKrest_2_6_5", "ImageKrest_5_6_5" }));
        QVERIFY(page()->Board()->HasItem("ImageKrest_2_6_5"));
        QCOMPARE(page()->Board()->ItemRect("ImageKrest_2_6_5"),
            QRect(page()->Board()->ItemRect("Labelcb_2_6_5").topLeft(), QSize(16, 16)));
        QVERIFY(page()->Board()->ItemRect("ImageKrest_2_6_5").top() > 212);
        for (int row = 0; row < 5; ++row)
            QCOMPARE(page()->HitMarker(row), row == 1 || row == 4);
        QCOMPARE(drawnCell(6, 4), QString("47"));
        QCOMPARE(page()->Game().MoveCount(), 1);
        QCOMPARE(child<QLabel>("HodPanel")->text(), QString("1"));
        QCOMPARE(page()->History()->item(0)->text(), QString("47"));
        QCOMPARE(page()->History()->item(0)->foreground().color(), QColor(Qt::black));
        QCOMPARE(page()->NumberField()->text(), QString());

        page()->TourButton(2)->click();
        enter("90");
        QCOMPARE(crosses().size(), 2);
        for (int row = 0; row < 5; ++row)
            QVERIFY(!page()->HitMarker(row));
        QCOMPARE(drawnCell(9, 8), QString("90"));
        QCOMPARE(page()->History()->item(1)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(LogLines(), QStringList({ "-= I тур =-", "-= I тур =-", "47, ", "-= II тур =-", "90, " }));
        QVERIFY(child<QPushButton>("VvodBtn")->isEnabled());
    }

    void refusedInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("errorBox");
        QTest::newRow("repeat") << "47" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("91") << "91" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "  " << false;
        QTest::newRow("letters") << "ab" << true;
    }
    void refusedInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, errorBox);
        writeDraw(LotterySL, { Ticket("1", KindC) });
        start();
        open(LotterySL);
        enter("47");
        TMessageRecorder answers;
        enter(text);
        QCOMPARE(page()->Game().MoveCount(), 1);
        QCOMPARE(page()->History()->count(), 1);
        QCOMPARE(crosses().size(), 1);
        QCOMPARE(answers.Requests.size(), errorBox ? 1 : 0);
        // A refused number is cleared; a text that is no number stays to be mended.
        QCOMPARE(page()->NumberField()->text(), errorBox ? text : QString());
        QCOMPARE(LogLines().mid(2), QStringList({ "47, " }));
    }

    void leadingZeroIsTheNumber()
    {
        writeDraw(LotterySL, { Ticket("1", KindA) });
        start();
        open(LotterySL);
        enter("05");
        QCOMPARE(crosses(), QStringList({ "ImageKrest_1_5_1" }));
        enter("5");
        QCOMPARE(page()->Game().MoveCount(), 1); // the same number again
    }

    void miguDachiMarks()
    {
        writeDraw(LotteryVL, { Ticket("1", KindA, 6, "ВЛ-354", "5,47,90") });
        start();
        open(LotteryVL);
        enter("47"); // on no number label of the ticket
        QVERIFY(page()->Board()->HasItem("Imagemig2_1"));
        QCOMPARE(page()->Board()->ItemRect("Imagemig2_1"), QRect(372 - 3, 195, 28, 19));
        QVERIFY(!page()->HitMarker(0));
        QVERIFY(crosses().isEmpty());
    }

    // The 85th number of "Суперлото" ends the game: the box, the numbers not
    // drawn in the notice strip and at the end of the log, then nothing more.
    void endOfGame()
    {
        writeDraw(LotterySL, { Ticket("1", KindA) });
        start();
        open(LotterySL);
        TMessageRecorder answers;
        for (int n = 1; n <= 85; ++n)
            enter(QString::number(n));
        QCOMPARE(page()->Game().MoveCount(), 85);
        QCOMPARE(answers.Requests.at(answers.Requests.size() - 2).Text,
            QString("Игра окончена !\n\rВаш выйгрыш составил - 0 руб."));
        // Then the summary: the draw, the winners of each tour with their prizes, the total.
        QCOMPARE(answers.Requests.last().Caption, QString("Итоги игры"));
        QCOMPARE(answers.Requests.last().Text,
            QString("Итоги тиража 354 (18 сентября 2005г.)\n\rI тур: Билет 1 - 0 руб.\n\rИтого: 0 руб."));
        QCOMPARE(page()->Notices()->currentIndex(), 1);
        QCOMPARE(page()->NoticeText()->lines(), QStringList({ "Несыгравшие номера : 86, 87, 88, 89, 90" }));
        QVERIFY(page()->NoticeText()->isActive());
        const QStringList log = LogLines();
        QCOMPARE(log.size(), 92);
        QCOMPARE(log.at(86), QString("85, "));
        QCOMPARE(log.at(87), QString("Несыгравшие номера : 86, 87, 88, 89, 90"));
        QCOMPARE(log.at(88), QString());
        QCOMPARE(log.mid(89),
            QStringList(
                { "Итоги тиража 354 (18 сентября 2005г.)", "I тур: Билет 1 - 0 руб.", "Итого: 0 руб." }));
        QVERIFY(!GameLog.IsOpen());
        enter("86");
        QCOMPARE(page()->Game().MoveCount(), 85);
        frm->close(); // the log stays as the game left it
        QCOMPARE(LogLines().size(), 92);
    }

    // Leaving through "Главное меню" frees the board and closes the log; the
    // game opened again starts afresh; closing the window mid-game is logged.
    void leaveAndReopen()
    {
        writeDraw(LotterySL, { Ticket("1", KindA), Ticket("2", KindB) });
        start();
        open(LotterySL);
        enter("1");
        {
            TMessageRecorder answers;
            answers.Answers = { QMessageBox::Cancel, QMessageBox::Ok };
            frm->findChild<QAction *>("MainMenuItem")->trigger(); // a game under way: asked, and kept
            QCOMPARE(frm->CurrentPage(), int(TMainFrm::GamePage));
            frm->findChild<QAction *>("MainMenuItem")->trigger();
            QCOMPARE(answers.Requests.size(), 2);
            QCOMPARE(answers.Requests[0].Text,
                QString("Игра тиража 354 не окончена. Выйти в главное меню?\n\rИгру можно будет продолжить, "
                        "открыв её снова."));
        }
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QCOMPARE(frm->WindowMenu(), frm->MainMenu1());
        QVERIFY(!frm->findChild<TGameBoard *>("SB1"));
        QCOMPARE(page()->ListView()->model()->rowCount(), 0);
        QVERIFY(!GameLog.IsOpen());
        QVERIFY(numberLabels().isEmpty());
        QVERIFY(frm->Draws().SL->GameMode());

        {
            TMessageRecorder answers;
            answers.Answers = { QMessageBox::No }; // not the game of before: a new one
            open(LotterySL);
            QCOMPARE(answers.Requests.size(), 1);
            QCOMPARE(answers.Requests[0].Text, QString("Продолжить игру тиража 354 (1 ход)?"));
        }
        QCOMPARE(page()->Game().MoveCount(), 0);
        QCOMPARE(page()->History()->count(), 0);
        QCOMPARE(drawnCell(0, 0), QString());
        QCOMPARE(LogLines(), QStringList({ "-= I тур =-", "-= I тур =-" })); // a fresh log
        // The earlier game's log and journal are kept.
        const QStringList kept = QDir(ProgPath).entryList({ "SLoto_354_*.log" });
        QCOMPARE(kept.size(), 1);
        QVERIFY(QFile::exists(ProgPath + "SLoto.jrn.bak"));
        enter("21");
        frm->close();
        QCOMPARE(LogLines().mid(2), QStringList({ "21, ", "Программа завершена досрочно !" }));
    }

    void tourButtons_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("SL tour III") << int(LotterySL) << 3 << "-= III тур =-" << 2;
        QTest::newRow("SL tour V") << int(LotterySL) << 5 << "-= V тур =-" << 2;
        QTest::newRow("VL lucky number") << int(LotteryVL) << 6 << "-= Счастливый номер =-" << 6;
    }
    void tourButtons()
    {
        QFETCH(int, lottery);
        QFETCH(int, tag);
        QFETCH(QString, header);
        QFETCH(int, maxLength);
        writeDraw(lottery, { Ticket("1234567", KindA, 6, "ВЛ-354", "5,47,90") });
        start();
        open(lottery);
        QCOMPARE(page()->Game().CurTour(), 1);
        QVERIFY(page()->TourButton(1)->isChecked());
        QCOMPARE(page()->TourButton(5)->isEnabled(), lottery == LotterySL);
        QCOMPARE(page()->TourButton(6)->isEnabled(), lottery == LotteryVL);
        enter("1");
        QVERIFY(page()->HitMarker(0));
        QAbstractButton *b = page()->TourButton(tag);
        b->click();
        QCOMPARE(page()->Game().CurTour(), tag);
        QVERIFY(b->isChecked());
        QVERIFY(!page()->HitMarker(0));
        QCOMPARE(page()->NumberField()->maxLength(), maxLength);
        QCOMPARE(LogLines(lottery).last(), header);
        // The rule in a balloon whose tip stands under the button's middle.
        TPointWin *balloon = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TPointWin *>(w);
                p && p->isVisible() && p->Text() == RuleText(lottery, tag))
                balloon = p;
        QVERIFY(balloon);
        const QPoint tip = b->mapToGlobal(QPoint(b->width() / 2, b->height()));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const bool pointerLeft = tip.x() < screen.width() / 2;
        QCOMPARE(balloon->geometry().left() + (pointerLeft ? 25 : balloon->width() - 25), tip.x());
        QCOMPARE(balloon->geometry().top(), tip.y()); // the upper half: the balloon hangs below
    }

    // The cross and the win mark are laid at the screen's resolution: what
    // crossing a number or winning adds to the board is the mark's picture for
    // this screen, pixel for pixel; at 2x that of twice the pixels, never the
    // 1x one enlarged. CTest runs this again at QT_SCALE_FACTOR=2.
    void marksAtTheScreensResolution()
    {
        writeDraw(LotterySL, { Ticket("1", KindA) });
        start();
        open(LotterySL);
        TGameBoard *board = page()->Board();
        const qreal ratio = board->devicePixelRatioF();
        const auto shot
            = [&] { return board->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const auto region = [&](const QImage &Shot, const QString &Item) {
            const QRect r = board->ItemRect(Item);
            QImage out = Shot.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
            out.setDevicePixelRatio(ratio);
            return out;
        };
        const auto laid = [](QImage Before, const QPixmap &Mark) {
            QPainter(&Before).drawPixmap(0, 0, Mark);
            return Before;
        };
        const auto differs = [](const QImage &A, const QImage &B) {
            int most = 0;
            for (int y = 0; y < A.height(); ++y)
                for (int x = 0; x < A.width(); ++x) {
                    const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
                    most = std::max({ most, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                        qAbs(qBlue(a) - qBlue(b)) });
                }
            return most;
        };
        const auto check
            = [&](const QImage &Before, const QImage &After, const QString &Item, const QString &Mark) {
                  const QImage was = region(Before, Item), now = region(After, Item);
                  QCOMPARE(now.size(), QSize(board->ItemRect(Item).size() * ratio));
                  const int off = differs(now, laid(was, ResPicture(Mark, ratio)));
                  QVERIFY2(off <= 2, qPrintable(QString("%1: %2").arg(Item).arg(off)));
                  if (ratio > 1) // the test tells the two apart
                      QVERIFY(differs(now, laid(was, ResPicture(Mark))) > 40);
              };

        QImage before = shot();
        enter("1");
        QCOMPARE(crosses(), QStringList { "ImageKrest_1_1_1" });
        check(before, shot(), "ImageKrest_1_1_1", "KREST");
        for (const char *n : { "21", "41", "61" })
            enter(n);
        before = shot();
        TMessageRecorder answers;
        enter("81");
        QVERIFY(page()->Board()->HasItem("WinImage_1_1"));
        check(before, shot(), "WinImage_1_1", "WIN1");
    }

    // Tour I: four of a row lead, five win with the tour's mark; the next scan
    // without switching the tour says so and judges no further ticket.
    void leadersAndWinners()
    {
        writeDraw(LotterySL, { Ticket("1", KindA), Ticket("2", KindA) });
        start();
        open(LotterySL);
        for (const char *n : { "1", "21", "41", "61" })
            enter(n);
        QCOMPARE(page()->TicketState(0), QString("Лидер !"));
        QCOMPARE(page()->Notices()->currentIndex(), 1);
        // The leaders and the number each waits for.
        QCOMPARE(page()->NoticeText()->lines(),
            QStringList({ "Внимание ! Предвыйгрышная ситуация. Лидирует 2 билета. №1 ждёт 81; №2 ждёт 81" }));
        QCOMPARE(
            page()->ListView()->model()->index(0, 2).data(Qt::ToolTipRole).toString(), QString("Ждёт 81"));
        TMessageRecorder answers;
        enter("81");
        QCOMPARE(page()->TicketState(0), QString("Выиграл !"));
        QCOMPARE(page()->TicketState(1), QString("Выиграл !"));
        QCOMPARE(page()->Notices()->currentIndex(), 0);
        QVERIFY(page()->Board()->HasItem("WinImage_2_1"));
        QCOMPARE(page()->Board()->ItemRect("WinImage_2_1"), QRect(4, 212 + 47, 24, 24));
        QVERIFY(!page()->Game().WinnerFound()); // the announcement came and went
        QCOMPARE(winnersShown, QStringList({ "Билет 1; Билет 2; " }));
        answers.Requests.clear();
        enter("2");
        QCOMPARE(answers.Requests.size(), 1);
        QVERIFY(answers.Requests[0].Text.startsWith("Вероятно Вы забыли переключить тур.\n\r"));
        page()->TourButton(2)->click();
        QCOMPARE(page()->TicketState(0), QString());
        for (const char *n : { "22", "42", "62" })
            enter(n);
        QCOMPARE(page()->TicketState(0), QString("Лидер !")); // table 1 at 9
    }

    // The winners' announcement adds the prize to every winner; F4 sets the
    // prize of one ticket; the total is reported at the end.
    void prizes()
    {
        writeDraw(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindB), Ticket("100003", KindA) });
        start();
        open(LotterySL);
        prizeToType = "5000";
        for (const char *n : { "1", "21", "41", "61", "81" })
            enter(n);
        QCOMPARE(winnersShown, QStringList({ "Билет 100001; Билет 100003; " }));
        QTableView *list = page()->ListView();
        QCOMPARE(cell(0, 3), QString("5000"));
        QCOMPARE(cell(1, 3), QString());
        QCOMPARE(cell(2, 3), QString("5000"));
        QCOMPARE(frm->findChild<TTaskbarNotifier *>("Messager")->Text(),
            QString("Поздравляю Вас !\n\rНе забудьте переключить тур."));
        page()->TourButton(2)->click();
        prizeToType = "6000";
        for (const char *n : { "2", "22", "42", "62", "82" })
            enter(n);
        QCOMPARE(cell(0, 3), QString("11000"));

        TMessageRecorder answers;
        list->selectRow(1);
        QTest::keyClick(list, Qt::Key_F4); // the pointer is not over the list
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(answers.Requests[0].Text, QString("Выберите билет для добавления суммы выйгрыша."));
        const QPoint at = list->visualRect(list->model()->index(1, 1)).center();
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        QString prompt;
        TGamePage::AskPrize = [&](const QString &p, const QString &) {
            prompt = p;
            return QString("abc");
        };
        QTest::keyClick(list, Qt::Key_F4);
        QCOMPARE(prompt, QString("Введите сумму выйгрыша для билета N 2"));
        QCOMPARE(answers.Requests.last().Text, QString("Вводите только цифры !"));
        QCOMPARE(cell(1, 3), QString());
        TGamePage::AskPrize = [](const QString &, const QString &) { return QString("250"); };
        QTest::keyClick(list, Qt::Key_F4);
        QCOMPARE(cell(1, 3), QString("250"));

        answers.Requests.clear();
        prizeToType.clear();
        int n = 3;
        while (page()->Game().MoveCount() < 85)
            enter(QString::number(n++));
        QCOMPARE(answers.Requests.at(answers.Requests.size() - 2).Text,
            QString("Игра окончена !\n\rВаш выйгрыш составил - 22250 руб."));
        QCOMPARE(answers.Requests.last().Text,
            QString(
                "Итоги тиража 354 (18 сентября 2005г.)\n\rI тур: Билет 100001 - 5000 руб.; Билет 100003 - "
                "5000 руб.\n\rII тур: Билет 100001 - 6000 руб.; Билет 100003 - 6000 руб.\n\rИтого: 22250 "
                "руб."));
    }

    // The real input box of F4: no caption of its own (not the program's name),
    // the close button alone; OK takes the typed sum, Cancel keeps the old one.
    void prizeInputBox_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("prize");
        QTest::newRow("OK") << true << "700";
        QTest::newRow("Отмена") << false << "";
    }
    void prizeInputBox()
    {
        QFETCH(bool, accept);
        QFETCH(QString, prize);
        writeDraw(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindB) });
        start();
        open(LotterySL);
        QTableView *list = page()->ListView();
        list->selectRow(1);
        const QPoint at = list->visualRect(list->model()->index(1, 1)).center();
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        QString title, label;
        Qt::WindowFlags flags;
        bool seen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            seen = true;
            title = box->windowTitle();
            label = box->labelText();
            flags = box->windowFlags();
            box->setTextValue("700");
            accept ? box->accept() : box->reject();
        });
        poll.start(10);
        QTest::keyClick(list, Qt::Key_F4);
        QVERIFY(seen);
        QCOMPARE(label, QString("Введите сумму выйгрыша для билета N 2"));
        QCOMPARE(title, QString(" "));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(cell(1, 3), prize);
    }

    void luckyNumber()
    {
        writeDraw(LotteryVL,
            { Ticket("1345678", KindA, 6, "ВЛ-354", "1,2,3"), Ticket("9995678", KindA, 6, "ВЛ-354", "1,2,3"),
                Ticket("1234567", KindA, 6, "ВЛ-354", "1,2,3"),
                Ticket("123456", KindA, 6, "ВЛ-354", "1,2,3") });
        start();
        open(LotteryVL);
        page()->TourButton(6)->click();
        TMessageRecorder answers;
        enter("34567");
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(answers.Requests[0].Text, QString("Неверно указан \"Счастливый номер\" !"));
        QCOMPARE(page()->NumberField()->text(), QString("34567"));
        enter("345678");
        QCOMPARE(page()->TicketState(0), QString("Совп.6"));
        QCOMPARE(page()->TicketState(1), QString("Совп.4"));
        QCOMPARE(page()->TicketState(2), QString());
        QCOMPARE(page()->TicketState(3), QString("<> 7"));
        QVERIFY(page()->HitMarker(0) && page()->HitMarker(1) && !page()->HitMarker(2));
        QCOMPARE(
            page()->NoticeText()->lines(), QStringList({ "Внимание ! Обнаружено 2 билета c совпадением." }));
        QCOMPARE(page()->NumberField()->text(), QString("345678"));
        QCOMPARE(page()->Game().MoveCount(), 0);
        QCOMPARE(page()->History()->count(), 0);
        // the results keep the lucky number and what it matched
        const TDrawResults r = MakeDrawResults(page()->Game());
        QCOMPARE(r.Lucky, QString("345678"));
        QCOMPARE(r.LuckyMatches.size(), 2);
        QCOMPARE(r.LuckyMatches[0], (TResultTicket { 1, "1345678", "ВЛ-354  №1345678", "6", 0 }));
        QCOMPARE(r.LuckyMatches[1].Value, QString("4"));
        // a tour switch empties the states shown, not what the number matched
        page()->TourButton(1)->click();
        QCOMPARE(page()->TicketState(0), QString());
        QCOMPARE(MakeDrawResults(page()->Game()).LuckyMatches, r.LuckyMatches);
        const QStringList summary = page()->Game().Summary().split('\n');
        QCOMPARE(summary.value(summary.size() - 2),
            QString("Счастливый номер 345678: билет ВЛ-354  №1345678 - 6 цифр; билет ВЛ-354  №9995678 - 4 "
                    "цифры"));
    }

    // The end of a "Ваше лото" game: a ticket none of whose three numbers was
    // drawn wins "Миг удачи".
    void miguDachiAtTheEnd()
    {
        writeDraw(LotteryVL,
            { Ticket("1", KindB, 6, "ВЛ-354", "2,3,90"), Ticket("2", KindB, 6, "ВЛ-354", "5,47,88") });
        start();
        open(LotteryVL);
        page()->TourButton(4)->click();
        TMessageRecorder answers;
        for (int n = 1; n <= 89; ++n)
            if (n != 2 && n != 3 && n != 87)
                enter(QString::number(n));
        QCOMPARE(page()->Game().MoveCount(), 86);
        QCOMPARE(page()->TicketState(0), QString("Миг удачи !"));
        QCOMPARE(page()->TicketState(1), QString());
    }

    void clickHistory(int row)
    {
        QListWidget *h = page()->History();
        const QPoint at = row < h->count() ? h->visualItemRect(h->item(row)).center()
                                           : QPoint(5, h->viewport()->height() - 2);
        QTest::mouseMove(h->viewport(), at);
        QMouseEvent move(QEvent::MouseMove, at, h->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &move);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }

    // Any move of the history is taken back by a click: off the board, the
    // tickets and the counter, into the log; the number can come again.
    void undoMove()
    {
        writeDraw(LotterySL, { Ticket("1", KindC), Ticket("2", KindA) });
        start();
        open(LotterySL);
        for (const char *n : { "12", "47", "5" })
            enter(n);
        QCOMPARE(crosses().size(), 3); // 47 on ticket 1, 5 on both
        QListWidget *h = page()->History();
        QMouseEvent move(QEvent::MouseMove, h->visualItemRect(h->item(1)).center(),
            h->viewport()->mapToGlobal(h->visualItemRect(h->item(1)).center()), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &move);
        QCOMPARE(h->currentRow(), 1); // the pointer chooses
        clickHistory(1);
        QCOMPARE(h->count(), 2);
        QCOMPARE(h->currentRow(), -1); // "5" moved up under the pointer, not marked
        QVERIFY(h->selectedItems().isEmpty());
        QCOMPARE(h->item(0)->text(), QString("12"));
        QCOMPARE(h->item(1)->text(), QString("5"));
        QCOMPARE(page()->Game().MoveCount(), 2);
        QCOMPARE(child<QLabel>("HodPanel")->text(), QString("2"));
        QCOMPARE(LogLines().last(), QString("Отмена хода - 47, "));
        QVERIFY(!page()->Board()->HasItem("ImageKrest_1_6_5"));
        QCOMPARE(crosses(), QStringList({ "ImageKrest_1_5_1", "ImageKrest_2_5_1" }));
        QCOMPARE(drawnCell(6, 4), QString());
        QCOMPARE(frm->focusWidget(), page()->NumberField());
        clickHistory(5); // below the last item: nothing
        QCOMPARE(h->count(), 2);
        enter("47");
        QCOMPARE(page()->Game().MoveCount(), 3);
        QVERIFY(page()->Board()->HasItem("ImageKrest_1_6_5"));
    }

    // The number that made a winner taken back: a leader again, its mark gone.
    // Another number taken back: the winner stands, and no box is shown.
    void undoWinner()
    {
        writeDraw(LotterySL, { Ticket("1", KindA), Ticket("2", KindB) });
        start();
        open(LotterySL);
        TMessageRecorder answers;
        for (const char *n : { "1", "21", "41", "61", "81", "11" })
            enter(n);
        QVERIFY(page()->Board()->HasItem("WinImage_1_1"));
        QCOMPARE(answers.Requests.size(), 1); // 11 found the winner's mark: the tour was not switched
        answers.Requests.clear();
        clickHistory(4); // 81
        QVERIFY(!page()->Board()->HasItem("WinImage_1_1"));
        QCOMPARE(page()->TicketState(0), QString("Лидер !"));
        QVERIFY(answers.Requests.isEmpty());
        enter("81");
        QVERIFY(page()->Board()->HasItem("WinImage_1_1"));
        answers.Requests.clear();
        clickHistory(4); // 11 (81 came last), on ticket 2 only
        // No number was typed: the forgotten-tour box belongs to a new one only.
        QVERIFY(answers.Requests.isEmpty());
        QVERIFY(page()->Board()->HasItem("WinImage_1_1"));
        for (int i = page()->History()->count() - 1; i >= 0; --i)
            clickHistory(i);
        QCOMPARE(page()->Game().MoveCount(), 0);
        QVERIFY(crosses().isEmpty());
        QCOMPARE(page()->TicketState(0), QString());
        QCOMPARE(page()->TicketState(1), QString());
    }

    // After a tour button, an undo, the winners' dialog, F4 and a refused
    // number the keyboard is back in the number field: the next number typed
    // with Enter is drawn.
    void focusBackInTheField_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("tour button") << "tour";
        QTest::newRow("undo") << "undo";
        QTest::newRow("winners dialog") << "winners";
        QTest::newRow("F4") << "f4";
        QTest::newRow("refused number") << "refused";
    }
    void focusBackInTheField()
    {
        QFETCH(QString, step);
        writeDraw(LotterySL, { Ticket("1", KindA), Ticket("2", KindB) });
        start();
        open(LotterySL);
        QCOMPARE(QApplication::focusWidget(), page()->NumberField());
        prizeToType = "100";
        for (const char *n : { "1", "21", "41", "61" })
            enter(n);
        if (step == "tour") {
            page()->TourButton(2)->click();
        } else if (step == "undo") {
            clickHistory(0);
        } else if (step == "winners") {
            enter("81");
        } else if (step == "f4") {
            QTableView *list = page()->ListView();
            list->setFocus();
            list->selectRow(1);
            const QPoint at = list->visualRect(list->model()->index(1, 1)).center();
            QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
            TGamePage::AskPrize = [](const QString &, const QString &) { return QString("250"); };
            QTest::keyClick(list, Qt::Key_F4);
            QCOMPARE(cell(1, 3), QString("250"));
        } else {
            enter("91");
        }
        const int moves = page()->Game().MoveCount();
        QTRY_COMPARE(QApplication::focusWidget(), page()->NumberField());
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClicks(focus, "33");
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(page()->Game().MoveCount(), moves + 1);
    }

    // A refused number says why in the notice line.
    void refusedNumberSaysWhy_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("0") << "0"
                           << "Числа 0 нет в лото: бочонки от 1 до 90.";
        QTest::newRow("91") << "91"
                            << "Числа 91 нет в лото: бочонки от 1 до 90.";
        QTest::newRow("drawn already") << "47"
                                       << "Число 47 уже выпало.";
    }
    void refusedNumberSaysWhy()
    {
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        writeDraw(LotterySL, { Ticket("1", KindC) });
        start();
        open(LotterySL);
        enter("47");
        enter(typed);
        QCOMPARE(page()->Game().MoveCount(), 1);
        QCOMPARE(page()->Notices()->currentIndex(), 1);
        QCOMPARE(page()->NoticeText()->lines(), QStringList({ notice }));
        QVERIFY(page()->NumberField()->palette().color(QPalette::Base)
            != QApplication::palette().color(QPalette::Base));
        QTRY_COMPARE(page()->NumberField()->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
    }

    // A game closed in the middle goes on where it stopped: the same moves and
    // their tours, the same states, marks and prizes; the log goes on.
    void closeAndResume()
    {
        writeDraw(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindB), Ticket("100003", KindC) });
        start();
        open(LotterySL);
        prizeToType = "5000";
        for (const char *n : { "1", "21", "41", "61", "81" })
            enter(n);
        page()->TourButton(2)->click();
        for (const char *n : { "2", "22", "11", "47" })
            enter(n);
        clickHistory(7); // 11
        struct TSnapshot {
            QStringList Moves, States, Prizes, Marks;
            int Tour;
        };
        auto snapshot = [this] {
            TSnapshot s;
            const TGame &g = page()->Game();
            for (const TMove &m : g.Moves())
                s.Moves.append(QString("%1/%2").arg(m.Number).arg(m.Tour));
            for (int n = 1; n <= g.TicketCount(); ++n) {
                s.States.append(g.StateText(n));
                s.Prizes.append(g.Prize(n));
                for (int t = 1; t <= 5; ++t)
                    if (g.HasWinMark(n, t))
                        s.Marks.append(QString("%1/%2").arg(n).arg(t));
            }
            s.Tour = g.CurTour();
            return s;
        };
        const TSnapshot before = snapshot();
        QCOMPARE(before.Prizes, QStringList({ "5000", "", "" }));
        frm->close(); // asked, answered OK
        frm.reset();
        start();
        TMessageRecorder answers;
        answers.Answers = { QMessageBox::Yes };
        open(LotterySL);
        QCOMPARE(answers.Requests.value(0).Text, QString("Продолжить игру тиража 354 (8 ходов)?"));
        QCOMPARE(answers.Requests.value(0).Buttons, QMessageBox::Yes | QMessageBox::No);
        const TSnapshot after = snapshot();
        QCOMPARE(after.Moves, before.Moves);
        QCOMPARE(after.States, before.States);
        QCOMPARE(after.Prizes, before.Prizes);
        QCOMPARE(after.Marks, before.Marks);
        QCOMPARE(after.Tour, 2);
        QVERIFY(page()->TourButton(2)->isChecked());
        QCOMPARE(page()->History()->count(), 8);
        QCOMPARE(page()->History()->item(5)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(drawnCell(6, 4), QString("47"));
        QCOMPARE(child<QLabel>("HodPanel")->text(), QString("8"));
        QCOMPARE(LogLines().mid(LogLines().size() - 2),
            QStringList({ "Программа завершена досрочно !", "-= II тур =-" }));
        enter("42");
        QCOMPARE(LogLines().last(), QString("42, "));
        QCOMPARE(QApplication::focusWidget(), page()->NumberField());
    }

    // A journal whose last line a power cut spoiled: the game goes on from the
    // step before it, the question says how many steps are left of how many,
    // and the next number is a whole line of its own.
    void damagedJournalResumesToLastGoodStep()
    {
        writeDraw(LotterySL, { Ticket("100001", KindA), Ticket("100002", KindB) });
        start();
        open(LotterySL);
        for (const char *n : { "1", "21", "41" })
            enter(n);
        frm->close(); // asked, answered OK
        frm.reset();
        const QString path = ProgPath + "SLoto.jrn";
        QList<QByteArray> lines = fx::readAll(path).split('\n');
        lines.removeLast(); // after the last line break
        QCOMPARE(lines.last(), QByteArray("D 41"));
        lines.last() = QByteArray("D \xff\x00\x00", 5);
        fx::writeAll(path, lines.join('\n') + '\n');
        const int steps = int(lines.size()) - 2; // below the head's two lines
        start();
        TMessageRecorder answers;
        answers.Answers = { QMessageBox::Yes };
        open(LotterySL);
        QCOMPARE(answers.Requests.value(0).Text,
            QString("Продолжить игру тиража 354 (2 хода)?\n\rФайл продолжения игры повреждён: продолжить "
                    "можно %1 шаг%2 "
                    "из %3.")
                .arg(steps - 1)
                .arg(PluralEnding(steps - 1))
                .arg(steps));
        QCOMPARE(page()->Game().MoveCount(), 2);
        enter("41");
        TJournalHead head;
        QStringList read;
        bool ended = true;
        int lost = -1;
        QVERIFY(TGameJournal::Read(path, &head, &read, &ended, &lost));
        QCOMPARE(lost, 0);
        QCOMPARE(read.size(), steps);
        QCOMPARE(read.last(), QString("D 41"));
    }

    // A player who keeps his tickets plays them in the next draw too: the game
    // left unfinished in one draw is never offered as the game of another
    // draw with the same tickets, and that draw starts afresh.
    void sameTicketsOtherDraw()
    {
        const QList<TTicketRecord> tickets { Ticket("100001", KindA), Ticket("100002", KindB) };
        writeDraw(LotterySL, tickets, "354");
        start();
        open(LotterySL);
        enter("1");
        enter("21");
        frm->findChild<QAction *>("MainMenuItem")->trigger(); // asked, answered OK
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::TitlePage));
        QVERIFY(QFile::remove(DrawFilePath(LotterySL)));
        writeDraw(LotterySL, tickets, "355");
        TMessageRecorder answers;
        answers.Always = QMessageBox::Yes;
        open(LotterySL);
        QCOMPARE(answers.Requests.size(), 0);
        QCOMPARE(page()->Game().NomTir(), QString("355"));
        QCOMPARE(page()->Game().MoveCount(), 0);
        QVERIFY(crosses().isEmpty());
    }

    // A whole draw of each lottery, as a player plays it: wins in every tour,
    // the winning number taken back and typed again twice, the program closed
    // and the game continued in the middle, then on to the last move. Every win
    // is paid once; the total, the summary and the log say so.
    void wholeDraw_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("summary");
        auto rows = [](const QList<int> &Starts, int From, int To) {
            QStringList out;
            for (int r = From; r <= To; ++r)
                for (int s : Starts)
                    out.append(QString("D%1").arg(s + r - 1));
            return out;
        };
        const QList<int> a { 1, 21, 41, 61, 81 }, b { 11, 31, 51, 71, 84 };
        QTest::newRow("Суперлото") << int(LotterySL)
                                   << (QStringList { "P1000" } + rows(a, 1, 1) + QStringList { "T2", "P2000" }
                                          + rows(a, 2, 2) + QStringList { "U82", "D82", "T3", "P3000" }
                                          + rows(a, 3, 4) + QStringList { "C", "T4", "P4000" } + rows(a, 5, 6)
                                          + QStringList { "U86", "D86", "T5", "P5000" } + rows(b, 1, 6))
                                   << "15000"
                                   << QStringList { "Итоги тиража 354 (18 сентября 2005г.)",
                                          "I тур: Билет 1 - 1000 руб.", "II тур: Билет 1 - 2000 руб.",
                                          "III тур: Билет 1 - 3000 руб.", "IV тур: Билет 1 - 4000 руб.",
                                          "V тур: Билет 2 - 5000 руб.", "Итого: 15000 руб." };
        QTest::newRow("Ваше лото") << int(LotteryVL)
                                   << (QStringList { "P1000" } + rows(a, 1, 1) + QStringList { "T2", "P2000" }
                                          + rows(a, 2, 3) + QStringList { "U83", "D83", "T3", "P3000" }
                                          + rows(a, 4, 5) + QStringList { "C" } + rows(a, 6, 6)
                                          + QStringList { "T4", "P4000" } + rows(b, 1, 6)
                                          + QStringList { "U89", "D89" })
                                   << "10000"
                                   << QStringList { "Итоги тиража 354 (18.09.05)",
                                          "I тур: Билет ВЛ-354  №1 - 1000 руб.",
                                          "II тур: Билет ВЛ-354  №1 - 2000 руб.",
                                          "III тур: Билет ВЛ-354  №1 - 3000 руб.",
                                          "IV тур: Билет ВЛ-354  №2 - 4000 руб.", "Итого: 10000 руб." };
    }
    void wholeDraw()
    {
        QFETCH(int, lottery);
        QFETCH(QStringList, script);
        QFETCH(QString, total);
        QFETCH(QStringList, summary);
        writeDraw(lottery,
            { Ticket("1", KindA, 6, "ВЛ-354", "7,8,9"), Ticket("2", KindB, 6, "ВЛ-354", "10,17,18") });
        start();
        open(lottery);
        QStringList expectedLog { "-= I тур =-", "-= I тур =-" };
        for (const QString &step : script) {
            const QString arg = step.mid(1);
            switch (step[0].toLatin1()) {
            case 'P':
                prizeToType = arg;
                break;
            case 'T':
                page()->TourButton(arg.toInt())->click();
                expectedLog.append(TourHeader(arg.toInt()));
                break;
            case 'D':
                if (page()->Game().IsDrawn(arg.toInt()))
                    break; // on both tickets: drawn already
                enter(arg);
                expectedLog.append(arg + ", ");
                break;
            case 'U': {
                const QList<QListWidgetItem *> items = page()->History()->findItems(arg, Qt::MatchExactly);
                QCOMPARE(items.size(), 1);
                clickHistory(page()->History()->row(items[0]));
                expectedLog.append("Отмена хода - " + arg + ", ");
                break;
            }
            case 'C': {
                const QString prizes = page()->Game().Prizes().join('/');
                frm->close();
                frm.reset();
                expectedLog.append("Программа завершена досрочно !");
                start();
                {
                    TMessageRecorder yes;
                    yes.Always = QMessageBox::Yes;
                    open(lottery); // the game goes on
                }
                QCOMPARE(page()->Game().Prizes().join('/'), prizes);
                expectedLog.append(TourHeader(page()->Game().CurTour()));
                break;
            }
            }
        }
        QCOMPARE(winnersShown.size(), lottery == LotterySL ? 7 : 6);
        prizeToType.clear();
        // On to the last move with the numbers still in the bag: nobody wins any more.
        for (int n = 1; n <= 90 && page()->Game().MoveCount() < page()->Game().LastMove(); ++n)
            if (!page()->Game().IsDrawn(n)) {
                enter(QString::number(n));
                expectedLog.append(QString::number(n) + ", ");
            }
        QCOMPARE(winnersShown.size(), lottery == LotterySL ? 7 : 6);
        QVERIFY(page()->GameOver());
        QCOMPARE(page()->Game().TotalWinnings(), total);
        QCOMPARE(page()->Game().Summary().split('\n'), summary);
        const QStringList log = LogLines(lottery);
        QCOMPARE(log.mid(0, expectedLog.size()), expectedLog);
        QCOMPARE(log.mid(expectedLog.size() + 2), summary);
        QVERIFY(log.at(expectedLog.size()).startsWith("Несыгравшие номера : "));
    }

    // A win brings the first new winner to the top of the board, its row framed.
    void winnerScrolledIntoSight()
    {
        QList<TTicketRecord> tickets;
        for (int n = 1; n <= 8; ++n)
            tickets.append(Ticket(QString::number(n), n == 6 ? KindA : KindB));
        writeDraw(LotterySL, tickets);
        start();
        open(LotterySL);
        QCOMPARE(page()->Board()->ScrollPosition(), 0);
        for (const char *n : { "1", "21", "41", "61", "81" })
            enter(n);
        const int max = page()->Board()->verticalScrollBar()->maximum();
        QCOMPARE(page()->Board()->ScrollPosition(), std::min(5 * 212, max));
        QCOMPARE(page()->Game().Wins().value(0).Rows, quint8(1)); // the first row
    }

    // A double click brings the ticket to the top; the wheel moves by Delta.
    void scrolling()
    {
        QList<TTicketRecord> tickets;
        for (int n = 1; n <= 8; ++n)
            tickets.append(Ticket(QString::number(n), KindA, 6, "ВЛ-354", "1,2,3"));
        writeDraw(LotteryVL, tickets);
        start();
        open(LotteryVL);
        auto *box = frm->findChild<TGameBoard *>("SB1");
        const int max = box->verticalScrollBar()->maximum();
        QVERIFY(max > 0);
        QTableView *list = page()->ListView();
        list->selectRow(4);
        const QPoint at = list->visualRect(list->model()->index(4, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(page()->Board()->ScrollPosition(), std::min(4 * 226, max));
        QCOMPARE(QApplication::focusWidget(), page()->NumberField());

        Settings.Delta = 30;
        page()->Board()->SetScrollPosition(300);
        QWheelEvent forward(QPointF(10, 10), box->mapToGlobal(QPointF(10, 10)), {}, { 0, 120 }, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &forward); // anywhere over the window
        QCOMPARE(page()->Board()->ScrollPosition(), 270);
        QWheelEvent back(QPointF(10, 10), box->mapToGlobal(QPointF(10, 10)), {}, { 0, -120 }, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &back);
        QCOMPARE(page()->Board()->ScrollPosition(), 300);
    }
};

TIRAVO_TEST_MAIN(TstGamePage)
#include "tst_gamepage.moc"
