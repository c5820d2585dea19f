#include "app/MainFrm.h"

#include "access/LargePrint.h"
#include "app/TiravoApplication.h"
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
#include "settings/Settings.h"
#include "shell/FramePlacement.h"
#include "shell/GradPan.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"
#include "shell/TaskbarNotifier.h"
#include "stats/StatsFrm.h"
#include "update/InfoMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

TMainFrm *MainFrm = nullptr;

namespace {
QFrame *NewPanel(const char *Name, QWidget *Parent, bool Bevel = true)
{
    auto *p = new QFrame(Parent);
    p->setObjectName(QLatin1String(Name));
    p->setFrameStyle(Bevel ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    return p;
}
} // namespace

TMainFrm::TMainFrm(QWidget *Parent)
    : QWidget(Parent)
{
    MainFrm = this;
    SetMainWindowLink(this);
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Tiravo 2005"));
    setWindowIcon(QIcon(SplashPicture()));

    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    BuildPages();
    BuildMenus();
    for (int lottery : { LotterySL, LotteryVL }) {
        auto *draw = new TCurrentDraw(lottery, this);
        (lottery == LotterySL ? FDraws.SL : FDraws.VL) = draw;
        connect(draw, &TCurrentDraw::Changed, this, [this, lottery] {
            RefreshLotteryMenu(lottery);
            RefreshArchiveItem();
        });
    }

    FTimer1 = new QTimer(this);
    FTimer1->setObjectName(QStringLiteral("Timer1"));
    FTimer1->setInterval(20);

    FMessager = new TTaskbarNotifier(this);
    FMessager->setObjectName(QStringLiteral("Messager"));

    FEntryPage = new TEntryPage(FDraws, FMessager, FPanel01, FImgPanel, this);
    FEntryPage->ShowPage = [this] { ShowPage(EntryPage); };
    connect(FTimer1, &QTimer::timeout, FEntryPage, &TEntryPage::Timer1Timer);
    connect(MenuItem(QStringLiteral("BiletSLItem")), &QAction::triggered, FEntryPage,
        [this] { FEntryPage->BiletSLItemClick(); });
    connect(MenuItem(QStringLiteral("BiletVLItem")), &QAction::triggered, FEntryPage,
        [this] { FEntryPage->BiletVLItemClick(); });
    for (const char *name : { "NewSLItem", "NewVLItem" }) {
        QAction *item = MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, this, [this, item] {
            // The old draw goes only after the player had the chance to keep it.
            NewSLItemClick(item->data().toInt(), FDraws, *FEntryPage, this, FMessager,
                [this](int Lottery) { return FArchive->KeepBeforeReplace(Lottery); });
        });
    }

    FGamePage = new TGamePage(FDraws, FGamePanel, FInfoPanel, FPanel333, this);
    // Ctrl+"+", Ctrl+"−", Ctrl+0 on the two pages of tickets.
    new TLargePrint(FPanel01->parentWidget(), QStringLiteral("EntryPage"));
    new TLargePrint(FGamePanel->parentWidget(), QStringLiteral("GamePage"));
    FGamePage->ShowPage = [this] { ShowPage(GamePage); };
    FGamePage->Messager = FMessager;
    connect(MenuItem(QStringLiteral("IgraSLItem")), &QAction::triggered, FGamePage,
        [this] { FGamePage->IgraSLItemClick(); });
    connect(MenuItem(QStringLiteral("IgraVLItem")), &QAction::triggered, FGamePage,
        [this] { FGamePage->IgraVLItemClick(); });
    ConnectParams();
    ConnectGenerator();
    ConnectArchive();
    ConnectStats();
    ConnectInfoMenu();
    ConnectImport();

    resize(InitialWidth, InitialHeight);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(InitialWidth / 2, InitialHeight / 2));

    // As at any event: what FormCreate raises is shown, and the steps after the
    // failing one are skipped; the window opens all the same.
    RunShowingErrors([this] { FormCreate(); });
}

TMainFrm::~TMainFrm()
{
    // The pages watch their controls: they go before the controls do.
    delete FGamePage;
    FGamePage = nullptr;
    delete FEntryPage;
    FEntryPage = nullptr;
    if (MainFrm == this)
        MainFrm = nullptr;
    if (MainWindowLink() == this)
        SetMainWindowLink(nullptr);
}

void TMainFrm::BuildPages()
{
    FNotebook1 = new QStackedWidget(this);
    FNotebook1->setObjectName(QStringLiteral("Notebook1"));
    FLayout->addWidget(FNotebook1);

    // page 0: the title page
    FGradPan1 = new TGradPan(FNotebook1);
    FGradPan1->setObjectName(QStringLiteral("GradPan1"));
    FGradPan1->SetColors(TitleStartColor, TitleEndColor);
    FGradPan1->SetPicture(TitlePicture());
    FNotebook1->addWidget(FGradPan1);

    // page 1: ticket entry
    auto *entry = new QWidget(FNotebook1);
    entry->setObjectName(QStringLiteral("EntryPage"));
    auto *entryRow = new QHBoxLayout(entry);
    entryRow->setContentsMargins(0, 0, 0, 0);
    entryRow->setSpacing(0);
    FPanel01 = NewPanel("Panel01", entry);
    FPanel01->setFixedWidth(230);
    FImgPanel = NewPanel("ImgPanel", entry);
    entryRow->addWidget(FPanel01);
    entryRow->addWidget(FImgPanel, 1);
    FNotebook1->addWidget(ScrolledPage(entry)); // large print scrolls, never cuts

    // page 2: the game
    auto *game = new QWidget(FNotebook1);
    game->setObjectName(QStringLiteral("GamePage"));
    auto *gameRow = new QHBoxLayout(game);
    gameRow->setContentsMargins(0, 0, 0, 0);
    gameRow->setSpacing(0);
    FGamePanel = NewPanel("GamePanel", game, false);
    FGamePanel->setFixedWidth(472);
    FInfoPanel = NewPanel("InfoPanel", game);
    FInfoPanel->setFixedWidth(240);
    FPanel333 = NewPanel("Panel333", game);
    gameRow->addWidget(FGamePanel);
    gameRow->addWidget(FInfoPanel);
    gameRow->addWidget(FPanel333, 1);
    FNotebook1->addWidget(ScrolledPage(game));

    // a ticket file dropped on either page opens the import preview
    for (QWidget *page : { entry, game }) {
        page->setAcceptDrops(true);
        page->installEventFilter(this);
    }

    connect(FNotebook1, &QStackedWidget::currentChanged, this, &TMainFrm::Notebook1PageChanged);
}

void TMainFrm::FormCreate()
{
    LoadSettings();
    setWindowTitle(QStringLiteral("Tiravo 2005 v1.1.5.1"));
    LoadHandCursor();
    ShowPage(TitlePage);
    FDraws.NotifyChanged();
    FArchive->BuildArchiveMenus();
}

void TMainFrm::ShowPage(int Page)
{
    if (FNotebook1->currentIndex() == Page)
        Notebook1PageChanged(Page); // the rules hold even when the page stays
    else
        FNotebook1->setCurrentIndex(Page);
}

int TMainFrm::CurrentPage() const
{
    return FNotebook1->currentIndex();
}

int TMainFrm::ShownLottery() const
{
    switch (CurrentPage()) {
    case EntryPage:
        return FEntryPage ? FEntryPage->Lottery() : int(LotteryNone);
    case GamePage:
        return FGamePage ? FGamePage->Game().Lottery() : int(LotteryNone);
    default:
        return LotteryNone;
    }
}

void TMainFrm::Notebook1PageChanged(int Page)
{
    if (Page == EntryPage)
        FTimer1->start();
    else
        FTimer1->stop();
    SetWindowMenu(Page == TitlePage ? FMainMenu1 : FMainMenu2);
    if (Page == EntryPage && FEntryPage)
        FEntryPage->PageShown();
    if (Page == GamePage && FGamePage)
        FGamePage->PageShown();
}

// "Печать" of the page's draw; on the game page the check as the game stands.
void TMainFrm::PrintItemClick()
{
    const TGame *game = CurrentPage() == GamePage && FGamePage ? &FGamePage->Game() : nullptr;
    const int lottery = ShownLottery();
    if (lottery != LotterySL && lottery != LotteryVL)
        return;
    const TCurrentDraw *draw = FDraws.Of(lottery);
    const QString path = draw ? draw->Path() : DrawFilePath(lottery);
    if (game && game->Lottery() == lottery && game->MoveCount() > 0) {
        const TDrawResults results = MakeDrawResults(*game);
        ShowDrawPrintFrm(this, path, lottery, &results);
    } else {
        ShowDrawPrintFrm(this, path, lottery);
    }
}

void TMainFrm::MainMenuItemClick()
{
    const int page = CurrentPage();
    if (page == GamePage && !FGamePage->MayLeave(false))
        return; // the game goes on
    if (page == EntryPage && !FEntryPage->MayLeave(false))
        return; // the ticket being typed stays
    // The wait cursor goes also when a page's teardown throws.
    struct TWaitCursor {
        TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    if (page == EntryPage)
        FEntryPage->LeavePage(); // the dictation stops, the ticket picture goes
    ShowPage(TitlePage);
    if (page == GamePage)
        FGamePage->LeavePage(); // the board, the list and the log
    if (page != TitlePage)
        emit LeavingPage(page);
}

void TMainFrm::ExitMnuClick()
{
    close();
}

void TMainFrm::FormResize()
{
    const int clientWidth = FormWidth - FFrameExtra.width();
    if (width() != clientWidth)
        resize(clientWidth, height());
}

void TMainFrm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    LookAtFrame();
    FormResize();
}

void TMainFrm::LookAtFrame()
{
    if (isWindow() && isVisible())
        FrameReported(frameGeometry());
}

void TMainFrm::FrameReported(const QRect &Frame)
{
    const std::optional<QSize> extra = FrameExtra(Frame, geometry());
    if (!extra)
        return; // no frame yet, or one that is not the window's
    FFrameExtra = *extra;
    if (FPlaced) {
        FormResize();
        return;
    }
    // The window gets its frame after it is shown, at once or when the window
    // manager gets to it: then, once, the outer size becomes the form's and
    // the window is centred again.
    FPlaced = true;
    resize(FormWidth - extra->width(), InitialHeight - extra->height());
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(FormWidth / 2, InitialHeight / 2));
}

void TMainFrm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    QTimer::singleShot(0, this, &TMainFrm::LookAtFrame);
    if (FPlaced)
        return;
    // Window managers tell the frame's size when they get to it, not always
    // with an event of the window's: look a few times.
    auto *look = new QTimer(this);
    look->setInterval(50);
    connect(look, &QTimer::timeout, this, [this, look, tries = 0]() mutable {
        LookAtFrame();
        if (FPlaced || ++tries >= 40) {
            look->stop();
            look->deleteLater();
        }
    });
    look->start();
}

void TMainFrm::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    LookAtFrame();
}

void TMainFrm::closeEvent(QCloseEvent *e)
{
    if ((CurrentPage() == GamePage && !FGamePage->MayLeave(true))
        || (CurrentPage() == EntryPage && !FEntryPage->MayLeave(true))) {
        e->ignore();
        return;
    }
    FEntryPage->AppClosing();
    FGamePage->AppClosing();
    FMessager->HideNotifier();
    e->accept();
}

// "Сервис" / "Параметры программы" (ParamItemClick): the dialog lives for one
// showing; its result is not looked at.
void TMainFrm::ConnectParams()
{
    connect(
        MenuItem(QStringLiteral("ParamItem")), &QAction::triggered, this, [this] { RunParamsDialog(this); });
}

void TMainFrm::ConnectGenerator()
{
    connect(MenuItem(QStringLiteral("GenerItem")), &QAction::triggered, this,
        [this] { GenerItemClick(this, FDraws); });
}

void TMainFrm::ConnectArchive()
{
    FArchive = new TArchiveMenu(
        this, FDraws, SubMenu(QStringLiteral("LoadSLItem")), SubMenu(QStringLiteral("LoadVLItem")));
    for (const char *name : { "SaveSLItem", "SaveVLItem" }) {
        QAction *item = MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, FArchive, [this, item] { FArchive->SaveSLItemClick(item); });
    }
    connect(MenuItem(QStringLiteral("ArhivItem")), &QAction::triggered, FArchive,
        [this] { FArchive->ArhivItemClick(); });
}

// "Сервис" / "Статистика тиражей"; a draw saved to the archive first takes
// the results of a game of it left unfinished.
void TMainFrm::ConnectStats()
{
    connect(MenuItem(QStringLiteral("StatItem")), &QAction::triggered, this, [this] { StatItemClick(this); });
    FArchive->BeforeSave = [](int Lottery) { KeepJournalResults(Lottery); };
}

void TMainFrm::ConnectInfoMenu()
{
    connect(MenuItem(QStringLiteral("WebHomeItem")), &QAction::triggered, this, [] { WebHomeItemClick(); });
    connect(MenuItem(QStringLiteral("MailItem")), &QAction::triggered, this, [] { MailItemClick(); });
    connect(
        MenuItem(QStringLiteral("UpdateItem")), &QAction::triggered, this, [this] { UpdateItemClick(this); });
    connect(
        MenuItem(QStringLiteral("AboutItem")), &QAction::triggered, this, [this] { AboutItemClick(this); });
}

// "Сервис" / "Импорт билетов" and "Экспорт билетов", for the draw of either lottery.
void TMainFrm::ConnectImport()
{
    for (const char *name :
        { "ImportSLFileItem", "ImportVLFileItem", "ImportSLClipItem", "ImportVLClipItem" }) {
        QAction *item = MenuItem(QLatin1String(name));
        const bool file = QByteArray(name).contains("File");
        connect(item, &QAction::triggered, this, [this, item, file] {
            const int lottery = item->data().toInt();
            file ? ImportFromFile(lottery, this, FMessager) : ImportFromClipboard(lottery, this, FMessager);
        });
    }
    for (const char *name : { "ImportSLPictureItem", "ImportVLPictureItem" }) {
        QAction *item = MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, this,
            [this, item] { ImportFromPictureFile(item->data().toInt(), QString(), this, FMessager); });
    }
    for (const char *name : { "ExportSLItem", "ExportVLItem" }) {
        QAction *item = MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, this,
            [this, item] { ExportToFile(item->data().toInt(), this, FMessager); });
    }
}

namespace {
// The one local file a drag carries; empty for anything else.
QString DroppedFile(const QMimeData *Data)
{
    if (!Data || !Data->hasUrls() || Data->urls().size() != 1 || !Data->urls().first().isLocalFile())
        return {};
    const QString path = Data->urls().first().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}
} // namespace

bool TMainFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDropEvent *>(Event);
        if (DroppedFile(e->mimeData()).isEmpty())
            e->ignore();
        else
            e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(Event);
        const QString path = DroppedFile(e->mimeData());
        const int lottery = ShownLottery();
        if (path.isEmpty() || lottery == LotteryNone) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        // the drag's source waits for the drop to end: the preview comes after
        const bool entry = Watched->objectName() == QLatin1String("EntryPage");
        QTimer::singleShot(0, this, [this, lottery, path, entry] {
            if (ImportFromPath(lottery, path, this, FMessager) > 0 && entry && FEntryPage)
                FEntryPage->TicketsImported();
        });
        return true;
    }
    default:
        return QWidget::eventFilter(Watched, Event);
    }
}
