#pragma once
// The journal of the game that runs: every step that changes it (a number with
// its tour, a tour switch, an undo, the prize of an announcement, a prize typed
// for one ticket, a lucky-number check, the end) as one line, written at once,
// beside the draw file. A game killed at any instant replays from it to the
// last step that was finished; a line cut by the kill is not a step. A line's
// sync runs on the journal's own thread, so the player does not wait for the
// disk. The next step is written only once the sync before it is done, and
// closing waits for the last one: a power cut loses at most the step whose
// sync was running. A line that is not a whole step (garbage or zeros a power
// cut left) ends the journal: the steps before it still replay.
#include <QFile>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

class TGame;

struct TJournalHead {
    int Lottery = 0;
    QString NomTir;
    int Tickets = 0;
    quint64 Checksum = 0; // of the draw's tickets, so that another draw's journal is never replayed
};

class TGameJournal {
public:
    // "SLoto.jrn" / "VLoto.jrn" beside the draw file of Lottery.
    static QString PathOf(int Lottery);

    // Starts a new journal for the game; false (with Error) when it cannot be written.
    bool Start(const QString &Path, const TJournalHead &Head, QString *Error = nullptr);
    // Goes on writing an existing journal after its first Steps steps: what
    // follows them (a cut or damaged line, steps that did not replay) goes, so
    // the next step never joins a cut line.
    bool Continue(const QString &Path, int Steps, QString *Error = nullptr);
    ~TGameJournal() { Close(); }
    bool IsOpen() const { return FFile.isOpen(); }
    // One step, written before it returns and synced behind it; false when it
    // could not be written or the sync of the step before it failed (the
    // journal is then closed).
    bool Write(const QString &Step);
    // Waits for the last step's sync; false when that failed.
    bool Close();

    // The steps of the journal at Path and its head; false when there is no
    // journal for that game or it ended. Steps end before the first line that
    // is not a whole step; Lost (when given) receives how many whole lines
    // from that one on are not steps.
    static bool Read(
        const QString &Path, TJournalHead *Head, QStringList *Steps, bool *Ended, int *Lost = nullptr);
    // The steps as the game's session writes them (and replays them).
    static QString Tour(int Tour) { return QStringLiteral("T %1").arg(Tour); }
    static QString Draw(const QString &Number) { return QStringLiteral("D ") + Number; }
    static QString Undo(int Index) { return QStringLiteral("U %1").arg(Index); }
    static QString Winners(const QString &Sum) { return QStringLiteral("W ") + Sum; }
    static QString Prize(int Ticket, const QString &Text)
    {
        return QStringLiteral("P %1 ").arg(Ticket) + Text;
    }
    static QString Lucky(const QString &Lucky) { return QStringLiteral("L ") + Lucky; }
    static QString End() { return QStringLiteral("E"); }

private:
    // Waits until the sync asked last is done; false when it failed.
    bool WaitSynced();
    void SyncLoop();

    QFile FFile;
    std::thread FSyncer;
    std::mutex FLock;
    std::condition_variable FWake;
    bool FSyncAsked = false; // under FLock, as the two below
    bool FSyncFailed = false;
    bool FStop = false;
};

// The checksum a journal's head carries for the tickets of a draw.
quint64 TicketsChecksum(const TGame &Game);
