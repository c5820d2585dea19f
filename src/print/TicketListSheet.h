#pragma once
// Many tickets on few pages: one line a ticket, its place in the draw, its
// number, its series and its six rows of numbers.
#include "print/PrintDoc.h"
#include "print/PrintFace.h"

#include <QList>
#include <QStringList>

struct TStoredTicket;

class TTicketListSheet : public TPrintDoc {
public:
    TTicketListSheet(const TPrintDraw &Draw, QList<TStoredTicket> Tickets);

    QString Title() const override;
    int Layout(const QSizeF &Area) override;
    void PaintContent(QPainter &P, int Index, const QRectF &Content) const override;
    QString HeaderNote(int Index) const override;

    int LinesPerPage() const { return FLines; }
    // The fields of ticket I's line: place, number, series; its rows come after.
    QStringList LineFields(int I) const;

private:
    TPrintDraw FDraw;
    QList<TStoredTicket> FTickets;
    int FLines = 1;
};
