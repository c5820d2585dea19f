// Opening a game of the current draw: a game not finished goes on, a new one
// starts its log and journal, and the board is built.
#include "game/GamePage.h"

#include "access/LargePrint.h"
#include "access/OwnAccessible.h"
#include "game/GameBoard.h"
#include "game/GameListModel.h"
#include "shell/MesFrm.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>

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
    FLottery = Lottery;
    ShowGame(std::move(game), point.Resume);
}

// Where a game of this draw that was not finished may go on: the player is
// asked, and Game then holds the replayed steps.
void TGamePage::FindResumePoint(TGame &Game, TResumePoint &Point)
{
    TGame replayed;
    if (!TGameSession::FindResume(Game, &Point, &replayed))
        return;
    const int moves = replayed.MoveCount();
    TMessageRequest ask;
    ask.Caption = QStringLiteral("ВНИМАНИЕ !");
    ask.Text = QStringLiteral("Продолжить игру тиража %1 (%2 ход%3)?")
                   .arg(Game.NomTir())
                   .arg(moves)
                   .arg(PluralEnding(moves));
    if (Point.Lost > 0)
        ask.Text += QStringLiteral("\n\rФайл продолжения игры повреждён: продолжить можно %1 шаг%2 из %3.")
                        .arg(Point.Applied)
                        .arg(PluralEnding(Point.Applied))
                        .arg(Point.Applied + Point.Lost);
    ask.Icon = QMessageBox::Question;
    ask.Buttons = QMessageBox::Yes | QMessageBox::No;
    ask.DefaultButton = QMessageBox::Yes;
    if (AskUser(ask) == QMessageBox::Yes) {
        Game = std::move(replayed);
        Point.Resume = true;
    } else {
        TGameSession::SetAsideJournal(Game.Lottery());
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
    QString error;
    if (!FSession.Begin(Lottery, NomTir, Point, &error)) {
        ErrorBox(error);
        return false;
    }
    TellJournalTrouble();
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
        FSession.Take(std::move(Game));
        FBoard = new TGameBoard(FSession.Game(), GamePanel);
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
        FSession.Resumed();
        TellLogTrouble();
        if (FSession.Game().WinnerFound()) // the announcement the close interrupted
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
    const TGame &game = Game();
    for (const TMove &m : game.Moves()) {
        auto *item = new QListWidgetItem(m.Number);
        item->setForeground(TourColor(m.Tour));
        C.HodListBox->addItem(item);
    }
    if (C.HodListBox->count() > 0)
        C.HodListBox->scrollToItem(
            C.HodListBox->item(C.HodListBox->count() - 1), QAbstractItemView::PositionAtTop);
    for (int n = 1; n <= 90; ++n)
        SetDrawnCell(n, game.IsDrawn(n));
    if (QAbstractButton *b = TourButton(game.CurTour()))
        b->setChecked(true);
    C.VvodEdit->setMaxLength(ChooseVar(game.CurTour() >= 1 && game.CurTour() <= 5, 2, 6));
    C.VivatNotebook->setCurrentIndex(0);
}
