#pragma once
// What a step of the game did, told in one short Russian sentence for a player
// who listens instead of looking: built only from what the game returned for
// the step, so it costs next to nothing beside the move itself.
#include "game/Game.h"

#include <QList>
#include <QString>

// A number drawn: on how many tickets it was crossed, the tickets that won
// with it ("Билет №100001 — I тур"), else the tickets one number short and
// the numbers they wait for.
QString DrawnSpeech(const TGame &Game, const QString &Number, const TGameChange &Change);
// A move taken back: from how many tickets its crosses went, and the wins it
// took back; WinsBefore are the game's wins as they stood before the undo.
QString UndoSpeech(
    const TGame &Game, const QString &Number, const TGameChange &Change, const QList<TWin> &WinsBefore);
// The tour switched to (1 to 5, 6 the lucky number) and what wins in it.
QString TourSpeech(const TGame &Game, int Tour);
// The lucky-number check: on how many tickets the number matched.
QString LuckySpeech(const QString &Lucky, const TGameChange &Change);
// A number the game did not take, with the reason the notice line shows.
QString RefusalSpeech(const QString &Why);

// "1 билете", "3 билетах": after "на"; "1 билета", "3 билетов": after "с".
QString TicketsPrepositional(int N);
QString TicketsGenitive(int N);
