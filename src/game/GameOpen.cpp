// Opening a game of the current draw: a game not finished goes on, a new one
// starts its log and journal, and the board is built.
#include "game/GamePage.h"

#include "access/LargePrint.h"
#include "access/OwnAccessible.h"
#include "game/GameBoard.h"
#include "game/GameListModel.h"
#include "game/GameLog.h"
#include "game/GameResults.h"
#include "game/GameRules.h"
#include "game/Prize.h"
#include "game/ResultsFrm.h"
#include "game/WinFrm.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "shell/FixedDialog.h"
#include "shell/MesFrm.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/TaskbarNotifier.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"
#include "widgets/PointWin.h"
#include "widgets/ScrollText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>

void TGamePage::IgraSLItemClick()
{
    OpenGame(LotterySL);
}
void TGamePage::IgraVLItemClick()
{
    OpenGame(LotteryVL);
}

void TGamePage::OpenGame(int Lottery)
{
    // The whole draw in one pass; a damaged file stops here, before anything is set.
    TGame game;
    {
        TDataFile file(DrawFilePath(Lottery));
        game.Open(Lottery, file);
    }
    if (game.TicketCount() == 0) {
        ErrorBox(QStringLiteral("Введите билеты !"));
        return;
    }
    TResumePoint point;
    FindResumePoint(game, point);
    // A new game of a draw played to its end would replace its results once
    // it ends too: only with the player's yes.
    if (!point.Resume && !MayPlayAgain(game))
        return;
    if (!OpenLogs(Lottery, game.NomTir(), point))
        return;
    FDraws.Of(Lottery)->SetGameMode(true);
    CurLottery = Lottery;
    ShowGame(std::move(game), point.Resume);
}

// Where a game of this draw that was not finished may go on: the player is
// asked, and Game then holds the replayed steps.
void TGamePage::FindResumePoint(TGame &Game, TResumePoint &Point)
{
    const QString journalPath = TGameJournal::PathOf(Game.Lottery());
    TJournalHead &head = Point.Head, &old = Point.Old;
    head.Lottery = Game.Lottery();
    head.NomTir = Game.NomTir();
    head.Tickets = Game.TicketCount();
    head.Checksum = TicketsChecksum(Game);
    QStringList steps;
    bool ended = true;
    int lost = 0;
    Point.HadJournal = TGameJournal::Read(journalPath, &old, &steps, &ended, &lost);
    // The same tickets may well be played in the next draw: the draw's number
    // counts too, as the journal keeps it (on one line).
    if (Point.HadJournal && !ended && old.Lottery == head.Lottery
        && old.NomTir == QString(head.NomTir).replace(QLatin1Char('\n'), QLatin1Char(' '))
        && old.Tickets == head.Tickets && old.Checksum == head.Checksum) {
        TGame replayed = Game;
        // A damaged line costs the steps after it only: the game goes on
        // from the last one that replays.
        if (!TGameJournal::Replay(replayed, steps, &Point.Applied))
            lost += int(steps.size()) - Point.Applied;
        if (replayed.MoveCount() > 0) {
            const int moves = replayed.MoveCount();
            TMessageRequest ask;
            ask.Caption = QStringLiteral("ВНИМАНИЕ !");
            ask.Text = QStringLiteral("Продолжить игру тиража %1 (%2 ход%3)?")
                           .arg(Game.NomTir())
                           .arg(moves)
                           .arg(PluralEnding(moves));
            if (lost > 0)
                ask.Text
                    += QStringLiteral("\n\rФайл продолжения игры повреждён: продолжить можно %1 шаг%2 из %3.")
                           .arg(Point.Applied)
                           .arg(PluralEnding(Point.Applied))
                           .arg(Point.Applied + lost);
            ask.Icon = QMessageBox::Question;
            ask.Buttons = QMessageBox::Yes | QMessageBox::No;
            ask.DefaultButton = QMessageBox::Yes;
            if (AskUser(ask) == QMessageBox::Yes) {
                Game = std::move(replayed);
                Point.Resume = true;
            } else {
                const QString backup = journalPath + QStringLiteral(".bak");
                QFile::remove(backup);
                QFile::rename(journalPath, backup);
            }
        }
    }
}

// A draw played to its end may be played anew only with the player's yes.
bool TGamePage::MayPlayAgain(const TGame &Game)
{
    TDrawResults stored;
    bool finished = false;
    {
        TDataFile file(DrawFilePath(Game.Lottery()));
        finished = ReadDrawResults(file, &stored) && stored.Ended;
    }
    if (finished) {
        TMessageRequest ask;
        ask.Caption = QStringLiteral("ВНИМАНИЕ !");
        ask.Text = QStringLiteral("Тираж %1 уже сыгран, его итоги сохранены.\n\rНачать игру заново? "
                                  "Итоги заменятся новыми, когда новая игра закончится.")
                       .arg(Game.NomTir());
        ask.Icon = QMessageBox::Question;
        ask.Buttons = QMessageBox::Yes | QMessageBox::No;
        ask.DefaultButton = QMessageBox::No;
        if (AskUser(ask) != QMessageBox::Yes)
            return false;
    }
    return true;
}

bool TGamePage::OpenLogs(int Lottery, const QString &NomTir, const TResumePoint &Point)
{
    // The log first: a game that cannot log does not open, and nothing of it is set.
    if (!Point.Resume)
        KeepEarlierLog(GameLogPath(Lottery), Point.HadJournal ? Point.Old.NomTir : NomTir);
    QString error;
    if (!GameLog.Open(GameLogPath(Lottery), &error, Point.Resume)) {
        ErrorBox(error);
        return false;
    }
    FJournalTold = false;
    const QString journalPath = TGameJournal::PathOf(Lottery);
    if (!(Point.Resume ? FJournal.Continue(journalPath, Point.Applied, &error)
                       : FJournal.Start(journalPath, Point.Head, &error))) {
        ErrorBox(error
            + QStringLiteral(
                "\n\rИгра идёт без файла продолжения: после закрытия её нельзя будет продолжить."));
        FJournalTold = true;
    }
    return true;
}

// The board of the opened game, the views, the page, and the focus.
void TGamePage::ShowGame(TGame &&Game, bool Resume)
{
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        std::unique_ptr<TMesFrm> splash
            = WaitSplash(Game.TicketCount(), QStringLiteral("Формируется список билетов, ожидайте..."));
        FreeBoard();
        FGame = std::move(Game);
        FBoard = new TGameBoard(FGame, GamePanel);
        ForgetForeignInterface(FBoard);
        if (TLargePrint *large = TLargePrint::Of(GamePanel)) {
            large->Apply();
            FBoard->SetScale(large->Percent());
            large->OnScaled = [this](int Percent) {
                if (FBoard)
                    FBoard->SetScale(Percent);
            };
        }
        if (QLayout *l = GamePanel->layout())
            l->addWidget(FBoard); // fills the panel as it grows
        FBoard->show();
        FListModel->Reset();
        RestoreViews();
        if (!Resume)
            Tur1BtnClick(1);
        if (ShowPage)
            ShowPage();
    }
    if (Resume) {
        // Shown now, the history can scroll to its last move.
        if (C.HodListBox->count() > 0)
            C.HodListBox->scrollToItem(
                C.HodListBox->item(C.HodListBox->count() - 1), QAbstractItemView::PositionAtTop);
        GameLog.WriteLine(TourHeader(FGame.CurTour()));
        ReportLogTrouble();
        if (FGame.WinnerFound()) // the announcement the close interrupted
            WinnersStep();
    } else {
        Tur1BtnClick(1);
    }
    C.VvodEdit->setFocus();
}

void TGamePage::RestoreViews()
{
    ShowMoveCount();
    C.HodListBox->clear();
    for (const TMove &m : FGame.Moves()) {
        auto *item = new QListWidgetItem(m.Number);
        item->setForeground(TourColor(m.Tour));
        C.HodListBox->addItem(item);
    }
    if (C.HodListBox->count() > 0)
        C.HodListBox->scrollToItem(
            C.HodListBox->item(C.HodListBox->count() - 1), QAbstractItemView::PositionAtTop);
    for (int n = 1; n <= 90; ++n)
        SetDrawnCell(n, FGame.IsDrawn(n));
    if (QAbstractButton *b = TourButton(FGame.CurTour()))
        b->setChecked(true);
    C.VvodEdit->setMaxLength(ChooseVar(FGame.CurTour() >= 1 && FGame.CurTour() <= 5, 2, 6));
    C.VivatNotebook->setCurrentIndex(0);
}
