#pragma once
// The draws last chosen in the statistics window, per lottery, for this
// session: the generator prefers numbers by the same draws.
#include "statsmodel/StatsArchive.h"

#include <QList>
#include <QString>

#include <array>

struct TStatsChoice {
    QString FromEntry, ToEntry; // empty: from the first, to the last draw
};
TStatsChoice &StatsChoice(int Lottery);
// The indexes of the chosen draws among Draws, both included; a name no draw
// has stands for the first or the last.
std::pair<int, int> ChosenRange(const QList<TArchivedDraw> &Draws, const TStatsChoice &Choice);

// How often each number came (every tour) in the lottery's chosen draws with
// results; Draws receives how many draws that was. Never throws: an archive
// that cannot be read counts no draws.
std::array<int, 91> ChosenFrequency(int Lottery, int *Draws = nullptr);
