/*
 * Stores the executable's folder in ProgPath, then shows one empty window until it closes.
 */
#include "MyConst.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProgPath = ExecutableFolder();
    QWidget w;
    w.setWindowTitle(QStringLiteral("Tiravo 2005 v1.1.5.1"));
    w.resize(758, 641);
    w.show();
    return app.exec();
}
