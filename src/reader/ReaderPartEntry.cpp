// The entry of libtiravo-reader.so.
#include "reader/ReadTicketsText.h"
#include "reader/ReaderPart.h"

#include <cstring>

namespace {
// Prepares a reader for this one call, so calls share no reader state.
TReadResult Read(const QImage &Picture, const TReadProgress &Progress)
{
    TTicketReader reader;
    return reader.Read(Picture, Progress);
}

// Filled by position, so the entries must stand in the order of TReaderPart's fields.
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

// Name must not be null; a wrong name or version gets a null table.
extern "C" Q_DECL_EXPORT const void *TiravoPartTable(const char *Name, int Version)
{
    return std::strcmp(Name, TReaderPart::Name) == 0 && Version == TReaderPart::Version ? &Table : nullptr;
}
