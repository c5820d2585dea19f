/*
 * Turns a TGame into a TDrawResults record and writes it into a draw file, from either of two
 * sources. StoreGameResults takes a game already in memory, while KeepJournalResults rebuilds one
 * by opening the draw and replaying the journal's steps over it. Both compare the draw number,
 * ticket count and ticket checksum before they write, so results do not land in a file that holds
 * another draw. Both turn an EDataFileError into a false return, but just StoreGameResults passes
 * the reason on.
 */
#include "game/GameResults.h"

#include "game/Game.h"
#include "game/GameJournal.h"
#include "game/GameSession.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QDir>
#include <QFileInfo>

TDrawResults MakeDrawResults(const TGame &Game)
{
    TDrawResults r;
    r.Lottery = Game.Lottery();
    r.Ended = Game.GameOver();
    r.LastTour = Game.CurTour();
    for (const TMove &m : Game.Moves())
        r.Moves.append({ m.Number.toInt(), m.Tour });
    for (const TWin &w : Game.Wins())
        r.Wins.append({ w.Ticket, Game.Nomer(w.Ticket), Game.BiletText(w.Ticket), w.Paid, w.Tour, w.Move });
    // Tickets count from 1. The three tests are independent, so one ticket can enter several of
    // these lists.
    for (int n = 1; n <= Game.TicketCount(); ++n) {
        if (!Game.Prize(n).isEmpty())
            r.Prizes.append({ n, Game.Nomer(n), Game.BiletText(n), Game.Prize(n), 0 });
        if (Game.State(n) == TTicketState::MigWin)
            r.MigWinners.append({ n, Game.Nomer(n), Game.BiletText(n), QString(), 0 });
        // The number of matches travels as text in the position where Prizes carries the sum.
        if (Game.LuckyMatches(n) > 0)
            r.LuckyMatches.append(
                { n, Game.Nomer(n), Game.BiletText(n), QString::number(Game.LuckyMatches(n)), 0 });
    }
    r.Lucky = Game.Lucky();
    r.Total = Game.TotalWinnings();
    return r;
}

namespace {
// The draw in the file is the game's: the same number, the same tickets.
bool SameDraw(TDataFile &File, const TGame &Game)
{
    TGame stored;
    stored.Open(Game.Lottery(), File);
    // The checksum is computed last, and just when number and count agree; it tells apart draws
    // that differ in the tickets alone.
    return stored.NomTir() == Game.NomTir() && stored.TicketCount() == Game.TicketCount()
        && TicketsChecksum(stored) == TicketsChecksum(Game);
}
} // namespace

bool StoreGameResults(const TGame &Game, const QString &DrawPath, QString *Error)
{
    const auto fail = [&](const QString &Why) {
        if (Error)
            *Error = QStringLiteral("Итоги тиража %1 не записаны в файл \"%2\": %3.")
                         .arg(Game.NomTir(), QDir::toNativeSeparators(DrawPath), Why);
        return false;
    };
    if (!QFileInfo::exists(DrawPath))
        return fail(QStringLiteral("файла тиража нет"));
    try {
        TDataFile file(DrawPath);
        if (!SameDraw(file, Game))
            return fail(QStringLiteral("в файле теперь другой тираж"));
        if (!WriteDrawResults(file, MakeDrawResults(Game)))
            return fail(QStringLiteral("ошибка записи"));
    } catch (const EDataFileError &e) {
        return fail(e.message());
    }
    return true;
}

bool KeepJournalResults(int Lottery)
{
    const QString drawPath = DrawFilePath(Lottery);
    TJournalHead head;
    QStringList steps;
    bool ended = false;
    if (!QFileInfo::exists(drawPath)
        || !TGameJournal::Read(TGameJournal::PathOf(Lottery), &head, &steps, &ended))
        return false;
    try {
        TDataFile file(drawPath);
        TGame game;
        game.Open(Lottery, file);
        // This has to precede Replay: the recorded moves mean something only against the tickets
        // they were played on.
        if (head.Lottery != Lottery || head.Tickets != game.TicketCount() || head.NomTir != game.NomTir()
            || head.Checksum != TicketsChecksum(game))
            return false;
        TGameSession::Replay(game, steps); // a damaged step costs only the steps after it
        if (game.MoveCount() == 0)
            return false;
        TDrawResults old;
        // A replay cut short by a damaged step looks unfinished, and without this test it would
        // overwrite finished results. A finished replay skips the read and replaces what is
        // stored.
        if (!game.GameOver() && ReadDrawResults(file, &old) && old.Ended)
            return false;
        return WriteDrawResults(file, MakeDrawResults(game));
    } catch (const EDataFileError &) {
        return false; // the save that follows tells of a damaged file
    }
}
