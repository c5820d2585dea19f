#pragma once
// The rules of the tours, without widgets: who wins and who leads by the crosses
// of a ticket's rows, the lucky-number match and the "Миг удачи" rule.
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

using TRowCrosses = std::array<int, 6>; // drawn numbers in each of a ticket's rows

enum : int { StatusNone = 0, StatusLeader = 1, StatusWinner = 2 };
inline constexpr int LuckyTour = 6;

// 0 nothing, 1 leader (one number short), 2 winner, for a ticket with these
// crosses in Tour of Lottery. FullWinner: the ticket already won tour IV or V,
// which counts only in the last tour of each lottery and not while undoing.
int TicketStatus(int Lottery, int Tour, const TRowCrosses &R, bool FullWinner, bool Undoing);

// How many final digits (6 to 3) of a 7-digit ticket number agree with the
// 6-digit lucky number; 0 when fewer than 3.
int LuckyNumberMatch(const QString &Lucky, const QString &TicketNo);

// True when every one of the three "Миг удачи" numbers is among the undrawn
// numbers ("3, 17, 90"); an empty number never matches.
bool MigMatches(const QStringList &Mig, const QString &Undrawn);

// The text the tour button's balloon explains the tour with, and the tour's
// line in the game log.
QString RuleText(int Lottery, int Tour);
QString TourHeader(int Tour);

// Where a ticket's win mark of a tour stands on its picture.
int WinMarkLeft(int Lottery);
int WinMarkTop(int Lottery, int Tour);
