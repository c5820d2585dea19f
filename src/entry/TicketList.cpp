#include "TicketList.h"

#include "ClickImage.h"
#include "MessageBox.h"
#include "MyConst.h"
#include "Pictures.h"
#include "ShellArt.h"
#include "TicketListDraw.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
enum { ColumnN, ColumnBilet };
} // namespace

// The lines of the list: a ticket's key number and its text. A table of
// texts of its own, so that a saved ticket costs one row, not a new list.
class TTicketListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct TLine {
        int Number;
        QString Text;
    };

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(FLines.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= FLines.size() || role != Qt::DisplayRole)
            return {};
        const TLine &l = FLines[index.row()];
        return index.column() == ColumnN ? QVariant(QString::number(l.Number)) : QVariant(l.Text);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == ColumnN ? QStringLiteral("N") : S("Билет");
    }

    void Reset(QList<TLine> Lines)
    {
        beginResetModel();
        FLines = std::move(Lines);
        endResetModel();
    }
    void Append(TLine Line)
    {
        const int row = static_cast<int>(FLines.size());
        beginInsertRows({}, row, row);
        FLines.append(std::move(Line));
        endInsertRows();
    }
    const TLine *Line(int Row) const { return Row >= 0 && Row < FLines.size() ? &FLines[Row] : nullptr; }

private:
    QList<TLine> FLines;
};

TTicketList::TTicketList(QWidget *parent)
    : QGroupBox(S(" Введенные билеты тиража "), parent)
    , FModel(new TTicketListModel(this))
    , FListView(new QTableView(this))
    , FDelImage(new TClickImage(this))
{
    setObjectName(QStringLiteral("GroupBox1"));

    FListView->setObjectName(QStringLiteral("VvodListView"));
    FListView->setModel(FModel);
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

int TTicketList::RowCount() const
{
    return FModel->rowCount();
}

QString TTicketList::CellText(int Row, int Column) const
{
    return FModel->data(FModel->index(Row, Column), Qt::DisplayRole).toString();
}

void TTicketList::LoadTicketList()
{
    QList<TTicketListModel::TLine> lines;
    if (CurLottery == LotterySL || CurLottery == LotteryVL) {
        TDataFile file(DrawFilePath(CurLottery));
        const QList<TStoredTicket> tickets = ReadAllTickets(file);
        lines.reserve(tickets.size());
        for (const TStoredTicket &t : tickets)
            lines.append(
                { t.Number, TicketText(CurLottery, FieldText(t.Rec.Seria), FieldText(t.Rec.Nomer)) });
    }
    FModel->Reset(std::move(lines));
}

void TTicketList::AddTicketRow(int Number, const QString &Seria, const QString &Nomer)
{
    FModel->Append({ Number, TicketText(CurLottery, Seria, Nomer) });
}

void TTicketList::DelImageClick()
{
    if (FModel->rowCount() == 0) {
        ErrorBox(S("Нечего удалять !"));
        return;
    }
    const QModelIndexList selected = FListView->selectionModel()->selectedRows();
    const TTicketListModel::TLine *line = selected.isEmpty() ? nullptr : FModel->Line(selected.first().row());
    if (!line) {
        ErrorBox(S("Укажите билет для удаления !"));
        return;
    }
    const int number = line->Number;
    if (!ConfirmBox(S("Удалить билет - ") + line->Text + S(" ?"), 2))
        return;
    // The file is built anew without that ticket and only then put in place of
    // the old one, so an interruption never loses the other tickets.
    if (!RewriteCurrentDrawFile(number))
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
