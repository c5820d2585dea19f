#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDateField;

// The new draw dialog: a draw number and a date picked from the calendar.
// "OK" replaces the draw file of Lottery by one that holds only the title.
class TTiragFrm : public QDialog {
    Q_OBJECT
public:
    explicit TTiragFrm(int Lottery, QWidget *parent = nullptr);

    QLineEdit *TirEdit;
    TDateField *DateEdit;
    QPushButton *OkBtn;
    QPushButton *NoBtn;

    void OkBtnClick();

private:
    int FLottery;
};
