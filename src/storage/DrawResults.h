#pragma once
// What happened in a draw, kept in its draw file as the record "Itog"/"Data":
// the drawn numbers in order with their tours, the tour the game stood in at
// the end, the winners of each tour with the sums paid, the prize column, the
// "Миг удачи" tickets and the total. Readers that look only for "Title" and
// "Bilet" never see it; the rewrite of the draw file carries it over.
//
// The record is Windows-1251 text, one line a fact, so that tiravo-dat shows
// it as it stands. A record that does not read whole (damaged, or written by
// hand) is taken for no results at all: nothing of it is half trusted.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class TDataFile;

inline const QString ResultsSection = QStringLiteral("Itog");
inline const QString ResultsKey = QStringLiteral("Data");

struct TResultMove {
    int Number = 0; // 1 to 90
    int Tour = 1; // 1 to 5
    bool operator==(const TResultMove &) const = default;
};

// One ticket named in the results: its key number at the time, its number and
// what the list showed for it ("100002.1", "ВЛ-354  №1234567").
struct TResultTicket {
    int Ticket = 0;
    QString Nomer;
    QString Bilet;
    QString Value; // the sum paid for a win, the prize of a prize line, empty otherwise
    int Tour = 0; // of a win
    int Move = 0; // of a win: the move (from 1) it came at; 0 in records of older versions
    bool operator==(const TResultTicket &) const = default;
};

struct TDrawResults {
    int Lottery = 0; // 1 or 2
    bool Ended = false; // the game was played to its last move
    int LastTour = 1; // the tour selected when the results were taken (6: the lucky number)
    QList<TResultMove> Moves;
    QList<TResultTicket> Wins; // in the order the wins came
    QList<TResultTicket> Prizes; // the tickets whose prize column was not empty
    QList<TResultTicket> MigWinners; // "Ваше лото": the "Миг удачи" tickets
    QString Lucky; // "Ваше лото": the lucky number checked, empty when none
    QList<TResultTicket> LuckyMatches; // the tickets it matched, Value the digits matched
    QString Total = QStringLiteral("0");

    bool operator==(const TDrawResults &) const = default;

    // Bit n of the 128: number n drawn (in Tour, or in any tour when Tour is 0).
    std::array<std::uint64_t, 2> DrawnSet(int Tour = 0) const;
    // The numbers not drawn, ascending, joined by ", ".
    QString Undrawn() const;
    // The move (from 1) that ended Tour: the last number drawn in it, when a
    // later tour followed; 0 when the tour was not won in this game.
    int TourEndMove(int Tour) const;
    // The move (from 1) at which Tour was won: the earliest move of a win of
    // the player's in it, else the tour's end as the switch to the next tour
    // shows it (TourEndMove; 0 for the last tour). Recorded is false when a
    // win of the tour comes from a record of an older version, which kept no
    // move with its wins, so that the tour's end stands in for it.
    int TourWinMove(int Tour, bool *Recorded = nullptr) const;
};

// The record's text; DecodeDrawResults reads back exactly what it wrote.
QByteArray EncodeDrawResults(const TDrawResults &Results);
// False (Results untouched, Why telling what is wrong) for anything that is
// not a whole results record of a version this program knows.
bool DecodeDrawResults(const QByteArray &Data, TDrawResults *Results, QString *Why = nullptr);

// The draw file's results; false when it has none or they do not read.
// Throws EDataFileError for a damaged file, as every read does.
bool ReadDrawResults(TDataFile &File, TDrawResults *Results);
// Puts the results into the draw file in place of any older ones by a rewrite
// of the file, so that a failed or killed write keeps the old results. Nothing is written when the file holds
// these very results already. False when the write failed.
bool WriteDrawResults(TDataFile &File, const TDrawResults &Results);
