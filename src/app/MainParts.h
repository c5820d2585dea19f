#pragma once
// Everything the main window shows, made once and wired together: the current
// draw of each lottery, the notifier, the entry and game pages, the archive
// menu, and each menu item joined to what it opens. The window lays out the
// panels and the menus; the parts fill them.
#include "shell/CurrentDraw.h"

#include <QObject>

class TArchiveMenu;
class TEntryPage;
class TGamePage;
class TMainFrm;
class TTaskbarNotifier;

class TMainParts : public QObject {
    Q_OBJECT
public:
    // Fills the panels of Frm and joins its menu items; Frm deletes the parts
    // before its panels go.
    explicit TMainParts(TMainFrm &Frm);
    ~TMainParts() override;

    const TCurrentDraws &Draws() const { return FDraws; }
    TTaskbarNotifier *Messager() const { return FMessager; }
    // The pages are built the first time they are needed, or once the title
    // page has been painted, so that start-up waits only for the title page.
    TEntryPage *EntryPage();
    TGamePage *GamePage();
    // Builds the page before the window shows it.
    void PreparePage(int Page);

    // At start, once the settings are read: the menus follow the draws and
    // the archive.
    void Start();
    // A page of the window came up.
    void PageShown(int Page);
    // The lottery of the page shown: the entry page's draw, the game's;
    // LotteryNone on the title page.
    int ShownLottery() const;
    // Before the window closes: false keeps it open (the page shown asked).
    bool MayClose();
    // The window closes: the pages stop, the notifier goes.
    void Closing();
    // Tickets of the file Path, dropped on the page shown, go to its draw.
    void ImportDropped(const QString &Path, bool OnEntryPage);
    // The title page was first painted: the pages are made now.
    void TitleShown();

private:
    void MakeDraws();
    void MakePages();
    void ConnectLotteryItems();
    void ConnectService();
    void ConnectArchive();
    void ConnectImport();
    void MainMenuItemClick();
    void PrintItemClick();

    TMainFrm &FFrm;
    TCurrentDraws FDraws;
    TTaskbarNotifier *FMessager = nullptr;
    TEntryPage *FEntryPage = nullptr; // null until first needed
    TGamePage *FGamePage = nullptr;
    TArchiveMenu *FArchive = nullptr;
    int FLastLottery = 0; // of the draw worked on last: the statistics open with it
};
