/*
 * Applies every step of a game to the model in FGame, then passes the same step on to the journal
 * and the log. Take brings a game in, Begin opens the two files, the step methods follow, and End
 * or Close shuts the files. Without a log object and an open journal the helpers write nothing,
 * and Replay and FindResume rely on this to play a game on the side. Journal errors are kept as
 * text until asked for and do not stop the game, while a log that cannot be opened makes Begin
 * fail.
 */
#include "game/GameSession.h"

#include "game/GameLog.h"
#include "game/GameResults.h"
#include "game/GameRules.h"
#include "shell/MyConst.h"

#include <QFile>

TGameSession::TGameSession(TGameLog *Log)
    : FLog(Log)
{
}

void TGameSession::Take(TGame &&Game)
{
    FGame = std::move(Game);
}

void TGameSession::Clear()
{
    FGame.Clear();
}

// Point is filled in even when the answer is false: Begin needs its Head to start a new journal,
// and HadJournal and Old to name the earlier log. Resume is left untouched, since going on is the
// caller's decision.
bool TGameSession::FindResume(const TGame &Game, TResumePoint *Point, TGame *Replayed)
{
    TJournalHead &head = Point->Head, &old = Point->Old;
    head.Lottery = Game.Lottery();
    head.NomTir = Game.NomTir();
    head.Tickets = Game.TicketCount();
    head.Checksum = TicketsChecksum(Game);
    QStringList steps;
    bool ended = true;
    Point->HadJournal
        = TGameJournal::Read(TGameJournal::PathOf(Game.Lottery()), &old, &steps, &ended, &Point->Lost);
    // The same tickets may well be played in the next draw: the draw's number
    // counts too, as the journal keeps it (on one line).
    if (!Point->HadJournal || ended || old.Lottery != head.Lottery
        || old.NomTir != QString(head.NomTir).replace(QLatin1Char('\n'), QLatin1Char(' '))
        || old.Tickets != head.Tickets || old.Checksum != head.Checksum)
        return false;
    *Replayed = Game;
    // A damaged line costs the steps after it only: the game goes on from the
    // last one that replays.
    if (!Replay(*Replayed, steps, &Point->Applied))
        Point->Lost += int(steps.size()) - Point->Applied;
    // Steps that leave no move in the game, such as a lone tour switch, are not worth going on
    // from.
    return Replayed->MoveCount() > 0;
}

void TGameSession::SetAsideJournal(int Lottery)
{
    const QString path = TGameJournal::PathOf(Lottery);
    const QString backup = path + QStringLiteral(".bak");
    // QFile::rename does not overwrite an existing file, so the previous backup has to go first.
    // Only the latest journal set aside is kept.
    QFile::remove(backup);
    QFile::rename(path, backup);
}

bool TGameSession::Begin(int Lottery, const QString &NomTir, const TResumePoint &Point, QString *Error)
{
    if (FLog) {
        // The log on disk belongs to the game of the journal found, so it is kept under that
        // draw's number. This must come before Open, which takes the same path for the new game.
        if (!Point.Resume)
            KeepEarlierLog(GameLogPath(Lottery), Point.HadJournal ? Point.Old.NomTir : NomTir);
        if (!FLog->Open(GameLogPath(Lottery), Error, Point.Resume))
            return false;
    }
    // Set only once the log is open. While it is empty StoreResults writes nothing, so a replayed
    // end step leaves the draw file alone.
    FDrawPath = DrawFilePath(Lottery);
    FJournalTold = false;
    FJournalTrouble.clear();
    const QString journalPath = TGameJournal::PathOf(Lottery);
    QString error;
    // Continue is told how many steps replayed, because the game on hand holds only those.
    if (!(Point.Resume ? FJournal.Continue(journalPath, Point.Applied, &error)
                       : FJournal.Start(journalPath, Point.Head, &error))) {
        FJournalTrouble = error
            + QStringLiteral(
                "\n\rИгра идёт без файла продолжения: после закрытия её нельзя будет продолжить.");
        // Later write failures in this game stay silent, so they cannot replace this message.
        FJournalTold = true;
    }
    return true;
}

void TGameSession::Close()
{
    if (FLog)
        FLog->Close();
    CloseJournal();
}

void TGameSession::CloseEarly()
{
    Log(QStringLiteral("Программа завершена досрочно !")); // the program ends all the same
    Close();
}

void TGameSession::Journal(const QString &Step)
{
    if (FJournal.IsOpen() && !FJournal.Write(Step))
        JournalFailed();
}

// The last step's sync may still run: its failure is told like any other.
void TGameSession::CloseJournal()
{
    if (FJournal.IsOpen() && !FJournal.Close())
        JournalFailed();
}

void TGameSession::JournalFailed()
{
    if (FJournalTold)
        return;
    FJournalTold = true;
    FJournalTrouble = QStringLiteral(
        "Не удаётся записать файл продолжения игры.\n\rИгра продолжается, но после закрытия её "
        "нельзя будет продолжить.");
}

void TGameSession::Log(const QString &Line)
{
    if (FLog)
        FLog->WriteLine(Line);
}

// The swap empties the stored text, so a message is handed out once. FJournalTold stays set until
// the next Begin.
QString TGameSession::TakeJournalTrouble()
{
    QString t;
    t.swap(FJournalTrouble);
    return t;
}

QString TGameSession::TakeLogTrouble()
{
    return FLog ? FLog->TakeError() : QString();
}

// Error is overwritten on success too, with an empty text. Having no draw path counts as success.
bool TGameSession::StoreResults(QString *Error) const
{
    QString error;
    const bool ok = FDrawPath.isEmpty() || StoreGameResults(FGame, FDrawPath, &error);
    if (Error)
        *Error = error;
    return ok;
}

void TGameSession::SwitchTour(int Tour)
{
    FGame.SwitchTour(Tour);
    Log(TourHeader(Tour));
    Journal(TGameJournal::Tour(Tour));
}

TGameChange TGameSession::DrawNumber(const QString &Number)
{
    const TGameChange change = FGame.DrawNumber(Number);
    Journal(TGameJournal::Draw(Number));
    Log(Number + QStringLiteral(", "));
    return change;
}

TGameChange TGameSession::UndoMove(int Index)
{
    // Read before the undo, because afterwards Index may no longer name this move.
    const QString number = FGame.Moves().value(Index).Number;
    const TGameChange change = FGame.UndoMove(Index);
    Journal(TGameJournal::Undo(Index));
    Log(QStringLiteral("Отмена хода - ") + number + QStringLiteral(", "));
    return change;
}

void TGameSession::WinnersShown(const QString &Sum)
{
    FGame.WinnersShown(Sum);
    Journal(TGameJournal::Winners(Sum));
}

void TGameSession::SetPrize(int Ticket, const QString &Text)
{
    FGame.SetPrize(Ticket, Text);
    Journal(TGameJournal::Prize(Ticket, Text));
}

bool TGameSession::LuckyCheck(const QString &Lucky, TGameChange *Change, QString *ResultsError)
{
    if (!FGame.LuckyCheck(Lucky, Change))
        return false;
    Journal(TGameJournal::Lucky(Lucky));
    // The results were stored at the end of the game: a lucky number checked
    // afterwards joins them.
    if (FGame.GameOver())
        StoreResults(ResultsError);
    return true;
}

void TGameSession::End(QString *ResultsError)
{
    const QString undrawn = QStringLiteral("Несыгравшие номера : ") + FGame.UndrawnNumbers();
    FGame.EndGame();
    // Written while the journal is still open: FindResume turns down a journal that reads as
    // ended.
    Journal(TGameJournal::End());
    CloseJournal();
    if (FLog) {
        if (FLog->WriteLine(undrawn) && FLog->WriteLine(QString()))
            for (const QString &l : FGame.Summary().split(QLatin1Char('\n')))
                FLog->WriteLine(l);
        FLog->Close();
    }
    // The results go into the draw file, and with it into the archive.
    StoreResults(ResultsError);
}

void TGameSession::Resumed()
{
    Log(TourHeader(FGame.CurTour()));
}

// In a step the first character is the kind, the second is skipped and the rest is the argument:
// "D 45" draws 45. An unknown kind, or an argument out of range, stops the replay before the game
// is touched by that step.
bool TGameSession::Replay(const QStringList &Steps, int *Applied)
{
    if (Applied)
        *Applied = 0;
    for (const QString &step : Steps) {
        // An empty step gets a null character, which matches no kind and so ends the replay.
        const QChar kind = step.isEmpty() ? QChar() : step[0];
        const QString arg = step.mid(2);
        bool ok = false;
        if (kind == u'T') {
            const int tour = arg.toInt(&ok);
            if (!ok || tour < 1 || tour > LuckyTour)
                return false;
            SwitchTour(tour);
        } else if (kind == u'D') {
            QString number;
            if (FGame.CheckDrawn(arg, &number) != TDrawVerdict::Accept)
                return false;
            DrawNumber(number);
        } else if (kind == u'U') {
            const int index = arg.toInt(&ok);
            if (!ok || index < 0 || index >= FGame.MoveCount())
                return false;
            UndoMove(index);
        } else if (kind == u'W') {
            WinnersShown(arg);
        } else if (kind == u'P') {
            // Only the first space separates, so the prize text may contain spaces: "12 100 руб"
            // gives ticket 12 and the text "100 руб".
            const int ticket = arg.section(u' ', 0, 0).toInt(&ok);
            if (!ok || ticket < 1 || ticket > FGame.TicketCount())
                return false;
            SetPrize(ticket, arg.section(u' ', 1));
        } else if (kind == u'L') {
            LuckyCheck(arg, nullptr); // a check too short was never written
        } else if (kind == u'E') {
            End();
        } else {
            return false;
        }
        // Counted after the step has taken effect. If the fourth of ten steps fails, Applied is 3
        // and FindResume adds the other 7 to Lost.
        if (Applied)
            ++*Applied;
    }
    return true;
}

// Game is moved into the session and back out, also after a failure, so the caller then holds the
// game as far as the good steps took it.
bool TGameSession::Replay(TGame &Game, const QStringList &Steps, int *Applied)
{
    TGameSession session;
    session.Take(std::move(Game));
    const bool ok = session.Replay(Steps, Applied);
    Game = std::move(session.FGame);
    return ok;
}

// Sums is taken by value because each announcement removes its first entry. After the last move
// the loop stops without calling End, which is left to the caller.
TPlayOutcome TGameSession::Play(const QList<TPlayStep> &Steps, QStringList Sums)
{
    TPlayOutcome out;
    for (const TPlayStep &s : Steps) {
        if (FGame.GameOver())
            break;
        // A step with a Tour above 0 is a switch and carries no number to draw.
        if (s.Tour > 0) {
            SwitchTour(s.Tour);
            continue;
        }
        QString number;
        if (FGame.CurTour() == LuckyTour || FGame.CheckDrawn(s.Number, &number) != TDrawVerdict::Accept)
            continue; // published numbers are checked before: none is refused
        const TGameChange change = DrawNumber(number);
        if (change.ForgotTour)
            out.ForgotMoves.append(FGame.MoveCount());
        if (!change.NewWinners.isEmpty())
            out.ShownWinner = change.NewWinners.first();
        // The prizes were asked before the game was played.
        if (FGame.WinnerFound())
            WinnersShown(Sums.isEmpty() ? QString() : Sums.takeFirst());
        // Checked after WinnersShown, so that winners of the very last move are still announced.
        if (FGame.MoveCount() == FGame.LastMove()) {
            out.LastMove = true;
            break;
        }
    }
    return out;
}
