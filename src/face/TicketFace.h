#pragma once
// The texts printed in a ticket's header, the same on the entry page's
// preview, the game board and the generator's ticket.
#include <QString>

// "Суперлото": "Серия 077" of draw 77.
QString SLSeriaText(const QString &NomTir);
// "Суперлото": the air time, "Эфир-18 сентября 2005г.,18:05".
QString SLEfirText(const QString &DataTir);
// "Суперлото": the channel under the air time, Line 0 or 1.
QString SLChannelText(int Line);
// "Суперлото": the ticket number, "N 0123456".
QString SLNomerText(const QString &Nomer);
// "Ваше лото": series and number, "ВЛ-077 №123456".
QString VLSeriaNomerText(const QString &Seria, const QString &Nomer);
