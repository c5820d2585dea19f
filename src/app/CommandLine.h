#pragma once
// The program's command line, read before any window exists, so that
// --help and --version answer on a terminal without a display.
#include <QString>
#include <QStringList>

struct TCommandLine {
    enum TAction {
        Run, // open the window
        PrintAndEnd, // Output goes to standard output, exit code 0
        Refuse, // Output goes to standard error, exit code 1
    };
    TAction Action = Run;
    QString Output;
};

// "Tiravo 2005 1.1.5.1"
QString VersionLine();
// Arguments as main received them, the program's name first.
TCommandLine ReadCommandLine(const QStringList &Arguments);
