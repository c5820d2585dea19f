#pragma once
// Accessible interfaces of what the program paints itself. The ticket board
// of the game is a list of tickets, each a table of 6 x 9 cells; a cell says
// its number and whether it is crossed ("25, зачёркнут"), a blank cell says
// "пусто". Everything is read through the board's own named items, so the
// reader sees what the board paints.
#include <QString>

// Installs the board's interface. Call once after the application object
// exists (see InstallAccessibleFactory).
void InstallBoardAccessible();

// The text a ticket's cell says; Number empty for a blank cell.
QString CellSpeech(const QString &Number, bool Crossed);
