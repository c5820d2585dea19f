/*
 * Slides a notice into the corner by the taskbar, lets it stay, and slides it out again.
 * ShowNotifier and HideNotifier set the state and start a phase clock; the frame timer then runs
 * Step, which turns the elapsed time into a height that PlaceVisible applies to the window's
 * geometry and mask. FVisibleHeight is what the two directions share, so a notice turned round
 * halfway goes on from where it stands. The stay timer runs only between the two phases and ends
 * in HideNotifier.
 */
#include "shell/TaskbarNotifier.h"

#include "shell/MessageBox.h"
#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

TTaskbarNotifier::TTaskbarNotifier(QWidget *Parent)
    : QWidget(Parent,
        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    FNormalFont = WindowFont();
    FFrameTimer.setInterval(15);
    connect(&FFrameTimer, &QTimer::timeout, this, &TTaskbarNotifier::Step);
    FStayTimer.setSingleShot(true);
    connect(&FStayTimer, &QTimer::timeout, this, &TTaskbarNotifier::HideNotifier);
}

void TTaskbarNotifier::SetText(const QString &Text)
{
    FText = Text;
    update();
}

void TTaskbarNotifier::SetNormalFont(const QFont &Font)
{
    FNormalFont = Font;
    update();
}

void TTaskbarNotifier::SetSkin(const QPixmap &Picture)
{
    FSkin = Picture;
    // The region becomes the window mask in PlaceVisible; a picture without an alpha channel
    // counts as solid over its whole rectangle.
    FSkinRegion = Picture.hasAlphaChannel() ? QRegion(Picture.mask()) : QRegion(Picture.rect());
    FSkinSet = true;
    resize(Picture.size());
    update();
}

// The program's own skin is painted the first time the notice is needed,
// not while the program starts.
const QPixmap &TTaskbarNotifier::Skin() const
{
    if (!FSkinSet)
        const_cast<TTaskbarNotifier *>(this)->SetSkin(NotifierSkin());
    return FSkin;
}

QRect TTaskbarNotifier::TextRect() const
{
    // With the paddings 10, 50, 10, 25 a skin of 200 x 150 leaves a text field of 180 x 75 at (10,
    // 50).
    return QRect(QPoint(0, 0), Skin().size()).marginsRemoved(FPaddings);
}

bool TTaskbarNotifier::RisesUp() const
{
    // The taskbar is where the screen's free area stops short of the screen.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return true;
    // Only a free area that starts below the screen's top gives false; a taskbar at the bottom or
    // at a side leaves the notice rising.
    return !(s->availableGeometry().top() > s->geometry().top());
}

QRect TTaskbarNotifier::FullGeometry() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect full = s ? s->geometry() : area;
    const QSize size = Skin().size();
    const int margin = 2;
    const bool left = area.left() > full.left(); // taskbar on the left
    // QRect's right() is the last column inside, hence the + 1: right 1919 and width 200 give x =
    // 1718, and two columns stay free.
    const int x = left ? area.left() + margin : area.right() - margin - size.width() + 1;
    const int y = RisesUp() ? area.bottom() - margin - size.height() + 1 : area.top() + margin;
    return { QPoint(x, y), size };
}

void TTaskbarNotifier::ShowNotifier(const QString &Text)
{
    SetText(Text);
    ShowNotifier();
}

void TTaskbarNotifier::ShowNotifier()
{
    // A stay timer left running would take the notice down in the middle of the new phase.
    FStayTimer.stop();
    if (FState == TState::Hidden)
        FVisibleHeight = 0;
    FState = TState::Showing;
    // resume from the height already shown when it was going down
    const int h = Skin().height();
    // The inverse of Step's formula: 100 of 200 pixels with 500 ms to show count as 250 ms done. A
    // notice fully up gets the whole 500, so Step ends the phase at once and only the stay begins
    // anew.
    const qint64 done = h > 0 ? qint64(FTimeToShow) * FVisibleHeight / h : 0;
    FPhaseOffset = done;
    FPhase.start();
    PlaceVisible(FVisibleHeight);
    if (!isVisible())
        show();
    FFrameTimer.start();
    Step();
}

void TTaskbarNotifier::HideNotifier()
{
    if (FState == TState::Hidden || FState == TState::Hiding)
        return;
    FStayTimer.stop();
    FState = TState::Hiding;
    const int h = Skin().height();
    // Counted from the top: 150 of 200 pixels still shown means 125 of 500 ms are behind.
    FPhaseOffset = h > 0 ? qint64(FTimeToHide) * (h - FVisibleHeight) / h : 0;
    FPhase.start();
    FFrameTimer.start();
    Step();
}

void TTaskbarNotifier::Step()
{
    const int h = Skin().height();
    const qint64 t = FPhase.elapsed() + FPhaseOffset;
    if (FState == TState::Showing) {
        // Height follows the clock, not the number of ticks, so late ticks do not slow the slide.
        // A time of zero or less jumps to the end.
        const int v = FTimeToShow > 0 ? int(qMin<qint64>(h, h * t / FTimeToShow)) : h;
        PlaceVisible(v);
        if (v >= h) {
            FFrameTimer.stop();
            FState = TState::Visible;
            FStayTimer.start(qMax(0, FTimeToStay));
        }
    } else if (FState == TState::Hiding) {
        const int v = FTimeToHide > 0 ? int(qMax<qint64>(0, h - h * t / FTimeToHide)) : 0;
        PlaceVisible(v);
        if (v <= 0) {
            FFrameTimer.stop();
            FState = TState::Hidden;
            FHover = false;
            hide();
        }
    } else {
        FFrameTimer.stop();
    }
}

void TTaskbarNotifier::PlaceVisible(int VisibleHeight)
{
    FVisibleHeight = VisibleHeight;
    const QRect full = FullGeometry();
    // The window keeps at least one row, while FVisibleHeight holds the true height for the phase
    // sums.
    const int v = qMax(1, VisibleHeight);
    // Rising from a taskbar at the bottom shows the skin's top first; coming
    // down from one at the top shows its bottom first.
    const QRect g = RisesUp() ? QRect(full.left(), full.bottom() - v + 1, full.width(), v)
                              : QRect(full.left(), full.top(), full.width(), v);
    setGeometry(g);
    // Under a taskbar at the top, 50 visible of 200 rows give -150, which brings the skin's last
    // 50 rows into the window.
    const int offset = RisesUp() ? 0 : v - Skin().height();
    setMask(FSkinRegion.translated(0, offset) & QRegion(0, 0, g.width(), v));
    update();
}

void TTaskbarNotifier::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Must match the offset in PlaceVisible, or picture and mask drift apart.
    const int offset = RisesUp() ? 0 : height() - Skin().height();
    p.translate(0, offset);
    p.drawPixmap(0, 0, Skin());
    QFont f = FNormalFont;
    if (FHover)
        f.setUnderline(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(TextRect(), Qt::AlignCenter | Qt::TextWordWrap, DisplayText(FText));
}

void TTaskbarNotifier::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        emit Clicked();
        HideNotifier();
    }
}

void TTaskbarNotifier::enterEvent(QEnterEvent *)
{
    FHover = true;
    FStayTimer.stop(); // stays while the pointer is on it
    update();
}

void TTaskbarNotifier::leaveEvent(QEvent *)
{
    FHover = false;
    // In the other states Step has charge of the timers; a stay timer started while hiding would
    // be out of place.
    if (FState == TState::Visible)
        FStayTimer.start(qMax(0, FTimeToStay));
    update();
}
