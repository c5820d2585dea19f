#include "app/MainFrm.h"

#include "access/LargePrint.h"
#include "app/TiravoApplication.h"
#include "app/TitlePicture.h"
#include "settings/Settings.h"
#include "shell/FramePlacement.h"
#include "shell/GradPan.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <future>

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
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Tiravo 2005"));
    // Painted beside the making of the window, set once the title page is on
    // the screen: before, it would keep the first paint waiting for the
    // fonts that thread holds.
    FIcon = std::async(std::launch::async, SplashImage);
    PaintHandCursorAhead(); // the pages ask for it

    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    BuildPages();
    BuildMenus();
    FTimer1 = new QTimer(this);
    FTimer1->setObjectName(QStringLiteral("Timer1"));
    FTimer1->setInterval(20);
    FParts = new TMainParts(*this);

    resize(InitialWidth, InitialHeight);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(InitialWidth / 2, InitialHeight / 2));

    // As at any event: what FormCreate raises is shown, and the steps after the
    // failing one are skipped; the window opens all the same.
    RunShowingErrors([this] { FormCreate(); });
    FGradPan1->installEventFilter(this);
}

TMainFrm::~TMainFrm()
{
    delete FParts; // the pages go before their panels
    FParts = nullptr;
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
    // Read beside the rest of start-up; the panel takes it at its first paint.
    FGradPan1->SetPicture(std::async(std::launch::async, StoredTitleImage));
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
    ShowPage(TitlePage);
    FParts->Start();
}

void TMainFrm::ShowPage(int Page)
{
    if (FParts)
        FParts->PreparePage(Page);
    if (FNotebook1->currentIndex() == Page)
        Notebook1PageChanged(Page); // the rules hold even when the page stays
    else
        FNotebook1->setCurrentIndex(Page);
}

int TMainFrm::CurrentPage() const
{
    return FNotebook1->currentIndex();
}

void TMainFrm::Notebook1PageChanged(int Page)
{
    if (Page == EntryPage)
        FTimer1->start();
    else
        FTimer1->stop();
    SetWindowMenu(Page == TitlePage ? FMainMenu1 : FMainMenu2);
    if (FParts)
        FParts->PageShown(Page);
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
    if (!FParts->MayClose()) {
        e->ignore();
        return;
    }
    FParts->Closing();
    e->accept();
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
    case QEvent::Paint:
        if (Watched == FGradPan1) {
            FGradPan1->removeEventFilter(this);
            // What waited for the first paint: the icon, then the pages.
            QTimer::singleShot(0, this, [this] {
                if (FIcon.valid())
                    setWindowIcon(QIcon(QPixmap::fromImage(FIcon.get())));
                FParts->TitleShown();
            });
        }
        return QWidget::eventFilter(Watched, Event);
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
        if (path.isEmpty() || FParts->ShownLottery() == LotteryNone) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        // the drag's source waits for the drop to end: the preview comes after
        const bool entry = Watched->objectName() == QLatin1String("EntryPage");
        QTimer::singleShot(0, this, [this, path, entry] { FParts->ImportDropped(path, entry); });
        return true;
    }
    default:
        return QWidget::eventFilter(Watched, Event);
    }
}
