#include "GameLog.h"

#include "Cp1251.h"
#include "MyConst.h"

TGameLog GameLog;

bool TGameLog::Open(const QString &Path, QString *Error)
{
    Close();
    FError.clear();
    FFile.setFileName(Path);
    if (FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return true;
    if (Error)
        *Error = QStringLiteral("Не удаётся создать журнал игры \"%1\": %2").arg(Path, FFile.errorString());
    return false;
}

bool TGameLog::WriteLine(const QString &Line)
{
    if (!FFile.isOpen())
        return true;
    const QByteArray bytes = Cp1251::fromUnicode(Line) + "\r\n";
    if (FFile.write(bytes) == bytes.size())
        return true;
    FError = QStringLiteral("Не удаётся записать журнал игры \"%1\": %2\n\rИгра продолжается без журнала.")
                 .arg(FFile.fileName(), FFile.errorString());
    FFile.close();
    return false;
}

QString TGameLog::TakeError()
{
    QString e;
    e.swap(FError);
    return e;
}

void TGameLog::Close()
{
    if (FFile.isOpen())
        FFile.close();
}

QString GameLogPath(int Lottery)
{
    return ProgPath + (Lottery == LotteryVL ? QStringLiteral("VLoto.log") : QStringLiteral("SLoto.log"));
}
