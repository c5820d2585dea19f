#pragma once
// Every dialog of a fixed size dresses alike: a title bar with its whole
// caption and the close button alone, nothing to minimise or maximise.
#include <QSize>
#include <QString>
#include <Qt>

class QWidget;

inline constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Makes Dialog such a dialog of that client size. An empty Caption leaves the
// title bar empty (the window system would show the program's name there).
void MakeFixedDialog(QWidget *Dialog, const QString &Caption, const QSize &ClientSize);

// Only what the window manager is told, for a dialog of a fixed size whose
// flags and size are its own (the message boxes).
void DressAsFixedDialog(QWidget *Dialog);

// The caption as the title bar gets it: a blank for none.
QString FixedDialogCaption(const QString &Caption);

// True when the window manager running is one that draws the minimise and
// maximise buttons whatever a window asks for, unless the window is a helper
// window (openbox). False without one, or off the X window system.
bool WindowManagerIgnoresButtonHints();
