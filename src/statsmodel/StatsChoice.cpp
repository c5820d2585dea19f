/*
 * Keeps the draws picked for each lottery in static memory and counts numbers over them: the
 * stored entry names become indexes into a list of draws, and TDrawStats counts between them.
 */
#include "statsmodel/StatsChoice.h"

#include "shell/MyConst.h"
#include "statsmodel/DrawStats.h"

TStatsChoice &StatsChoice(int Lottery)
{
    static TStatsChoice choices[3];
    return choices[Lottery == LotteryVL ? 2 : 1];
}

std::pair<int, int> ChosenRange(const QList<TArchivedDraw> &Draws, const TStatsChoice &C)
{
    int from = 0, to = int(Draws.size()) - 1;
    for (int i = 0; i < Draws.size(); ++i) {
        if (Draws[i].Entry == C.FromEntry)
            from = i;
        if (Draws[i].Entry == C.ToEntry)
            to = i;
    }
    // An end before the start shrinks the range to one draw: from 5 and to 2 give 5 and 5.
    return { from, std::max(from, to) };
}

std::array<int, 91> ChosenFrequency(int Lottery, int *Draws)
{
    QList<TArchivedDraw> withResults;
    try {
        for (const TArchivedDraw &d : LoadArchivedDraws(TArchiveStore(ArchivePath), Lottery))
            if (d.HasResults)
                withResults.append(d);
    } catch (const EArchiveError &) {
        withResults.clear();
    }
    TDrawStats stats;
    stats.SetDraws(Lottery, withResults);
    // The indexes fit only the filtered list, so SetDraws and ChosenRange must get the same one.
    const auto [from, to] = ChosenRange(withResults, StatsChoice(Lottery));
    stats.Choose(from, to, 0);
    if (Draws)
        *Draws = stats.Count();
    return stats.Frequency();
}
