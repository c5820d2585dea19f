#pragma once
// The program's pictures, compiled in and loaded by name: "BILET", "BILET2",
// "KREST", "WIN1".."WIN5", "DELBILET" (the ticket list's delete button), "SAY2"
// and "SAY3" (the dictation button, idle and running).
#include <QPixmap>
#include <QString>

// The picture of that name; a null pixmap when there is none.
QPixmap ResPicture(const QString &Name);
// The same for a screen of that device pixel ratio: above 1 the picture
// painted at twice the pixels (NAME@2x) where there is one, with its ratio
// set, so that it is shown at its usual size but sharp. Otherwise as above.
QPixmap ResPicture(const QString &Name, qreal Ratio);
