#pragma once
// The winners dialog "СТОП  ИГРА !": the list of the winning tickets, the prize
// sum announced on television and the same sum in words.
#include <QDialog>
#include <QLabel>
#include <QStringList>

#include <functional>

class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A label that draws its text a second time, offset right and down in the
// shadow colour, underneath.
class TShadowLabel : public QLabel {
    Q_OBJECT
public:
    explicit TShadowLabel(const QString &Text, QWidget *Parent = nullptr);

    int ShadowSize = 2;
    QColor ShadowColor;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *Event) override;
};

class TWinFrm : public QDialog {
    Q_OBJECT
public:
    explicit TWinFrm(QWidget *Parent = nullptr);

    QFrame *Panel1;
    TShadowLabel *RxLabel1;
    QGroupBox *GroupBox1;
    QPlainTextEdit *WinMemo;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPlainTextEdit *Memo1;
    QFrame *Panel2;
    QPushButton *OkBtn;

    void Edit1Change();
    void OkBtnClick();
    // The text of the sum box when OK was pressed; empty before.
    const QString &PrizeSum() const { return FPrizeSum; }

    // Called with the dialog once it is shown and its modal loop runs, so a
    // test can type into it and close it.
    static inline std::function<void(TWinFrm &)> OnShown;

protected:
    void showEvent(QShowEvent *Event) override; // FormShow
    // Escape would drop the typed sum: the dialog has no cancel key.
    void keyPressEvent(QKeyEvent *Event) override;

private:
    QString FPrizeSum;
};

// The one line of the winners' list: "Билет " + ticket + "; " for each.
QString WinnersLine(const QStringList &WinnerTickets);

// The announcement of the winners: shows the dialog modally with WinnerTickets
// (the "Билет" texts of the winning rows, in list order) and, when it is left
// with OK and a sum that is not empty, adds the sum to every text of Prizes
// (the prizes of the same rows) with AddPrize. True when the sum was added.
// Sum, when given, receives the typed sum when OK was pressed.
bool RunWinnersDialog(
    const QStringList &WinnerTickets, QStringList &Prizes, QWidget *Parent = nullptr, QString *Sum = nullptr);
