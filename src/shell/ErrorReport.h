#pragma once
// How an error that no handler caught reaches the player: in an error box
// captioned with the program's title, after which the program goes on. The
// application object's general handler and the pages' own guards share it.
#include <QString>

#include <exception>

inline const QString ApplicationTitle = QStringLiteral("Tiravo 2005");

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
