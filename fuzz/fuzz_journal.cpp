// Feeds arbitrary bytes as the journal of a running game: reading and
// replaying never crash, and going on after the steps that replayed leaves a
// journal whose next step reads back as a line of its own.
#include "game/Game.h"
#include "game/GameJournal.h"
#include "game/GameSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
TGame FreshGame()
{
    QList<TTicketRecord> recs;
    for (int t = 0; t < 3; ++t) {
        TTicketRecord r;
        std::memset(&r, 0, sizeof r);
        SetFieldText(r.Nomer, QString::number(100001 + t));
        TTicketGrid g {};
        for (int row = 0; row < 6; ++row)
            for (int c = 0; c < 5; ++c)
                g[row][(row + c * 2 + t) % 9] = ((row + c * 2 + t) % 9) * 10 + 1 + (row + t) % 9;
        SetTicketGrid(r, g);
        recs.append(r);
    }
    TGame game;
    game.Open(LotterySL, "354", "18.09.2005", recs);
    return game;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("SLoto.jrn");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    TJournalHead head;
    QStringList steps;
    bool ended = false;
    int lost = 0, applied = 0;
    if (!TGameJournal::Read(path, &head, &steps, &ended, &lost))
        return 0;
    TGame game = FreshGame();
    TGameSession::Replay(game, steps, &applied);
    if (applied < 0 || applied > steps.size())
        std::abort();
    TGameJournal journal;
    if (!journal.Continue(path, applied) || !journal.Write(QStringLiteral("D 45")))
        std::abort();
    journal.Close();
    QStringList again;
    if (!TGameJournal::Read(path, &head, &again, &ended, &lost) || lost != 0 || again.size() != applied + 1
        || again.last() != QStringLiteral("D 45"))
        std::abort();
    return 0;
}
