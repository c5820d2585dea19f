#include "app/MainParts.h"

#include "access/LargePrint.h"
#include "app/MainFrm.h"
#include "archive/ArchiveMenu.h"
#include "entry/EntryPage.h"
#include "entry/ImportFrm.h"
#include "entry/NewDraw.h"
#include "entry/PictureImportFrm.h"
#include "game/GamePage.h"
#include "game/GameResults.h"
#include "generator/GenT.h"
#include "params/ParamFrm.h"
#include "print/PrintFrm.h"
#include "access/ControlNames.h"
#include "shell/MyConst.h"
#include "shell/TaskbarNotifier.h"
#include "stats/StatItem.h"
#include "update/InfoMenu.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QTimer>

TMainParts::TMainParts(TMainFrm &Frm)
    : QObject(&Frm)
    , FFrm(Frm)
{
    setObjectName(QStringLiteral("MainParts"));
    MakeDraws();
    FMessager = new TTaskbarNotifier(&FFrm);
    FMessager->setObjectName(QStringLiteral("Messager"));
    MakePages();
    ConnectLotteryItems();
    ConnectService();
    ConnectArchive();
    ConnectImport();
    connect(FFrm.MenuItem(QStringLiteral("MainMenuItem")), &QAction::triggered, this,
        &TMainParts::MainMenuItemClick);
    connect(
        FFrm.MenuItem(QStringLiteral("PrintItem")), &QAction::triggered, this, &TMainParts::PrintItemClick);
}

TMainParts::~TMainParts()
{
    // The pages watch their controls: they go before the controls do.
    delete FGamePage;
    FGamePage = nullptr;
    delete FEntryPage;
    FEntryPage = nullptr;
}

// Menus and captions follow each draw's file.
void TMainParts::MakeDraws()
{
    for (int lottery : { LotterySL, LotteryVL }) {
        auto *draw = new TCurrentDraw(lottery, this);
        (lottery == LotterySL ? FDraws.SL : FDraws.VL) = draw;
        connect(draw, &TCurrentDraw::Changed, this, [this, lottery] {
            FFrm.RefreshLotteryMenu(lottery);
            FFrm.RefreshArchiveItem();
        });
    }
}

void TMainParts::MakePages()
{
    // Ctrl+"+", Ctrl+"−", Ctrl+0 on the two pages of tickets.
    new TLargePrint(FFrm.Panel01()->parentWidget(), QStringLiteral("EntryPage"));
    new TLargePrint(FFrm.GamePanel()->parentWidget(), QStringLiteral("GamePage"));
}

// The title page is on the screen (the window says so): the pages are made
// now, long before the player opens one (the start waits only for the title
// page), and the screen reader hears of their controls when a page is shown.
void TMainParts::TitleShown()
{
    const TQuietForReader quiet;
    EntryPage();
    GamePage();
}

TEntryPage *TMainParts::EntryPage()
{
    if (FEntryPage)
        return FEntryPage;
    FEntryPage = new TEntryPage(FDraws, FMessager, FFrm.Panel01(), FFrm.ImgPanel(), this);
    FEntryPage->ShowPage = [this] {
        FLastLottery = FEntryPage->Lottery();
        FFrm.ShowPage(TMainFrm::EntryPage);
    };
    connect(FFrm.Timer1(), &QTimer::timeout, FEntryPage, &TEntryPage::Timer1Timer);
    return FEntryPage;
}

TGamePage *TMainParts::GamePage()
{
    if (FGamePage)
        return FGamePage;
    FGamePage = new TGamePage(FDraws, FFrm.GamePanel(), FFrm.InfoPanel(), FFrm.Panel333(), this);
    FGamePage->ShowPage = [this] {
        FLastLottery = FGamePage->Game().Lottery();
        FFrm.ShowPage(TMainFrm::GamePage);
    };
    FGamePage->Messager = FMessager;
    return FGamePage;
}

// While the page is hidden: its controls then show with it.
void TMainParts::PreparePage(int Page)
{
    if (Page == TMainFrm::EntryPage)
        EntryPage();
    else if (Page == TMainFrm::GamePage)
        GamePage();
}

// "Новый", "Ввод билетов" and "Игра" of each lottery.
void TMainParts::ConnectLotteryItems()
{
    connect(FFrm.MenuItem(QStringLiteral("BiletSLItem")), &QAction::triggered, this,
        [this] { EntryPage()->BiletSLItemClick(); });
    connect(FFrm.MenuItem(QStringLiteral("BiletVLItem")), &QAction::triggered, this,
        [this] { EntryPage()->BiletVLItemClick(); });
    for (const char *name : { "NewSLItem", "NewVLItem" }) {
        QAction *item = FFrm.MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, this, [this, item] {
            FLastLottery = item->data().toInt();
            // The old draw goes only after the player had the chance to keep it.
            NewSLItemClick(FLastLottery, FDraws, *EntryPage(), &FFrm, FMessager,
                [this](int Lottery) { return FArchive->KeepBeforeReplace(Lottery); });
        });
    }
    connect(FFrm.MenuItem(QStringLiteral("IgraSLItem")), &QAction::triggered, this,
        [this] { GamePage()->IgraSLItemClick(); });
    connect(FFrm.MenuItem(QStringLiteral("IgraVLItem")), &QAction::triggered, this,
        [this] { GamePage()->IgraVLItemClick(); });
}

// "Сервис" and "?": the parameters (the dialog lives for one showing, its
// result is not looked at), the generator, the statistics, the web site, the
// update check and the about box.
void TMainParts::ConnectService()
{
    QWidget *window = &FFrm;
    connect(FFrm.MenuItem(QStringLiteral("ParamItem")), &QAction::triggered, this,
        [window] { RunParamsDialog(window); });
    connect(FFrm.MenuItem(QStringLiteral("GenerItem")), &QAction::triggered, this,
        [this, window] { GenerItemClick(window, FDraws); });
    connect(FFrm.MenuItem(QStringLiteral("StatItem")), &QAction::triggered, this,
        [this, window] { StatItemClick(window, FLastLottery); });
    connect(
        FFrm.MenuItem(QStringLiteral("WebHomeItem")), &QAction::triggered, this, [] { WebHomeItemClick(); });
    connect(FFrm.MenuItem(QStringLiteral("MailItem")), &QAction::triggered, this, [] { MailItemClick(); });
    connect(FFrm.MenuItem(QStringLiteral("UpdateItem")), &QAction::triggered, this,
        [window] { UpdateItemClick(window); });
    connect(FFrm.MenuItem(QStringLiteral("AboutItem")), &QAction::triggered, this,
        [window] { AboutItemClick(window); });
}

// "Сохранить" and "Загрузить" of each lottery, "Архив тиражей"; a draw saved
// to the archive first takes the results of a game of it left unfinished.
void TMainParts::ConnectArchive()
{
    FArchive = new TArchiveMenu(&FFrm, FDraws, FFrm.SubMenu(QStringLiteral("LoadSLItem")),
        FFrm.SubMenu(QStringLiteral("LoadVLItem")));
    for (const char *name : { "SaveSLItem", "SaveVLItem" }) {
        QAction *item = FFrm.MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, FArchive, [this, item] { FArchive->SaveSLItemClick(item); });
    }
    connect(FFrm.MenuItem(QStringLiteral("ArhivItem")), &QAction::triggered, FArchive,
        [this] { FArchive->ArhivItemClick(); });
    FArchive->BeforeSave = [](int Lottery) { KeepJournalResults(Lottery); };
    FArchive->Loading = [this](int Lottery) { FLastLottery = Lottery; };
}

// "Сервис" / "Импорт билетов" and "Экспорт билетов", for the draw of either lottery.
void TMainParts::ConnectImport()
{
    QWidget *window = &FFrm;
    for (const char *name :
        { "ImportSLFileItem", "ImportVLFileItem", "ImportSLClipItem", "ImportVLClipItem" }) {
        QAction *item = FFrm.MenuItem(QLatin1String(name));
        const bool file = QByteArray(name).contains("File");
        connect(item, &QAction::triggered, this, [this, window, item, file] {
            const int lottery = item->data().toInt();
            file ? ImportFromFile(lottery, window, FMessager)
                 : ImportFromClipboard(lottery, window, FMessager);
        });
    }
    for (const char *name : { "ImportSLPictureItem", "ImportVLPictureItem" }) {
        QAction *item = FFrm.MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, this, [this, window, item] {
            ImportFromPictureFile(item->data().toInt(), QString(), window, FMessager);
        });
    }
    for (const char *name : { "ExportSLItem", "ExportVLItem" }) {
        QAction *item = FFrm.MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, this,
            [this, window, item] { ExportToFile(item->data().toInt(), window, FMessager); });
    }
}

void TMainParts::Start()
{
    FDraws.NotifyChanged();
    FArchive->BuildArchiveMenus();
}

void TMainParts::PageShown(int Page)
{
    if (Page == TMainFrm::EntryPage && FEntryPage)
        FEntryPage->PageShown();
    if (Page == TMainFrm::GamePage && FGamePage)
        FGamePage->PageShown();
}

int TMainParts::ShownLottery() const
{
    switch (FFrm.CurrentPage()) {
    case TMainFrm::EntryPage:
        return FEntryPage ? FEntryPage->Lottery() : int(LotteryNone);
    case TMainFrm::GamePage:
        return FGamePage ? FGamePage->Game().Lottery() : int(LotteryNone);
    default:
        return LotteryNone;
    }
}

void TMainParts::MainMenuItemClick()
{
    const int page = FFrm.CurrentPage();
    if (page == TMainFrm::GamePage && !FGamePage->MayLeave(false))
        return; // the game goes on
    if (page == TMainFrm::EntryPage && !FEntryPage->MayLeave(false))
        return; // the ticket being typed stays
    // The wait cursor goes also when a page's teardown throws.
    struct TWaitCursor {
        TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    if (page == TMainFrm::EntryPage)
        FEntryPage->LeavePage(); // the dictation stops, the ticket picture goes
    FFrm.ShowPage(TMainFrm::TitlePage);
    if (page == TMainFrm::GamePage)
        FGamePage->LeavePage(); // the board, the list and the log
    if (page != TMainFrm::TitlePage)
        emit FFrm.LeavingPage(page);
}

// "Печать" of the page's draw; on the game page the check as the game stands.
void TMainParts::PrintItemClick()
{
    const TGame *game = FFrm.CurrentPage() == TMainFrm::GamePage && FGamePage ? &FGamePage->Game() : nullptr;
    const int lottery = ShownLottery();
    if (lottery != LotterySL && lottery != LotteryVL)
        return;
    const QString path = FDraws.Of(lottery)->Path();
    if (game && game->Lottery() == lottery && game->MoveCount() > 0) {
        const TDrawResults results = MakeDrawResults(*game);
        ShowDrawPrintFrm(&FFrm, path, lottery, &results);
    } else {
        ShowDrawPrintFrm(&FFrm, path, lottery);
    }
}

bool TMainParts::MayClose()
{
    const int page = FFrm.CurrentPage();
    return !(page == TMainFrm::GamePage && !FGamePage->MayLeave(true))
        && !(page == TMainFrm::EntryPage && !FEntryPage->MayLeave(true));
}

void TMainParts::Closing()
{
    if (FEntryPage)
        FEntryPage->AppClosing();
    if (FGamePage)
        FGamePage->AppClosing();
    FMessager->HideNotifier();
}

void TMainParts::ImportDropped(const QString &Path, bool OnEntryPage)
{
    if (ImportFromPath(ShownLottery(), Path, &FFrm, FMessager) > 0 && OnEntryPage && FEntryPage)
        FEntryPage->TicketsImported();
}
