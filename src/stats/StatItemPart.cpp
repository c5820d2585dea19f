// The menu item of the program: the window comes from its part, loaded the
// first time; a part that is missing or broken is told, the program goes on.
#include "shell/MessageBox.h"
#include "stats/StatItem.h"
#include "stats/StatsPart.h"

#include <QApplication>

void StatItemClick(QWidget *Parent, int Lottery)
{
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TStatsPart *part = LoadPartTable<TStatsPart>(&why);
    QApplication::restoreOverrideCursor();
    if (!part) {
        ErrorBox(why);
        return;
    }
    part->Run(Parent, Lottery);
}
