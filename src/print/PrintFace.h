#pragma once
// The printed ticket as the entry page shows it, painted rather than laid out
// of labels: the lottery's ticket picture, the draw's title, the ticket's
// number and its numbers as text in their cells; for the check after a game
// also the crosses on the drawn numbers and the marks of the tours it won.
// Coordinates are the picture's pixels (1/96 inch), so one face serves the
// screen, the preview and paper alike.
#include "storage/DrawFile.h"

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

class QPainter;

// One ticket to print and the draw it belongs to.
struct TPrintTicket {
    QString Nomer;
    QString Seria; // "Ваше лото": the ticket's own series, else the draw's is shown
    QString Mig; // "Ваше лото": "Миг удачи" numbers, "3,17,90"
    TTicketGrid Grid {}; // 0: a blank cell
};

// The draw whose tickets are printed.
struct TPrintDraw {
    int Lottery = LotterySL;
    QString NomTir;
    QString DataTir;
    QString SerTir; // "Ваше лото": the draw's series
};

// What a game left on a ticket.
struct TTicketMarks {
    std::array<std::uint64_t, 2> Drawn {}; // bit n: number n was drawn
    std::uint8_t ToursWon = 0; // bit t - 1: tour t
};

TPrintTicket PrintTicketOf(const TTicketRecord &Rec);
// "Суперлото": 450 x 212, "Ваше лото": 450 x 226.
QSize PrintFaceSize(int Lottery);

class TPrintFace {
public:
    explicit TPrintFace(const TPrintDraw &Draw);

    QSize Size() const { return PrintFaceSize(FDraw.Lottery); }
    // Paints the ticket with its top left corner at the painter's origin;
    // Marks, when given, adds the crosses and win marks.
    void Paint(QPainter &P, const TPrintTicket &Ticket, const TTicketMarks *Marks = nullptr) const;

    // The texts laid over the picture, as the entry page words them.
    QString NomerText(const TPrintTicket &Ticket) const;
    const TPrintDraw &Draw() const { return FDraw; }

private:
    TPrintDraw FDraw;
    // Shared by every ticket painted: a printer keeps one copy of each.
    QPixmap FPicture, FCross, FMigCross, FWin[5];
    QFont FBold, FArial7, FArial8, FArial12;
};
