#pragma once
// The game page: the board of tickets on the left, the drawn numbers, the ticket
// list and the number field in the middle, the move history on the right. The
// game is played in a TGameSession; the page turns the player's events into its
// steps and shows what each one changed.
#include "game/Game.h"
#include "game/GameBoard.h"
#include "game/GameControls.h"
#include "game/GameSession.h"
#include "game/PastDraw.h"
#include "shell/CurrentDraw.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTableView;
class QWidget;
class TGameListModel;
class TMesFrm;
class TScrollText;
class TTaskbarNotifier;

class TGamePage : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the three panels of the page.
    // The games are those of the draws in Draws.
    TGamePage(const TCurrentDraws &Draws, QWidget *GamePanel, QWidget *InfoPanel, QWidget *Panel333,
        QObject *Parent = nullptr);
    ~TGamePage() override;

    // "Игра" of a lottery: opens the game, or says "Введите билеты !".
    void IgraSLItemClick();
    void IgraVLItemClick();
    // The game of Lottery's draw; the page shows that lottery until another game opens.
    void OpenGame(int Lottery);
    // The game page's part of "Главное меню": frees the board and the list,
    // closes the log.
    void LeavePage();
    // The window is closing while a game was opened last.
    void AppClosing();
    // "Главное меню" or closing the window: a game under way is left only when
    // the player says so (it can be continued later from its journal).
    bool MayLeave(bool Closing);
    // The page is shown: the focus goes to the number field.
    void PageShown();

    // A tour button: Tag 1 to 5 for tours I to V, 6 for the lucky number.
    void Tur1BtnClick(int Tag);
    // Takes back the move at Index of the history, whose text is Number.
    void UndoMove(int Index, const QString &Number);
    void VvodBtnClick();
    // A drawn number as typed in the field (or read from published results):
    // checked, drawn on the board, written to the journal and the log.
    void EnterNumber(const QString &Typed);
    void IgraListViewDblClick();
    // One wheel event over the main window; true when it was taken.
    bool FormMouseWheel(int AngleDelta);
    // The winners' announcement: the dialog, the prizes, the notice.
    void WinnersStep();
    // F4 in the ticket list: a prize for the ticket chosen.
    void IgraListViewKeyDown(int Key);
    // "Проверить по результатам тиража": the published numbers of a game
    // without moves asked for, then played as if typed.
    void ResultsBtnClick();
    // The prize of every announcement first (the winners dialog, one a
    // time), then Results played through the session with no other dialog on
    // the way, the log and the journal written as in a live game, and the
    // page shown as they left it; the end of the game and its summary last.
    void PlayResults(const TPublishedDraw &Results);

    // What the page shows, for tests and the pictures of the windows.
    const TGame &Game() const { return FSession.Game(); }
    int Lottery() const { return FLottery; }
    TGameBoard *Board() const { return FBoard.data(); } // none while no game is open
    QTableView *ListView() const { return C.IgraListView; }
    QListWidget *History() const { return C.HodListBox; }
    QLineEdit *NumberField() const { return C.VvodEdit; }
    QStackedWidget *Notices() const { return C.VivatNotebook; }
    TScrollText *NoticeText() const { return C.SP1; }
    QAbstractButton *TourButton(int Tag) const { return C.TourButton(Tag); }
    QString TicketState(int Row) const; // of a list row (from 0)
    bool HitMarker(int Row) const;
    bool GameOver() const { return Game().GameOver(); }

    // The input box of a single ticket's prize: the answer, or Default when
    // cancelled. Tests answer it here.
    static inline std::function<QString(const QString &Prompt, const QString &Default)> AskPrize;

    // Set by the main window: show page 2.
    std::function<void()> ShowPage;
    // The pop-up that congratulates the winners; set by the window (none when null).
    TTaskbarNotifier *Messager = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FreeBoard();
    void EndOfGame();
    void LuckyNumberCheck(const QString &Typed);
    // The board, the list and the notice strip after an operation of the game.
    void ShowChange(const TGameChange &Change);
    void ShowDrawnNumber(const QString &Number, bool Drawn);
    void SetDrawnCell(int N, bool Drawn);
    // One sentence to the screen reader for the step just taken.
    void Say(const QString &Sentence);
    void ShowMoveCount();
    // What the session could not write, told after the step it belonged to.
    void TellJournalTrouble();
    void TellLogTrouble();
    void TellTroubles();
    // A resumed game: the history, the drawn numbers, the tour as the game has them.
    void RestoreViews();
    // The whole page as published numbers played in one go left the game.
    void ShowPlayed(const TPlayOutcome &Played);
    // The steps of OpenGame: a game not finished found to go on with, the
    // question before a played draw is played anew, the log and the journal
    // opened, the board shown.
    void FindResumePoint(TGame &Game, TResumePoint &Point);
    // The wait splash while a board of many tickets is built or freed; null for few.
    static std::unique_ptr<TMesFrm> WaitSplash(int Tickets, const QString &Text);
    bool MayPlayAgain(const TGame &Game);
    bool OpenLogs(int Lottery, const QString &NomTir, const TResumePoint &Point);
    void ShowGame(TGame &&Game, bool Resume);
    // A refused number: why, in the notice line, and the field flushed red a moment.
    void RefuseNumber(const QString &Why);
    // The leaders of the notice and what they wait for.
    QString LeadersLine() const;

    TCurrentDraws FDraws;
    TGameSession FSession;
    int FLottery = LotteryNone; // of the game opened last
    TGameControls C;
    TGameListModel *FListModel = nullptr;
    QPointer<TGameBoard> FBoard;
    QPointer<QWidget> GamePanel;
    QPointer<QWidget> FListViewport, FHistoryViewport; // watched through the application's events
    int FWheelRest = 0; // a wheel's turn short of a whole notch
    bool FMouseOverTicket = false; // the pointer is over a row of the ticket list
};
