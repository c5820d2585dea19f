/*
 * Sets the title, style and font once, then sends events through RunShowingErrors, so that an
 * exception from a handler becomes a message box and does not leave the event loop.
 */
#include "TiravoApplication.h"

#include "MessageBox.h"
#include "ShellFonts.h"

#include <QStyleFactory>

TTiravoApplication::TTiravoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(ApplicationTitle);
    // One look on every desktop: the texts and pictures are placed to the pixel.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        setStyle(style);
    UseWindowFont();
}

bool TTiravoApplication::notify(QObject *Receiver, QEvent *Event)
{
    bool handled = false;
    RunShowingErrors([&] { handled = QApplication::notify(Receiver, Event); });
    // Still false when the handler threw.
    return handled;
}

void ShowException(const QString &Message)
{
    AskUser({ ApplicationTitle, Message, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok });
}

void ShowException(const std::exception &E)
{
    // The bytes of what() are read as UTF-8.
    ShowException(QString::fromUtf8(E.what()));
}
