/*
 * Looks the draw up on disk at each call and keeps no copy of it, so path, existence and title are
 * as current as the file itself.
 */
#include "shell/CurrentDraw.h"

#include "shell/MyConst.h"

#include <QFileInfo>

TCurrentDraw::TCurrentDraw(int Lottery, QObject *Parent)
    : QObject(Parent)
    , FLottery(Lottery)
{
}

QString TCurrentDraw::Path() const
{
    return DrawFilePath(FLottery);
}

bool TCurrentDraw::Exists() const
{
    return QFileInfo::exists(Path());
}

bool TCurrentDraw::RemoveTicket(int Number) const
{
    return RewriteDrawFile(Path(), Number);
}

TDrawTitle TCurrentDraw::Title() const
{
    if (!Exists())
        return {};
    TDataFile f(Path());
    return ReadDrawTitle(f);
}
