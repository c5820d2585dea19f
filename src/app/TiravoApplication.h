#pragma once
// The application object. Its notify is the general error handler: an
// exception that no handler caught is shown in a message box, and the program
// goes on.
#include "shell/ErrorReport.h"

#include <QApplication>

class TTiravoApplication : public QApplication {
    Q_OBJECT
public:
    TTiravoApplication(int &argc, char **argv);
    bool notify(QObject *Receiver, QEvent *Event) override;
};

// Installs Qt's own Russian texts (standard buttons, file dialogs, context
// menus of fields) from Qt's translations folder. False when they are not
// there: Qt then speaks English and the program still runs.
bool InstallQtRussian(QCoreApplication &App);

// Gives every window the style's own light palette, whatever the desktop's
// theme is.
void UseOwnPalette();
