/*
 * Finds the lottery tickets in a picture and reads each into a TReadTicket. Read checks the reader
 * and the picture, finds and refines the faces, sorts them, then calls ReadOne for each. ReadOne
 * straightens one ticket twice, in colour for its crop and in gray for the ink, and passes the ink
 * through cell finding, number reading and the field readers, which fill the same ticket in turn.
 * The two faces, the recogniser and the glyph drawings live in TImpl and serve every picture read;
 * a non-empty Why there means the reader is not ready.
 */
#include "reader/TicketReader.h"
#include "reader/CellInk.h"
#include "reader/DigitOcr.h"
#include "reader/FaceFinder.h"
#include "reader/FaceGlyphs.h"
#include "reader/MatImage.h"
#include "reader/TicketCells.h"
#include "reader/TicketFields.h"
#include "reader/TicketRules.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

int TReadTicket::DoubtfulCells() const
{
    int n = 0;
    for (const auto &row : Doubt)
        for (bool d : row)
            n += d;
    return n;
}

bool TReadTicket::Uncertain() const
{
    return DoubtfulCells() > 0 || NomerDoubt || SeriaDoubt || MigDoubt[0] || MigDoubt[1] || MigDoubt[2];
}

struct TTicketReader::TImpl {
    TFace SL, VL;
    TDigitOcr Ocr;
    TFaceGlyphs Glyphs;
    QString Why;

    TImpl()
    {
        SL = MakeFace(LotterySL, QStringLiteral(":/pictures/BILET.png"));
        VL = MakeFace(LotteryVL, QStringLiteral(":/pictures/BILET2.png"));
        if (SL.Gray.empty() || VL.Gray.empty())
            Why = QStringLiteral("Нет картинок билетов в программе.");
        // Where both fail, the recogniser's reason is the one kept.
        if (!Ocr.Why().isEmpty())
            Why = Ocr.Why();
    }

    TReadTicket ReadOne(const TFound &F, const cv::Mat &Colour, const cv::Mat &Gray);
    void ReadNumbers(std::vector<TNumber> &Numbers, int Lottery);
};

TTicketReader::TTicketReader()
    : FImpl(std::make_unique<TImpl>())
{
}

TTicketReader::~TTicketReader() = default;

bool TTicketReader::Ready(QString *Why) const
{
    // Written in both cases: a ready reader empties the caller's text.
    if (Why)
        *Why = FImpl->Why;
    return FImpl->Why.isEmpty();
}

void TTicketReader::TImpl::ReadNumbers(std::vector<TNumber> &Numbers, int Lottery)
{
    // All the numbers of the ticket read together as one line, set apart
    // digit by digit: the recogniser reads a line best, and would run a
    // close-set "55" into one digit.
    std::vector<std::vector<cv::Mat>> groups;
    // One group per number, in the same order, as take pairs reading i with Numbers[i].
    for (const TNumber &n : Numbers)
        groups.push_back(n.Glyphs);
    auto take = [&](const std::vector<TGroupReading> &R) {
        for (size_t i = 0; i < Numbers.size(); ++i) {
            Numbers[i].Readings.push_back(R[i].Text);
            Numbers[i].Confs.push_back(R[i].Conf);
        }
    };
    // Read at two sizes, and at a third where the two disagree; once will do
    // where the drawings are sure of every number and the reading agrees.
    take(Ocr.ReadApart(groups, "0123456789", 24));
    if (Glyphs.Ready() && std::all_of(Numbers.begin(), Numbers.end(), [](const TNumber &N) {
            return DrawingSure(N) && N.Readings[0] == QString::number(N.Match.Value);
        }))
        return;
    take(Ocr.ReadApart(groups, "0123456789", 32));
    // Besides a disagreement, one reading under SureConf asks for the third, and so does a "Миг
    // удачи" number (Row below 0) under FieldConf.
    bool split = false;
    for (const TNumber &n : Numbers)
        split = split || n.Readings[0] != n.Readings[1] || n.Confs[0] < SureConf || n.Confs[1] < SureConf
            || (n.Row < 0 && (n.Confs[0] < FieldConf || n.Confs[1] < FieldConf));
    // The recogniser alone reads "Ваше лото"'s digits less surely.
    if (split || (Lottery == LotteryVL && !Glyphs.Ready()))
        take(Ocr.ReadApart(groups, "0123456789", 28));
}

TReadTicket TTicketReader::TImpl::ReadOne(const TFound &F, const cv::Mat &Colour, const cv::Mat &Gray)
{
    TReadTicket t;
    const TFace &face = *F.Face;
    t.Lottery = face.Lottery;
    t.Place = F.Place;
    t.Box = F.Box;
    cv::Mat crop;
    // F.H leads from face to picture, so it serves as the inverse map: each crop pixel looks up
    // its place in Colour, and what falls outside the picture comes out white.
    cv::warpPerspective(Colour, crop, F.H, face.Gray.size(), cv::INTER_AREA | cv::WARP_INVERSE_MAP,
        cv::BORDER_CONSTANT, cv::Scalar(255, 255, 255));
    t.Crop = ToImage(crop);
    // Ink is ReadScale times finer than the face, so down first takes an ink pixel back to face
    // pixels, then F.H takes that to the picture.
    const cv::Mat down = (cv::Mat_<double>(3, 3) << 1.0 / ReadScale, 0, 0, 0, 1.0 / ReadScale, 0, 0, 0, 1);
    cv::Mat warped;
    cv::warpPerspective(Gray, warped, F.H * down, face.Light.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
        cv::BORDER_REPLICATE);
    const cv::Mat ink = InkOf(warped, face.Light);

    FindFilledCells(ink, t);
    std::vector<TNumber> numbers = CutNumbers(ink, t);
    // Matched before ReadNumbers, which may stop after one reading on the strength of these
    // matches.
    for (TNumber &n : numbers)
        n.Match = n.Row < 0 ? Glyphs.MatchMig(ink, n.Col) : Glyphs.MatchCell(ink, t.Lottery, n.Row, n.Col);
    ReadNumbers(numbers, t.Lottery);
    DecideNumbers(numbers, t);
    CheckDigitShapes(numbers, t);
    DoubtRepeats(t);
    if (t.Lottery == LotterySL)
        ReadSLNomer(Ocr, Glyphs, ink, t);
    else
        ReadVLNomer(Ocr, Glyphs, ink, t);
    DoubtAllWhenOff(t);
    return t;
}

TReadResult TTicketReader::Read(const QImage &Picture, const TReadProgress &Progress)
{
    TReadResult out;
    if (!Ready(&out.Error))
        return out;
    out.Error = TicketPictureFault(Picture);
    if (!out.Error.isEmpty())
        return out;
    // With no Progress given the reading goes on; a false answer sets Cancelled, and the caller
    // then returns with the tickets read so far.
    auto step = [&](int Percent) {
        if (Progress && !Progress(Percent))
            out.Cancelled = true;
        return !out.Cancelled;
    };
    if (!step(0))
        return out;
    // OpenCV checks what it is given by throwing: a picture it cannot take
    // ends the reading with what was read, never the program.
    try {
        const cv::Mat colour = ToMat(Picture);
        cv::Mat gray;
        cv::cvtColor(colour, gray, cv::COLOR_RGB2GRAY);
        std::vector<TFound> found = FindFaces(gray, { &FImpl->SL, &FImpl->VL });
        if (!step(20))
            return out;
        for (TFound &f : found)
            RefineFace(f, gray);
        // Top to bottom, and left to right along a row of tickets.
        std::sort(found.begin(), found.end(), [](const TFound &a, const TFound &b) {
            const QPointF ca = a.Box.center(), cb = b.Box.center();
            if (std::abs(ca.y() - cb.y()) > std::min(a.Box.height(), b.Box.height()) / 2)
                return ca.y() < cb.y();
            return ca.x() < cb.x();
        });
        for (size_t i = 0; i < found.size(); ++i) {
            out.Tickets.append(FImpl->ReadOne(found[i], colour, gray));
            // Finding the faces counts for 20 and the tickets share 80: three of them give 46, 73
            // and 100, as the division drops the fraction.
            if (!step(20 + int(80 * (i + 1) / found.size())))
                return out;
        }
    } catch (const cv::Exception &) {
        // With tickets already read, the exception falls through and they are returned without an
        // error.
        if (out.Tickets.isEmpty()) {
            out.Error = QStringLiteral("Картинку не удалось прочитать.");
            return out;
        }
    }
    if (out.Tickets.isEmpty())
        out.Error = QStringLiteral("На картинке не найдено ни одного билета.");
    return out;
}
