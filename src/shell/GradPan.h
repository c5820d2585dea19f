#pragma once
// A panel painted with a vertical gradient, from StartColor at the bottom up
// to EndColor at the top, with an optional picture in its middle.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <future>

class TGradPan : public QWidget {
    Q_OBJECT
public:
    explicit TGradPan(QWidget *Parent = nullptr);

    void SetColors(const QColor &Start, const QColor &End);
    void SetPicture(const QPixmap &Picture);
    // A picture still being painted on another thread: taken when the panel
    // is first painted or the picture is first asked for.
    void SetPicture(std::future<QImage> Picture);
    const QPixmap &Picture() const;
    // Where the picture stands now: centred, raised a little above the middle.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor FStart = Qt::blue;
    QColor FEnd = Qt::cyan;
    mutable QPixmap FPicture;
    mutable std::future<QImage> FComing;
};
