#pragma once
// Page 1 of the main window: the player types one ticket at a time into the
// left panel while the picture on the right shows it as printed.
#include "entry/TicketCheck.h"
#include "entry/TicketEntry.h"
#include "shell/CurrentDraw.h"

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QTableWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QEventLoop;
class QFrame;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class TClickImage;
class TScrollText;
class TTicketList;
class TTicketPreview;
class TTaskbarNotifier;

// One of the 90 number panels of the board: "Panel" + n.
class TNumberPanel : public QLabel {
    Q_OBJECT
public:
    TNumberPanel(int Number, QWidget *Parent);
    int Tag() const { return FNumber; }
    bool IsSelected() const { return FSelected; }
    void SetSelected(bool On);
    bool IsHovered() const { return FHover; }

Q_SIGNALS:
    void clicked(int Number);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QFont LookFont() const;
    QColor LookColor() const;
    int FNumber;
    bool FSelected = false;
    bool FHover = false;
    bool FPressed = false;
};

// The entry grid: a cell is chosen by a left click or by the arrow keys only.
// Qt's own ways of making a cell current (the first cell on getting the focus,
// the keyboard search on a typed digit) would release numbers nobody pointed at.
class TEntryGrid : public QTableWidget {
    Q_OBJECT
public:
    TEntryGrid(int Rows, int Cols, QWidget *Parent);
    void keyboardSearch(const QString &) override { }

Q_SIGNALS:
    void cellChosen(int Row, int Col);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class TEntryPage : public QObject {
    Q_OBJECT
public:
    // Fills Panel01 (the left panel) and ImgPanel (the picture's panel); the
    // tickets go to and from the files of Draws. What an import or export has
    // done shows on Messager (nothing shows when it is null).
    TEntryPage(const TCurrentDraws &Draws, TTaskbarNotifier *Messager, QWidget *Panel01, QWidget *ImgPanel,
        QObject *Parent = nullptr);
    ~TEntryPage() override;

    // Shows page 1 of the main window (and its menu); set by the window.
    std::function<void()> ShowPage;

    // Handlers.
    void BiletSLItemClick() { OpenPage(LotterySL); }
    void BiletVLItemClick() { OpenPage(LotteryVL); }
    void PageShown(); // page 1 came up: the lottery's step 1 and the focus
    // The lottery whose draw the page was opened with; LotteryNone before.
    int Lottery() const { return FLottery; }
    void LeavePage(); // "Главное меню" while the page is shown
    void Panel1Click(int Number);
    void VvodStringGridSelectCell(int Col, int Row);
    void ZapEditKeyDown(); // Enter in ZapEdit
    void Mig1EditExit(QLineEdit *Sender);
    void Nom1EditExit();
    void GroupBox2Exit();
    void OkBtnClick();
    // Tickets came in from an import: the list and the focus follow.
    void TicketsImported();
    // A double click on a line of the list: the ticket comes into the fields
    // and the picture, and "OK" then offers to replace it.
    void VvodListViewDblClick(int Number);
    void Timer1Timer();
    void SayImageClick();
    void SayImageMouseDown();
    void SayImageMouseUp();
    // The program is ending: the dictation stops at once, with no sound left.
    void AppClosing();

    // Routines.
    bool RowComplete(int Row) const { return FEntry.RowComplete(Row); }
    bool TicketComplete() const { return FEntry.TicketComplete(); }
    void ResetEntry();
    void ClearEntry();
    bool SaveTicket();
    // The ticket as the fields and the grid hold it now.
    TTicketFields Fields() const;

    const TTicketEntry &Entry() const { return FEntry; }
    TTicketPreview *Preview() const { return FPreview.get(); }
    TTicketList *TicketList() const { return FTicketList; }
    TNumberPanel *NumberPanel(int Number) const;
    // The key number of the stored ticket loaded for correction, 0 for none.
    int EditNumber() const { return FEditNumber; }
    // Something typed into the fields that is not a stored ticket.
    bool HasUnsavedTicket() const;
    // Before the page goes ("Главное меню") or the program closes: a ticket
    // typed and not saved is left only after a question. False: stay.
    bool MayLeave(bool Closing);
    bool SayRunning() const { return FSayRunning; }
    // Called with every number the dictation is about to say (tests listen).
    std::function<void(int Number)> OnSpeak;

    static const QString BannerText;
    static const QString DictationText;

private:
    void OpenPage(int Lottery);
    void BuildLeftPanel(QWidget *Panel01);
    void BuildTicketNumberStep(QWidget *Panel01, QVBoxLayout *Column);
    void BuildNumbersStep(QWidget *Panel01, QVBoxLayout *Column);
    void BuildBoardAndSaveStep(QWidget *Panel01, QVBoxLayout *Column);
    void BuildPicturePanel(QWidget *ImgPanel);
    void StopDictation();
    // Lets the event loop run for Ms milliseconds, or until the dictation stops.
    void Pause(int Ms);
    void ShowSayState();
    void SyncRow();
    void PlaceTicketList();
    void FocusChanged(QWidget *Old, QWidget *Now);
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    TTicketEntry FEntry;
    TCurrentDraws FDraws;
    TTaskbarNotifier *FMessager;
    int FLottery = LotteryNone;
    int FTicketHeight = 212; // of the picture of the lottery opened last
    std::unique_ptr<TTicketPreview> FPreview;

    QStackedWidget *Notebook2 = nullptr;
    QLineEdit *Nom1Edit = nullptr;
    QWidget *GroupBox2 = nullptr;
    QLabel *SerStaticText = nullptr;
    QLineEdit *Nom2Edit = nullptr;
    QLineEdit *MigEdit[3] = {};
    QLineEdit *ZapEdit = nullptr;
    QButtonGroup *RadioGroup1 = nullptr;
    QTableWidget *VvodStringGrid = nullptr;
    QWidget *Board = nullptr;
    TNumberPanel *Panels[91] = {};
    TTicketList *FTicketList = nullptr;
    QWidget *FImgPanel = nullptr;
    QWidget *FImportBar = nullptr; // at the foot of the picture's panel, under the list
    int FEditNumber = 0; // the stored ticket in the fields, 0: a new one
    TTicketFields FEditFields; // that ticket as it was loaded, to tell a change
    QLabel *EditCaption = nullptr; // says that OK replaces the stored ticket
    void SetEditNumber(int Number);
    int FReplaceNumber = 0; // the ticket SaveTicket replaces, 0: it adds
    QPushButton *OkBtn = nullptr;

    TScrollText *SP2 = nullptr;
    QFrame *ProvPanel = nullptr;
    QFrame *SayPanel = nullptr;
    TClickImage *SayImage = nullptr;
    QPoint SayPanelPos;

    bool FSayRunning = false;
    bool FSayLoopActive = false;
    bool FQuitting = false;
    QEventLoop *FWaitLoop = nullptr;
};
