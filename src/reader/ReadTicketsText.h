#pragma once
// Tickets read from pictures written in the import's text form: a comment line
// naming the picture and the ticket's place there, then the ticket's line.
// What the reader is not sure of ends in "?", which the import refuses until
// the player has checked it and taken the mark away.
#include "reader/TicketReader.h"

#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

// The ticket's line, without its line end.
QString ReadTicketLine(const TReadTicket &T);
// The comment line before it: picture, which ticket of how many, and where.
QString ReadTicketComment(const QString &Picture, int Index, int Count, const TReadTicket &T);

// Reads every picture and writes the tickets to Out, what could not be read
// (and why) to Err. 0 when every picture gave at least one ticket, 1 when one
// gave none, 2 when no picture was named.
int ReadTicketsMain(const QStringList &Pictures, QTextStream &Out, QTextStream &Err);

// Keeps the window system's notes (a session without a runtime folder, a
// picture's odd chunk) off standard error, which is for what could not be
// read; errors still show. Inline: the program calls it before it loads the
// reader's part.
inline void QuietQtNotes()
{
    qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext &, const QString &Text) {
        if (Type == QtCriticalMsg || Type == QtFatalMsg)
            QTextStream(stderr) << Text << '\n';
    });
}
