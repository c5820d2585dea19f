// Feeds arbitrary bytes as a picture of tickets (a file opened, dropped or
// pasted): nothing may crash the decoder or the reader, a picture refused or
// without a ticket says why, and every ticket read keeps to the ticket's rules
// wherever the reader vouches for it; a ticket it is sure of imports as it
// stands.
#include "entry/TicketImport.h"
#include "reader/ReadTicketsText.h"
#include "reader/TicketReader.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Holds)
{
    if (!Holds)
        std::abort();
}

void CheckTicket(const TReadTicket &T, const QImage &Picture)
{
    Check(T.Lottery == LotterySL || T.Lottery == LotteryVL);
    Check(!T.Crop.isNull() && QRect(QPoint(0, 0), Picture.size()).contains(T.Box));
    for (int r = 0; r < 6; ++r) {
        int filled = 0;
        for (int c = 0; c < 9; ++c) {
            const int n = T.Grid[size_t(r)][size_t(c)];
            filled += n != 0;
            Check(n == 0 || T.Doubt[size_t(r)][size_t(c)] || GridColumnOf(n) == c);
        }
        Check(filled == 5);
    }
    for (int k = 0; k < 3; ++k)
        Check(T.MigDoubt[size_t(k)] || T.Mig[size_t(k)].toInt() <= 90);
    if (T.Uncertain())
        return;
    const TImportResult again = ParseTickets(T.Lottery, T.Seria, ReadTicketLine(T));
    Check(again.Tickets.size() == 1 && again.RefusedCount == 0 && again.Tickets[0].Fields.Grid == T.Grid);
}

} // namespace

// The font library keeps what it loaded to the end of the process; the
// recogniser's line finder (Debian's 5.3) loses a row's few bytes on some
// lines it is given.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:tesseract::make_single_row\n";
}

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv)
{
    // The reader draws the face's digits: a window system's application,
    // the offscreen one.
    // Kept to the end: destroyed among the statics, it would outlive the
    // font cache it clears.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*Argc, *Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TTicketReader &reader = *new TTicketReader;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString why;
    const QImage picture = DecodeTicketPicture(bytes, &why);
    if (picture.isNull()) {
        Check(!why.isEmpty());
        return 0;
    }
    Check(why.isEmpty() && TicketPictureFault(picture).isEmpty());
    // Pictures of a few hundred thousand pixels reach every step of the
    // reader; larger ones only slow the search down.
    if (qint64(picture.width()) * picture.height() > 1'000'000)
        return 0;
    const TReadResult r = reader.Read(picture);
    Check(!r.Cancelled && r.Tickets.isEmpty() != r.Error.isEmpty());
    for (const TReadTicket &t : r.Tickets)
        CheckTicket(t, picture);
    return 0;
}
