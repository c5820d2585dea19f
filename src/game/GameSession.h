#pragma once
// One game as it is played: every step (a drawn number, a tour switch, an
// undo, an announcement's prize, a ticket's prize, a lucky-number check, the
// end) is taken on the model and written to the journal and the log here, in
// one place. The page, the published-results player and a resumed journal all
// take their steps through it, so a journal replays to the very game that
// wrote it. No widget: what the player is shown or told stays the page's.
//
// A session that was never begun writes nothing: that is how a journal is
// replayed and how a game is played on the side.
#include "game/Game.h"
#include "game/GameJournal.h"
#include "game/PastDraw.h"

#include <QList>
#include <QString>
#include <QStringList>

class TGameLog;

// Where a game of a draw may go on from its journal.
struct TResumePoint {
    TJournalHead Head; // of the game being opened
    TJournalHead Old; // of the journal found
    bool HadJournal = false;
    bool Resume = false; // the game goes on from the journal
    int Applied = 0; // journal steps that replayed
    int Lost = 0; // journal lines that did not
};

// What playing published numbers came upon.
struct TPlayOutcome {
    QList<int> ForgotMoves; // moves after which a winner won its tour again
    int ShownWinner = 0; // the first new winner of the last step that brought any; 0 for none
    bool LastMove = false; // the game's last move was drawn: the game is to end
};

class TGameSession {
public:
    // Log: the game's log (none for a session that only replays).
    explicit TGameSession(TGameLog *Log = nullptr);

    const TGame &Game() const { return FGame; }
    // The game played from now on; the log and the journal stay as they are.
    void Take(TGame &&Game);
    void Clear();

    // The journal beside the draw of Game's lottery: when it holds an
    // unfinished game of these very tickets with moves, true, with Replayed
    // holding that game and Point where it stands.
    static bool FindResume(const TGame &Game, TResumePoint *Point, TGame *Replayed);
    // The journal of a game not taken up goes aside, as ".bak".
    static void SetAsideJournal(int Lottery);

    // The log and the journal of the game of Lottery (its draw NomTir) opened:
    // new ones (the log of an earlier game kept under its own name), or both
    // continued where Point resumes. False with Error when the log cannot be
    // made: a game that cannot log does not open. A journal that cannot be
    // written is a trouble: the game goes on without it.
    bool Begin(int Lottery, const QString &NomTir, const TResumePoint &Point, QString *Error);
    // The log and the journal closed; the journal's game can go on later. The
    // journal's last sync is waited for: when it failed, TakeJournalTrouble
    // tells it.
    void Close();
    // The program ends in mid-game: the log says so.
    void CloseEarly();

    // The steps. Each changes the game, then writes its journal step and its
    // log lines.
    void SwitchTour(int Tour);
    // Number as CheckDrawn accepted it.
    TGameChange DrawNumber(const QString &Number);
    // The move at Index (a valid one) taken back.
    TGameChange UndoMove(int Index);
    void WinnersShown(const QString &Sum);
    void SetPrize(int Ticket, const QString &Text);
    // False (nothing written) for a lucky number too short. After the end of
    // the game the stored results take the check in; ResultsError says when
    // they could not.
    bool LuckyCheck(const QString &Lucky, TGameChange *Change, QString *ResultsError = nullptr);
    // The end: the game's states, the journal's last step, the undrawn numbers
    // and the summary in the log, the results in the draw file.
    void End(QString *ResultsError = nullptr);
    // A game resumed from its journal: the log goes on under the tour's header.
    void Resumed();

    // Steps (as the journal writes them) taken one by one; false at the first
    // that does not apply, the game as the steps before it left it. Applied
    // (when given) receives how many did.
    bool Replay(const QStringList &Steps, int *Applied = nullptr);
    // The same on Game, through a session that writes nowhere.
    static bool Replay(TGame &Game, const QStringList &Steps, int *Applied = nullptr);

    // Published numbers played in one go: each announcement takes the next of
    // Sums (none when they run out), up to the game's last move.
    TPlayOutcome Play(const QList<TPlayStep> &Steps, QStringList Sums);

    // What went wrong with the journal (told once a game) and with the log
    // since last asked; empty when nothing did.
    QString TakeJournalTrouble();
    QString TakeLogTrouble();

private:
    void Journal(const QString &Step);
    void CloseJournal();
    void JournalFailed();
    void Log(const QString &Line);
    bool StoreResults(QString *Error) const;

    TGame FGame;
    TGameJournal FJournal;
    TGameLog *FLog = nullptr;
    QString FDrawPath; // where the results go; empty before Begin
    bool FJournalTold = false;
    QString FJournalTrouble;
};
