#pragma once
// Accessible interfaces of what the program paints itself. The ticket board
// of the game is a list of tickets, each a table of 6 x 9 cells; a cell says
// its number and whether it is crossed ("25, зачёркнут"), a blank cell says
// "пусто". Everything is read through the board's own named items, so the
// reader sees what the board paints.
#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

// The interface for a widget of class ClassName, or none when it is not one
// of ours.
QAccessibleInterface *BoardAccessible(const QString &ClassName, QWidget *Widget);

// An interface asked for while Object was still being built was made for
// the base class it was then. This drops it when it is not one of ours, so
// that the next question makes the right one. Call it when Object is whole.
void ForgetForeignInterface(QObject *Object);

// The text a ticket's cell says; Number empty for a blank cell.
QString CellSpeech(const QString &Number, bool Crossed);
