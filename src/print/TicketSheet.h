#pragma once
// Sheets of ticket pictures, 4 or 6 to a page, the draw's title and the
// numbers of the page's tickets in its header. With the draw's results it is
// the check after a game: every ticket with its drawn numbers crossed, the
// tours it won and its prize under it, then "Итоги игры".
#include "print/PrintDoc.h"
#include "print/PrintFace.h"
#include "storage/DrawResults.h"

#include <QHash>
#include <QList>
#include <QStringList>

struct TStoredTicket;

class TTicketSheet : public TPrintDoc {
public:
    // PerPage: 4 or 6 (anything else reads as 6).
    TTicketSheet(const TPrintDraw &Draw, QList<TStoredTicket> Tickets, int PerPage = 6);

    void SetResults(const TDrawResults &Results);
    bool IsCheck() const { return FCheck; }
    // In place of the draw's caption as the document's title.
    void SetTitle(const QString &Title) { FTitle = Title; }

    QString Title() const override;
    int Layout(const QSizeF &Area) override;
    void PaintContent(QPainter &P, int Index, const QRectF &Content) const override;
    QString HeaderNote(int Index) const override;

    int PerPage() const { return FPerPage; }
    int TicketPages() const;
    // Where ticket I (from 0) lies on its page, and how large it is drawn.
    int PageOfTicket(int I) const { return I / FPerPage; }
    QRectF TicketRect(int I) const;
    double TicketScale() const { return FScale; }
    // The line under a ticket of the check: "Билет 0354127: I тур, III тур; приз 1500".
    QString TicketCaption(int I) const;
    // "Итоги игры" as lines of text, before they are wrapped to the page.
    QStringList SummaryLines() const;

private:
    struct TLine {
        QString Text;
        bool Bold = false;
        double Size = 12;
        double Indent = 0;
    };
    QList<TLine> SummaryText() const;

    TPrintFace FFace;
    QList<TStoredTicket> FTickets;
    int FPerPage;
    QString FTitle;
    bool FCheck = false;
    TDrawResults FResults;
    TTicketMarks FMarks;
    QHash<int, quint8> FTours; // by ticket (from 0): bit t - 1 for a win of tour t
    QHash<int, QString> FPrize; // by ticket
    // Layout.
    int FCols = 1, FRows = 1;
    double FScale = 1, FSlotWidth = 0, FSlotHeight = 0;
    QList<QList<TLine>> FSummaryPages;
};
