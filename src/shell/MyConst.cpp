#include "MyConst.h"

#include <QCoreApplication>
#include <QDir>

#include <cstring>

QString ProgPath;
int CurLottery = LotteryNone;
bool GameMode = false;
int TicketHeight = 212;
QString SLNomTir, SLDataTir, VLNomTir, VLDataTir;
QString CurNomTir, CurDataTir, CurSerTir;
TTicketRecord TicketRec = {};

QString DrawFilePath(int Lottery)
{
    if (Lottery == 0)
        Lottery = CurLottery;
    return ProgPath + (Lottery == LotteryVL ? QStringLiteral("VLoto.dat") : QStringLiteral("SLoto.dat"));
}

QString TempFilePath() { return ProgPath + QStringLiteral("Temp.dat"); }

QString ExecutableFolder()
{
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

bool RewriteCurrentDrawFile(int SkipNumber)
{
    TDrawTitle title;
    const bool ok = RewriteDrawFile(DrawFilePath(), TempFilePath(), SkipNumber, &title);
    CurNomTir = title.NomTir;
    CurDataTir = title.DataTir;
    return ok;
}

void FormatDrawDate(const QString &Date, QString &Text) { Text = FormatDrawDate(CurLottery, Date); }
