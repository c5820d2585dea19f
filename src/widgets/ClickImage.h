#pragma once
// A picture that answers the mouse like a button: pressed and released with the
// left button, clicked when released over it.
#include <QLabel>

class TClickImage : public QLabel {
    Q_OBJECT
public:
    explicit TClickImage(QWidget *parent = nullptr);

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool FDown = false;
};
