#pragma once
// Tickets read from a picture: a photo of one ticket, a scanned sheet of
// several, or the program's own ticket pictures. Each ticket is found by the
// printed face of its lottery, straightened, and its cells, number, series and
// "Миг удачи" numbers read; the ticket's rules check every reading. What the
// reader cannot vouch for is marked uncertain rather than guessed.
//
// No widget here. One reader holds its own recogniser: use it from one thread
// at a time (a worker thread of its own is fine).
#include "storage/DrawFile.h"

#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>

using TCellFlags = std::array<std::array<bool, 9>, 6>;

struct TReadTicket {
    int Lottery = LotteryNone;
    QPolygonF Place; // corners in the picture: top left, top right, bottom right, bottom left
    QRect Box; // the bounding box of Place within the picture
    QImage Crop; // the ticket straightened, at the size of its printed face
    TTicketGrid Grid {}; // 0: a blank cell
    TCellFlags Doubt {}; // cells the reader cannot vouch for (their Grid value is its best guess)
    QString Nomer, Seria; // Seria: "Ваше лото" only
    std::array<QString, 3> Mig; // "Ваше лото" only
    bool NomerDoubt = false, SeriaDoubt = false;
    std::array<bool, 3> MigDoubt {};

    int DoubtfulCells() const;
    bool Uncertain() const;
};

struct TReadResult {
    QList<TReadTicket> Tickets;
    QString Error; // why nothing could be read (a picture without a ticket, too big, damaged)
    bool Cancelled = false;
};

// Called as the work goes on with the share done (0..100); false stops it.
using TReadProgress = std::function<bool(int Percent)>;

class TTicketReader {
public:
    TTicketReader();
    ~TTicketReader();
    TTicketReader(const TTicketReader &) = delete;
    TTicketReader &operator=(const TTicketReader &) = delete;

    // False, with the reason, when the recogniser or its trained data is missing.
    bool Ready(QString *Why = nullptr) const;

    // Every ticket in the picture, top to bottom, left to right.
    TReadResult Read(const QImage &Picture, const TReadProgress &Progress = {});

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// The largest picture the reader takes, in pixels; larger ones are refused
// rather than decoded.
inline constexpr qint64 MaxPicturePixels = 30'000'000;
inline constexpr qint64 MaxPictureBytes = 200 * 1024 * 1024;

// The picture in the file, or a null image with the reason: a missing,
// unreadable, damaged or oversized file never gets decoded halfway.
QImage LoadTicketPicture(const QString &Path, QString *Why);
// The same for the bytes of a picture (a file dropped, the clipboard's data).
QImage DecodeTicketPicture(const QByteArray &Bytes, QString *Why);
// A picture already decoded (the clipboard's image): a reason when it is too
// big or empty, else empty.
QString TicketPictureFault(const QImage &Picture);
