#pragma once
// What a ticket must hold before it is saved, and the record it is saved as:
// one place for the entry page's "OK" and for the import of many tickets.
#include "storage/DrawFile.h"

#include <QString>

#include <array>

struct TTicketFields {
    QString Nomer;
    std::array<QString, 3> Mig; // "Ваше лото" only
    TTicketGrid Grid {};
};

// Where the page puts the focus for a fault.
enum class TTicketField { None, Nomer, Mig1, Mig2, Mig3 };

// The widest ticket number the entry page takes: 8 characters for "Суперлото"
// (digits and the point, as in 100001.2), 7 for "Ваше лото".
int TicketNoWidth(int Lottery);

// The first reason the ticket cannot be saved, in the words the entry page
// shows it with; empty when it can. A "Ваше лото" ticket need not be complete.
QString TicketFault(int Lottery, const TTicketFields &T, TTicketField *Field = nullptr);

// The record the entry page saves for the ticket: zeros but for the fields,
// each cut to its width; Seria and Mig only for "Ваше лото".
TTicketRecord MakeTicketRecord(int Lottery, const QString &Seria, const TTicketFields &T);
