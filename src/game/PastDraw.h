#pragma once
// Checking a past draw from its published numbers, without widgets: the
// numbers read tour by tour, the steps a player would type for them, and a
// run of those steps on a copy of the game that tells who wins when, so the
// prizes can be asked before the game itself is played.
//
// The text: one line per tour, "I тур: 12 5 ..." (or "1 тур", "тур 1"), or
// plain numbers with a blank line between tours; blanks, commas or semicolons
// between the numbers. A tour may run over several lines.
#include "game/Game.h"

#include <QList>
#include <QString>

struct TPublishedDraw {
    QList<QList<int>> Tours; // the numbers of each tour in the order drawn
    QList<int> Lines; // the line each tour begins on, from 1
    int Count() const;
};

// False with Error naming the line and the number when the text is not a
// draw of Lottery: a number outside 1..90, a number twice, more numbers than
// a game has moves, tours out of order, a word that is no number.
bool ParsePublishedDraw(int Lottery, const QString &Text, TPublishedDraw *Out, QString *Error);

// One thing the player types: a tour button (Tour from 1) or a drawn number.
struct TPlayStep {
    int Tour = 0; // 0: a number
    QString Number;
};
// The tour of the game each published tour is played in: the later tours of
// a draw are played by the rules of the last one ("Суперлото" V, "Ваше лото" IV).
int GameTourOf(int Lottery, int PublishedTour);
// The steps for Results on a game now in tour CurTour: a tour button where
// the tour changes, every number in order.
QList<TPlayStep> PlaySteps(int Lottery, const TPublishedDraw &Results, int CurTour);

// Winners announced together after one number.
struct TAnnouncement {
    int Move = 0; // the move that brought them, from 1
    int Tour = 0;
    QList<int> Tickets; // in ticket order
};
// Plays Steps on Game (a copy) as the page plays typed numbers, every
// announcement taken with no prize, up to the end of the game.
QList<TAnnouncement> Announcements(TGame Game, const QList<TPlayStep> &Steps);

// "I" .. "XX" for a tour's number.
QString RomanTour(int Tour);
