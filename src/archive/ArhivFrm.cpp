/*
 * Fills a dialog with the archive's draws as a two-level tree and prints or deletes the selected
 * one. FillList reads the rows from the store and hangs each draw under the header before it,
 * leaving the lottery, the header flag, the entry name and the results flag in the item's data
 * roles. The row delegate and the button handlers work from those roles alone. A selection or a
 * click goes through ListView1Change, which shows or hides the two buttons. A deletion goes to the
 * store first, then to the FDeleted callback, and ends with a fresh FillList.
 */
#include "archive/ArhivFrm.h"
#include "shell/FixedDialog.h"

#include "archive/ArchiveArt.h"
#include "print/PrintFrm.h"
#include "shell/GradPan.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"
#include "storage/ArchiveStore.h"
#include "widgets/ClickImage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The selected row in bold, a grid line under every row.
class TArchiveRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override
    {
        // The base call fills in the font and state from the index, so the bold has to be set
        // after it or it would be overwritten.
        QStyledItemDelegate::initStyleOption(Option, Index);
        Option->font.setBold(Option->state & QStyle::State_Selected);
    }
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QStyledItemDelegate::paint(Painter, Option, Index);
        // The same painter goes on to the other rows, so the pens and font set below are undone by
        // the restore at the end.
        Painter->save();
        if (Index.data(TArhivFrm::RoleResults).toBool()) { // a draw whose results are kept
            QStyleOptionViewItem o = Option;
            // Option arrives without the item's text and icon size; filling the copy gives the
            // caption and the bold font the width below is measured with.
            initStyleOption(&o, Index);
            const QString mark = QStringLiteral("итоги");
            const QFontMetrics fm(o.font);
            // Estimated right end of the caption: the row's left edge, the icon, 8 pixels of
            // spacing, then the text. For a draw indented by 19 with an icon 19 wide the text
            // starts at 46, so a caption of 120 pixels ends at 166.
            const int textEnd = o.rect.left() + o.decorationSize.width() + 8 + fm.horizontalAdvance(o.text);
            const QColor green = (o.state & QStyle::State_Selected) ? o.palette.highlightedText().color()
                                                                    : QColor(0, 128, 0);
            Painter->setPen(green);
            // The word needs 6 pixels of air after the caption and 4 before the right edge. With
            // the caption ending at 166 and a word 30 wide, the row's right edge must be at 206 or
            // more.
            if (textEnd + 6 + fm.horizontalAdvance(mark) <= o.rect.right() - 4) {
                Painter->setFont(o.font);
                Painter->drawText(o.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, mark);
            } else { // a long caption in bold leaves room for a tick only
                const QPoint c(o.rect.right() - 9, o.rect.center().y());
                Painter->setPen(QPen(green, 2));
                Painter->drawPolyline(QPolygon({ c + QPoint(-4, 0), c + QPoint(-1, 3), c + QPoint(4, -4) }));
            }
        }
        Painter->setPen(QColor(220, 220, 220));
        // The line runs under the indent too, as across a grid.
        Painter->drawLine(0, Option.rect.bottom(),
            Option.widget ? Option.widget->width() : Option.rect.right(), Option.rect.bottom());
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(Option, Index);
        // Keeps a row at least 21 pixels high, so that the 19-pixel icon fits above the line drawn
        // along the bottom.
        s.setHeight(std::max(s.height(), 21));
        return s;
    }
};

// The pointing hand over a row, the arrow elsewhere.
class THotRowCursor : public QObject {
public:
    // The list becomes the parent and deletes this object with itself, which is why the caller
    // keeps no pointer to it.
    explicit THotRowCursor(QTreeWidget *List)
        : QObject(List)
        , FList(List)
    {
        // Without tracking, moves arrive only while a mouse button is held down. They go to the
        // viewport, not to the tree, so the filter sits there.
        List->viewport()->setMouseTracking(true);
        List->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent *>(Event)->position().toPoint();
            if (FList->itemAt(pos))
                FList->viewport()->setCursor(HandCursor());
            else
                FList->viewport()->unsetCursor();
        }
        // Moves are only watched, not consumed: the list still gets them for its own handling.
        return QObject::eventFilter(Watched, Event);
    }

private:
    QTreeWidget *FList;
};

} // namespace

// Builds the strip with its two buttons, then the list, then the connections, and fills the list
// last, since FillList needs FListView1 to exist. Deleted may be empty; it is tested before it is
// called.
TArhivFrm::TArhivFrm(QWidget *Parent, std::function<void(int)> Deleted)
    : QDialog(Parent)
    , FDeleted(std::move(Deleted))
{
    setObjectName(QStringLiteral("ArhivFrm"));
    MakeFixedDialog(this, QStringLiteral("Архив тиражей"), QSize(242, 316));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FGradPan3 = new TGradPan(this);
    FGradPan3->setObjectName(QStringLiteral("GradPan3"));
    FGradPan3->SetColors(QColor(128, 128, 128), QColor(192, 192, 192)); // grey up to silver
    FGradPan3->setFixedHeight(25);
    auto *strip = new QHBoxLayout(FGradPan3);
    strip->setContentsMargins(8, 0, 6, 0);
    auto *caption = new QLabel(QStringLiteral("Сохраненные тиражи"), FGradPan3);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setFont(WindowFont(true));
    caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    strip->addWidget(caption, 1);
    FImage3 = new TClickImage(FGradPan3);
    FImage3->setObjectName(QStringLiteral("Image3"));
    FImage3->setPixmap(DeletePicture());
    FImage3->setFixedSize(15, 15);
    FImage3->setCursor(HandCursor());
    FImage3->setToolTip(QStringLiteral("Удалить сохраненный тираж."));
    // Both buttons start hidden, because nothing is selected yet; ListView1Change brings them out
    // for a draw.
    FImage3->hide();
    // The selected draw's tickets and check on paper or in a PDF.
    FPrintBtn = new QToolButton(FGradPan3);
    FPrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    FPrintBtn->setText(QStringLiteral("Печать"));
    FPrintBtn->setToolTip(QStringLiteral("Напечатать сохраненный тираж или сохранить его в PDF."));
    FPrintBtn->setAutoRaise(true);
    FPrintBtn->setFont(WindowFont());
    FPrintBtn->setCursor(HandCursor());
    FPrintBtn->setFixedHeight(21);
    FPrintBtn->hide();
    strip->addWidget(FPrintBtn);
    strip->addWidget(FImage3);
    layout->addWidget(FGradPan3);

    FListView1 = new QTreeWidget(this);
    FListView1->setObjectName(QStringLiteral("ListView1"));
    FListView1->setColumnCount(1);
    FListView1->setHeaderLabels({ QStringLiteral("Тираж") });
    FListView1->setHeaderHidden(true);
    FListView1->header()->setStretchLastSection(true);
    FListView1->setRootIsDecorated(false);
    // The player cannot fold a group, so the expandAll in FillList keeps every draw in view.
    FListView1->setItemsExpandable(false);
    FListView1->setIndentation(19);
    FListView1->setIconSize(QSize(19, 19));
    FListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    FListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FListView1->setSortingEnabled(false);
    FListView1->setFont(WindowFont());
    FListView1->setItemDelegate(new TArchiveRowDelegate(FListView1));
    new THotRowCursor(FListView1);
    layout->addWidget(FListView1, 1);

    // The selected row, not the current one: the list makes its first row
    // current by itself when it gets the focus, which is no choice of the
    // player's (and would hide the button after every deletion).
    connect(FListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = FListView1->selectedItems();
        ListView1Change(selected.isEmpty() ? nullptr : selected.first());
    });
    // Clicking the row that is already selected changes no selection and would send no signal
    // above; this one sets the buttons again in that case too.
    connect(FListView1, &QTreeWidget::itemClicked, this,
        [this](QTreeWidgetItem *Item) { ListView1Change(Item); });
    connect(FImage3, &TClickImage::clicked, this, &TArhivFrm::Image3Click);
    connect(FPrintBtn, &QToolButton::clicked, this, &TArhivFrm::PrintBtnClick);

    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    FormCreate();
}

void TArhivFrm::FormCreate()
{
    FillList();
}

// Rebuilds the whole list from the archive, so item pointers taken before the call are invalid
// after it. When the archive cannot be read the list stays empty and FListRead is false, which
// ListRead passes on to the caller.
void TArhivFrm::FillList()
{
    FListView1->setUpdatesEnabled(false);
    FListView1->clear();
    QList<TArchiveRow> rows;
    try {
        rows = ArchiveRows(TArchiveStore(ArchivePath));
        FListRead = true;
    } catch (const EArchiveError &e) {
        FListRead = false;
        // This early way out must turn the updates on again itself, or the emptied list would stay
        // frozen behind the error box.
        FListView1->setUpdatesEnabled(true);
        ErrorBox(e.message());
        return;
    }
    if (const QString notice = TakeArchiveNotice(ArchivePath); !notice.isEmpty())
        WarningBox(notice);
    const QIcon header(LotteryRowPicture()), draw(DrawRowPicture());
    QTreeWidgetItem *group = nullptr;
    // The rows come flat, and group remembers the latest header. The sequence header, draw, draw,
    // header, draw thus gives two groups, with two draws and one.
    for (const TArchiveRow &r : rows) {
        auto *item = new QTreeWidgetItem({ r.Caption });
        item->setData(0, RoleLottery, r.Lottery);
        item->setData(0, RoleHeader, r.Header);
        item->setData(0, RoleEntry, r.EntryName);
        if (r.Results) {
            // The role is set only for draws with results; for the others the delegate reads an
            // invalid value, which converts to false.
            item->setData(0, RoleResults, true);
            item->setToolTip(0, QStringLiteral("Итоги игры сохранены"));
        }
        item->setIcon(0, r.Header ? header : draw);
        if (r.Header) {
            FListView1->addTopLevelItem(item);
            group = item;
        } else if (group) {
            group->addChild(item);
        }
    }
    FListView1->expandAll();
    FListView1->setUpdatesEnabled(true);
}

// Both buttons are for draws, not for headers. With no item the print button is hidden but the
// delete picture stays as it was, so Image3Click checks the selection itself.
void TArhivFrm::ListView1Change(QTreeWidgetItem *Item)
{
    if (Item)
        FImage3->setVisible(!Item->data(0, RoleHeader).toBool());
    FPrintBtn->setVisible(Item && !Item->data(0, RoleHeader).toBool());
}

// Headers and an empty selection are ignored. The error text is handed on together with the forms,
// and no box is shown here.
void TArhivFrm::PrintBtnClick()
{
    const QList<QTreeWidgetItem *> selected = FListView1->selectedItems();
    if (selected.isEmpty() || selected.first()->data(0, RoleHeader).toBool())
        return;
    QString error;
    const QList<TPrintForm> forms
        = ArchivedDrawPrintForms(ArchivePath, selected.first()->data(0, RoleEntry).toString(), &error);
    ShowPrintFrm(this, forms, error);
}

// Asks, removes the entry from the store, and only then touches the list. A refusal or an archive
// error returns early with the row still in place and FDeleted not called.
void TArhivFrm::Image3Click()
{
    const QList<QTreeWidgetItem *> selected = FListView1->selectedItems();
    if (selected.isEmpty() || selected.first()->data(0, RoleHeader).toBool())
        return;
    QTreeWidgetItem *item = selected.first();
    if (!ConfirmBox(QStringLiteral("Удалить из архива ") + item->text(0) + QStringLiteral(" ?"), 2))
        return;
    const int lottery = item->data(0, RoleLottery).toInt();
    bool removed = false;
    try {
        removed = TArchiveStore(ArchivePath).Remove(item->data(0, RoleEntry).toString());
    } catch (const EArchiveError &e) {
        ErrorBox(e.message());
        return;
    }
    // An entry that was already gone is reported, but the work goes on: the row is out of date
    // either way, and the menu has to follow.
    if (!removed)
        ErrorBox(item->text(0) + QStringLiteral(" уже нет в архиве !"));
    if (FDeleted)
        FDeleted(lottery);
    // Taking the selected row moves the selection to a neighbour; the button
    // keeps the visibility it had, and the refilled list has no selection.
    const bool shown = !FImage3->isHidden();
    // Item is not to be used from here on: the row is deleted, and FillList then replaces all the
    // others.
    delete item;
    FillList();
    FImage3->setVisible(shown);
    // Set last, because deleting the row and refilling the list both pass through the selection
    // handler.
    FPrintBtn->setVisible(!FListView1->selectedItems().isEmpty());
}
