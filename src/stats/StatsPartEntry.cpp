// The entry of libtiravo-stats.so.
#include "stats/StatsFrm.h"
#include "stats/StatsPart.h"

namespace {
const TStatsPart Table { &RunStatsWindow };
} // namespace

extern "C" Q_DECL_EXPORT const void *TiravoPart(int Version)
{
    return Version == TStatsPart::Version ? &Table : nullptr;
}
