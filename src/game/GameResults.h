#pragma once
// A game's results as the draw file keeps them: taken at the end of the game,
// or from the journal of a game left unfinished when its draw goes into the
// archive.
#include "storage/DrawResults.h"

#include <QString>

class TGame;

TDrawResults MakeDrawResults(const TGame &Game);

// Writes the game's results into the draw file at DrawPath, when that file
// still holds the game's draw (its number and its very tickets). False, with
// Error saying why, when it does not or the write failed.
bool StoreGameResults(const TGame &Game, const QString &DrawPath, QString *Error = nullptr);

// The lottery's draw file gets the results of the game its journal holds, when
// the journal belongs to that draw and has moves. Results of a finished game
// are never replaced by those of an unfinished one. False when nothing was
// written; never throws.
bool KeepJournalResults(int Lottery);
