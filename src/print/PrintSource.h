#pragma once
// What the print forms take from a draw file: its title, its tickets in key
// order and, after a game, its results.
#include "print/PrintFace.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QList>
#include <QString>

struct TPrintSource {
    TPrintDraw Draw;
    QList<TStoredTicket> Tickets;
    bool HasResults = false;
    TDrawResults Results;
};

// Reads the draw file at Path, a draw of Lottery, in three passes. False, with
// Error saying why, when the file is missing or damaged; never throws.
bool ReadPrintSource(const QString &Path, int Lottery, TPrintSource *Source, QString *Error = nullptr);

// "Суперлото, тираж 354, 18 сентября 2005г.", "Ваше лото, тираж 12 (ВЛ-12), 18.09.05".
QString DrawCaption(const TPrintDraw &Draw);
QString LotteryName(int Lottery);
