// The entry of libtiravo-reader.so.
#include "reader/ReadTicketsText.h"
#include "reader/ReaderPart.h"

namespace {
TReadResult Read(const QImage &Picture, const TReadProgress &Progress)
{
    TTicketReader reader;
    return reader.Read(Picture, Progress);
}

const TReaderPart Table {
    &Read,
    &LoadTicketPicture,
    &DecodeTicketPicture,
    &TicketPictureFault,
    [](const TReadTicket &T) { return T.Uncertain(); },
    [](const TReadTicket &T) { return T.DoubtfulCells(); },
    &ReadTicketLine,
    &ReadTicketComment,
    &ReadTicketsMain,
};
} // namespace

extern "C" Q_DECL_EXPORT const void *TiravoPart(int Version)
{
    return Version == TReaderPart::Version ? &Table : nullptr;
}
