// The reference of bench_startup: the least a Qt Widgets program does to show
// a window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tiravo 2005"));
    window.resize(757, 641);
    window.show();
    return app.exec();
}
