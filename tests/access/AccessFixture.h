#pragma once
// Tickets for the tests of what the player hears.
#include "storage/DrawFile.h"

#include <QList>
#include <QString>

#include <cstring>

namespace access_fixture {
// Six numbers from From on, one a row.
inline QList<int> Run(int From)
{
    return { From, From + 1, From + 2, From + 3, From + 4, From + 5 };
}
// A ticket whose five used columns hold these numbers, one a row each.
inline TTicketRecord Ticket(const QString &Nomer, const QList<QList<int>> &Columns, const QString &Seria = {},
    const QString &Mig = {})
{
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    SetFieldText(r.Nomer, Nomer);
    SetFieldText(r.Seria, Seria);
    SetFieldText(r.Mig, Mig);
    TTicketGrid g {};
    for (const QList<int> &col : Columns)
        for (int row = 0; row < 6; ++row)
            g[row][GridColumnOf(col[row])] = col[row];
    SetTicketGrid(r, g);
    return r;
}
// Row r holds 1 + r, 21 + r, 41 + r, 61 + r, 81 + r: 1, 21, 41, 61, 81 fill the first.
inline const QList<QList<int>> KindA { Run(1), Run(21), Run(41), Run(61), Run(81) };
// The other columns: 11.., 31.., 51.., 71.., 84...
inline const QList<QList<int>> KindB { Run(11), Run(31), Run(51), Run(71), Run(84) };
} // namespace access_fixture
