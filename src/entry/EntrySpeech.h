#pragma once
// What a number typed on the entry page did, in one sentence for a player who
// listens: the row it went into and how full that row is, the number it took
// the place of, or why it was not taken.
#include "entry/TicketEntry.h"

#include <QString>

// The entry as it stood before Number was typed.
struct TEntryBefore {
    int Row = 0; // the current row, from 0
    int Old = 0; // the number in Number's column of that row, 0 for none
    bool Selected = false; // Number was on the ticket already
    bool TicketComplete = false;
};
TEntryBefore EntryBefore(const TTicketEntry &Entry, int Number);

// Entry is the ticket after the typed Number; Accepted what its Panel1Click returned.
QString EntrySpeech(const TEntryBefore &Before, const TTicketEntry &Entry, int Number, bool Accepted);
