/*
 * Turns the raw strings of a draw title or a ticket into the lines printed on it, keeping no
 * state.
 */
#include "face/TicketFace.h"

#include "storage/DrawFile.h"

QString SLSeriaText(const QString &NomTir)
{
    // Pads but does not cut: "7" gives "007", "1234" stays whole.
    return QStringLiteral("Серия ") + NomTir.rightJustified(3, QLatin1Char('0'));
}

QString SLEfirText(const QString &DataTir)
{
    return QStringLiteral("Эфир-") + FormatDrawDate(LotterySL, DataTir) + QStringLiteral("18:05");
}

QString SLChannelText(int Line)
{
    return Line == 0 ? QStringLiteral("Первый Национальный") : QStringLiteral("телеканал");
}

QString SLNomerText(const QString &Nomer)
{
    return QStringLiteral("N ") + Nomer;
}

QString VLSeriaNomerText(const QString &Seria, const QString &Nomer)
{
    return Seria + QStringLiteral(" №") + Nomer;
}
