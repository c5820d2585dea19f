// A whole evening of both lotteries through the real main window, offscreen:
// each draw made through its menu, three tickets typed on the entry page, the
// game played to its end with a prize, the draw put in the archive and loaded
// back, a second draw made over it. Every file the program wrote, and the text
// of every box and caption it showed, land in the output folder, so two builds
// can be compared file by file (cmp).
//
//   build/tools/play-draws OUTPUT_FOLDER
//
// The archive's entries carry the time they were stored: compare their
// contents (unzip -p), not the archive file itself.
#include "app/MainFrm.h"
#include "app/TiravoApplication.h"
#include "entry/EntryPage.h"
#include "entry/TiragFrm.h"
#include "game/GamePage.h"
#include "game/WinFrm.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DrawFile.h"
#include "widgets/DateField.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {
QStringList Said; // boxes and captions, in order

void Note(const QString &Line)
{
    Said.append(Line);
}

void AnswerNewDraw(const QString &Nom, const QDate &Date)
{
    QTimer::singleShot(0, [=] {
        auto *dlg = qobject_cast<TTiragFrm *>(QApplication::activeModalWidget());
        if (!dlg)
            return AnswerNewDraw(Nom, Date);
        QTest::keyClicks(dlg->TirEdit, Nom);
        dlg->DateEdit->setDate(Date);
        dlg->OkBtn->click();
    });
}

void Type(TMainFrm &Frm, const char *Field, const QString &Text)
{
    auto *e = Frm.findChild<QLineEdit *>(Field);
    e->setFocus();
    QTest::keyClicks(e, Text);
}

// Three tickets; the numbers of ticket K are the K-th of each row of ten.
void EnterTickets(TMainFrm &Frm, int Lottery)
{
    for (int k = 0; k < 3; ++k) {
        if (Lottery == LotterySL) {
            Type(Frm, "Nom1Edit", QString("10000%1.%2").arg(k + 1).arg(k + 1));
        } else {
            Type(Frm, "Nom2Edit", QString("123456%1").arg(k + 1));
            for (const char *mig : { "Mig1Edit", "Mig2Edit", "Mig3Edit" })
                Type(Frm, mig, QString::number(k + 4));
        }
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c) {
                const int tens = c < 4 ? 2 * c + (k % 2) : 8;
                const int n = tens * 10 + r + 1 + (c == 4 ? 0 : 3 * (k / 2));
                QTest::mouseClick(Frm.EntryPageLogic()->NumberPanel(n), Qt::LeftButton);
            }
        Frm.findChild<QPushButton *>("OkBtn")->click();
        Note("entry: " + Frm.windowTitle());
    }
}

void PlayToTheEnd(TMainFrm &Frm, int Lottery)
{
    Frm.MenuItem(Lottery == LotterySL ? "IgraSLItem" : "IgraVLItem")->trigger();
    Note("game: " + Frm.windowTitle());
    TGamePage *page = Frm.GamePageLogic();
    for (int n = 1; n <= 90 && !page->GameOver(); ++n) {
        const int number = (n * 37) % 90 + 1; // every number once, not in order
        if (page->Game().IsDrawn(number))
            continue;
        QLineEdit *e = page->NumberField();
        e->setText(QString::number(number));
        QTest::keyClick(e, Qt::Key_Return);
        if (n == 20 && page->TourButton(2))
            page->TourButton(2)->click();
    }
    Note(QString("game over: %1, moves %2").arg(page->GameOver()).arg(page->Game().MoveCount()));
    Frm.MenuItem("MainMenuItem")->trigger();
}

void Evening(TMainFrm &Frm, int Lottery)
{
    const bool sl = Lottery == LotterySL;
    AnswerNewDraw(sl ? "354" : "512", QDate(2005, 9, 18));
    Frm.MenuItem(sl ? "NewSLItem" : "NewVLItem")->trigger();
    QTest::qWait(50);
    EnterTickets(Frm, Lottery);
    Frm.MenuItem("MainMenuItem")->trigger();
    PlayToTheEnd(Frm, Lottery);
    Frm.MenuItem(sl ? "SaveSLItem" : "SaveVLItem")->trigger();
    // another draw over it, then the first loaded back from the archive
    AnswerNewDraw(sl ? "355" : "513", QDate(2005, 9, 25));
    Frm.MenuItem(sl ? "NewSLItem" : "NewVLItem")->trigger();
    QTest::qWait(50);
    Note("new draw: " + Frm.windowTitle());
    Frm.MenuItem("MainMenuItem")->trigger();
    Frm.MenuItem(sl ? "arhmenuSL1" : "arhmenuVL1")->trigger();
    Note("loaded: " + Frm.windowTitle());
    for (const char *item : { "TiragSLItem", "TiragVLItem", "IgraSLItem", "IgraVLItem", "SaveSLItem",
             "SaveVLItem", "arhmenuSL1", "arhmenuVL1", "ArhivItem", "LoadSLItem", "LoadVLItem" })
        if (QAction *a = Frm.MenuItem(item))
            Note(QString("%1: %2 %3").arg(item, a->text()).arg(a->isEnabled()));
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: play-draws OUTPUT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TTiravoApplication app(argc, argv);
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);

    QTemporaryDir folder;
    ProgPath = QDir::toNativeSeparators(folder.path()) + QDir::separator();
    ArchivePath = ProgPath + QStringLiteral("tiravo.dat");
    Settings = TSettings();
    Settings.Zvuk1 = Settings.Zvuk2 = Settings.Zvuk3 = Settings.Zvuk4 = 2;
    SetMessageAnswer([](const TMessageRequest &r) {
        Note("box: " + r.Caption + " | " + r.Text);
        return r.Buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    TWinFrm::OnShown = [](TWinFrm &f) {
        Note("winners: " + f.windowTitle());
        f.Edit1->setText("5000");
        f.OkBtn->click();
    };

    {
        TMainFrm frm;
        frm.show();
        if (!QTest::qWaitForWindowExposed(&frm))
            std::fprintf(stderr, "the window was not shown\n");
        Evening(frm, LotterySL);
        Evening(frm, LotteryVL);
    }
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files)) {
        QFile::remove(out + "/" + name);
        QFile::copy(folder.path() + "/" + name, out + "/" + name);
    }
    QFile said(out + "/said.txt");
    if (said.open(QIODevice::WriteOnly | QIODevice::Truncate))
        QTextStream(&said) << Said.join('\n') << '\n';
    std::printf("files in %s\n", qPrintable(out));
    return 0;
}
