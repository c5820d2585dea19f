#pragma once
// The archived draws of one lottery as the statistics read them: title,
// tickets and results of every entry, in the order of their dates. Entries are
// read once and kept for the session by what tells their content apart (CRC,
// size, time), so that opening the window again costs only the listing.
#include "storage/ArchiveStore.h"
#include "storage/DrawResults.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

using TNumberSet = std::array<std::uint64_t, 2>; // bit n: number n

inline bool HasNumber(const TNumberSet &S, int N)
{
    return S[N / 64] & (std::uint64_t(1) << (N % 64));
}
int NumberCount(const TNumberSet &S);

struct TDrawTicket {
    QString Nomer;
    QString Bilet; // as the game's list shows it
    TNumberSet Numbers {};
};

struct TArchivedDraw {
    QString Entry;
    QString NomTir, DataTir;
    QDate Date; // invalid when DataTir is no date
    bool Readable = false; // the entry read as a draw file
    bool HasResults = false;
    TDrawResults Results;
    QList<TDrawTicket> Tickets;
    // From the results: drawn numbers ([0] every tour, [t] tour t) and the
    // move that ended each tour (0 when it was not won).
    std::array<TNumberSet, 6> Drawn {};
    std::array<int, 6> TourEnd {};
    bool TourEndGuessed = false; // a win kept without its move: the tour's end stands in
};

// Reads one entry's content as a draw file; Readable false when it is none.
TArchivedDraw ReadArchivedDraw(int Lottery, const QString &Entry, const QByteArray &Data);

// Every entry of the lottery, sorted by date, then draw number, then the
// container's order. Throws EArchiveError when the archive cannot be read.
QList<TArchivedDraw> LoadArchivedDraws(const TArchiveStore &Store, int Lottery);
// Forgets what was read (tests, and an archive replaced behind our back).
void ForgetArchivedDraws();
