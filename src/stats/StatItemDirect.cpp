// The menu item of a program that links the window itself.
#include "stats/StatItem.h"
#include "stats/StatsFrm.h"

void StatItemClick(QWidget *Parent, int Lottery)
{
    RunStatsWindow(Parent, Lottery);
}
