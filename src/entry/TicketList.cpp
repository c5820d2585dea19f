#include "TicketList.h"

#include "ClickImage.h"
#include "MessageBox.h"
#include "MyConst.h"
#include "Pictures.h"
#include "ShellArt.h"
#include "TicketListDraw.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
enum { ColumnN, ColumnBilet };
} // namespace

TTicketList::TTicketList(QWidget *parent)
    : QGroupBox(S(" Введенные билеты тиража "), parent)
    , FListView(new QTableWidget(0, 2, this))
    , FDelImage(new TClickImage(this))
{
    setObjectName(QStringLiteral("GroupBox1"));

    FListView->setObjectName(QStringLiteral("VvodListView"));
    FListView->setHorizontalHeaderLabels({ QStringLiteral("N"), S("Билет") });
    SetupTicketList(FListView, { 25, 195 });
    FListView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(FListView);

    FDelImage->setObjectName(QStringLiteral("DelImage"));
    FDelImage->setPixmap(ResPicture(QStringLiteral("DELBILET")));
    FDelImage->setFixedSize(14, 14);
    FDelImage->setCursor(HandCursor());
    connect(FDelImage, &TClickImage::clicked, this, &TTicketList::DelImageClick);
    PlaceDelImage();
}

QString TTicketList::TicketText(int Lottery, const QString &Seria, const QString &Nomer)
{
    return (Lottery == LotteryVL ? Seria : QString()) + S("  №") + Nomer;
}

void TTicketList::LoadTicketList()
{
    FListView->clearContents();
    FListView->setRowCount(0);
    if (CurLottery != LotterySL && CurLottery != LotteryVL)
        return;
    TDataFile file(DrawFilePath(CurLottery));
    const QList<TStoredTicket> tickets = ReadAllTickets(file);
    if (tickets.isEmpty())
        return;
    FListView->setUpdatesEnabled(false);
    FListView->setRowCount(static_cast<int>(tickets.size()));
    for (int i = 0; i < tickets.size(); ++i) {
        const TStoredTicket &t = tickets[i];
        FListView->setItem(i, ColumnN, new QTableWidgetItem(QString::number(t.Number)));
        FListView->setItem(i, ColumnBilet,
            new QTableWidgetItem(TicketText(CurLottery, FieldText(t.Rec.Seria), FieldText(t.Rec.Nomer))));
    }
    FListView->setUpdatesEnabled(true);
}

void TTicketList::DelImageClick()
{
    if (FListView->rowCount() == 0) {
        ErrorBox(S("Нечего удалять !"));
        return;
    }
    const QList<QTableWidgetItem *> selected = FListView->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    QTableWidgetItem *number = row < 0 ? nullptr : FListView->item(row, ColumnN);
    QTableWidgetItem *text = row < 0 ? nullptr : FListView->item(row, ColumnBilet);
    if (!number || !text) {
        ErrorBox(S("Укажите билет для удаления !"));
        return;
    }
    if (!ConfirmBox(S("Удалить билет - ") + text->text() + S(" ?"), 2))
        return;
    // The file is built anew without that ticket and only then put in place of
    // the old one, so an interruption never loses the other tickets.
    if (!RewriteCurrentDrawFile(number->text().toInt()))
        ErrorBox(S("Невозможно выполнить операцию с файлом данных !"));
    LoadTicketList();
}

void TTicketList::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    PlaceDelImage();
}

void TTicketList::PlaceDelImage()
{
    FDelImage->move(width() - FDelImage->width() - 6, 0);
    FDelImage->raise();
}
