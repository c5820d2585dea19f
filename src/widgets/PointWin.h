#pragma once
// A speech balloon: a borderless window shaped as a rounded rectangle with a
// triangular pointer whose tip touches a point of the screen. It shows a few
// lines of text on the tooltip colour and closes as soon as it loses the focus
// or its close button is clicked.
#include <QFont>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

class QToolButton;

// Where a balloon goes and what stands where in it. Window is in screen
// coordinates, everything else in window coordinates, right and bottom edges
// exclusive (the body of a W x H balloon hanging above its point ends at H - 20).
struct TBalloonLayout {
    static constexpr int Margin = 40; // the window is the text plus this, both ways
    static constexpr int PointerStrip = 20; // height left for the pointer
    static constexpr int PointerInset = 25; // pointer's edge from the balloon's near end
    static constexpr int PointerBase = 22; // pointer's base, along the edge
    static constexpr int Corner = 25; // size of the ellipse rounding a corner
    static constexpr int TextInset = 8;
    static constexpr int ButtonSize = 16;
    static constexpr int ButtonTop = 6, ButtonRight = 7;

    QRect Window;
    bool PointerUp = false; // pointer on the top edge, balloon below the point
    bool PointerLeft = false; // pointer near the left end
    QRect Body;
    QPolygon Pointer; // tip, then the two ends of the base
    QRect TextRect;
    QRect CloseButton;

    QPoint Tip() const { return Pointer.isEmpty() ? QPoint() : Pointer.first(); }
    // The balloon's outline: body and pointer joined, as pixels of the window.
    // The pointer's tip is the pixel at the point: the first row of one hanging
    // below it, the last row of one above it.
    QRegion Shape() const;
};

// Places a balloon for a text of the given size with its tip on P. Side 0 lets
// P's place on Screen decide (the left and upper halves below their middle
// lines, the middle itself counting as right and lower); 1 hangs the balloon
// below P; any other value puts it above.
TBalloonLayout PlaceBalloon(QPoint P, QSize TextSize, const QRect &Screen, int Side);

// The text as the balloon shows it: a line break in any of the forms LF CR,
// CR LF, LF or CR is one break.
QString BalloonText(const QString &Text);
// Size of Text in Font, word-wrapped at most 500 pixels wide.
QSize BalloonTextSize(const QFont &Font, const QString &Text);

class TPointWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int WrapWidth = 500;

    // Without an owner; released as soon as it closes.
    explicit TPointWin(QWidget *Parent = nullptr);

    // Sizes the balloon for Text in its font and places it on the screen of P
    // (see PlaceBalloon).
    void PlaceAt(QPoint P, const QString &Text, int Side);

    QToolButton *SpeedButton1 = nullptr; // close button, top right

    QString Text() const { return FText; }
    QRect TextRect() const { return FTextRect; }
    bool PointerUp() const { return FPointerUp; }
    bool PointerLeft() const { return FPointerLeft; }
    const TBalloonLayout &Layout() const { return FLayout; }

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FormPaint();
    void SpeedButton1Click();

    TBalloonLayout FLayout;
    QRect FTextRect;
    bool FPointerUp = false;
    bool FPointerLeft = false;
    QString FText;
};

// Shows a new balloon with Text whose tip stands at the screen point P, without
// waiting; the balloon before it closes. The balloon never takes the keyboard:
// what the player types goes on where it went. A key typed, a click anywhere
// but on the balloon, another window coming up or a switch to another program
// ends it. Returns it; it is gone once
// it closes.
TPointWin *ShowPointWin(QPoint P, const QString &Text, int Side = 0);
