#pragma once
// Large print for a player who sits back from the screen: a page's controls
// (their fonts, places and sizes, the rows and columns of its lists and
// tables) scaled from 100% to 200% in steps of a quarter, by Ctrl+"+" and
// Ctrl+"−" anywhere on the page, Ctrl+0 back to 100%. The page's scale is kept
// in the settings (group "LargePrint", one key a page) and comes back with it.
// Painted parts scale themselves through OnScaled.
#include <QObject>
#include <QString>

#include <functional>

class QScrollArea;
class QWidget;

class TLargePrint : public QObject {
    Q_OBJECT
public:
    static constexpr int Smallest = 100, Largest = 200, Step = 25;

    // Key names the page in the settings. The stored scale is applied at once.
    TLargePrint(QWidget *Page, const QString &Key);

    int Percent() const { return FPercent; }
    // Clamped to 100..200 and rounded to a step; applied and kept.
    void SetPercent(int Percent);
    void Larger() { SetPercent(FPercent + Step); }
    void Smaller() { SetPercent(FPercent - Step); }
    void Normal() { SetPercent(Smallest); }
    // Scales again what the page holds: controls built since take the scale too.
    void Apply();

    // Told the new scale after each change (and by Apply).
    std::function<void(int Percent)> OnScaled;

    // The scale stored for Key (100 when none is).
    static int StoredPercent(const QString &Key);

    // The large print of the page Widget is on; none when its page has none.
    static TLargePrint *Of(QWidget *Widget);

private:
    QWidget *FPage;
    QString FKey;
    int FPercent = Smallest;
};

// Page in a scroll area of its own, so that a page printed large scrolls
// instead of being cut; the control that gets the focus is scrolled into sight.
QScrollArea *ScrolledPage(QWidget *Page);

// The labels placed by hand straight on Container stay as they are drawn, at
// any scale: a picture with its texts laid on it by its own code, which would
// come apart if some of them grew and the ones made later did not.
void KeepLabelsAsDrawn(QWidget *Container);
