#pragma once
// The game of one draw without any widget: the tickets, the drawn numbers and
// the history of moves, the crosses and marks laid on the tickets, the states
// and prizes of the ticket list. Each operation returns what it changed, so the
// game page only shows it.
//
// A drawn number costs in proportion to the cells that hold it and the tickets
// that lead or win: every number has the list of cells that hold it, every
// ticket and row its count of crosses, and the tickets whose status in the
// current tour is not "nothing" are kept in a bit set in ticket order.
#include "game/GameRules.h"
#include "game/GameState.h"
#include "storage/DrawFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TDataFile;

// What the "Состояние" column of a ticket says.
enum class TTicketState : std::uint8_t { None, Leader, Winner, MigWin, Match, NotSeven };

// A drawn number as it stands in the history.
struct TMove {
    QString Number; // as the board writes it: "5", never "05"
    int Tour = 1; // the tour it was drawn in
};

// A ticket's win of a tour, announced and paid once.
struct TWin {
    int Ticket = 0;
    int Tour = 0;
    std::uint8_t Rows = 0; // bit r - 1: row r belongs to the completed row, table or card
    int Move = 0; // the move (from 1) the ticket won at
    bool Announced = false;
    QString Paid; // the sum the winners' dialog added for this win; empty when none
    QString PrizeBefore, PrizeAfter; // the ticket's prize around that addition
};

// What one operation changed.
struct TGameChange {
    QList<int> Tickets; // tickets (from 1) whose picture got or lost a mark
    QList<int> NewWinners; // tickets that won with this step, in order
    bool Hit = false; // the number is on some ticket's grid
    bool ForgotTour = false; // a winner won the current tour again: the scan stopped there
    int Leaders = 0; // leaders counted by the scan; matches of the lucky-number check
    // The notice strip: -1 as it was, 0 the plain panel, 1 the scrolling Notice.
    int NoticePage = -1;
    QString Notice;
};

// How a typed drawn number is taken.
enum class TDrawVerdict { Accept, Refuse, NotANumber };

class TGame {
public:
    TGame() = default;

    // Reads the whole draw file in one pass: its title and every ticket B1 to
    // Bn, n the number of keys; a key the file lacks gives an empty ticket.
    // Throws EDataFileError for a damaged file.
    void Open(int Lottery, TDataFile &File);
    // A game of these tickets (ticket N is Tickets[N - 1]).
    void Open(
        int Lottery, const QString &NomTir, const QString &DataTir, const QList<TTicketRecord> &Tickets);
    void Clear();

    int Lottery() const { return FLottery; }
    int TicketCount() const { return static_cast<int>(FTickets.size()); }
    int LastMove() const { return FLottery == LotteryVL ? LastMoveVL : LastMoveSL; }
    int TicketHeight() const { return FLottery == LotteryVL ? TicketHeightVL : TicketHeightSL; }
    const QString &NomTir() const { return FNomTir; }
    const QString &DataTir() const { return FDataTir; }

    // A ticket's fields as the draw file holds them (N from 1).
    const QString &Nomer(int N) const { return FTickets[N - 1].Nomer; }
    const QString &Seria(int N) const { return FTickets[N - 1].Seria; }
    // The K-th (1 to 3) word of "Миг удачи", split at ",".
    QString MigText(int N, int K) const;
    // The text of the cell of Row (1 to 6), Col (1 to 9): empty for a blank cell.
    QString CellText(int N, int Row, int Col) const;
    bool HasCell(int N, int Row, int Col) const { return CellCode(N, Row, Col) != 0; }
    // The "Билет" text of the list: Nomer, or Seria + "  №" + Nomer.
    QString BiletText(int N) const;
    // FNV-1a over what every ticket holds: its "Билет" text, the texts of its
    // 54 cells and its three "Миг удачи" words, each text ended by 0xffff.
    // Journals name their tickets by it, so it stays what it was; it is made
    // without a text of each cell, as opening a game needs it at once.
    quint64 TicketsChecksum() const;

    // Marks.
    bool IsCrossed(int N, int Row, int Col) const;
    bool MigMarked(int N, int K) const { return FTickets[N - 1].MigMarks & (1u << (K - 1)); }
    bool HasWinMark(int N, int Tour) const
    {
        return Tour >= 1 && Tour <= 5 && (FTickets[N - 1].WinMarks & (1u << (Tour - 1)));
    }
    // Every win in the order the wins came; those not yet announced, by ticket.
    const QList<TWin> &Wins() const { return FWins; }
    QList<TWin> PendingWins() const;
    // The numbers that would make a leader win: its empty cells one short.
    QList<int> Awaited(int N) const;
    int RowCrosses(int N, int Row) const { return FPlay[N - 1].Rows[Row - 1]; }
    int CrossCount() const { return FCrossCount; }
    bool IsFullWinner(int N) const { return FPlay[N - 1].FullWinner; }

    // The ticket list.
    TTicketState State(int N) const { return FStates[N - 1]; }
    QString StateText(int N) const;
    bool HitMarker(int N) const { return FPlay[N - 1].Hit; }
    const QString &Prize(int N) const { return FTickets[N - 1].Prize; }
    // The prize column's texts in ticket order.
    QStringList Prizes() const;

    // The moves.
    int CurTour() const { return FCurTour; }
    int MoveCount() const { return static_cast<int>(FMoves.size()); }
    const QList<TMove> &Moves() const { return FMoves; }
    bool IsDrawn(int Number) const { return Number >= 1 && Number <= 90 && FDrawn[Number]; }
    bool WinnerFound() const; // a win not yet announced
    bool GameOver() const { return FGameOver; }
    // The numbers not drawn, ascending, joined by ", ".
    QString UndrawnNumbers() const;

    // How Typed is taken as the next drawn number; Number receives its text.
    TDrawVerdict CheckDrawn(const QString &Typed, QString *Number) const;
    // Draws Number (a text CheckDrawn accepted): crosses it on every cell that
    // holds it, lays the "Миг удачи" marks, records the move, sets the hit
    // markers and judges the tickets by the current tour.
    TGameChange DrawNumber(const QString &Number);
    // Takes back the move at Index: its crosses and marks, then every ticket's
    // state is emptied and the tickets are judged again, as after an undo.
    TGameChange UndoMove(int Index);
    // Selects Tour (1 to 5, 6 the lucky number): every state and hit marker emptied.
    void SwitchTour(int Tour);
    // The lucky-number check of Lucky against every ticket number; Matches
    // (Change->Leaders) receives the count. False when Lucky is shorter than 6 characters.
    bool LuckyCheck(const QString &Lucky, TGameChange *Change);
    // The lucky number last checked, empty before; a ticket's digits matched by
    // it, also once a tour switch or the game's end has emptied the states.
    const QString &Lucky() const { return FLucky; }
    int LuckyMatches(int N) const;
    // The end of the game: every state emptied, "Миг удачи !" for a "Ваше лото"
    // ticket none of whose three numbers was drawn.
    void EndGame();

    // Prizes.
    void SetPrize(int N, const QString &Text) { FTickets[N - 1].Prize = Text; }
    // The winners' announcement is over: Sum (empty when none was given) is
    // added to the prize of every win not yet announced.
    void WinnersShown(const QString &Sum = {});
    // What the game ended with, per tour the winners and their prizes.
    QString Summary() const;
    // The total of the prize column.
    QString TotalWinnings() const;

    // The number of a cell code: 0 blank, 1 to 254 the number the cell's text
    // writes, OddCell any other text (kept aside).
    static constexpr std::uint8_t OddCell = 255;

private:
    static constexpr int CellsPerTicket = 54; // six rows of nine

    struct TTicket {
        QString Nomer, Seria, Mig;
        QString Prize;
        std::array<std::uint8_t, 54> Cells {}; // row * 9 + col
        std::uint8_t MigMarks = 0; // bit k - 1
        std::uint8_t WinMarks = 0; // bit tour - 1
        std::uint8_t MatchCount = 0; // of a Match state
    };
    // What every drawn number reads and changes on the tickets it is on, kept
    // apart from their texts: a number is on a third of the tickets, and these
    // few bytes of each then lie close together instead of a ticket apart.
    struct TPlay {
        std::uint64_t Crossed = 0; // bit row * 9 + col
        std::array<std::uint8_t, 6> Rows {}; // crosses a row
        std::uint8_t Status = 0; // in the current tour, FullWinner counted
        bool Hit = false;
        bool FullWinner = false;
        bool DoneBefore = false; // the current tour's pattern was complete before the tour began
    };

    // An empty game of Count tickets, each then laid by AddTicket.
    void Begin(int Lottery, const QString &NomTir, const QString &DataTir, int Count);
    void AddTicket(int N, const TTicketRecord &Rec);
    std::uint8_t CellCode(int N, int Row, int Col) const
    {
        return FTickets[N - 1].Cells[(Row - 1) * 9 + Col - 1];
    }
    static TRowCrosses RowsOf(const TPlay &T);
    int Status(int N) const;
    int PartRows(int N, int Tour) const;
    // Takes back win I of FWins: its mark, its full winner, its prize.
    void TakeBackWin(qsizetype I, TGameChange &Change);
    void UpdateStatus(int N);
    void RecomputeStatuses();
    void SetHit(int N, bool Hit);
    void SetFullWinner(int N, bool Full);
    void ClearHits();
    void ClearStates();
    // Judges the tickets that lead or win.
    void ScanTickets(TGameChange &Change, bool AfterUndo = false);

    int FLottery = LotteryNone;
    QString FNomTir, FDataTir;
    std::vector<TTicket> FTickets;
    std::vector<TPlay> FPlay; // ticket N at N - 1, as the two below
    std::vector<TTicketState> FStates;
    QHash<int, QString> FOddCells; // (N - 1) * 54 + row * 9 + col -> the cell's text
    // Where each number 1 to 90 stands: cells as (N - 1) * 54 + row * 9 + col,
    // "Миг удачи" places as (N - 1) * 3 + k - 1.
    std::array<std::vector<std::uint32_t>, 91> FCellsOf;
    std::array<std::vector<std::uint32_t>, 91> FMigOf;
    std::vector<std::uint64_t> FActive; // bit N - 1: Status(N) is not nothing
    std::vector<std::uint64_t> FFull; // bit N - 1: ticket N is a full winner
    std::vector<int> FHitOn; // tickets whose hit marker may be set
    QList<TMove> FMoves;
    bool FDrawn[91] = {};
    int FCrossCount = 0;
    int FCurTour = 1;
    QList<TWin> FWins;
    QString FLucky;
    bool FGameOver = false;
};
