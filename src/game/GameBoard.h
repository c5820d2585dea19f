#pragma once
// The game board: a scroll box "SB1" on the game panel with one picture of the
// printed ticket per ticket, one under the other, and over each picture the
// labels of its title, its number and every number of its grid. Every item has
// its name and is found again by it.
#include "DrawFile.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>

#include <QScrollArea>
class QWidget;

// One ticket of the draw as the board shows it; an empty record for a key the
// file lacks.
struct TBoardTicket {
    int Number = 0; // 1 to TicketCount
    TTicketRecord Rec {};
};

class TGameBoard {
public:
    explicit TGameBoard(QWidget *GamePanel);
    ~TGameBoard();
    TGameBoard(const TGameBoard &) = delete;
    TGameBoard &operator=(const TGameBoard &) = delete;

    // Builds the board of Lottery for the tickets given, in their order; the
    // names of the number labels go to NumberLabels.
    void Build(int Lottery, const QList<TBoardTicket> &Tickets);
    // Frees "SB1" with everything on it.
    void Free();
    bool IsBuilt() const { return FBox != nullptr; }

    QScrollArea *Box() const { return FBox.data(); }
    // The item of that name on the board, or none.
    QWidget *Item(const QString &Name) const { return FItems.value(Name); }
    QLabel *Label(const QString &Name) const { return qobject_cast<QLabel *>(Item(Name)); }
    // An item's place in the board's coordinates (the first ticket at the top).
    QRect ItemRect(const QString &Name) const;

    // A cross picture over the number label LabelName ("Labelcb_12_3_5" gets
    // "ImageKrest_12_3_5"); its name is returned.
    QString CrossOut(const QString &LabelName);
    // The "Миг удачи" mark over label "Labelmig" + K + "_" + N.
    QString MarkMig(int K, int N);
    // The win mark of ticket N for Tour ("WinImage_7_2") at Pos on its picture.
    QString LayWinMark(int N, int Tour, QPoint Pos);
    // Removes a mark laid by the three above.
    void RemoveItem(const QString &Name);

    // The board's vertical scroll position (clamped by the scroll bar).
    int ScrollPosition() const;
    void SetScrollPosition(int Y);

    static QString NumberLabelName(int N, int Row, int Col); // rows and columns from 1

private:
    QLabel *NewLabel(const QString &Name, const QRect &Rect, const QFont &Font, Qt::Alignment Align,
        const QString &Text, bool SizeToText = false);
    void Add(QWidget *W, const QString &Name);
    void BuildSLTicket(const TBoardTicket &T, int Top);
    void BuildVLTicket(const TBoardTicket &T, int Top);
    void BuildNumberLabels(int Lottery, const TBoardTicket &T, int Top);

    // The panel (and the box on it) may go with the window before the board.
    QPointer<QWidget> FGamePanel;
    QPointer<QScrollArea> FBox;
    QPointer<QWidget> FContent;
    QWidget *FTicketPanel = nullptr; // the ticket being built
    QHash<QString, QWidget *> FItems;
};
