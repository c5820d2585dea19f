#pragma once
// A ticket record made of the numbers of its six rows (each number goes to its
// column), for tests that fill a draw file.
#include "storage/DrawFile.h"

#include <QList>
#include <QString>

#include <cstring>

inline TTicketRecord TicketRecord(
    const QString &Nomer, const QList<QList<int>> &Rows, const QString &Seria = {}, const QString &Mig = {})
{
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    SetFieldText(r.Nomer, Nomer);
    SetFieldText(r.Seria, Seria);
    SetFieldText(r.Mig, Mig);
    TTicketGrid g {};
    for (int row = 0; row < 6 && row < Rows.size(); ++row)
        for (int n : Rows[row])
            g[row][GridColumnOf(n)] = n;
    SetTicketGrid(r, g);
    return r;
}
