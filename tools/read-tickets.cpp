// The ticket reader without the program's window: read-tickets PICTURE...
// prints the tickets found in the import's text form (see ReadTicketsText.h).
#include "reader/ReadTicketsText.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return ReadTicketsMain(app.arguments().mid(1), out, err);
}
