#include "TicketListDraw.h"

#include <QAbstractItemView>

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
