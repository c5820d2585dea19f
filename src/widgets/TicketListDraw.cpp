#include "TicketListDraw.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

QColor Light3DColor()
{
    return QColor(0xE3, 0xE3, 0xE3);
}

QColor TicketRowColor(int Row)
{
    return Row % 2 == 0 ? QColor(Qt::white) : Light3DColor();
}

TTicketRowDelegate::TTicketRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void TTicketRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = TicketRowColor(index.row());
    option->palette.setColor(QPalette::Text, Qt::black);
    StyleCell(option, index);
}

void TTicketRowDelegate::StyleCell(QStyleOptionViewItem *, const QModelIndex &) const { }

void UseTicketRowLook(QAbstractItemView *View, TTicketRowDelegate *Delegate)
{
    if (!Delegate)
        Delegate = new TTicketRowDelegate(View);
    View->setItemDelegate(Delegate);
    View->setAlternatingRowColors(false);
    QPalette pal = View->palette();
    pal.setColor(QPalette::Base, Light3DColor());
    View->setPalette(pal);
}

void SetupTicketList(QTableView *View, const QList<int> &ColumnWidths, TTicketRowDelegate *Delegate)
{
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->setSelectionBehavior(QAbstractItemView::SelectRows);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    View->setShowGrid(true);
    View->setWordWrap(false);
    View->setSortingEnabled(false);
    View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    View->verticalHeader()->hide();
    View->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    View->verticalHeader()->setDefaultSectionSize(17);
    QHeaderView *header = View->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(10);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    for (int c = 0; c < ColumnWidths.size(); ++c)
        header->resizeSection(c, ColumnWidths[c]);
    UseTicketRowLook(View, Delegate);
}
