#pragma once
// The statistics of a range of archived draws with results, without widgets:
// how often each number came, how many draws since it last came, at which
// move each tour was won, and how the player's own ticket numbers did draw by
// draw. Every figure has its table, which is also what the CSV holds.
#include "statsmodel/StatsArchive.h"
#include "storage/DrawFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A table as the window shows it and the CSV file holds it.
struct TStatsTable {
    QStringList Header;
    QList<QStringList> Rows;
};
// Windows-1251 text, fields split by ";", lines by CR LF; a field holding ";",
// a quote or a line break is quoted.
QByteArray TableCsv(const TStatsTable &Table);
// False with Error when the file cannot be written.
bool WriteTableCsv(const QString &Path, const TStatsTable &Table, QString *Error = nullptr);

// One draw of one of the player's tickets.
struct TTicketDraw {
    int Draw = 0; // index in the range
    int Matched = 0; // of its numbers drawn in the game
    int ToursWon = 0; // bit t - 1: tour t
    int LuckyDigits = 0; // "Ваше лото": the digits the lucky number matched, 0 none
    QString Prize; // its prize column at the end
};

struct TTicketSummary {
    QString Nomer;
    QString Bilet; // as the game's list shows it: the series and the number for "Ваше лото"; the key
    int Draws = 0;
    int Wins = 0;
};

class TDrawStats {
public:
    // Draws: the lottery's draws with results, oldest first.
    void SetDraws(int Lottery, const QList<TArchivedDraw> &Draws);
    // The range (indexes into the draws, both included, clamped) and the tour
    // (0 every tour, 1 to 5); recomputes everything.
    void Choose(int From, int To, int Tour);

    int Lottery() const { return FLottery; }
    int Tours() const { return FLottery == LotteryVL ? 4 : 5; }
    const QList<TArchivedDraw> &Draws() const { return FDraws; }
    int From() const { return FFrom; }
    int To() const { return FTo; }
    int Tour() const { return FTour; }
    int Count() const { return FDraws.isEmpty() ? 0 : FTo - FFrom + 1; }
    const TArchivedDraw &DrawAt(int Index) const { return FDraws[FFrom + Index]; } // in the range

    // Draws of the range in which n came (in the tour, when one is chosen).
    const std::array<int, 91> &Frequency() const { return FFrequency; }
    // Draws of the range after the last one in which n came; -1: it never came.
    const std::array<int, 91> &Since() const { return FSince; }
    // Per tour 1 to 5, per move 1 to 90: draws whose tour ended at that move.
    const std::array<std::array<int, 91>, 6> &TourEnds() const { return FTourEnds; }
    // The player's ticket numbers of the range, most draws first.
    const QList<TTicketSummary> &Tickets() const { return FTickets; }
    // Draws of the range whose figure of the move a tour was won at is the
    // tour's end, their results being of an older version.
    int TourEndsGuessed() const { return FTourEndsGuessed; }
    // The draws of the range that held the ticket Bilet (as the game's list
    // names it), oldest first; its numbers matched in the chosen tour.
    QList<TTicketDraw> TicketDraws(const QString &Bilet) const;

    TStatsTable FrequencyTable() const;
    TStatsTable SinceTable() const;
    TStatsTable TourEndTable() const;
    TStatsTable TicketTable(const QString &Bilet) const;

    static QString TourName(int Tour); // "I" .. "V"
    QString DrawCaption(int Index) const; // "354 (18.09.2005)", in the range

private:
    int FLottery = 0;
    QList<TArchivedDraw> FDraws;
    int FFrom = 0, FTo = -1, FTour = 0, FTourEndsGuessed = 0;
    std::array<int, 91> FFrequency {}, FSince {};
    std::array<std::array<int, 91>, 6> FTourEnds {};
    QList<TTicketSummary> FTickets;
};
