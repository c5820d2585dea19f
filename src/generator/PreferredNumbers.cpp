/*
 * Turns draw counts into weights and fills a ticket by weighted choice. GenerateTicket does any
 * seeding and supplies the blanks; its numbers are then overwritten one by one with draws from the
 * same R.
 */
#include "generator/PreferredNumbers.h"

#include <algorithm>

TNumberWeights PreferenceWeights(const std::array<int, 91> &Frequency, TNumberPreference Preference)
{
    TNumberWeights w;
    w.fill(1.0);
    w[0] = 0.0;
    if (Preference == TNumberPreference::None)
        return w;
    // Index 0 is skipped, since it stands for no number and its count would spoil the minimum.
    // With counts from 9 to 20, a number drawn 12 times weighs 4 for Often and 9 for Rarely.
    const auto [lo, hi] = std::minmax_element(Frequency.begin() + 1, Frequency.end());
    for (int n = 1; n <= 90; ++n)
        w[n] = 1.0 + (Preference == TNumberPreference::Often ? Frequency[n] - *lo : *hi - Frequency[n]);
    return w;
}

TTicketGrid GeneratePreferredTicket(TGenRandom &R, const TNumberWeights &Weights, bool Reseed)
{
    TTicketGrid grid = GenerateTicket(R, Reseed); // where the blanks are
    std::array<bool, 91> used {};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (grid[r][c] == 0)
                continue;
            const int first = c == 0 ? 1 : c * 10, last = c == 8 ? 90 : c * 10 + 9;
            double total = 0;
            for (int n = first; n <= last; ++n)
                if (!used[n])
                    total += std::max(Weights[n], 0.0);
            // A point in [0, total); the number whose share holds it comes.
            double at = total * (double(R.Random(1u << 30)) / double(1u << 30));
            int pick = 0;
            for (int n = first; n <= last && !pick; ++n) {
                if (used[n])
                    continue;
                const double share = std::max(Weights[n], 0.0);
                // When the free numbers left all weigh zero, the first of them is taken.
                if (at < share || (total <= 0 && share == 0))
                    pick = n;
                at -= share;
            }
            for (int n = last; n >= first && !pick; --n) // rounding at the very end
                if (!used[n])
                    pick = n;
            used[pick] = true;
            grid[r][c] = pick;
        }
    }
    return grid;
}
