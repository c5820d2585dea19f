/*
 * Turns left-button events of a label into signals, with FDown carrying a press over to its
 * release.
 */
#include "widgets/ClickImage.h"

#include <QMouseEvent>

TClickImage::TClickImage(QWidget *parent)
    : QLabel(parent)
{
}

void TClickImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    FDown = true;
    emit pressed();
}

void TClickImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press before it here gives no signal.
    if (event->button() != Qt::LeftButton || !FDown)
        return QLabel::mouseReleaseEvent(event);
    FDown = false;
    emit released();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}
