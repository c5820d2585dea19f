#pragma once
// The globe of the update window that turns while data moves.
#include <QWidget>

// A small animated picture of a transfer: still while nothing runs.
class TNetAnimator : public QWidget {
    Q_OBJECT
public:
    explicit TNetAnimator(QWidget *Parent = nullptr);
    void SetActive(bool On);
    bool IsActive() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    int FTimer = 0;
    int FFrame = 0;
};
