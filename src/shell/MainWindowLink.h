#pragma once
// What the pages and dialogs ask of the main window, without linking to it:
// the pages' libraries sit below the main window's. The main window registers
// itself here while it exists.
class QWidget;
class TTaskbarNotifier;

class TMainWindowLink {
public:
    virtual ~TMainWindowLink() = default;
    virtual QWidget *Window() = 0;
    virtual TTaskbarNotifier *Messager() = 0;
    virtual void ShowPage(int Page) = 0;
};

// The registered main window, or null.
TMainWindowLink *MainWindowLink();
void SetMainWindowLink(TMainWindowLink *Link);

// The main window's pop-up notifier; null without a main window.
TTaskbarNotifier *MainMessager();
