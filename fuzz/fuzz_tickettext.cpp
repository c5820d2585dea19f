// Feeds arbitrary bytes as the text a player imports tickets from or pastes a
// draw's published numbers as: nothing may crash the readers, every ticket
// they take passes the entry page's checks, and a taken ticket written out
// reads back as the same ticket.
#include "entry/TicketCheck.h"
#include "entry/TicketImport.h"
#include "game/PastDraw.h"

#include "shell/MyConst.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = DecodeImportText(bytes);
    for (int lottery : { LotterySL, LotteryVL }) {
        TImportResult r = ParseTickets(lottery, QStringLiteral("ВЛ-354"), text);
        MarkDuplicates(lottery, r, {});
        for (const TImportTicket &t : r.Tickets) {
            if (!TicketFault(lottery, t.Fields, nullptr).isEmpty())
                std::abort();
            const TTicketRecord rec = MakeTicketRecord(lottery, t.Seria, t.Fields);
            const TImportResult again
                = ParseTickets(lottery, QStringLiteral("ВЛ-354"), ExportLine(lottery, rec));
            if (again.Tickets.size() != 1 || !again.Refused.isEmpty()
                || again.Tickets[0].Fields.Grid != t.Fields.Grid)
                std::abort();
        }
        TPublishedDraw draw;
        QString error;
        if (ParsePublishedDraw(lottery, text, &draw, &error))
            for (int tour = 1; tour <= 6; ++tour)
                PlaySteps(lottery, draw, tour);
    }
    return 0;
}
