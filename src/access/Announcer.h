#pragma once
// The voice of the program for a screen reader. Qt 6.4 has no call that asks
// the reader to say a text, so the announcer is a one-pixel widget whose
// accessible role is "notification": each text it is given is shown to the
// accessibility bridge anew, and Orca speaks a notification that is shown.
#include <QString>
#include <QWidget>

#include <functional>

class TAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget *Parent);

    // Tells the screen reader Text (nothing for an empty text).
    void Say(const QString &Text);
    // The last text told.
    const QString &Text() const { return FText; }

    // Every text any announcer told, as it was told (tests listen here).
    static inline std::function<void(const QString &Text)> OnSay;

private:
    QString FText;
};

// The announcer of Window, made on first use as a child of it.
TAnnouncer *AnnouncerOf(QWidget *Window);

// A screen reader is listening: the desktop's accessibility bus says a screen
// reader runs. While it does, the program's own spoken numbers stay quiet so
// that two voices never speak at once; the setting itself is kept.
bool ScreenReaderListening();

// Installs the accessible interface of the announcer, and of plain frames
// (panels, not windows, for the reader). Call once after the
// application object exists: a factory installed before it comes after Qt's
// own and is never asked.
void InstallAccessibleFactory();
