#pragma once
// The ticket picture of the generator window: the blank "Суперлото" ticket on
// the panel GPanel1, the draw's title and the ticket number over it, and a
// label for each number of the ticket shown, named "GLabelcb_" + row + "_" +
// column (both from 1). A label that does not exist gives none.
#include "generator/TicketGen.h"

#include <QString>

class QLabel;
class QWidget;

class TGenPicture {
public:
    // Lays the picture and its fixed labels on GPanel1.
    explicit TGenPicture(QWidget *GPanel1);

    // GTirLab, GSerLab and GEfirLab.
    void ShowTitle(const QString &NomTir, const QString &SerText, const QString &EfirText);
    // GNomLab: "N " + the ticket number.
    void ShowNumber(const QString &NomText);
    // The numbers of Grid (0: a blank cell) in place of those shown.
    void ShowGrid(const TTicketGrid &Grid);
    void FreeCellLabels();

    QLabel *FindLabel(const QString &Name) const;
    static QString CellLabelName(int Row, int Col); // from 1

private:
    QWidget *FPanel;
};
