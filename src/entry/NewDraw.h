#pragma once
#include <functional>

struct TCurrentDraws;
class TEntryPage;

// "Новый" of either lottery (Tag 1 or 2): warns that the old draw goes, asks for
// the new one and opens the entry page for it. MayReplace, when given, is asked
// first whether the lottery's current draw may go (it may offer to keep it).
// The draws follow a new one made.
void NewSLItemClick(int Tag, const TCurrentDraws &Draws, TEntryPage &Page,
    const std::function<bool(int Lottery)> &MayReplace = {});
