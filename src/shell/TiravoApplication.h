#pragma once
// The application object. Its notify is the general error handler: an
// exception that no handler caught is shown in a message box, and the program
// goes on.
#include <QApplication>

#include <exception>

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

inline const QString ApplicationTitle = QStringLiteral("Tiravo 2005");

// What the general error handler does with an exception: its message in an
// error box captioned with the program's title.
void ShowException(const std::exception &E);
void ShowException(const QString &Message);
// Runs Work; an exception escaping it is shown as above. False when one did.
template <class F> bool RunShowingErrors(F &&Work)
{
    try {
        Work();
        return true;
    } catch (const std::exception &e) {
        ShowException(e);
    } catch (...) {
        ShowException(QStringLiteral("Неизвестная ошибка."));
    }
    return false;
}
