#pragma once
// "Проверить по результатам тиража": the published numbers typed or pasted in,
// read before the window closes; a text that is no draw keeps it open with
// the line and the number that are wrong.
#include "game/PastDraw.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

class TResultsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TResultsFrm(int Lottery, QWidget *Parent = nullptr);

    QPlainTextEdit *ResultsMemo = nullptr;
    QLabel *ErrorLab = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    // OK: the text read, or the window stays with the fault shown.
    void OkBtnClick();
    const TPublishedDraw &Results() const { return FResults; }

    // Called with the window once its modal loop runs (tests answer it here).
    static inline std::function<void(TResultsFrm &)> OnShown;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    int FLottery;
    TPublishedDraw FResults;
};
