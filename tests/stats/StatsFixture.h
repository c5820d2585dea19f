#pragma once
// Archives of generated draws with results, and the statistics worked out
// from the generated draws themselves, without the program's own figures.
#include "../archive/ArchiveFixture.h"

#include "storage/DataFile.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <numeric>

struct TGenDraw {
    QString NomTir, DataTir;
    bool WithResults = true;
    TDrawResults Results;
    QList<TTicketRecord> Tickets;
};

// A random grid of the rules: five numbers a row, each in its decade's column.
inline TTicketGrid RandomGrid(QRandomGenerator &R)
{
    TTicketGrid g {};
    std::array<QList<int>, 9> pool;
    for (int n = 1; n <= 90; ++n)
        pool[GridColumnOf(n)].append(n);
    for (auto &p : pool)
        std::shuffle(p.begin(), p.end(), R);
    for (int r = 0; r < 6; ++r) {
        std::array<int, 9> cols;
        std::iota(cols.begin(), cols.end(), 0);
        std::shuffle(cols.begin(), cols.end(), R);
        for (int k = 0; k < 5; ++k)
            g[r][cols[k]] = pool[cols[k]].takeLast();
    }
    return g;
}

// Count "Суперлото" draws a week apart from 01.01.2005, numbered from 100: 85
// numbers in five tours each; the tickets "100001.1" in every draw and
// "100002.2" in every second one, and one ticket of its own a draw. Every
// tenth draw "100001.1" wins a tour; every WithoutResults-th draw (when not
// 0) has no results, as a draw stored before they were kept.
inline QList<TGenDraw> GenerateDraws(int Count, quint32 Seed, int WithoutResults = 0)
{
    QRandomGenerator R(Seed);
    QList<TGenDraw> out;
    const QDate first(2005, 1, 1);
    for (int i = 0; i < Count; ++i) {
        TGenDraw d;
        d.NomTir = QString::number(100 + i);
        d.DataTir = first.addDays(7 * i).toString("dd.MM.yyyy");
        d.WithResults = WithoutResults == 0 || i % WithoutResults != WithoutResults - 1;
        QStringList nomers = { "100001.1" };
        if (i % 2 == 0)
            nomers << "100002.2";
        nomers << QString::number(200000 + i) + ".3";
        for (const QString &n : nomers) {
            TTicketRecord rec {};
            SetFieldText(rec.Nomer, n);
            SetTicketGrid(rec, RandomGrid(R));
            d.Tickets.append(rec);
        }
        TDrawResults &r = d.Results;
        r.Lottery = LotterySL;
        r.Ended = true;
        r.LastTour = 5;
        QList<int> balls(90);
        std::iota(balls.begin(), balls.end(), 1);
        std::shuffle(balls.begin(), balls.end(), R);
        // Tours end at increasing moves; the fifth runs to the end.
        std::array<int, 5> ends { int(R.bounded(5, 20)), 0, 0, 0, 85 };
        for (int t = 1; t < 4; ++t)
            ends[t] = ends[t - 1] + int(R.bounded(3, 18));
        int tour = 1;
        for (int m = 1; m <= 85; ++m) {
            r.Moves.append({ balls[m - 1], tour });
            if (tour < 5 && m == ends[tour - 1])
                ++tour;
        }
        if (i % 10 == 0) {
            const int t = 1 + (i / 10) % 5;
            r.Wins.append({ 1, "100001.1", "100001.1", "1000", t });
            r.Prizes.append({ 1, "100001.1", "100001.1", "1000", 0 });
            r.Total = "1000";
        }
        out.append(d);
    }
    return out;
}

// The draw file's bytes, written by the program's own record file.
inline QByteArray DrawFileOf(const TGenDraw &D, const QString &Folder)
{
    const QString path = Folder + "/gen-draw.tmp";
    QFile::remove(path);
    {
        TDataFile f(path);
        f.WriteString("Title", "NomTir", D.NomTir);
        f.WriteString("Title", "DataTir", D.DataTir);
        for (const TTicketRecord &t : D.Tickets)
            AddTicket(f, t);
        if (D.WithResults)
            WriteDrawResults(f, D.Results);
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    f.close();
    QFile::remove(path);
    return data;
}

// An archive of the draws, in a shuffled order (the statistics go by date).
inline bool MakeDrawArchive(const QString &Path, const QList<TGenDraw> &Draws, const QString &Folder)
{
    QList<TRawEntry> entries;
    for (const TGenDraw &d : Draws)
        entries.append({ d.NomTir + "_" + d.DataTir + "_.sl", DrawFileOf(d, Folder), false });
    std::shuffle(entries.begin(), entries.end(), QRandomGenerator(7));
    return MakeZip(Path, entries);
}

// The figures worked out plainly from the generated draws From..To (indexes
// among those with results), all tours (Tour 0) or one.
struct TPlainStats {
    std::array<int, 91> Frequency {}, Since {};
    std::array<std::array<int, 91>, 6> TourEnds {};
    QList<int> Matched; // "100001.1", draw by draw, in the tour chosen
    QList<int> Won; // its tours won, as bits
};
inline TPlainStats PlainStats(const QList<TGenDraw> &All, int From, int To, int Tour)
{
    QList<TGenDraw> draws;
    for (const TGenDraw &d : All)
        if (d.WithResults)
            draws.append(d);
    TPlainStats s;
    s.Since.fill(-1);
    for (int i = From; i <= To; ++i) {
        const TDrawResults &r = draws[i].Results;
        for (int m = 0; m < r.Moves.size(); ++m) {
            const TResultMove &move = r.Moves[m];
            if (Tour == 0 || move.Tour == Tour) {
                ++s.Frequency[move.Number];
                s.Since[move.Number] = To - i;
            }
        }
        for (int t = 1; t <= 4; ++t) { // the fifth tour runs to the end: it is not won at a move
            if (Tour != 0 && Tour != t)
                continue;
            int last = 0;
            for (int m = 0; m < r.Moves.size(); ++m)
                if (r.Moves[m].Tour == t)
                    last = m + 1;
            ++s.TourEnds[t][last];
        }
        const TTicketGrid g = TicketGrid(draws[i].Tickets[0]);
        int matched = 0;
        for (const auto &row : g)
            for (int n : row)
                for (const TResultMove &move : r.Moves)
                    matched += n != 0 && move.Number == n && (Tour == 0 || move.Tour == Tour);
        s.Matched.append(matched);
        int won = 0;
        for (const TResultTicket &w : r.Wins)
            won |= 1 << (w.Tour - 1);
        s.Won.append(won);
    }
    return s;
}
