#pragma once
// Many tickets at once, without widgets: the text of a file or of the
// clipboard read into tickets and refused lines, and the tickets of a draw
// written back as such a text.
//
// One ticket a line: its number, for "Ваше лото" its series (when left out,
// the draw's) and its three "Миг удачи" numbers, then the numbers of its grid,
// separated by blanks, commas or semicolons; "|" between rows. Without "|" a
// line holds 30 numbers, five a row. Or a line with the number (and the series
// and "Миг удачи" numbers) alone, followed by six lines of a row each.
#include "entry/TicketCheck.h"
#include "storage/DrawFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TImportTicket {
    int Line = 0, LastLine = 0; // lines of the text it came from, from 1
    TTicketFields Fields;
    QString Seria; // "Ваше лото"
    QString Key; // as the ticket list names it: number, or series and number
    int SameAsLine = 0; // an earlier line of the text holds the same ticket
    int SameAsTicket = 0; // the key number of the draw's ticket with the same name
    bool Duplicate() const { return SameAsLine != 0 || SameAsTicket != 0; }
};

struct TImportRefusal {
    int Line = 0, LastLine = 0;
    QString Reason;
    QString Text; // the line as it stands
};

// The refused lines listed with their text for the preview; the rest are
// only counted, so a file of garbage costs no more than a file of tickets.
inline constexpr int MaxListedRefusals = 1000;
// A ticket line is some 110 characters: a longer line is refused unread.
inline constexpr int MaxImportLineLength = 4096;

struct TImportResult {
    QList<TImportTicket> Tickets;
    QList<TImportRefusal> Refused; // the first MaxListedRefusals refused lines
    int RefusedCount = 0; // every refused line, listed or not
    int Duplicates() const;
};

// Bytes of a file as text: UTF-8 when they are valid UTF-8 (a byte order mark
// dropped), UTF-16 with its byte order mark or, without one, when every other
// byte is mostly zero, else Windows-1251.
QString DecodeImportText(const QByteArray &Bytes);
// The largest ticket file read: some three hundred thousand tickets.
inline constexpr qint64 MaxImportFileSize = 32 * 1024 * 1024;

// Reads the tickets of Text for Lottery; Seria is the draw's series for
// "Ваше лото" lines that leave it out. Line ends CR LF, LF or CR.
TImportResult ParseTickets(int Lottery, const QString &Seria, const QString &Text);

// Marks the tickets named like an earlier one of the text or like one of the
// draw's (Stored: the draw's tickets).
void MarkDuplicates(int Lottery, TImportResult &Result, const QList<TStoredTicket> &Stored);

// One line of the text a ticket is exported as (without its line end).
QString ExportLine(int Lottery, const TTicketRecord &Rec);
// The tickets of a draw as text, one line each, ended by LF, in UTF-8.
QByteArray ExportTickets(int Lottery, const QList<TStoredTicket> &Tickets);

// Adds the tickets to the draw file, all of them or none, as the entry page
// saves them; false (nothing added, Error saying why) when the write failed.
// First receives the key number of the first.
bool AddImportedTickets(int Lottery, TDataFile &File, const QList<TImportTicket> &Tickets,
    int *First = nullptr, QString *Error = nullptr);
