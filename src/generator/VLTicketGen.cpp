/*
 * Draws three extra numbers, redrawing any repeat of those already taken, and makes ticket numbers
 * by adding the count to a base.
 */
#include "generator/VLTicketGen.h"

#include <algorithm>

std::array<int, 3> GenerateMig(TGenRandom &R)
{
    std::array<int, 3> mig {};
    for (int k = 0; k < 3; ++k) {
        int n;
        do
            n = R.RandomRange(1, 91);
        while (std::find(mig.begin(), mig.begin() + k, n) != mig.begin() + k);
        mig[k] = n;
    }
    return mig;
}

QString NewVLTicketNo(int Count)
{
    return QString::number(1000001 + Count);
}
