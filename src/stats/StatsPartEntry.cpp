// The entry of libtiravo-stats.so.
#include "stats/StatsFrm.h"
#include "stats/StatsPart.h"

#include <cstring>

namespace {
const TStatsPart Table { &RunStatsWindow };
} // namespace

// Another name or version gets null instead of a table whose layout the caller would misread.
extern "C" Q_DECL_EXPORT const void *TiravoPartTable(const char *Name, int Version)
{
    return std::strcmp(Name, TStatsPart::Name) == 0 && Version == TStatsPart::Version ? &Table : nullptr;
}
