/*
 * Finds which cells of a straightened ticket hold numbers and cuts their digit glyphs out of the
 * ink. Cell places come from tables in face pixels, picked by T.Lottery, and are scaled to the
 * ink. FindFilledCells has to run first: it leaves -1 in T.Grid, and CutNumbers takes just those
 * cells. Both add to T.Doubt, and neither clears a mark.
 */
#include "reader/TicketCells.h"
#include "reader/CellInk.h"

#include "face/CellPos.h"

#include <algorithm>

namespace {

QRect VLMigFace(int K)
{
    return QRect(330 + 39 * K, 192, 26, 25);
}

int CellPad(int Lottery)
{
    return Lottery == LotteryVL ? 4 : 2;
}

} // namespace

// The padding goes on all four sides: with a pad of 4 the box starts 4 face pixels earlier and is
// 8 wider and higher than the digit label.
cv::Rect CellRect(int Lottery, int Row, int Col, const cv::Size &Bounds)
{
    const TCellTable &cells = Lottery == LotteryVL ? VLCellPos : SLCellPos;
    const int pad = CellPad(Lottery);
    const TCellPos p = cells[size_t(Row)][size_t(Col)];
    return Scaled(QRect(p.X - pad, p.Y - pad, DigitLabelWidth + 2 * pad, DigitLabelHeight + 2 * pad), Bounds);
}

cv::Rect MigRect(int K, const cv::Size &Bounds)
{
    return Scaled(VLMigFace(K), Bounds);
}

void FindFilledCells(const cv::Mat &Ink, TReadTicket &T)
{
    const cv::Size bounds = Ink.size();
    const int pad = CellPad(T.Lottery);
    for (int r = 0; r < 6; ++r) {
        std::array<std::pair<double, int>, 9> share;
        for (int c = 0; c < 9; ++c) {
            // The middle of the cell only: its printed sides stay out even
            // where the face sits a pixel or two off.
            const cv::Rect whole = CellRect(T.Lottery, r, c, bounds);
            // Takes off the padding and one face pixel more on each side, counted in ink pixels.
            const int in = (pad + 1) * ReadScale;
            share[size_t(c)]
                = { InkShare(Ink(cv::Rect(whole.x + in, whole.y + in, std::max(1, whole.width - 2 * in),
                                     std::max(1, whole.height - 2 * in))
                        & cv::Rect(0, 0, bounds.width, bounds.height))),
                      c };
        }
        std::sort(share.begin(), share.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        // A printed digit covers far more of its cell than a speck; where the
        // fifth and the sixth are alike the row cannot be told for sure.
        const double fifth = share[4].first, sixth = share[5].first;
        // With shares of 0.20 and 0.05 the row is clear, as 0.05 is under 0.10. With 0.20 and 0.15
        // it is not, and the limit for doubt is 2 * 0.15 + 0.03 = 0.33: a chosen cell of 0.40
        // stays sure, one of 0.20 is marked.
        const bool clear = fifth > 0.03 && sixth < 0.5 * fifth;
        for (int k = 0; k < 5; ++k) {
            const int c = share[size_t(k)].second;
            T.Grid[size_t(r)][size_t(c)] = -1; // holds a number, not yet read
            if (!clear && share[size_t(k)].first < 2 * sixth + 0.03)
                T.Doubt[size_t(r)][size_t(c)] = true;
        }
    }
}

std::vector<TNumber> CutNumbers(const cv::Mat &Ink, TReadTicket &T)
{
    std::vector<TNumber> numbers;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (T.Grid[size_t(r)][size_t(c)] != -1)
                continue;
            TNumber n;
            n.Row = r;
            n.Col = c;
            n.Place = CellRect(T.Lottery, r, c, Ink.size());
            const cv::Mat cellInk = Ink(n.Place);
            const size_t digits = c == 0 ? 1 : 2;
            std::vector<cv::Rect> glyphs = Glyphs(cellInk);
            if (glyphs.size() > digits) {
                // Specks beside the number: the biggest blots are its digits.
                std::sort(glyphs.begin(), glyphs.end(),
                    [](const cv::Rect &a, const cv::Rect &b) { return a.area() > b.area(); });
                glyphs.resize(digits);
                // Sorting by size lost the reading order; this puts it back from left to right.
                std::sort(glyphs.begin(), glyphs.end(),
                    [](const cv::Rect &a, const cv::Rect &b) { return a.x < b.x; });
                T.Doubt[size_t(r)][size_t(c)] = true;
            }
            SplitTo(glyphs, digits, cellInk);
            // With another count the number goes in without glyphs, so a filled cell still has its
            // entry.
            if (glyphs.size() == digits)
                for (const cv::Rect &g : glyphs)
                    n.Glyphs.push_back(cellInk(g));
            numbers.push_back(std::move(n));
        }
    }
    if (T.Lottery == LotteryVL) {
        for (int k = 0; k < 3; ++k) {
            TNumber n;
            n.Col = k;
            n.Place = MigRect(k, Ink.size());
            const cv::Mat migInk = Ink(n.Place);
            std::vector<cv::Rect> glyphs = Glyphs(migInk);
            // A single blot nearly as wide as high is taken for two joined digits: at 20 high the
            // limit is 18, so 19 is split and 18 is not.
            if (glyphs.size() == 1 && glyphs[0].width > glyphs[0].height * 9 / 10)
                SplitTo(glyphs, 2, migInk);
            if (glyphs.size() == 1 || glyphs.size() == 2)
                for (const cv::Rect &g : glyphs)
                    n.Glyphs.push_back(migInk(g));
            numbers.push_back(std::move(n));
        }
    }
    return numbers;
}
