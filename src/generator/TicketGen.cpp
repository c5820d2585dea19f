/*
 * Keeps the random state and builds the basic ticket in two passes, blanks first and numbers
 * second. Both passes draw from the one state, so the order of calls decides the ticket.
 */
#include "generator/TicketGen.h"

#include <array>
#include <chrono>

std::uint32_t TGenRandom::Random(std::uint32_t N)
{
    FState = FState * 134775813u + 1u;
    // The result stays below N: state 0x80000000 with N = 9 gives 4.
    return std::uint32_t((std::uint64_t(FState) * N) >> 32);
}

int TGenRandom::RandomRange(int A, int B)
{
    return A + int(Random(std::uint32_t(B - A)));
}

void TGenRandom::Randomize()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    FState ^= std::uint32_t(ticks);
}

TTicketGrid GenerateTicket(TGenRandom &R, bool Reseed)
{
    TTicketGrid grid {};
    if (Reseed)
        R.Randomize();
    std::array<std::array<bool, 9>, 6> blank {};
    for (int r = 0; r < 6; ++r) {
        // A column already blank is drawn again without counting, so the row ends with four
        // different blanks.
        for (int blanks = 0; blanks < 4;) {
            const int c = int(R.Random(9));
            if (!blank[r][c]) {
                blank[r][c] = true;
                ++blanks;
            }
        }
    }
    // 0 counts as used from the start, so the first column gives 1 to 9.
    std::array<bool, 91> used {};
    used[0] = true;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (blank[r][c])
                continue;
            // The redraw can end because a column has at least nine numbers for six rows.
            int n;
            do
                n = c == 8 ? R.RandomRange(80, 91) : R.RandomRange(10 * c, 10 * c + 10);
            while (used[n]);
            used[n] = true;
            grid[r][c] = n;
        }
    }
    return grid;
}

QString NewTicketNo(TGenRandom &R, int Count)
{
    return QString::number(100001 + Count) + QLatin1Char('.') + QString::number(R.RandomRange(1, 4));
}
