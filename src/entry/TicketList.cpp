#include "TicketList.h"

#include "ClickImage.h"
#include "MessageBox.h"
#include "MyConst.h"
#include "Pictures.h"
#include "ShellArt.h"
#include "TicketListDraw.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
enum { ColumnN, ColumnBilet };
} // namespace

// The lines of the list: a ticket's key number and its text. A table of
// texts of its own, so that a saved ticket costs one row, not a new list. It
// also counts the ticket numbers, for the question about one typed twice.
class TTicketListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct TLine {
        int Number;
        QString Text;
        QString Nomer;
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
        FNomers.clear();
        for (const TLine &l : FLines)
            ++FNomers[l.Nomer];
        endResetModel();
    }
    void Append(TLine Line)
    {
        const int row = static_cast<int>(FLines.size());
        beginInsertRows({}, row, row);
        ++FNomers[Line.Nomer];
        FLines.append(std::move(Line));
        endInsertRows();
    }
    // The row of key number Number, -1 when there is none.
    int RowOf(int Number) const
    {
        // Keys run from 1 without gaps in files the program writes.
        if (Number >= 1 && Number <= FLines.size() && FLines[Number - 1].Number == Number)
            return Number - 1;
        for (qsizetype r = 0; r < FLines.size(); ++r)
            if (FLines[r].Number == Number)
                return static_cast<int>(r);
        return -1;
    }
    void Replace(int Row, TLine Line)
    {
        if (--FNomers[FLines[Row].Nomer] == 0)
            FNomers.remove(FLines[Row].Nomer);
        ++FNomers[Line.Nomer];
        FLines[Row] = std::move(Line);
        Q_EMIT dataChanged(index(Row, 0), index(Row, columnCount() - 1));
    }
    int CountOf(const QString &Nomer) const { return FNomers.value(Nomer); }
    const TLine *Line(int Row) const { return Row >= 0 && Row < FLines.size() ? &FLines[Row] : nullptr; }

private:
    QList<TLine> FLines;
    QHash<QString, int> FNomers;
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

    connect(FListView, &QTableView::doubleClicked, this, [this](const QModelIndex &Index) {
        if (const TTicketListModel::TLine *l = FModel->Line(Index.row()))
            Q_EMIT ticketChosen(l->Number);
    });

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
            lines.append({ t.Number, TicketText(CurLottery, FieldText(t.Rec.Seria), FieldText(t.Rec.Nomer)),
                FieldText(t.Rec.Nomer) });
    }
    FModel->Reset(std::move(lines));
}

void TTicketList::AddTicketRow(int Number, const QString &Seria, const QString &Nomer)
{
    FModel->Append({ Number, TicketText(CurLottery, Seria, Nomer), Nomer });
    FListView->scrollToBottom(); // lays out the new row first, as scrollTo would not
}

void TTicketList::ReplaceTicketRow(int Number, const QString &Seria, const QString &Nomer)
{
    const int row = FModel->RowOf(Number);
    if (row < 0)
        return;
    FModel->Replace(row, { Number, TicketText(CurLottery, Seria, Nomer), Nomer });
    ShowRow(row);
}

void TTicketList::ShowRow(int Row)
{
    FListView->scrollTo(FModel->index(Row, ColumnN));
}

bool TTicketList::HasTicketNumber(const QString &Nomer, int Except) const
{
    int count = FModel->CountOf(Nomer);
    if (const TTicketListModel::TLine *l = FModel->Line(FModel->RowOf(Except)); l && l->Nomer == Nomer)
        --count;
    return count > 0;
}

QString TTicketList::LineText(int Number) const
{
    const TTicketListModel::TLine *l = FModel->Line(FModel->RowOf(Number));
    return l ? l->Text : QString();
}

void TTicketList::SelectTicket(int Number)
{
    const int row = FModel->RowOf(Number);
    if (row >= 0) {
        FListView->selectRow(row);
        ShowRow(row);
    }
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
    const int row = selected.first().row();
    if (!ConfirmBox(S("Удалить билет - ") + line->Text + S(" ?"), 2))
        return;
    // The file is built anew without that ticket and only then put in place of
    // the old one, so an interruption never loses the other tickets.
    if (!RewriteCurrentDrawFile(number))
        ErrorBox(S("Невозможно выполнить операцию с файлом данных !"));
    LoadTicketList();
    // The row that took the deleted one's place, so a run of deletions goes on there.
    if (const int rows = FModel->rowCount(); rows > 0) {
        FListView->selectRow(std::min(row, rows - 1));
        ShowRow(std::min(row, rows - 1));
    }
    Q_EMIT ticketsRenumbered();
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
