/*
 * Encodes lines as Windows-1251 and writes them unbuffered to one open file. A failed write closes
 * that file and leaves a message that TakeError hands out once. The free functions pick the file's
 * path and rename an earlier log, which must happen before Open truncates it.
 */
#include "game/GameLog.h"

#include "shell/MyConst.h"
#include "storage/Cp1251.h"

#include <QDateTime>
#include <QFileInfo>

TGameLog GameLog;

bool TGameLog::Open(const QString &Path, QString *Error, bool Append)
{
    Close();
    FError.clear();
    FFile.setFileName(Path);
    if (FFile.open(QIODevice::WriteOnly | (Append ? QIODevice::Append : QIODevice::Truncate)
            | QIODevice::Unbuffered))
        return true;
    if (Error)
        *Error = QStringLiteral("Не удаётся создать журнал игры \"%1\": %2").arg(Path, FFile.errorString());
    return false;
}

bool TGameLog::WriteLine(const QString &Line)
{
    // Success here means that after one failed write the later lines are dropped quietly and
    // FError keeps the first message.
    if (!FFile.isOpen())
        return true;
    const QByteArray bytes = Cp1251::fromUnicode(Line) + "\r\n";
    if (FFile.write(bytes) == bytes.size())
        return true;
    FError
        = QStringLiteral("Не удаётся записать журнал игры \"%1\": %2\n\rИгра продолжается без журнала игры.")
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

void KeepEarlierLog(const QString &Path, const QString &NomTir)
{
    const QFileInfo info(Path);
    if (!info.isFile() || info.size() == 0)
        return;
    QString draw = NomTir;
    // The draw number becomes part of a file name, so separators must go: "35/4" turns into
    // "35_4".
    for (QChar &c : draw)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    const QString stamp = info.lastModified().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
        + (draw.isEmpty() ? QStringLiteral("0") : draw.left(40)) + QLatin1Char('_') + stamp;
    QString name = base + QStringLiteral(".log");
    // A taken name gets "_2", then "_3" and so on, so no earlier log is replaced.
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = base + QStringLiteral("_%1.log").arg(i);
    QFile::rename(Path, name);
}
