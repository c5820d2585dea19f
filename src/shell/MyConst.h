#pragma once
// State shared by every page and window, and the helpers around it that need
// no widget.
#include "DrawFile.h"

#include <QString>

extern QString ProgPath;     // program folder with a trailing separator
extern int CurLottery;       // LotteryNone, LotterySL, LotteryVL
extern bool GameMode;        // a game is running
extern int TicketHeight;     // 212 or 226
extern QString SLNomTir, SLDataTir, VLNomTir, VLDataTir; // as the menu refresh read them
extern QString CurNomTir, CurDataTir, CurSerTir;         // the draw last opened by a page
extern TTicketRecord TicketRec;                          // the one ticket buffer

// ProgPath + "SLoto.dat" / "VLoto.dat" for a lottery (CurLottery when 0).
QString DrawFilePath(int Lottery = 0);
QString TempFilePath();
// The executable's folder, with a trailing separator.
QString ExecutableFolder();

// Builds the draw file of CurLottery anew without ticket SkipNumber (0: keeps
// all) and puts it in place of the old one; CurNomTir and CurDataTir take the
// copied title. False when the file could not be replaced (it then stays whole).
bool RewriteCurrentDrawFile(int SkipNumber);

void FormatDrawDate(const QString &Date, QString &Text);
