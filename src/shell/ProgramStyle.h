#pragma once
// The one look of every window, whatever the desktop: Qt's Fusion, with
// the pictures it would read from files at start-up deferred to their
// first showing.
#include <QString>

class QStyle;

inline const QString ProgramStyleKey = QStringLiteral("Fusion");

// A new style object (null where the style is missing).
QStyle *NewProgramStyle();
