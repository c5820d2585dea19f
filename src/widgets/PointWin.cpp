/*
 * Computes a balloon's geometry apart from the window that shows it. PlaceBalloon turns a point, a
 * text size and a screen into a TBalloonLayout; TPointWin::PlaceAt stores that layout and applies
 * it as geometry, button place and mask, and FormPaint draws from the same copy. PlaceAt therefore
 * has to run before the window is shown. ShowPointWin keeps one balloon up at a time, and an event
 * filter on the whole application closes it.
 */
#include "widgets/PointWin.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

namespace {

// Shared by measuring and drawing: with different flags the lines could break elsewhere and
// overrun the measured rectangle.
constexpr int WrapFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// A small dark cross, two pixels thick.
QIcon CloseIcon()
{
    QPixmap pm(8, 8);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x30, 0x30, 0x30));
    for (int i = 0; i < 8; ++i) {
        p.drawPoint(i, i);
        p.drawPoint(7 - i, i);
        // The second pixel of each stroke lies one column to the right or left; the last row
        // leaves it out, since it would fall outside the 8 x 8 picture.
        if (i < 7) {
            p.drawPoint(i + 1, i);
            p.drawPoint(6 - i, i);
        }
    }
    return QIcon(pm);
}

} // namespace

// Joins two crossing bands, four corner ellipses and the pointer. With Corner 25 the bands stop 12
// pixels short of the corners, and the 25-pixel ellipses round off the gaps.
QRegion TBalloonLayout::Shape() const
{
    const QRect &b = Body;
    const int c = Corner, k = Corner / 2;
    QRegion r;
    r += QRect(b.left() + k, b.top(), b.width() - 2 * k, b.height());
    r += QRect(b.left(), b.top() + k, b.width(), b.height() - 2 * k);
    // Taken from the width and height because QRect::right() and bottom() are one less than the
    // exclusive edges used here.
    const int right = b.left() + b.width() - c, bottom = b.top() + b.height() - c;
    for (const QPoint corner :
        { b.topLeft(), QPoint(right, b.top()), QPoint(b.left(), bottom), QPoint(right, bottom) })
        r += QRegion(QRect(corner, QSize(c, c)), QRegion::Ellipse);
    if (Pointer.size() != 3) // not placed yet
        return r & QRect(0, 0, Window.width(), Window.height());
    // The pointer row by row, so that its tip is the pixel at the point.
    const QPoint tip = Tip();
    // PlaceBalloon makes both 22, so row i is 1 + i pixels wide: 1 at the tip, 22 at the base. The
    // body starts 20 pixels from the tip's edge, so the last two rows overlap it and leave no
    // seam.
    const int rows = qAbs(Pointer.at(1).y() - tip.y()), length = qAbs(Pointer.at(2).x() - tip.x());
    for (int i = 0; i < rows; ++i) {
        // A downward tip has y equal to the window height, just past the last row, so counting
        // starts one row higher.
        const int y = PointerUp ? tip.y() + i : tip.y() - 1 - i;
        const int w = 1 + i * length / rows;
        r += QRect(PointerLeft ? tip.x() : tip.x() - w + 1, y, w, 1);
    }
    return r & QRect(0, 0, Window.width(), Window.height());
}

TBalloonLayout PlaceBalloon(QPoint P, QSize TextSize, const QRect &Screen, int Side)
{
    using L = TBalloonLayout;
    TBalloonLayout b;
    const int W = TextSize.width() + L::Margin, H = TextSize.height() + L::Margin;

    // On a screen 1920 wide from 0, x 959 counts as left and 960 as right.
    b.PointerLeft = P.x() < Screen.left() + Screen.width() / 2;
    b.PointerUp = Side == 0 ? P.y() < Screen.top() + Screen.height() / 2 : Side == 1;
    // Shifts the window so that the pointer's upright edge falls on P: for x 100 in the left half
    // the window starts at 75, and the edge, 25 inside it, is at 100 again.
    const int left = b.PointerLeft ? P.x() - L::PointerInset : P.x() - W + L::PointerInset;
    const int top = b.PointerUp ? P.y() : P.y() - H;
    b.Window = QRect(left, top, W, H);

    // A text of 100 x 30 gives a window of 140 x 70; with the pointer up the body is the lower 50
    // rows, from y 20.
    b.Body = b.PointerUp ? QRect(0, L::PointerStrip, W, H - L::PointerStrip)
                         : QRect(0, 0, W, H - L::PointerStrip);
    const int edgeX = b.PointerLeft ? L::PointerInset : W - L::PointerInset;
    const int baseX = b.PointerLeft ? edgeX + L::PointerBase : edgeX - L::PointerBase;
    const int tipY = b.PointerUp ? 0 : H;
    const int baseY = b.PointerUp ? L::PointerBase : H - L::PointerBase;
    // The tip must come first: Tip() and Shape() read the points by position.
    b.Pointer = QPolygon({ QPoint(edgeX, tipY), QPoint(edgeX, baseY), QPoint(baseX, baseY) });

    // Text and button move down with the body when the pointer takes the top strip.
    const int down = b.PointerUp ? L::PointerStrip : 0;
    b.TextRect = QRect(QPoint(L::TextInset, L::TextInset + down), TextSize);
    b.CloseButton
        = QRect(W - L::ButtonRight - L::ButtonSize, L::ButtonTop + down, L::ButtonSize, L::ButtonSize);
    return b;
}

QString BalloonText(const QString &Text)
{
    QString t = Text;
    // The pairs go before the lone CR; otherwise CR LF would turn into two breaks.
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QSize BalloonTextSize(const QFont &Font, const QString &Text)
{
    const QFontMetrics fm(Font);
    // The height of 0 sets no limit; the result grows downwards with the wrapped lines.
    return fm.boundingRect(QRect(0, 0, TPointWin::WrapWidth, 0), WrapFlags, BalloonText(Text)).size();
}

TPointWin::TPointWin(QWidget *Parent)
    : QWidget(Parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("PointWin"));
    setWindowTitle(QStringLiteral("PointWin"));
    // The deletion waits for the event loop, so code here may still return normally after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown, never activated: the number field keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    // Installed on the application, the filter sees events bound for other windows too, which this
    // one would not receive.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
        if (State != Qt::ApplicationActive)
            close();
    });

    // The balloon's colour and the text on it are the tooltip's.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    setAutoFillBackground(true);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setIcon(CloseIcon());
    SpeedButton1->setIconSize(QSize(8, 8));
    SpeedButton1->setGeometry(0, 0, TBalloonLayout::ButtonSize, TBalloonLayout::ButtonSize);
    connect(SpeedButton1, &QToolButton::clicked, this, &TPointWin::SpeedButton1Click);
}

void TPointWin::PlaceAt(QPoint P, const QString &Text, int Side)
{
    const QScreen *screen = QGuiApplication::screenAt(P);
    // A point outside every screen has no screen of its own; the primary one then decides the
    // sides.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();

    FLayout = PlaceBalloon(P, BalloonTextSize(font(), Text), area, Side);
    FPointerLeft = FLayout.PointerLeft;
    FPointerUp = FLayout.PointerUp;
    FTextRect = FLayout.TextRect;
    FText = Text;
    setGeometry(FLayout.Window);
    SpeedButton1->setGeometry(FLayout.CloseButton);
    setMask(FLayout.Shape());
    // New text may leave the geometry unchanged, in which case nothing else would be sure to cause
    // a repaint.
    update();
}

void TPointWin::paintEvent(QPaintEvent *)
{
    FormPaint();
}

void TPointWin::FormPaint()
{
    QPainter p(this);
    // A one-pixel frame inside the shape: the shape's pixels that have a
    // neighbour outside it.
    const QRegion shape = FLayout.Shape();
    // A pixel stays in inner only if its left, right, upper and lower neighbours all belong to the
    // shape.
    const QRegion inner = shape & shape.translated(1, 0) & shape.translated(-1, 0) & shape.translated(0, 1)
        & shape.translated(0, -1);
    for (const QRect &r : shape - inner)
        p.fillRect(r, Qt::black);

    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(FTextRect, WrapFlags, BalloonText(FText));
}

bool TPointWin::eventFilter(QObject *Watched, QEvent *Event)
{
    // A press anywhere but on the balloon ends it, as a lost focus would; so do
    // the first key typed (it goes on to where it was typed) and any other
    // window coming up, which the balloon would otherwise stand over.
    if (!isVisible())
        return false;
    // Null for objects that are not widgets, such as the QWindow that gets a mouse press first;
    // those are passed over.
    auto *w = qobject_cast<QWidget *>(Watched);
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (w && w != this && !isAncestorOf(w))
            close();
        break;
    case QEvent::KeyPress:
        close();
        break;
    case QEvent::Show:
        // Tooltips and popups, such as menus, may come up without ending the balloon.
        if (w && w->isWindow() && w != this && !qobject_cast<TPointWin *>(w) && w->windowType() != Qt::ToolTip
            && w->windowType() != Qt::Popup)
            close();
        break;
    default:
        break;
    }
    // Nothing is swallowed, so a press that closes the balloon still acts where it fell.
    return false;
}

void TPointWin::SpeedButton1Click()
{
    close();
}

TPointWin *ShowPointWin(QPoint P, const QString &Text, int Side)
{
    // Turns null by itself once the balloon is deleted on closing; a plain pointer would be left
    // dangling.
    static QPointer<TPointWin> shown;
    if (shown)
        shown->close();
    auto *w = new TPointWin;
    // Placed before show(), so the window first appears with its final position and outline.
    w->PlaceAt(P, Text, Side);
    w->show();
    shown = w;
    return w;
}
