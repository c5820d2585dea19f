#include "widgets/TicketListDraw.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <numeric>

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

QList<int> FitColumnWidths(const QList<int> &Widths, int Available)
{
    if (Widths.isEmpty() || Available <= 0)
        return Widths;
    QList<int> out = Widths;
    const int sum = std::accumulate(Widths.begin(), Widths.end(), 0);
    if (sum <= Available || Widths.size() == 1) {
        out.last() += Available - sum;
        return out;
    }
    // Too narrow: the first column ("N") stays whole, the others give way in
    // proportion to their widths.
    const int rest = std::max(0, Available - Widths.first());
    const int others = sum - Widths.first();
    int given = 0;
    for (qsizetype i = 1; i + 1 < Widths.size(); ++i) {
        out[i] = static_cast<int>(static_cast<qint64>(Widths[i]) * rest / others);
        given += out[i];
    }
    out.last() = rest - given;
    return out;
}

namespace {

// Keeps the columns within the viewport: it narrows when the vertical scroll
// bar comes, and a view wider than its columns would slide sideways.
class TColumnFit : public QObject {
public:
    TColumnFit(QTableView *View, const QList<int> &Widths)
        : QObject(View)
        , FView(View)
        , FWidths(Widths)
    {
        // The viewport does not always tell of a change of its width (the
        // scroll bar coming while the view is being shown): the view and the
        // scroll bar are watched too, and the fit made again once they settle.
        View->viewport()->installEventFilter(this);
        View->installEventFilter(this);
        View->verticalScrollBar()->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        switch (Event->type()) {
        case QEvent::Resize:
            if (Watched == FView->viewport())
                Fit();
            Later();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            Later();
            break;
        default:
            break;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    void Later()
    {
        if (FLater)
            return;
        FLater = true;
        QTimer::singleShot(0, this, [this] {
            FLater = false;
            Fit();
        });
    }

    void Fit()
    {
        // Resizing a column may move the scroll bars and so the viewport,
        // which comes back here: the widths are then worked out again.
        if (FFitting) {
            FAgain = true;
            return;
        }
        FFitting = true;
        for (int round = 0; round < 4; ++round) {
            FAgain = false;
            const QList<int> w = FitColumnWidths(FWidths, FView->viewport()->width());
            for (qsizetype c = 0; c < w.size(); ++c)
                FView->horizontalHeader()->resizeSection(static_cast<int>(c), w[c]);
            if (!FAgain)
                break;
        }
        FView->horizontalScrollBar()->setValue(0);
        FFitting = false;
    }

    QTableView *FView;
    QList<int> FWidths;
    bool FFitting = false, FAgain = false, FLater = false;
};

} // namespace

void SetupTicketList(QTableView *View, const QList<int> &ColumnWidths, TTicketRowDelegate *Delegate)
{
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->setSelectionBehavior(QAbstractItemView::SelectRows);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    View->setShowGrid(true);
    View->setWordWrap(false);
    View->setSortingEnabled(false);
    View->setTabKeyNavigation(false); // Tab leaves the list: the arrows go from row to row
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
    new TColumnFit(View, ColumnWidths);
    UseTicketRowLook(View, Delegate);
}
