#pragma once
// The game log: one text file a lottery ("SLoto.log", "VLoto.log") in the
// program's folder, made anew when a game opens. Windows-1251, lines ended by
// CR LF, each written through at once so that a crash keeps what was logged.
#include <QFile>
#include <QString>

class TGameLog {
public:
    // Creates the file empty (or, with Append, goes on at its end); false with
    // Error set when it cannot be made.
    bool Open(const QString &Path, QString *Error = nullptr, bool Append = false);
    bool IsOpen() const { return FFile.isOpen(); }
    // False when the line cannot be written: the log is then closed and the
    // trouble kept for TakeError, so that a full disk never stops a move halfway.
    // A closed log takes nothing.
    bool WriteLine(const QString &Line);
    // The message of the last failed write, once; empty when there was none.
    QString TakeError();
    // Closing a log that is not open does nothing.
    void Close();
    QString Path() const { return FFile.fileName(); }

private:
    QFile FFile;
    QString FError;
};

extern TGameLog GameLog;

QString GameLogPath(int Lottery);

// Keeps the log of an earlier game under a name of its own with its draw number
// and the time it was last written ("SLoto_354_2026-12-31_11-30-05.log"), so
// that a new game does not overwrite it. An empty or missing log is left alone.
void KeepEarlierLog(const QString &Path, const QString &NomTir);
