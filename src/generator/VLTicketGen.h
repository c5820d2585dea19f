#pragma once
// What a random "Ваше лото" ticket has besides its grid: three "Миг удачи"
// numbers and a number of seven digits.
#include "generator/TicketGen.h"

#include <array>

// Three different numbers from 1 to 90, in the order drawn (0 is never drawn,
// so it could never win).
std::array<int, 3> GenerateMig(TGenRandom &R);
// The number offered for the next "Ваше лото" ticket of a draw that holds
// Count tickets: 1000001 + Count, seven digits as the entry page takes them
// and as the lucky-number tour reads them.
QString NewVLTicketNo(int Count);
