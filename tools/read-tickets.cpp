// The ticket reader without the program's window: read-tickets PICTURE...
// prints the tickets found in the import's text form (see ReadTicketsText.h).
#include "reader/ReadTicketsText.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The reader draws the face's digits to compare with: a window system's
    // application, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietQtNotes();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return ReadTicketsMain(app.arguments().mid(1), out, err);
}
