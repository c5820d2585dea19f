#pragma once
#include <QBasicTimer>
#include <QColor>
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

// A strip of text that scrolls endlessly, sideways (right to left) or upwards,
// at Step pixels every Interval milliseconds while it is active. The timer runs
// no faster than the screen refreshes and the strip repaints only when the text
// has moved by a whole pixel, so a fast strip costs no more than one frame each.
class QPainter;

class TScrollText : public QWidget {
    Q_OBJECT
public:
    enum Direction { Sideways, Upwards };

    explicit TScrollText(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    QStringList lines() const { return FLines; }
    void setText(const QString &text) { setLines(text.split(QStringLiteral("\r\n"))); }
    void setDirection(Direction d);
    Direction direction() const { return FDirection; }
    void setInterval(int ms);
    int interval() const { return FInterval; }
    void setStep(int pixels) { FStep = qMax(1, pixels); }
    // Letters with a light edge below and right of each, drawn with the text
    // (cheaper than a graphics effect, which renders the strip twice a step).
    void setEdge(const QColor &color, const QPoint &shift);
    QColor edge() const { return FEdge; }
    void setActive(bool on);
    bool isActive() const { return FTimer.isActive(); }

    // Pixels the text has travelled since it last entered the strip.
    int offset() const { return FOffset; }
    // One step by hand (what the timer does).
    void advance();

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *e) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    int travel() const; // distance after which the text starts again
    int textSize() const; // widest line sideways, all lines upwards
    void startTimer();
    void DrawLines(QPainter &p) const;
    void moveBy(int pixels);

    QStringList FLines;
    Direction FDirection = Sideways;
    int FInterval = 30;
    int FStep = 1;
    int FOffset = 0;
    QColor FEdge; // invalid: none
    QPoint FEdgeShift;
    QBasicTimer FTimer;
    QElapsedTimer FClock; // time since the last move
    qint64 FOwed = 0; // travel not yet shown, in Step pixels x milliseconds
    mutable int FTextSize = -1; // textSize() as last measured; -1 unknown
};
