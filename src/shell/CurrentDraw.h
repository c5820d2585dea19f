#pragma once
// The current draw of one lottery: its file, and the title read from it. The
// main window makes one per lottery and hands it to every page and menu that
// shows or changes the draw; they say so through Changed, and whatever shows
// the draw (the menus, their captions) follows that signal.
#include "storage/DrawFile.h"

#include <QObject>
#include <QString>

class TCurrentDraw : public QObject {
    Q_OBJECT
public:
    explicit TCurrentDraw(int Lottery, QObject *Parent = nullptr);

    int Lottery() const { return FLottery; }
    // ProgPath + "SLoto.dat" / "VLoto.dat".
    QString Path() const;
    bool Exists() const;
    // The title as the file holds it now; empty texts without a file. Throws
    // EDataFileError for a file that cannot be read.
    TDrawTitle Title() const;
    QString NomTir() const { return Title().NomTir; }
    QString DataTir() const { return Title().DataTir; }

    // Builds the draw file anew without ticket Number (its key number); false,
    // with the old file whole, when that fails.
    bool RemoveTicket(int Number) const;

    // A game of the draw was opened on the game page; it stays so after the
    // page is left, until the draw's tickets are opened for entry.
    bool GameMode() const { return FGameMode; }
    void SetGameMode(bool On) { FGameMode = On; }

    // Tells the followers that the draw file was made, replaced or removed.
    void NotifyChanged() { emit Changed(); }

signals:
    void Changed();

private:
    int FLottery;
    bool FGameMode = false;
};

// Both lotteries' draws, as the composition root hands them down.
struct TCurrentDraws {
    TCurrentDraw *SL = nullptr;
    TCurrentDraw *VL = nullptr;
    TCurrentDraw *Of(int Lottery) const { return Lottery == LotteryVL ? VL : SL; }
    // Both, in the order the menus were always refreshed in.
    void NotifyChanged() const
    {
        if (SL)
            SL->NotifyChanged();
        if (VL)
            VL->NotifyChanged();
    }
};
