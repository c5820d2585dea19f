// Feeds arbitrary bytes as a draw's results record: nothing may crash the
// reader, and what it takes must write out and read back the same.
#include "storage/DrawResults.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TDrawResults r;
    if (!DecodeDrawResults(bytes, &r))
        return 0;
    r.Undrawn();
    for (int t = 0; t <= 6; ++t)
        r.TourEndMove(t);
    TDrawResults again;
    if (!DecodeDrawResults(EncodeDrawResults(r), &again))
        std::abort();
    // Texts lose their tabs and line breaks on the way out; a second round changes nothing.
    TDrawResults third;
    if (!DecodeDrawResults(EncodeDrawResults(again), &third) || !(third == again))
        std::abort();
    return 0;
}
