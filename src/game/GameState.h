#pragma once
// The state of the game that is open on the game page, shared by the board, the
// number entry and, later, the tours and the undo.
#include <QSet>
#include <QString>
#include <QStringList>

inline constexpr int LastMoveSL = 85;
inline constexpr int LastMoveVL = 86;
inline constexpr int TicketHeightSL = 212;
inline constexpr int TicketHeightVL = 226;

extern int LastMove; // the move that ends the game: 85 or 86
extern int TicketCount; // tickets in the draw
extern int CurTour; // 1 to 5 for tours I to V, 6 for the lucky-number tour
extern int MoveCount; // drawn numbers accepted so far
extern bool WinnerFound; // a scan found a winner since the winners were last shown
extern bool UndoMode; // an undo is emptying a number's cell
// Ticket numbers that won in tour IV or V, and row indexes (ticket - 1) hit by
// the current move. Unbounded: a draw may hold any number of tickets.
extern QSet<int> FullWinners;
extern QSet<int> HitTickets;
extern QStringList NumberLabels; // every number label of the board, in creation order
extern QStringList CrossImages; // every cross mark now on the board, in creation order
extern bool MouseOverTicket; // the pointer is over a row of the ticket list

// The sum of the prize column: empty texts skipped, the rest read as numbers;
// the total as the shortest decimal text ("0" with no prizes).
QString TotalWinnings(const QStringList &Prizes);

// The numbers whose cells of the drawn-number board are empty, ascending,
// joined by ", " ("" when all 90 are drawn). Drawn[n] is true for a drawn n.
QString UndrawnNumbers(const bool (&Drawn)[91]);

// A typed drawn number as the board writes it ("05" -> "5", " 7 " -> "7");
// the empty text for anything that is not a whole number.
QString NormalizedNumber(const QString &Typed);
