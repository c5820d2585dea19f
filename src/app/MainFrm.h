#pragma once
// The main window: three pages (title, ticket entry, game) in Notebook1, the
// full main menu on the title page and "Главное меню" alone on the others.
// It lays out the panels and the menus and places its frame; what fills them
// is made and wired by its TMainParts.
#include "app/MainParts.h"

#include <QImage>
#include <QWidget>

#include <future>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class TEntryPage;
class TGamePage;
class TGradPan;
class TTaskbarNotifier;

class TMainFrm : public QWidget {
    Q_OBJECT
public:
    explicit TMainFrm(QWidget *Parent = nullptr);
    ~TMainFrm() override;

    enum : int { TitlePage = 0, EntryPage = 1, GamePage = 2 };
    static constexpr int FormWidth = 757; // outer width kept on every resize
    static constexpr int InitialWidth = 758, InitialHeight = 641;

    // Handlers.
    void FormCreate();
    void FormResize();
    // The frame the window system reports now (frameGeometry(), as a rule).
    // Only one that holds the window counts: the first places the window,
    // each keeps its outer width.
    void FrameReported(const QRect &Frame);
    void Notebook1PageChanged(int Page);
    void ExitMnuClick();

    // The "Суперлото" (1) or "Ваше лото" (2) menu brought in line with its
    // draw file and the archive; runs on every change of the lottery's draw.
    void RefreshLotteryMenu(int Lottery);
    void RefreshArchiveItem();
    // The current draw of each lottery, as the window's parts made it.
    const TCurrentDraws &Draws() const { return FParts->Draws(); }

    // Shows a page of Notebook1; the window's menu and Timer1 follow.
    void ShowPage(int Page);
    int CurrentPage() const;

    // The frame, for the pages that fill it.
    QStackedWidget *Notebook1() const { return FNotebook1; }
    TGradPan *GradPan1() const { return FGradPan1; }
    QFrame *Panel01() const { return FPanel01; } // page 1, left, 230 wide
    QFrame *ImgPanel() const { return FImgPanel; } // page 1, the rest
    QFrame *GamePanel() const { return FGamePanel; } // page 2, left, 472 wide
    QFrame *InfoPanel() const { return FInfoPanel; } // page 2, 240 wide
    QFrame *Panel333() const { return FPanel333; } // page 2, the rest
    QMenuBar *MainMenu1() const { return FMainMenu1; }
    QMenuBar *MainMenu2() const { return FMainMenu2; }
    QMenuBar *WindowMenu() const { return FWindowMenu; } // the one shown now
    // A menu item (or separator) by its name; null when there is none.
    QAction *MenuItem(const QString &Name) const;
    // The sub-menu of an item such as "LoadSLItem"; null when it has none.
    QMenu *SubMenu(const QString &Name) const;
    QTimer *Timer1() const { return FTimer1; }
    TEntryPage *EntryPageLogic() const { return FParts->EntryPage(); }
    TGamePage *GamePageLogic() const { return FParts->GamePage(); }
    TTaskbarNotifier *Messager() const { return FParts->Messager(); }

signals:
    // "Главное меню" was chosen: the page that was open tears its state down
    // (the draws' GameMode tells which) before the title page comes back.
    void LeavingPage(int Page);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;
    void moveEvent(QMoveEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    void BuildPages();
    void BuildMenus();
    void SetWindowMenu(QMenuBar *Menu);
    void LookAtFrame(); // FrameReported with the frame of now

    QVBoxLayout *FLayout = nullptr;
    QStackedWidget *FNotebook1 = nullptr;
    TGradPan *FGradPan1 = nullptr;
    std::future<QImage> FIcon; // the window's icon, painted meanwhile
    QFrame *FPanel01 = nullptr, *FImgPanel = nullptr;
    QFrame *FGamePanel = nullptr, *FInfoPanel = nullptr, *FPanel333 = nullptr;
    QMenuBar *FMainMenu1 = nullptr, *FMainMenu2 = nullptr, *FWindowMenu = nullptr;
    QTimer *FTimer1 = nullptr;
    TMainParts *FParts = nullptr;
    bool FPlaced = false; // outer size and place set once the frame is known
    QSize FFrameExtra; // of the last frame that held the window
};
