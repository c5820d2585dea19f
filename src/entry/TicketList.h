#pragma once
// The list of the tickets stored for the current draw ("GroupBox1" with
// "VvodListView"), and the picture at its top right that deletes the selected
// ticket. The list keeps no state of its own: it is rebuilt from the draw file
// of CurLottery after every change.
#include <QGroupBox>

class QTableWidget;
class TClickImage;

class TTicketList : public QGroupBox {
    Q_OBJECT
public:
    explicit TTicketList(QWidget *parent = nullptr);

    QTableWidget *ListView() const { return FListView; }
    TClickImage *DelImage() const { return FDelImage; }

    // Fills the list from the draw file of CurLottery, one line per ticket in key
    // order: its key number and its series and number.
    void LoadTicketList();
    // Deletes the selected ticket after a question (Cancel the default), then
    // rebuilds the list.
    void DelImageClick();

    // The "Билет" text of a ticket as the list shows it.
    static QString TicketText(int Lottery, const QString &Seria, const QString &Nomer);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceDelImage();

    QTableWidget *FListView;
    TClickImage *FDelImage;
};
