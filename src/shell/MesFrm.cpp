/*
 * Builds a frameless splash from two bevels, a picture and a label, and fits its width to the
 * label's text. The caller sets that text after construction, so FitToText runs again from ShowNow
 * and showEvent. ShowNow then handles events itself, because the caller's job will keep the event
 * loop from painting the splash.
 */
#include "shell/MesFrm.h"

#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int LabelLeft = 58; // right of the picture
}

TMesFrm::TMesFrm(QWidget *Parent)
    : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MesFrm"));
    resize(ClientWidth, ClientHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(SplashPicture());
    Image1->setGeometry(14, (ClientHeight - 32) / 2, 32, 32);

    Lab1 = new QLabel(this);
    Lab1->setObjectName(QStringLiteral("Lab1"));
    Lab1->setFont(WindowFont(true));
    Lab1->setAlignment(Qt::AlignCenter);
    Lab1->setTextFormat(Qt::PlainText);
    Lab1->setWordWrap(false);
    FitToText();
}

void TMesFrm::FitToText()
{
    Lab1->adjustSize();
    // A label 200 wide gives a window of 280: 58 left of the text and 22 right of it.
    const int w = Lab1->width() + ExtraWidth;
    resize(w, ClientHeight);
    Panel1->setGeometry(0, 0, w, ClientHeight);
    Panel2->setGeometry(4, 4, w - 8, ClientHeight - 8);
    Lab1->move(LabelLeft, (ClientHeight - Lab1->height()) / 2);
    // Panel1 fills the whole window with an opaque background, so its siblings must stay above it.
    Image1->raise();
    Lab1->raise();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(w / 2, ClientHeight / 2));
    }
}

void TMesFrm::showEvent(QShowEvent *e)
{
    FitToText();
    QWidget::showEvent(e);
}

void TMesFrm::ShowNow()
{
    FitToText();
    show();
    raise();
    // The window system maps the window asynchronously; let it come up, but
    // take no user input meanwhile.
    QElapsedTimer t;
    t.start();
    // Gives up after 500 ms, so a window that is never exposed cannot hold up the caller's job.
    while (windowHandle() && !windowHandle()->isExposed() && t.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // Paints at once; update() would only queue a paint event.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
