#pragma once
// The game log: one text file a lottery ("SLoto.log", "VLoto.log") in the
// program's folder, made anew when a game opens. Windows-1251, lines ended by
// CR LF, each written through at once so that a crash keeps what was logged.
#include <QFile>
#include <QString>

class TGameLog {
public:
    // Creates the file empty; false with Error set when it cannot be made.
    bool Open(const QString &Path, QString *Error = nullptr);
    bool IsOpen() const { return FFile.isOpen(); }
    // Throws EDataFileError when the line cannot be written; a closed log takes nothing.
    void WriteLine(const QString &Line);
    // Closing a log that is not open does nothing.
    void Close();
    QString Path() const { return FFile.fileName(); }

private:
    QFile FFile;
};

extern TGameLog GameLog;

QString GameLogPath(int Lottery);
