#include "entry/TicketList.h"

#include "face/Pictures.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "storage/Cp1251.h"
#include "widgets/ClickImage.h"
#include "widgets/TicketListDraw.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
enum { ColumnN, ColumnBilet };
} // namespace

// The lines of the list: a ticket's key number and its two fields as stored,
// made into text only for the lines on the screen. A flat table of its own,
// so that opening the page costs one pass over the file and a saved ticket
// one row, not a new list.
class TTicketListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    using TLine = TTicketLabel;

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
        return index.column() == ColumnN ? QVariant(QString::number(l.Number)) : QVariant(Text(l));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == ColumnN ? QStringLiteral("N") : S("Билет");
    }

    // The bytes whose text is Text: the field's own bytes for a text read from
    // one (the codec's only unassigned byte comes back too).
    static QByteArray Bytes(const QString &Text)
    {
        QByteArray b = Cp1251::fromUnicode(Text);
        for (qsizetype i = 0; i < Text.size(); ++i)
            if (Text.at(i).unicode() == 0xFFFD)
                b[i] = char(0x98);
        return b;
    }
    template <int N> static void SetField(char (&Field)[N], const QString &Text)
    {
        const QByteArray b = Bytes(Text).left(N);
        std::memset(Field, 0, N);
        std::memcpy(Field, b.constData(), static_cast<size_t>(b.size()));
    }
    static TLine MakeLine(int Number, const QString &Seria, const QString &Nomer)
    {
        TLine l;
        l.Number = Number;
        SetField(l.Seria, Seria);
        SetField(l.Nomer, Nomer);
        return l;
    }
    QString Text(const TLine &l) const
    {
        return TTicketList::TicketText(FLottery, FieldText(l.Seria), FieldText(l.Nomer));
    }

    void Reset(int Lottery, QList<TLine> Lines)
    {
        beginResetModel();
        FLottery = Lottery;
        FLines = std::move(Lines);
        endResetModel();
    }
    void Append(TLine Line)
    {
        const int row = static_cast<int>(FLines.size());
        beginInsertRows({}, row, row);
        FLines.append(Line);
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
        FLines[Row] = Line;
        Q_EMIT dataChanged(index(Row, 0), index(Row, columnCount() - 1));
    }
    // The lines whose number reads Nomer, the row Except (when not -1) left aside.
    int CountOf(const QString &Nomer, int Except) const
    {
        // The codec gives every byte its own character, so equal texts are
        // equal bytes; a text the codec cannot write is compared as text.
        const QByteArray bytes = Bytes(Nomer);
        const bool exact = Cp1251::toUnicode(bytes.constData(), bytes.size()) == Nomer;
        constexpr qsizetype Width = sizeof TLine::Nomer;
        int count = 0;
        for (qsizetype r = 0; r < FLines.size(); ++r) {
            if (r == Except)
                continue;
            const char *f = FLines[r].Nomer;
            if (exact) {
                if (bytes.size() <= Width && std::memcmp(f, bytes.constData(), bytes.size()) == 0
                    && (bytes.size() == Width || f[bytes.size()] == 0))
                    ++count;
            } else if (FieldText(FLines[r].Nomer) == Nomer) {
                ++count;
            }
        }
        return count;
    }
    const TLine *Line(int Row) const { return Row >= 0 && Row < FLines.size() ? &FLines[Row] : nullptr; }
    // The lines of the file rewritten without the ticket of Row: the others
    // in their order, renumbered from 1.
    void RemoveRenumbered(int Row)
    {
        QList<TLine> lines = FLines;
        lines.removeAt(Row);
        for (qsizetype r = 0; r < lines.size(); ++r)
            lines[r].Number = static_cast<int>(r + 1);
        Reset(FLottery, std::move(lines));
    }

    // The state of the file the lines were last known to show.
    TFileStamp Stamp;

private:
    QList<TLine> FLines;
    int FLottery = LotteryNone;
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
    QList<TTicketLabel> lines;
    if (FLottery == LotterySL || FLottery == LotteryVL) {
        TDataFile file(DrawFilePath(FLottery));
        lines = ReadTicketLabels(file);
        FModel->Stamp = file.Stamp();
    } else {
        FModel->Stamp = {};
    }
    FModel->Reset(FLottery, std::move(lines));
}

TFileStamp TTicketList::FileStamp() const
{
    if (FLottery != LotterySL && FLottery != LotteryVL)
        return {};
    TDataFile file(DrawFilePath(FLottery));
    return file.Stamp();
}

void TTicketList::AddTicketRow(int Number, const QString &Seria, const QString &Nomer)
{
    FModel->Append(TTicketListModel::MakeLine(Number, Seria, Nomer));
    FModel->Stamp = FileStamp();
    FListView->scrollToBottom(); // lays out the new row first, as scrollTo would not
}

void TTicketList::ReplaceTicketRow(int Number, const QString &Seria, const QString &Nomer)
{
    const int row = FModel->RowOf(Number);
    if (row < 0)
        return;
    FModel->Replace(row, TTicketListModel::MakeLine(Number, Seria, Nomer));
    FModel->Stamp = FileStamp();
    ShowRow(row);
}

void TTicketList::ShowRow(int Row)
{
    FListView->scrollTo(FModel->index(Row, ColumnN));
}

bool TTicketList::HasTicketNumber(const QString &Nomer, int Except) const
{
    return FModel->CountOf(Nomer, Except ? FModel->RowOf(Except) : -1) > 0;
}

QString TTicketList::LineText(int Number) const
{
    const TTicketListModel::TLine *l = FModel->Line(FModel->RowOf(Number));
    return l ? FModel->Text(*l) : QString();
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
    if (!ConfirmBox(S("Удалить билет - ") + FModel->Text(*line) + S(" ?"), 2))
        return;
    // Unchanged since the list last saw it, the file holds the list's tickets:
    // after the rewrite the list knows what it holds without reading it.
    const bool known = FileStamp() == FModel->Stamp;
    // The file is built anew without that ticket and only then put in place of
    // the old one, so an interruption never loses the other tickets.
    if (!RemoveTicket || !RemoveTicket(number)) {
        ErrorBox(S("Невозможно выполнить операцию с файлом данных !"));
        LoadTicketList();
    } else if (known) {
        FModel->RemoveRenumbered(row);
        FModel->Stamp = FileStamp();
    } else {
        LoadTicketList();
    }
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
