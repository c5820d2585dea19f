#pragma once
// A pop-up notice that rises near the taskbar corner of the screen, stays a
// while and goes down again. It never takes the focus.
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class TTaskbarNotifier : public QWidget {
    Q_OBJECT
public:
    enum class TState { Hidden, Showing, Visible, Hiding };

    // Parent only owns the notifier; it is a window of its own.
    explicit TTaskbarNotifier(QWidget *Parent = nullptr);

    void SetText(const QString &Text); // "\n\r" ends a line
    QString Text() const { return FText; }
    void SetNormalFont(const QFont &Font);
    QFont NormalFont() const { return FNormalFont; }
    void SetTimeToStay(int Ms) { FTimeToStay = Ms; }
    int TimeToStay() const { return FTimeToStay; }
    void SetSkin(const QPixmap &Picture);

    // Rises with the text (starting over when already up) / goes down now.
    void ShowNotifier();
    void ShowNotifier(const QString &Text);
    void HideNotifier();
    TState State() const { return FState; }
    // The notifier's place when fully up, at the taskbar corner of the screen.
    QRect FullGeometry() const;
    QRect TextRect() const;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    void Step();
    void PlaceVisible(int VisibleHeight);
    bool RisesUp() const;
    const QPixmap &Skin() const;

    QString FText;
    QFont FNormalFont;
    QPixmap FSkin;
    QRegion FSkinRegion;
    bool FSkinSet = false;
    QMargins FPaddings { 10, 50, 10, 25 };
    int FTimeToShow = 500;
    int FTimeToStay = 3000;
    int FTimeToHide = 500;
    TState FState = TState::Hidden;
    bool FHover = false;
    int FVisibleHeight = 0;
    QTimer FFrameTimer;
    QTimer FStayTimer;
    QElapsedTimer FPhase;
    qint64 FPhaseOffset = 0; // ms of the phase already behind when it (re)started
};
