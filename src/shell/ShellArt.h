#pragma once
// Pictures of the shell, painted in code: lotto barrels and a ticket.
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

// One wooden lotto barrel standing upright in Box, Number on its front.
void PaintBarrel(QPainter &Painter, const QRectF &Box, int Number);
// The picture of the title page: the program's name over a ticket and barrels.
QPixmap TitlePicture();
// The same as an image; it may be painted on another thread, once the
// application is made.
QImage TitleImage();
inline constexpr int TitleWidth = 600, TitleHeight = 420; // its size
// 32 x 32: the picture of the wait splash and the window's icon; the image
// may be painted on another thread, once the application is made.
QPixmap SplashPicture();
QImage SplashImage();
// The skin of the pop-up notifier; transparent outside its rounded frame.
QPixmap NotifierSkin();
// 32 x 32 hand with the index finger up; its tip is the hot spot.
QPixmap HandCursorPicture();
QImage HandCursorImage(); // the same; may be painted on another thread
inline constexpr int HandHotX = 11, HandHotY = 1;

// The screen cursor over numbers that can be clicked, built when first asked.
QCursor HandCursor();
// Has its picture painted on a thread of its own meanwhile (at start-up).
void PaintHandCursorAhead();

// Colours of the title page's gradient.
inline const QColor TitleStartColor = QColor(18, 52, 120); // at the bottom
inline const QColor TitleEndColor = QColor(0, 255, 255); // aqua, at the top
