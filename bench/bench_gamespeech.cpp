// What the sentence for a listening player adds to a move: a drawn number and
// its undo on a game of 1,000 / 10,000 / 100,000 generated "Суперлото"
// tickets, the move alone and the move with its sentence. The difference of
// the two is what the screen reader costs a move.
#include "storage/DrawFile.h"
#include "game/Game.h"
#include "game/GameSpeech.h"
#include "generator/TicketGen.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>

namespace {
const TGame &Prepared(int Count)
{
    static std::map<int, TGame> games;
    auto it = games.find(Count);
    if (it != games.end())
        return it->second;
    TGenRandom random(12345);
    QList<TTicketRecord> tickets;
    for (int i = 0; i < Count; ++i) {
        TTicketRecord r;
        std::memset(&r, 0, sizeof r);
        SetFieldText(r.Nomer, NewTicketNo(random, i));
        SetTicketGrid(r, GenerateTicket(random, false));
        tickets.append(r);
    }
    TGame &g = games[Count];
    g.Open(LotterySL, QStringLiteral("354"), QStringLiteral("18.09.2005"), tickets);
    g.SwitchTour(1);
    // Well into the first tour: leaders about, so their part of the sentence is built too.
    for (int n = 1; n <= 30; ++n)
        g.DrawNumber(QString::number(n * 3 % 90 + 1));
    return g;
}

// One number drawn and taken back; with Speech, the sentence of each too.
void Move(benchmark::State &State, bool Speech)
{
    TGame game = Prepared(int(State.range(0)));
    const QString number = QStringLiteral("47");
    qsizetype chars = 0;
    for (auto _ : State) {
        const TGameChange drawn = game.DrawNumber(number);
        if (Speech)
            chars += DrawnSpeech(game, number, drawn).size();
        const QList<TWin> before = game.Wins();
        const TGameChange undone = game.UndoMove(game.MoveCount() - 1);
        if (Speech)
            chars += UndoSpeech(game, number, undone, before).size();
        benchmark::DoNotOptimize(chars);
    }
}

void BM_MoveAlone(benchmark::State &State)
{
    Move(State, false);
}
void BM_MoveWithSpeech(benchmark::State &State)
{
    Move(State, true);
}
} // namespace

BENCHMARK(BM_MoveAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveWithSpeech)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
