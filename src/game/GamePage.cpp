/*
 * Turns what the player does on the game page into steps of FSession and shows the outcome. A
 * typed number is checked against the game and drawn through the session; the TGameChange that
 * comes back drives the board, the ticket list, the notice page and the spoken sentence, and an
 * undo takes the same path. The views read the game held by FSession, so the session has to change
 * first and the views are repainted after it. FBoard is set while a game is on the page, and
 * entering, undoing and checking results do nothing without it.
 */
#include "game/GamePage.h"

#include "access/Announcer.h"
#include "access/OwnAccessible.h"
#include "game/GameBoard.h"
#include "game/GameListModel.h"
#include "game/GameLog.h"
#include "game/GameRules.h"
#include "game/GameSpeech.h"
#include "game/ResultsFrm.h"
#include "game/WinFrm.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "shell/MesFrm.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/TaskbarNotifier.h"
#include "widgets/PointWin.h"
#include "widgets/ScrollText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace {
constexpr int SplashFrom = 50; // tickets from which building or freeing the board shows the wait splash
} // namespace

// Null for fewer than 50 tickets, so callers test the pointer before using it. Otherwise the
// caller owns the splash, which stays up until that pointer is reset or goes out of scope.
std::unique_ptr<TMesFrm> TGamePage::WaitSplash(int Tickets, const QString &Text)
{
    if (Tickets < SplashFrom)
        return nullptr;
    auto splash = std::make_unique<TMesFrm>();
    splash->Lab1->setText(Text);
    splash->ShowNow();
    return splash;
}

TGamePage::TGamePage(
    const TCurrentDraws &Draws, QWidget *GamePanel_, QWidget *InfoPanel, QWidget *Panel333, QObject *Parent)
    : QObject(Parent)
    , FDraws(Draws)
    , FSession(&GameLog)
    , GamePanel(GamePanel_)
{
    setObjectName(QStringLiteral("GamePageLogic"));
    C.Build(GamePanel, InfoPanel, Panel333, this);
    connect(C.TourButtons, &QButtonGroup::idClicked, this, &TGamePage::Tur1BtnClick);
    // The model keeps this reference for its whole life. Another game must therefore be moved into
    // the same object, as ShowGame does through FSession.Take, and followed by a Reset of the
    // model.
    FListModel = new TGameListModel(FSession.Game(), this);
    C.IgraListView->setModel(FListModel);
    SetupTicketList(C.IgraListView, { 25, 68, 73, 65 }, new TGameListDelegate(C.IgraListView));
    connect(C.IgraListView, &QTableView::doubleClicked, this, [this] { IgraListViewDblClick(); });
    FListViewport = C.IgraListView->viewport();
    FHistoryViewport = C.HodListBox->viewport();
    // The page's default button: Enter in the field presses it.
    connect(C.VvodEdit, &QLineEdit::returnPressed, this, [this] {
        // EnterNumber disables the button while it works, so this test keeps Enter from starting a
        // second draw inside the first.
        if (C.VvodBtn->isEnabled())
            VvodBtnClick();
    });
    connect(C.VvodBtn, &QPushButton::clicked, this, &TGamePage::VvodBtnClick);
    auto *results = new QPushButton(QStringLiteral("&Проверить по результатам тиража"), InfoPanel);
    results->setObjectName(QStringLiteral("ResultsBtn"));
    results->setToolTip(QStringLiteral("Проверить билеты по опубликованным числам тиража"));
    // Tab reaches it, a click does not take the focus: the next key still goes
    // on into the number field.
    results->setFocusPolicy(Qt::TabFocus);
    results->setAutoDefault(false);
    InfoPanel->layout()->addWidget(results);
    connect(results, &QPushButton::clicked, this, &TGamePage::ResultsBtnClick);
    qApp->installEventFilter(this);
}

TGamePage::~TGamePage() = default;

// Asks only when there is something to interrupt: a board, at least one move and a game not yet
// over. In the other cases the page may be left without a question.
bool TGamePage::MayLeave(bool Closing)
{
    const TGame &game = Game();
    if (!FBoard || game.GameOver() || game.MoveCount() == 0)
        return true;
    return ConfirmBox(Closing
            ? QStringLiteral("Игра тиража %1 не окончена. Закрыть программу?\n\rИгру можно "
                             "будет продолжить, открыв её снова.")
                  .arg(game.NomTir())
            : QStringLiteral("Игра тиража %1 не окончена. Выйти в главное меню?\n\rИгру можно "
                             "будет продолжить, открыв её снова.")
                  .arg(game.NomTir()),
        2);
}

// Names at most five leading tickets with the numbers that would complete them and counts the
// rest: with seven leaders the line has five entries and ends in "и ещё 2". Without leaders it is
// empty, which ShowChange relies on.
QString TGamePage::LeadersLine() const
{
    const TGame &game = Game();
    QStringList parts;
    int more = 0;
    for (int n = 1; n <= game.TicketCount(); ++n) {
        if (game.State(n) != TTicketState::Leader)
            continue;
        if (parts.size() >= 5) {
            ++more;
            continue;
        }
        QStringList numbers;
        for (int a : game.Awaited(n))
            numbers.append(QString::number(a));
        parts.append(QStringLiteral("№%1 ждёт %2").arg(game.Nomer(n), numbers.join(QStringLiteral(" или "))));
    }
    if (more > 0)
        parts.append(QStringLiteral("и ещё %1").arg(more));
    return parts.join(QStringLiteral("; "));
}

// An empty Why gives only the sound and a cleared field; a reason is also spoken, put on the
// notice page and marked by a red field.
void TGamePage::RefuseNumber(const QString &Why)
{
    PlayEventSound(4);
    C.VvodEdit->clear();
    C.VvodEdit->setFocus();
    if (Why.isEmpty())
        return;
    Say(RefusalSpeech(Why));
    C.SP1->setLines({ Why });
    C.VivatNotebook->setCurrentIndex(1);
    QPalette red = C.VvodEdit->palette();
    red.setColor(QPalette::Base, QColor(0xff, 0xc0, 0xc0));
    C.VvodEdit->setPalette(red);
    // The field is the timer's context, so the call is dropped if the field is destroyed within
    // the 700 ms. An empty palette makes the field inherit its colours again instead of fixing the
    // present ones.
    QTimer::singleShot(700, C.VvodEdit, [field = C.VvodEdit] { field->setPalette(QPalette()); });
}

void TGamePage::PageShown()
{
    PrepareNumberSounds(); // the device ready before the first number's sound
    C.VvodEdit->setFocus();
    // Tour 5 can be chosen only in LotterySL and LuckyTour only in LotteryVL, so FLottery has to
    // be set before the page is shown.
    TourButton(5)->setEnabled(FLottery == LotterySL);
    TourButton(LuckyTour)->setEnabled(FLottery == LotteryVL);
}

// Rows count from 0 and tickets from 1, hence Row + 1. A row outside the list gives an empty
// string.
QString TGamePage::TicketState(int Row) const
{
    return Row >= 0 && Row < Game().TicketCount() ? Game().StateText(Row + 1) : QString();
}

bool TGamePage::HitMarker(int Row) const
{
    return Row >= 0 && Row < Game().TicketCount() && Game().HitMarker(Row + 1);
}

void TGamePage::ShowChange(const TGameChange &Change)
{
    if (FBoard)
        FBoard->TicketsChanged(Change.Tickets);
    FListModel->Refresh();
    if (Change.ForgotTour)
        ErrorBox(QStringLiteral("Вероятно Вы забыли переключить тур.\n\rПереключите тур, сотрите последнее "
                                "введенное число \n\rи введите его повторно."));
    // Page 1 carries a text and is filled before it is turned to; page 0 only needs turning to,
    // and a negative page leaves the notebook as it is. The awaited numbers are added to the
    // notice except in LuckyTour.
    if (Change.NoticePage == 1) {
        const QString leaders
            = Change.Leaders > 0 && Game().CurTour() != LuckyTour ? LeadersLine() : QString();
        C.SP1->setLines({ leaders.isEmpty() ? Change.Notice : Change.Notice + QLatin1Char(' ') + leaders });
    }
    if (Change.NoticePage >= 0)
        C.VivatNotebook->setCurrentIndex(Change.NoticePage);
    // Tickets are stacked at equal heights, so ticket 4 starts three heights down. With several
    // new winners the board goes to the first of them.
    if (FBoard && !Change.NewWinners.isEmpty())
        FBoard->SetScrollPosition((Change.NewWinners.first() - 1) * Game().TicketHeight());
}

// Runs for a click on a tour button and is also called by ShowGame for a new game. The session
// switches first, because the list, the spoken sentence and the troubles told below all depend on
// the new tour. Checking the button from code does not emit idClicked, so this method is not
// entered again.
void TGamePage::Tur1BtnClick(int Tag)
{
    FSession.SwitchTour(Tag);
    if (QAbstractButton *b = TourButton(Tag)) {
        b->setChecked(true);
        // ShowGame calls this once before the page is up; a hidden button has no useful place on
        // the screen to hang the rule hint on.
        if (b->isVisible())
            ShowPointWin(b->mapToGlobal(QPoint(b->width() / 2, b->height())), RuleText(FLottery, Tag), 0);
    }
    FListModel->Refresh();
    if (FBoard)
        Say(TourSpeech(Game(), Tag));
    C.VivatNotebook->setCurrentIndex(0);
    // Tours 1 to 5 take barrel numbers, at most 90, so two characters are enough; the lucky number
    // may have six.
    C.VvodEdit->setMaxLength(ChooseVar(Tag >= 1 && Tag <= 5, 2, 6));
    C.VvodEdit->clear();
    TellTroubles();
    C.VvodEdit->setFocus();
}

void TGamePage::LuckyNumberCheck(const QString &Typed)
{
    TGameChange change;
    QString resultsError;
    if (!FSession.LuckyCheck(Typed, &change, &resultsError)) {
        PlayEventSound(4);
        ErrorBox(QStringLiteral("Неверно указан \"Счастливый номер\" !"));
        C.VvodEdit->setFocus();
        return;
    }
    TellJournalTrouble();
    ShowChange(change);
    if (!resultsError.isEmpty())
        ErrorBox(resultsError);
    // The field still holds the typed number here, since a successful check does not clear it, and
    // the sentence is made from that text.
    Say(LuckySpeech(C.VvodEdit->text(), change));
}

// The board goes first because it was built over the session's game, and the model is reset last
// so that it counts the rows of the emptied game. FBoard turns null when the widget is deleted,
// which the null tests elsewhere depend on.
void TGamePage::FreeBoard()
{
    delete FBoard.data();
    FSession.Clear();
    FListModel->Reset();
}

void TGamePage::LeavePage()
{
    std::unique_ptr<TMesFrm> splash;
    if (FBoard) {
        splash = WaitSplash(Game().TicketCount(), QStringLiteral("Очищаем список билетов, ожидайте..."));
        // Freeing the board keeps the event loop busy, so the splash gets its chance to paint
        // before that starts.
        if (splash)
            QApplication::processEvents();
    }
    FreeBoard();
    splash.reset();
    FSession.Close(); // a game not ended can go on from its journal later
    TellJournalTrouble(); // the last step's sync, waited for
}

void TGamePage::AppClosing()
{
    // LotteryNone is tested first, so FDraws is not asked for the draw of a lottery nobody has
    // opened.
    if (FLottery == LotteryNone || !FDraws.Of(FLottery)->GameMode())
        return;
    FSession.CloseEarly();
    TellJournalTrouble();
}

void TGamePage::TellJournalTrouble()
{
    const QString error = FSession.TakeJournalTrouble();
    if (!error.isEmpty())
        ErrorBox(error);
}

// A log write that failed is told once, after the step it belonged to is done.
void TGamePage::TellLogTrouble()
{
    const QString error = FSession.TakeLogTrouble();
    if (!error.isEmpty())
        ErrorBox(error);
}

void TGamePage::TellTroubles()
{
    TellJournalTrouble();
    TellLogTrouble();
}

void TGamePage::ShowMoveCount()
{
    C.HodPanel->setText(QString::number(Game().MoveCount()));
}

void TGamePage::ShowDrawnNumber(const QString &Number, bool Drawn)
{
    const int n = Number.toInt();
    if (n >= 1 && n <= 90)
        SetDrawnCell(n, Drawn);
}

// N must be from 1 to 90. The numbers run down columns of ten: 37 is at row 6, column 3, and 90 at
// row 9, column 8. A number not drawn has an empty cell, so its accessible text carries the number
// instead.
void TGamePage::SetDrawnCell(int N, bool Drawn)
{
    QTableWidgetItem *cell = C.InfoStringGrid->item((N - 1) % 10, (N - 1) / 10);
    cell->setText(Drawn ? QString::number(N) : QString());
    cell->setData(Qt::AccessibleTextRole,
        Drawn ? QString::number(N) : QString::number(N) + QStringLiteral(", не выпало"));
}

void TGamePage::Say(const QString &Sentence)
{
    AnnouncerOf(C.VvodEdit)->Say(Sentence);
}

void TGamePage::UndoMove(int Index, const QString &Number)
{
    // After the end the game is closed: its history stays as it ended.
    const TGame &game = Game();
    // Index and Number must name the same move. If the history row and the game disagree, nothing
    // is undone, rather than some other move being taken out.
    if (game.GameOver() || !FBoard || Index < 0 || Index >= game.MoveCount()
        || game.Moves()[Index].Number != Number)
        return;
    delete C.HodListBox->takeItem(Index);
    // A copy, taken before the undo: the undo can remove wins from the game, and UndoSpeech needs
    // the earlier list to tell which ones went.
    const QList<TWin> winsBefore = game.Wins();
    const TGameChange change = FSession.UndoMove(Index);
    TellJournalTrouble();
    ShowDrawnNumber(Number, false);
    ShowMoveCount();
    ShowChange(change);
    Say(UndoSpeech(game, Number, change, winsBefore));
    TellLogTrouble();
    C.VvodEdit->setFocus();
}

void TGamePage::VvodBtnClick()
{
    EnterNumber(C.VvodEdit->text());
}

void TGamePage::EnterNumber(const QString &Typed)
{
    if (!FBoard)
        return;
    const TGame &game = Game();
    if (game.CurTour() == LuckyTour)
        return LuckyNumberCheck(Typed);
    QString text;
    switch (game.CheckDrawn(Typed, &text)) {
    // One verdict covers four cases, and the order of the tests tells them apart: blank input gets
    // no explanation, a finished game is named before the number is looked at, then 95 is out of
    // range, and what is left must have been drawn already.
    case TDrawVerdict::Refuse: {
        const int n = NormalizedNumber(Typed).toInt();
        if (Typed.trimmed().isEmpty())
            RefuseNumber({});
        else if (game.GameOver())
            RefuseNumber(QStringLiteral("Игра окончена: числа больше не принимаются."));
        else if (n < 1 || n > 90)
            RefuseNumber(
                QStringLiteral("Числа %1 нет в лото: бочонки от 1 до 90.").arg(NormalizedNumber(Typed)));
        else
            RefuseNumber(QStringLiteral("Число %1 уже выпало.").arg(n));
        return;
    }
    case TDrawVerdict::NotANumber:
        ErrorBox(QStringLiteral("\"%1\" - не целое число.").arg(Typed));
        C.VvodEdit->setFocus();
        C.VvodEdit->selectAll(); // the field holds two characters: the next digits replace them
        return;
    case TDrawVerdict::Accept:
        break;
    }
    {
        // This block ends before the winners' dialog opens, so the dialog appears with the normal
        // cursor and the button enabled again.
        C.VvodBtn->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Whatever fails below, the button and the cursor come back.
        auto restore = qScopeGuard([this] {
            C.VvodBtn->setEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        // One voice at a time: with a screen reader the sentence says the number.
        if (Settings.Zvuk6 && !ScreenReaderListening())
            SpeakNumber(text, 2);
        // From here the number is in the game. The history row, the move count and the sentence
        // below are made from the state after the move.
        const TGameChange change = FSession.DrawNumber(text);
        TellJournalTrouble();
        auto *item = new QListWidgetItem(text);
        item->setForeground(TourColor(game.CurTour()));
        C.HodListBox->addItem(item);
        C.HodListBox->scrollToItem(item, QAbstractItemView::PositionAtTop);
        ShowMoveCount();
        ShowDrawnNumber(text, true);
        PlayEventSound(change.Hit ? 1 : 2);
        ShowChange(change);
        Say(DrawnSpeech(game, text, change));
    }
    TellLogTrouble();
    if (game.WinnerFound())
        WinnersStep();
    C.VvodEdit->clear();
    C.VvodEdit->setFocus();
    // Tested after WinnersStep, so a prize typed for the last number is already in the total that
    // EndOfGame shows.
    if (game.MoveCount() == game.LastMove())
        EndOfGame();
}

void TGamePage::WinnersStep()
{
    const TGame &game = Game();
    PlayEventSound(3);
    // Only the wins not announced yet: every win is listed and paid once.
    QStringList tickets, prizes;
    QList<int> listed;
    // A ticket with two waiting wins appears once, in step with TGame::WinnersShown, which adds
    // the sum to a ticket once.
    for (const TWin &w : game.PendingWins())
        if (!listed.contains(w.Ticket)) {
            listed.append(w.Ticket);
            tickets.append(game.BiletText(w.Ticket));
            prizes.append(game.Prize(w.Ticket));
        }
    QString typed;
    const QString sum
        = RunWinnersDialog(tickets, prizes, C.IgraListView->window(), &typed) ? typed : QString();
    // Called with an empty sum too when the dialog is declined: the wins then count as announced
    // without a prize, and the dialog does not come back for them after the next number.
    FSession.WinnersShown(sum);
    TellJournalTrouble();
    FListModel->Refresh();
    if (TTaskbarNotifier *m = Messager) {
        m->SetText(game.CurTour() == 5 ? QStringLiteral("Поздравляю Вас !")
                                       : QStringLiteral("Поздравляю Вас !\n\rНе забудьте переключить тур."));
        m->ShowNotifier();
    }
    // The dialog gave the keyboard back to the window; the next number goes into the field.
    C.VvodEdit->window()->activateWindow();
    C.VvodEdit->setFocus();
}

void TGamePage::EndOfGame()
{
    const TGame &game = Game();
    WarningBox(QStringLiteral("Игра окончена !\n\rВаш выйгрыш составил - ") + game.TotalWinnings()
        + QStringLiteral(" руб."));
    C.SP1->setLines({ QStringLiteral("Несыгравшие номера : ") + game.UndrawnNumbers() });
    C.VivatNotebook->setCurrentIndex(1);
    C.SP1->setActive(true);
    QString resultsError;
    FSession.End(&resultsError);
    FListModel->Refresh();
    TellJournalTrouble();
    InfoBox(QStringLiteral("Итоги игры"),
        QString(game.Summary()).replace(QLatin1Char('\n'), QStringLiteral("\n\r")));
    TellLogTrouble();
    if (!resultsError.isEmpty())
        ErrorBox(resultsError);
}

void TGamePage::ResultsBtnClick()
{
    if (!FBoard)
        return;
    // The results are played from the first move, so a game with moves of its own cannot take
    // them.
    if (Game().MoveCount() > 0 || Game().GameOver()) {
        ErrorBox(QStringLiteral("По результатам тиража проверяется игра, в которой ещё нет ходов !\n\r"
                                "Откройте игру заново."));
        C.VvodEdit->setFocus();
        return;
    }
    TPublishedDraw results;
    {
        TResultsFrm dlg(Game().Lottery(), C.VvodEdit->window());
        if (dlg.exec() != QDialog::Accepted) {
            C.VvodEdit->setFocus();
            return;
        }
        // Copied out so that the dialog is destroyed before PlayResults opens windows of its own.
        results = dlg.Results();
    }
    PlayResults(results);
}

void TGamePage::PlayResults(const TPublishedDraw &Results)
{
    const TGame &game = Game();
    if (!FBoard || game.MoveCount() > 0 || game.GameOver())
        return;
    const QList<TPlayStep> steps = PlaySteps(game.Lottery(), Results, game.CurTour());
    // Who wins when, from a copy of the game; each announcement's prize is
    // asked as the winners' dialog asks it during a broadcast.
    QStringList sums;
    for (const TAnnouncement &a : Announcements(game, steps)) {
        QStringList tickets;
        for (int n : a.Tickets)
            tickets.append(game.BiletText(n));
        TWinFrm dlg(C.VvodEdit->window());
        dlg.setWindowTitle(QStringLiteral("%1 тур, ход %2").arg(RomanTour(a.Tour)).arg(a.Move));
        dlg.WinMemo->setPlainText(WinnersLine(tickets));
        // A declined dialog still adds an empty entry, which keeps the sums in step with the
        // announcements, one for one.
        sums.append(
            dlg.exec() == QDialog::Accepted ? dlg.PrizeSum() : QString()); // as RunWinnersDialog takes it
    }
    // No sound, balloon or sentence on the way: the summary at the end tells it all.
    const TPlayOutcome played = FSession.Play(steps, sums);
    ShowPlayed(played);
    TellTroubles();
    if (played.LastMove)
        EndOfGame();
    if (!played.ForgotMoves.isEmpty()) {
        QStringList moves;
        for (int m : played.ForgotMoves)
            moves.append(QString::number(m));
        WarningBox(QStringLiteral("После выигрыша тур в результатах продолжился (ход %1).\n\r"
                                  "Проверьте, так ли числа разделены по турам.")
                       .arg(moves.join(QStringLiteral(", "))));
    }
    // The published numbers may run out before the last move, and the game ends all the same. The
    // test skips this when the branch above has ended it already.
    if (!game.GameOver())
        EndOfGame();
    C.VvodEdit->setFocus();
}

// Many moves were played at once, so the history and the drawn numbers are rebuilt from the game
// and the whole board is repainted instead of single tickets. FBoard must be set; PlayResults
// checks that.
void TGamePage::ShowPlayed(const TPlayOutcome &Played)
{
    RestoreViews();
    FBoard->viewport()->update();
    FListModel->Refresh();
    if (Played.ShownWinner > 0)
        FBoard->SetScrollPosition((Played.ShownWinner - 1) * Game().TicketHeight());
    C.VvodEdit->clear();
}
