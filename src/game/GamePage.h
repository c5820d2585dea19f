#pragma once
// The game page: the board of tickets on the left, the drawn numbers, the ticket
// list and the number field in the middle, the move history on the right. It
// opens a game of one lottery, takes each drawn number and marks it on every
// ticket, and tears the game down again.
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QWidget;
class TGameBoard;
class TMesFrm;
class TScrollText;

class TGamePage : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the three panels of the page.
    TGamePage(QWidget *GamePanel, QWidget *InfoPanel, QWidget *Panel333, QObject *Parent = nullptr);
    ~TGamePage() override;

    // "Игра" of a lottery: opens the game, or says "Введите билеты !".
    void IgraSLItemClick();
    void IgraVLItemClick();
    void OpenGame(int Lottery);
    // The game page's part of "Главное меню": frees the board and the list,
    // closes the log.
    void LeavePage();
    // The window is closing while a game was opened last.
    void AppClosing();
    // The page is shown: the focus goes to the number field.
    void PageShown();

    // A tour button: Tag 1 to 5 for tours I to V, 6 for the lucky number.
    void Tur1BtnClick(int Tag);
    // Judges every ticket by the current tour; leaders and winners shown.
    void ScanTickets();
    QString TicketState(int Row) const;
    QAbstractButton *TourButton(int Tag) const;

    // Takes back the move at Index of the history, whose text is Number.
    void UndoMove(int Index, const QString &Number);

    void VvodBtnClick();
    // The drawn-number board shows Number (or empties its cell while undoing).
    void ShowDrawnNumber(const QString &Number);
    QString UndrawnNumbers() const;
    void IgraListViewDblClick();
    // One wheel event over the main window; true when it was taken.
    bool FormMouseWheel(int AngleDelta);
    // Text and state of a ticket's row (row index from 0).
    void SetTicketState(int Row, const QString &State);
    void SetHitMarker(int Row, bool Hit);
    bool HitMarker(int Row) const;

    TGameBoard *Board() const { return FBoard.get(); }
    QTableWidget *ListView() const { return IgraListView; }
    QListWidget *History() const { return HodListBox; }
    QLineEdit *NumberField() const { return VvodEdit; }
    QStackedWidget *Notices() const { return VivatNotebook; }
    TScrollText *NoticeText() const { return SP1; }
    bool GameOver() const { return FGameOver; }

    // The winners' announcement: the dialog, the prizes, the notice.
    void WinnersStep();
    // F4 in the ticket list: a prize for the ticket chosen.
    void IgraListViewKeyDown(int Key);
    // The input box of a single ticket's prize: the answer, or Default when
    // cancelled. Tests answer it here.
    static inline std::function<QString(const QString &Prompt, const QString &Default)> AskPrize;

    // Set by the main window: show page 2.
    std::function<void()> ShowPage;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildInfoPanel(QWidget *InfoPanel);
    void BuildHistory(QWidget *Panel333);
    void BuildBoard(int Lottery);
    void FreeBoard();
    void EndOfGame();
    void LuckyNumberCheck();
    void ShowNotice(const QString &Line);
    void ShowMoveCount();
    void ReportLogTrouble();
    void RepaintList();

    std::unique_ptr<TGameBoard> FBoard;
    QPointer<QWidget> GamePanel;
    QWidget *BiletPanel = nullptr;
    QLabel *Label5 = nullptr;
    QButtonGroup *TourButtons = nullptr;
    QTableWidget *InfoStringGrid = nullptr;
    QStackedWidget *VivatNotebook = nullptr;
    TScrollText *SP1 = nullptr;
    QTableWidget *IgraListView = nullptr;
    QLineEdit *VvodEdit = nullptr;
    QPushButton *VvodBtn = nullptr;
    QLabel *HodPanel = nullptr;
    QListWidget *HodListBox = nullptr;
    QPointer<QWidget> FListViewport, FHistoryViewport; // watched through the application's events
    int FWheelRest = 0; // a wheel's turn short of a whole notch
    bool FGameOver = false;
};

// The colours of the game page's ticket list on top of the shared row look.
QColor TourColor(int Tour);
