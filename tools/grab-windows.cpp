// Pictures of the program's windows for looking at them: the title page, every
// menu, the entry page of both lotteries empty and with a whole ticket, the new
// draw dialog with its calendar, the statistics, the wait splash and the
// notifier. Works offscreen in a throwaway program folder.
//
//   build/tools/grab-windows [OUTPUT_FOLDER]      (default: shots)
#include "app/MainFrm.h"
#include "app/TiravoApplication.h"
#include "archive/ArhivFrm.h"
#include "entry/EntryPage.h"
#include "entry/TiragFrm.h"
#include "game/WinFrm.h"
#include "generator/GenT.h"
#include "params/ParamFrm.h"
#include "shell/MesFrm.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/TaskbarNotifier.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"
#include "update/FindNewFrm.h"
#include "widgets/AboutFrm.h"
#include "widgets/DateField.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
// The absolute output folder, set in main before the first Save.
QString Out;

// Renders the widget itself rather than the screen, so it works offscreen. A picture that cannot
// be written is reported and the run goes on.
void Save(QWidget *w, const QString &name)
{
    const QString path = Out + "/" + name + ".png";
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Fills in and accepts the new draw dialog. Call it before the action that opens the dialog: that
// call blocks until the dialog closes, and the timer fires inside the dialog's own event loop.
void AnswerNewDraw()
{
    QTimer::singleShot(0, [] {
        auto *dlg = qobject_cast<TTiragFrm *>(QApplication::activeModalWidget());
        // The dialog is not up yet, so try again on the next pass of the event loop.
        if (!dlg)
            return AnswerNewDraw();
        QTest::keyClicks(dlg->TirEdit, "354");
        dlg->DateEdit->setDate(QDate(2005, 9, 18));
        dlg->OkBtn->click();
    });
}

// Typed keys and setFocus depend on an active window. Failing to get one is reported but does not
// end the run.
void Activate(QWidget *w)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        std::fprintf(stderr, "the window did not become active\n");
}

// Pictures each menu of the bar and its submenus. popup() returns at once, unlike exec(), so the
// menu can be grabbed and hidden from here.
void Menus(TMainFrm &frm)
{
    int i = 0;
    for (QAction *a : frm.MainMenu1()->actions()) {
        if (!a->menu())
            continue;
        a->menu()->popup(QPoint(0, 0));
        QTest::qWait(50);
        // Hidden and empty submenus are passed over. The number i goes up only after the submenus
        // are saved, so menu2 and its menu2-sub pictures share one number.
        for (QAction *s : a->menu()->actions())
            if (s->menu() && s->isVisible() && !s->menu()->actions().isEmpty()) {
                s->menu()->popup(QPoint(200, 0));
                QTest::qWait(50);
                Save(s->menu(), QString("menu%1-sub-%2").arg(i).arg(s->objectName()));
                s->menu()->hide();
            }
        Save(a->menu(), QString("menu%1").arg(i++));
        a->menu()->hide();
    }
}

// Enters two tickets for each lottery, picturing the page empty and with the first ticket filled
// in. GamePages later plays numbers chosen to match the first.
void EntryPages(TMainFrm &frm)
{
    for (int lot : { LotterySL, LotteryVL }) {
        // Has to come before trigger(), which does not return until the new draw dialog is
        // answered.
        AnswerNewDraw();
        frm.MenuItem(lot == LotterySL ? "NewSLItem" : "NewVLItem")->trigger();
        QTest::qWait(100);
        Activate(&frm);
        const QString tag = lot == LotterySL ? "superloto" : "vashe-loto";
        Save(&frm, "entry-" + tag + "-empty");
        // Finds a field by its object name and types into it as a user would, so the field's key
        // handling takes part.
        auto type = [&](const char *field, const QString &text) {
            auto *e = frm.findChild<QLineEdit *>(field);
            e->setFocus();
            QTest::keyClicks(e, text);
        };
        if (lot == LotterySL) {
            type("Nom1Edit", "100001.2");
        } else {
            type("Nom2Edit", "1234567");
            type("Mig1Edit", "7");
            type("Mig2Edit", "14");
            type("Mig3Edit", "21");
        }
        // Clicks 30 panels, five per round of r: 1, 21, 41, 61, 81 in the first and 6, 26, 46, 66,
        // 86 in the last.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                QTest::mouseClick(frm.EntryPageLogic()->NumberPanel(2 * c * 10 + r + 1), Qt::LeftButton);
        QTest::qWait(1500); // the banner scrolls a while
        Save(&frm, "entry-" + tag + "-full");
        frm.findChild<QPushButton *>("OkBtn")->click();
        type(lot == LotterySL ? "Nom1Edit" : "Nom2Edit", "100002");
        if (lot == LotteryVL)
            for (const char *mig : { "Mig1Edit", "Mig2Edit", "Mig3Edit" })
                type(mig, "5");
        // The second ticket takes the tens between: 11, 31, 51, 71 and then 81 again, since (2 * 4
        // + 1) * 10 would lead to 91 and beyond.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                QTest::mouseClick(frm.EntryPageLogic()->NumberPanel((c < 4 ? (2 * c + 1) * 10 : 80) + r + 1),
                    Qt::LeftButton);
        frm.findChild<QPushButton *>("OkBtn")->click();
        // Back to the title page before the next lottery's draw is opened.
        frm.findChild<QAction *>("MainMenuItem")->trigger();
    }
}

void GamePages(TMainFrm &frm)
{
    // The winners' announcement: pictured, then answered with a prize.
    TWinFrm::OnShown = [](TWinFrm &f) {
        f.Edit1->setText("15000");
        QTest::qWait(50);
        Save(&f, "winners");
        // Closes the announcement from within its own hook, so the number entry that brought it up
        // can go on.
        f.OkBtn->click();
    };
    for (int lot : { LotterySL, LotteryVL }) {
        frm.MenuItem(lot == LotterySL ? "IgraSLItem" : "IgraVLItem")->trigger();
        Activate(&frm);
        auto *field = frm.findChild<QLineEdit *>("VvodEdit");
        // The closing 81 completes 1, 21, 41, 61, 81, the five panels EntryPages clicks first; the
        // numbers in between leave that set unfinished until then.
        for (const char *n : { "1", "21", "41", "61", "47", "5", "90", "12", "81" }) {
            // Focus is set again for each number, as a window shown after the previous one can
            // take it away.
            field->setFocus();
            QTest::keyClicks(field, n);
            QTest::keyClick(field, Qt::Key_Return);
        }
        QTest::qWait(100);
        Save(&frm, lot == LotterySL ? "game-superloto" : "game-vashe-loto");
        // leaving a game that runs asks first
        SetMessageAnswer([](const TMessageRequest &) { return QMessageBox::Ok; });
        frm.findChild<QAction *>("MainMenuItem")->trigger();
        // Takes the automatic answer away again, so it covers just the question asked on leaving.
        SetMessageAnswer({});
    }
}

// Grabs the modal window that Open brings up, after Prepare, then closes it.
void GrabModal(const QString &Name, const std::function<void()> &Open,
    const std::function<void(QDialog &)> &Prepare = {})
{
    // Queued before Open() because Open() blocks while the dialog is up. It looks once, after 200
    // ms, and takes no picture if no modal dialog is there.
    QTimer::singleShot(200, [=] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Prepare is optional, and calling an empty std::function would throw.
        if (Prepare)
            Prepare(*dlg);
        QTest::qWait(300);
        Save(dlg, Name);
        // Ends the dialog's event loop, which lets Open() return.
        dlg->reject();
    });
    Open();
}

// Saves both draws first, so that the archive and statistics windows opened afterwards have
// something to show.
void ArchiveAndGenerator(TMainFrm &frm)
{
    // the boxes that saving answers with are taken as read
    SetMessageAnswer([](const TMessageRequest &) { return QMessageBox::Ok; });
    frm.MenuItem("SaveSLItem")->trigger();
    frm.MenuItem("SaveVLItem")->trigger();
    SetMessageAnswer({});
    GrabModal("archive", [&] { frm.MenuItem("ArhivItem")->trigger(); });
    // the statistics of the draws just archived, tab by tab
    for (int tab = 0; tab < 4; ++tab)
        GrabModal(
            QString("statistics-%1").arg(tab), [&] { frm.MenuItem("StatItem")->trigger(); },
            [tab](QDialog &d) {
                // Each tab gets a freshly opened dialog, since GrabModal closes the dialog after
                // its one picture.
                if (auto *tabs = d.findChild<QTabWidget *>())
                    tabs->setCurrentIndex(tab);
            });
    TFindNewFrm::OnShown = [](TFindNewFrm &f) {
        QTest::qWait(100);
        Save(&f, "update");
        f.close();
    };
    frm.MenuItem("UpdateItem")->trigger();
    TAboutFrm::OnShown = [](TAboutFrm &f) {
        QTest::qWait(300);
        Save(&f, "about");
        f.reject();
    };
    frm.MenuItem("AboutItem")->trigger();
    GrabModal(
        "generator", [&] { frm.MenuItem("GenerItem")->trigger(); },
        [](QDialog &d) {
            // Starts a generation before the grab; GrabModal then waits another 300 ms before
            // taking the picture.
            if (auto *g = qobject_cast<TGenTFrm *>(&d))
                g->GenerBtnClick();
        });
}

void SmallWindows()
{
    TMesFrm splash;
    splash.Lab1->setText(QStringLiteral("Формируется список билетов, ожидайте..."));
    splash.ShowNow();
    QTest::qWait(50);
    Save(&splash, "splash");
    splash.hide();

    TTaskbarNotifier n;
    n.SetTimeToStay(7000);
    QFont f = n.NormalFont();
    f.setBold(true);
    n.SetNormalFont(f);
    n.ShowNotifier(QStringLiteral("ВНИМАНИЕ !\n\rПри вводе нового тиража,\n\r354-й , будет удален."));
    // The wait runs the event loop, giving the notifier time to come up before it is grabbed.
    QTest::qWait(800);
    Save(&n, "notifier");

    TTiragFrm dlg(LotteryVL);
    // Shown with show() and not exec(), so the code below can fill it in and grab it without a
    // timer.
    dlg.show();
    QTest::qWait(50);
    dlg.TirEdit->setText("355");
    dlg.DateEdit->showCalendar();
    QTest::qWait(100);
    Save(&dlg, "new-draw");
    // Grabbing the dialog leaves out other top-level windows, so the window that holds the
    // calendar gets a picture of its own.
    Save(dlg.DateEdit->calendar()->window(), "new-draw-calendar");
    dlg.hide();

    // The hook must be set before RunParamsDialog(). It turns to each page in one showing and then
    // rejects the dialog.
    TParamFrm::OnShown = [](TParamFrm &f) {
        for (int page : { TParamFrm::SoundPage, TParamFrm::GeneratorPage, TParamFrm::OtherPage }) {
            f.Notebook->setCurrentIndex(page);
            QTest::qWait(50);
            Save(&f, QString("parameters-%1").arg(page));
        }
        f.reject();
    };
    RunParamsDialog();
}
} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is built, so this has to come first. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    TTiravoApplication app(argc, argv);
    Out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots")).absolutePath();
    QDir().mkpath(Out);

    // Declared before the main window and so destroyed after it: the folder is still there while
    // the window closes.
    QTemporaryDir folder;
    // The trailing separator is needed because file names are appended directly, as in the next
    // two lines.
    ProgPath = QDir::toNativeSeparators(folder.path()) + QDir::separator();
    ArchivePath = ProgPath + QStringLiteral("tiravo.dat");
    QFile::copy(QStringLiteral(TIRAVO_VOICE_LIBRARY), ProgPath + QStringLiteral("Sound.dll"));

    TMainFrm frm;
    frm.show();
    Activate(&frm);
    Save(&frm, "title");
    // The order matters: the games are played with the tickets entered here, and the draws are
    // archived after that.
    EntryPages(frm);
    GamePages(frm);
    ArchiveAndGenerator(frm);
    Menus(frm);
    SmallWindows();
    std::printf("pictures in %s\n", qPrintable(Out));
    return 0;
}
