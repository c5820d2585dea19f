// Feeds arbitrary bytes as one stored ticket record: its fields, its grid and
// the rules of the grid must read without a crash, and a grid that passes the
// rules must come back unchanged from its row texts.
#include "storage/DrawFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TTicketRecord rec;
    std::memset(&rec, 0, sizeof rec);
    std::memcpy(&rec, data, std::min(size, sizeof rec));
    FieldText(rec.Seria);
    FieldText(rec.Nomer);
    const QString mig = FieldText(rec.Mig);
    const TTicketGrid grid = TicketGrid(rec);
    GridCount(grid);
    QString why;
    if (CheckGrid(grid, &why)) {
        TTicketRecord again;
        std::memset(&again, 0, sizeof again);
        SetTicketGrid(again, grid);
        if (TicketGrid(again) != grid || GridCount(grid) > 30)
            std::abort();
    }
    for (int r = 0; r < 6; ++r) {
        const QString row = FieldText(rec.Rows[r]);
        TicketKeyNumber(row);
        FormatDrawDate(LotterySL, row);
        FormatDrawDate(LotteryVL, row);
    }
    TicketKeyNumber(mig);
    return 0;
}
