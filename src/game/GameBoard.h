#pragma once
// The game board "SB1": one scroll view that paints, from the game, only the
// tickets in sight: the picture of the printed ticket, the labels of its title
// and number, every number of its grid, and the crosses and marks laid on it.
// The items keep their names ("Labelcb_3_2_4", "ImageKrest_3_2_4",
// "WinImage_7_2", "Imagemig2_5", ...), so they can be looked up by name.
#include <QAbstractScrollArea>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class TGame;

class TGameBoard : public QAbstractScrollArea {
    Q_OBJECT
public:
    TGameBoard(const TGame &Game, QWidget *Parent);

    // The game was opened anew: the scroll range follows its tickets.
    void GameOpened();
    // These tickets (from 1) changed: repainted when they are in sight.
    void TicketsChanged(const QList<int> &Tickets);

    // Items by name, in the board's coordinates (the first ticket at the top).
    bool HasItem(const QString &Name) const;
    QRect ItemRect(const QString &Name) const;
    QString ItemText(const QString &Name) const; // of a label; empty otherwise

    // The vertical scroll position (clamped by the scroll bar).
    int ScrollPosition() const;
    void SetScrollPosition(int Y);

    static QString NumberLabelName(int N, int Row, int Col); // rows and columns from 1

    // Large print: the tickets drawn at Percent of their size. Item places
    // and scroll positions stay in the tickets' own units.
    void SetScale(int Percent);
    int Scale() const { return FScale; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    // What a name stands for; Kind None when the name names no item.
    struct TItem {
        enum TKind { None, Picture, Ring, Label, Number, Cross, MigMark, WinMark } Kind = None;
        int Ticket = 0;
        int Index = -1; // of a label in the ticket's table
        int Row = 0, Col = 0; // of a number, a cross; K of a "Миг удачи" mark; tour of a win mark
    };
    TItem Parse(const QString &Name) const;
    QRect LocalRect(const TItem &Item) const; // relative to its ticket's picture
    QString LabelText(int Ticket, int Index) const;
    void PaintTicket(QPainter &P, int Ticket) const;
    void UpdateScrollRange();

    const TGame &FGame;
    int FScale = 100;
    QPixmap FPicture, FCross, FMigCross, FWin[5];
    QFont FWindowBold, FArial7, FArial8, FArial12;
};
