#pragma once
// The look both ticket lists share (the entry page's and the game page's): rows
// alternate between white (first, third, ...) and the light 3D colour.
#include <QColor>
#include <QStyledItemDelegate>

#include <QList>

class QAbstractItemView;
class QTableView;

// The light 3D colour of the lists' backgrounds.
QColor Light3DColor();
// White for an even row index, the light 3D colour for an odd one.
QColor TicketRowColor(int Row);

class TTicketRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TTicketRowDelegate(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    // A list's own colours and fonts per cell, on top of the row background.
    virtual void StyleCell(QStyleOptionViewItem *option, const QModelIndex &index) const;
};

// Gives View the shared drawing (a TTicketRowDelegate unless Delegate is given)
// and the light 3D background below its last row.
void UseTicketRowLook(QAbstractItemView *View, TTicketRowDelegate *Delegate = nullptr);

// The widths columns of these widths get in a viewport Available wide: the last
// takes what is left over; when they do not fit, the first keeps its width and
// the others narrow in proportion, so that together they fill it exactly.
QList<int> FitColumnWidths(const QList<int> &Widths, int Available);

// A ticket list as both pages have it: read-only, whole rows, one at a time,
// grid lines, columns of these widths fitted to the viewport (FitColumnWidths,
// again whenever it changes, as when the scroll bar comes) and rows 17 high,
// no row header, no sorting by a header click, and the shared row look
// (Delegate as above).
void SetupTicketList(
    QTableView *View, const QList<int> &ColumnWidths, TTicketRowDelegate *Delegate = nullptr);
