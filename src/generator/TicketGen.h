#pragma once
// Random "Суперлото" tickets, without any widget: the random source, the grid
// of a new ticket and the number offered for it.
#include "storage/DrawFile.h"

#include <QString>

#include <cstdint>

// The program's random source: a 32-bit linear congruential state. Random(n)
// advances the state and takes the upper half of state * n.
class TGenRandom {
public:
    explicit TGenRandom(std::uint32_t Seed = 0)
        : FState(Seed)
    {
    }
    std::uint32_t Random(std::uint32_t N);
    // A + Random(B - A): from A up to B - 1.
    int RandomRange(int A, int B);
    // Stirs the high-resolution clock into the state. The old state is kept in
    // the mix, so two seedings within one clock tick still go on differently.
    void Randomize();
    void Seed(std::uint32_t State) { FState = State; }
    std::uint32_t State() const { return FState; }

private:
    std::uint32_t FState;
};

// A new ticket: every row 5 numbers and 4 blanks (0), each number in the column
// of its decade (80 to 90 in the last), 30 different numbers. Seeds R first
// when Reseed.
TTicketGrid GenerateTicket(TGenRandom &R, bool Reseed = true);

// The number offered for the next ticket of a draw that holds Count tickets:
// 100001 + Count, a full stop and a digit 1 to 3 ("100005.2").
QString NewTicketNo(TGenRandom &R, int Count);
