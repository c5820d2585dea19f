#pragma once
// The ticket reader as a part of its own (libtiravo-reader.so): OpenCV and the
// recogniser are loaded when a picture is first read, not at start-up. The
// program reaches the reader only through this table.
#include "platform/PartLoader.h"
#include "reader/TicketReader.h"

#include <QStringList>

class QTextStream;

struct TReaderPart {
    static constexpr char Name[] = "reader";
    static constexpr int Version = 1;
    static QString Title() { return QStringLiteral("чтение билетов с картинок"); }

    // TTicketReader::Read with a reader of its own.
    TReadResult (*Read)(const QImage &Picture, const TReadProgress &Progress);
    QImage (*LoadPicture)(const QString &Path, QString *Why); // LoadTicketPicture
    QImage (*DecodePicture)(const QByteArray &Bytes, QString *Why); // DecodeTicketPicture
    QString (*PictureFault)(const QImage &Picture); // TicketPictureFault
    bool (*Uncertain)(const TReadTicket &Ticket);
    int (*DoubtfulCells)(const TReadTicket &Ticket);
    QString (*TicketLine)(const TReadTicket &Ticket); // ReadTicketLine
    QString (*TicketComment)(const QString &Picture, int Index, int Count, const TReadTicket &Ticket);
    int (*ReadTicketsMain)(const QStringList &Pictures, QTextStream &Out, QTextStream &Err);
};

// The reader, loaded on first use; null with the reason (Russian) when its
// part is missing.
inline const TReaderPart *ReaderPart(QString *Why = nullptr)
{
    return LoadPartTable<TReaderPart>(Why);
}
