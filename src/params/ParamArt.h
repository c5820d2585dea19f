#pragma once
// What the parameters dialog paints for itself: the header's relief text, the
// tree's and the header's pictures, the play buttons' triangle.
#include <QIcon>
#include <QLabel>
#include <QPixmap>

class QToolButton;

// The header's text: white and bold, raised by a dark copy under it.
class TReliefLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override;
};

// The tree's two pictures: 0 for the node that has the focus, 1 for the others.
QIcon TreePicture(int N);
// The header's picture of a page (TParamFrm::SoundPage and so on).
QPixmap HeaderPicture(int Page);
// The play buttons' picture: a green triangle.
QIcon PlayPicture();
// A small tool button of the dialog, reached with Tab.
QToolButton *NewToolButton(const QString &Name, QWidget *Parent);
