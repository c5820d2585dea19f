#include "TiravoApplication.h"

#include "ShellFonts.h"

#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

TTiravoApplication::TTiravoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(ApplicationTitle);
    // Ties the windows to the menu entry's icon and name.
    setDesktopFileName(QStringLiteral("ru.tiravo2005.Tiravo2005"));
    // One look on every desktop: the texts and pictures are placed to the pixel.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        setStyle(style);
    UseWindowFont();
    InstallQtRussian(*this);
}

bool InstallQtRussian(QCoreApplication &App)
{
    // qtbase holds every text of the widgets and dialogs the program uses.
    auto *translator = new QTranslator(&App);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return App.installTranslator(translator);
}

bool TTiravoApplication::notify(QObject *Receiver, QEvent *Event)
{
    bool handled = false;
    RunShowingErrors([&] { handled = QApplication::notify(Receiver, Event); });
    return handled;
}
