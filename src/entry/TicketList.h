#pragma once
// The list of the tickets stored for the current draw ("GroupBox1" with
// "VvodListView"), and the picture at its top right that deletes the selected
// ticket. The list shows what the draw file of its lottery holds: it is read
// when the page opens, a saved ticket adds its one row (the file then ends
// with it), and a deletion takes out its row unless the file has changed
// meanwhile, when it is read again.
#include "storage/DataFile.h"

#include <QGroupBox>

#include <functional>

class QTableView;
class TClickImage;
class TTicketListModel;

class TTicketList : public QGroupBox {
    Q_OBJECT
public:
    explicit TTicketList(QWidget *parent = nullptr);

    QTableView *ListView() const { return FListView; }
    TClickImage *DelImage() const { return FDelImage; }
    int RowCount() const;
    QString CellText(int Row, int Column) const;

    // The lottery whose draw the list shows; LotteryNone shows none.
    void SetLottery(int Lottery) { FLottery = Lottery; }
    int Lottery() const { return FLottery; }
    // Fills the list from the draw file of the lottery, one line per ticket in
    // key order: its key number and its series and number.
    void LoadTicketList();
    // The line of a ticket just saved as key number Number, added at the end
    // and scrolled into sight.
    void AddTicketRow(int Number, const QString &Seria, const QString &Nomer);
    // The line of key number Number after its ticket was replaced.
    void ReplaceTicketRow(int Number, const QString &Seria, const QString &Nomer);
    // Whether a ticket of the number Nomer is in the list, the one of key
    // number Except (when not 0) left aside.
    bool HasTicketNumber(const QString &Nomer, int Except = 0) const;
    // The "Билет" text of key number Number; empty when there is none.
    QString LineText(int Number) const;
    // Selects the line of key number Number and scrolls it into sight.
    void SelectTicket(int Number);
    // Deletes the selected ticket after a question (Cancel the default), then
    // rebuilds the list.
    void DelImageClick();
    // Takes the ticket of key number Number out of the draw file; false when
    // the file stays as it was. Set by the page that holds the list.
    std::function<bool(int Number)> RemoveTicket;

    // The "Билет" text of a ticket as the list shows it.
    static QString TicketText(int Lottery, const QString &Seria, const QString &Nomer);

Q_SIGNALS:
    // A double click on the line of key number Number.
    void ticketChosen(int Number);
    // A ticket was deleted: the key numbers below it have moved up.
    void ticketsRenumbered();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The state of the draw file of the lottery now.
    TFileStamp FileStamp() const;
    void PlaceDelImage();
    void ShowRow(int Row);

    TTicketListModel *FModel;
    QTableView *FListView;
    TClickImage *FDelImage;
    int FLottery = 0;
};
