#pragma once
// A panel painted with a vertical gradient, from StartColor at the bottom up
// to EndColor at the top, with an optional picture in its middle.
#include <QColor>
#include <QPixmap>
#include <QWidget>

class TGradPan : public QWidget {
    Q_OBJECT
public:
    explicit TGradPan(QWidget *Parent = nullptr);

    void SetColors(const QColor &Start, const QColor &End);
    void SetPicture(const QPixmap &Picture);
    const QPixmap &Picture() const { return FPicture; }
    // Where the picture stands now: centred, raised a little above the middle.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor FStart = Qt::blue;
    QColor FEnd = Qt::cyan;
    QPixmap FPicture;
};
