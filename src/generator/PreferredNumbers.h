#pragma once
// Tickets that prefer the numbers drawn most (or least) often in the draws
// chosen in the statistics window. The grid is made by the same rules as
// every generated ticket; only which free number of a column comes is weighed.
#include "generator/TicketGen.h"

#include <array>

enum class TNumberPreference { None = 0, Often = 1, Rarely = 2 };
using TNumberWeights = std::array<double, 91>; // [n] for n 1..90

// Often: n weighs how many more times it came than the rarest number, plus
// one; Rarely the other way round; None: all alike. Nearly every number comes
// in nearly every draw, so the counts alone would weigh all alike.
TNumberWeights PreferenceWeights(const std::array<int, 91> &Frequency, TNumberPreference Preference);

// GenerateTicket's grid, its blanks placed as there, each number then drawn
// among the column's numbers not yet on the ticket with a chance in
// proportion to its weight.
TTicketGrid GeneratePreferredTicket(TGenRandom &R, const TNumberWeights &Weights, bool Reseed = true);
