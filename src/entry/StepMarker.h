#pragma once
// The round marker of a step on the entry page: a circle in the light 3D colour
// with a two pixel pen and the step's digit on it in bold red.
#include <QWidget>

class TStepMarker : public QWidget {
    Q_OBJECT
public:
    explicit TStepMarker(int Step, QWidget *parent = nullptr);

    int Step() const { return FStep; }
    QSize sizeHint() const override { return QSize(25, 25); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FStep;
};
