#pragma once
// The wait splash shown while a long job runs: a caller creates it without an
// owner, sets Lab1's text, calls ShowNow, runs the job and deletes it.
#include <QWidget>

class QFrame;
class QLabel;

class TMesFrm : public QWidget {
    Q_OBJECT
public:
    explicit TMesFrm(QWidget *Parent = nullptr);

    QLabel *Lab1 = nullptr; // bold, one line, as wide as its text
    QLabel *Image1 = nullptr; // 32 x 32
    QFrame *Panel1 = nullptr; // outer bevel
    QFrame *Panel2 = nullptr; // inner bevel

    // Shows the splash without waiting and has it painted before returning.
    void ShowNow();

    static constexpr int ClientWidth = 335, ClientHeight = 52;
    static constexpr int ExtraWidth = 80; // the window is Lab1's width plus this

protected:
    void showEvent(QShowEvent *) override;

private:
    void FitToText();
};
