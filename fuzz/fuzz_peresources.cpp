// Feeds arbitrary bytes to the PE resource reader as a voice library: loading,
// searching and listing must give a result, never a crash, and end soon.
#include "platform/PeResources.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TPeResources r;
    r.Load(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    r.Find(QStringLiteral("WAVES"), QStringLiteral("S1"));
    r.Find(QStringLiteral("waves"), QStringLiteral("s90"));
    r.Find(QStringLiteral("#10"), QStringLiteral("#1"));
    for (const TPeResources::TEntry &e : r.Entries(256))
        (void)e.Data.size();
    return 0;
}
