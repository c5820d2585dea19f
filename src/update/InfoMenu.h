#pragma once
// The commands of the " ? " menu: the home page, a mail to the authors, the
// update window and the about box.
#include <QUrl>

#include <functional>

class QWidget;

// Asks the system to open Address with its default program; "Произошла
// ошибка." when it cannot.
bool OpenAddress(const QUrl &Address);
// Replaces the system's opener (tests); an empty one restores it. Returns the
// opener that was in place.
using TUrlOpener = std::function<bool(const QUrl &)>;
TUrlOpener SetUrlOpener(TUrlOpener Opener);

void WebHomeItemClick();
void MailItemClick();
void UpdateItemClick(QWidget *Parent);
void AboutItemClick(QWidget *Parent);
