#pragma once
// Ticket pictures the program makes itself, for measuring the reader: random
// valid tickets of both lotteries drawn as the entry page and the generator
// draw them, then spoilt the way phones and scanners spoil them.
#include "storage/DrawFile.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <random>

struct TSampleTicket {
    int Lottery = LotteryNone;
    TTicketGrid Grid {};
    QString Nomer, Seria;
    std::array<QString, 3> Mig;
    int Draw = 0; // the draw the picture's title shows
};

struct TSample {
    QImage Picture;
    QList<TSampleTicket> Tickets; // top to bottom, left to right
};

enum class TSpoil { Clean, Rotate, Perspective, Blur, Jpeg30, Noise, Dpi, UnevenLight, Sheet, Photo };
inline constexpr std::array<TSpoil, 10> AllSpoils { TSpoil::Clean, TSpoil::Rotate, TSpoil::Perspective,
    TSpoil::Blur, TSpoil::Jpeg30, TSpoil::Noise, TSpoil::Dpi, TSpoil::UnevenLight, TSpoil::Sheet,
    TSpoil::Photo };
const char *SpoilName(TSpoil S);

class TSampleMaker {
public:
    // Needs the application object and the bundled fonts; keeps a scratch
    // program folder for the draw title the pictures show.
    explicit TSampleMaker(unsigned Seed);
    ~TSampleMaker();

    TSampleTicket RandomTicket(int Lottery);
    // The ticket as the entry page's picture shows it, or the generator's
    // ("Суперлото" only; the generator draws "Ваше лото" as the entry page).
    QImage EntryPicture(const TSampleTicket &T);
    QImage GeneratorPicture(const TSampleTicket &T);

    // A picture of the kind: a random ticket of the lottery (four for a sheet).
    TSample Make(TSpoil Spoil, int Lottery);

private:
    QImage Exported(const TSampleTicket &T);
    std::mt19937 FRandom;
    QTemporaryDir FDir;
};
