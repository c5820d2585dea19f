#pragma once
// What a ticket must be, applied to its readings: a number stands in its
// column, a "Миг удачи" number is 0 to 90, none twice in a column, and a digit
// looks like the other digits of its kind on the same ticket. What breaks a
// rule, or is not read surely enough, is marked in doubt. Internal to the
// reader.
#include "reader/TicketCells.h"

// Whether a reading of N's glyphs fits where it stands.
bool FitsNumber(const TNumber &N, const QString &Text);
// Whether the drawings alone are sure of N (sure of the number where a
// reading agrees).
bool DrawingSure(const TNumber &N);
// Each number's value from its readings, sure or in doubt, into T.
void DecideNumbers(const std::vector<TNumber> &Numbers, TReadTicket &T);
// Every unit digit against the others of the ticket, printed in the same
// face: one that looks more like another digit than its own kind is in doubt.
void CheckDigitShapes(const std::vector<TNumber> &Numbers, TReadTicket &T);
// A number twice in a column: neither is sure.
void DoubtRepeats(TReadTicket &T);
// A ticket where a third of the cells are in doubt sits off its face: then
// nothing read on it is vouched for.
void DoubtAllWhenOff(TReadTicket &T);
