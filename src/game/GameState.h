#pragma once
// The game's constants and its helpers that need no game: the prize total, the
// numbers not drawn, the reading of a typed drawn number.
#include <QString>
#include <QStringList>

inline constexpr int LastMoveSL = 85;
inline constexpr int LastMoveVL = 86;
inline constexpr int TicketHeightSL = 212;
inline constexpr int TicketHeightVL = 226;

// The sum of the prize column: empty texts skipped, the rest read as numbers;
// the total as the shortest decimal text ("0" with no prizes).
QString TotalWinnings(const QStringList &Prizes);

// The numbers whose cells of the drawn-number board are empty, ascending,
// joined by ", " ("" when all 90 are drawn). Drawn[n] is true for a drawn n.
QString UndrawnNumbers(const bool (&Drawn)[91]);

// A typed drawn number as the board writes it ("05" -> "5", " 7 " -> "7");
// the empty text for anything that is not a whole number.
QString NormalizedNumber(const QString &Typed);
