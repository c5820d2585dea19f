#include "reader/TicketRules.h"
#include "reader/DigitOcr.h"

#include "face/CellPos.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <map>

bool FitsNumber(const TNumber &N, const QString &Text)
{
    bool ok = false;
    const int v = Text.toInt(&ok);
    if (!ok || Text != QString::number(v) || size_t(Text.size()) != N.Glyphs.size())
        return false;
    return N.Row < 0 ? v >= 0 && v <= 90 : GridColumnOf(v) == N.Col;
}

bool DrawingSure(const TNumber &N)
{
    return N.Match.Value >= 0 && N.Match.Score >= 0.85 && N.Match.Lead >= (N.Row < 0 ? 1.5 : 1.2);
}

namespace {

// The value most readings agree on, and whether it is sure: two readings
// alike that fit (the column, or 0..90), both sure, and no sure reading of
// another value.
bool Vote(const TNumber &N, QString &Value)
{
    std::map<QString, int> votes, sureVotes;
    for (size_t k = 0; k < N.Readings.size(); ++k) {
        if (!FitsNumber(N, N.Readings[k]))
            continue;
        ++votes[N.Readings[k]];
        if (N.Confs[k] >= SureConf)
            ++sureVotes[N.Readings[k]];
    }
    int best = 0;
    for (const auto &[v, count] : votes)
        if (count > best) {
            best = count;
            Value = v;
        }
    if (N.Row >= 0)
        return sureVotes[Value] >= 2 && sureVotes.size() == 1;
    // No rule checks a "Миг удачи" number: no reading of another value,
    // and two of them very sure.
    int verySure = 0;
    bool sure = !Value.isEmpty();
    for (size_t k = 0; k < N.Readings.size(); ++k) {
        sure = sure && (N.Readings[k].isEmpty() || N.Readings[k] == Value);
        verySure += N.Readings[k] == Value && N.Confs[k] >= FieldConf;
    }
    return sure && verySure >= 2;
}

} // namespace

namespace {

// The two readers together: sure where they agree and one of them is sure
// (the drawings agreeing with one reading of several will do when the
// recogniser is not sure of another value), or where the drawings are very
// sure and the recogniser is not sure of another value. A cell's drawings
// are only of numbers of its column; a "Миг удачи" number has no rule to
// check it, and its drawings must lead further.
bool Combine(const TNumber &N, bool OcrSure, QString &Value)
{
    const TGlyphMatch &g = N.Match;
    if (g.Value < 0)
        return OcrSure; // nothing drawn to compare
    const bool mig = N.Row < 0;
    const bool sure = DrawingSure(N);
    const bool verySure = g.Score >= 0.93 && g.Lead >= (mig ? 2.0 : 1.5);
    const QString drawn = QString::number(g.Value);
    if (Value == drawn)
        return OcrSure || sure;
    const bool read = std::find(N.Readings.begin(), N.Readings.end(), drawn) != N.Readings.end();
    const bool take = !OcrSure && (verySure || (read && sure));
    // In doubt, the better guess: the drawing's, unless the recogniser
    // was sure of its own.
    if (!OcrSure)
        Value = drawn;
    return take;
}

} // namespace

void DecideNumbers(const std::vector<TNumber> &Numbers, TReadTicket &T)
{
    for (const TNumber &n : Numbers) {
        QString value;
        const bool sure = Combine(n, Vote(n, value), value);
        if (n.Row >= 0) {
            int &cell = T.Grid[size_t(n.Row)][size_t(n.Col)];
            bool &doubt = T.Doubt[size_t(n.Row)][size_t(n.Col)];
            if (!value.isEmpty()) {
                cell = value.toInt();
            } else {
                // Nothing that fits: the column's tens stand for the number.
                cell = n.Col == 0 ? 1 : n.Col * 10;
            }
            doubt = doubt || !sure;
        } else {
            T.Mig[size_t(n.Col)] = value;
            T.MigDoubt[size_t(n.Col)] = !sure;
        }
    }
}

namespace {

// A glyph as a shape to compare: squared, small, its mean taken away, of
// unit length.
cv::Mat Shape(const cv::Mat &Glyph)
{
    const int side = std::max(Glyph.rows, Glyph.cols);
    cv::Mat square(side, side, CV_32F, cv::Scalar(0)), small;
    Glyph.convertTo(
        square(cv::Rect((side - Glyph.cols) / 2, (side - Glyph.rows) / 2, Glyph.cols, Glyph.rows)), CV_32F);
    cv::resize(square, small, { 20, 20 }, 0, 0, cv::INTER_AREA);
    small -= cv::mean(small)[0];
    // The middle weighs more: there a "0" is open and an "8" is not.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            small.at<float>(y, x)
                *= float(1 + 2 * std::exp(-((x - 9.5) * (x - 9.5) + (y - 9.5) * (y - 9.5)) / 18));
    const double norm = cv::norm(small);
    return norm > 0 ? cv::Mat(small / norm) : small;
}

} // namespace

void CheckDigitShapes(const std::vector<TNumber> &Numbers, TReadTicket &T)
{
    // The tens are known from their columns, and the units read surely
    // vouch for each other. A digit that looks more like another digit than
    // like its own kind was misread, however sure the recogniser was.
    struct TDigit {
        int Digit;
        cv::Mat Shape;
        size_t Number; // into Numbers; SIZE_MAX for a known tens digit
    };
    std::vector<TDigit> known;
    for (size_t i = 0; i < Numbers.size(); ++i) {
        const TNumber &n = Numbers[i];
        if (n.Row < 0 || n.Glyphs.empty())
            continue;
        const int cell = T.Grid[size_t(n.Row)][size_t(n.Col)];
        const bool sure = !T.Doubt[size_t(n.Row)][size_t(n.Col)];
        if (n.Glyphs.size() == 2 && (n.Col < 8 || sure))
            known.push_back({ cell / 10, Shape(n.Glyphs[0]), SIZE_MAX });
        if (sure)
            known.push_back({ cell % 10, Shape(n.Glyphs.back()), i });
    }
    for (size_t i = 0; i < Numbers.size(); ++i) {
        const TNumber &n = Numbers[i];
        // A number the drawings vouch for needs no other check.
        if (n.Row < 0 || n.Glyphs.empty() || T.Doubt[size_t(n.Row)][size_t(n.Col)] || n.Match.Value >= 0)
            continue;
        const int own = T.Grid[size_t(n.Row)][size_t(n.Col)] % 10;
        const cv::Mat me = Shape(n.Glyphs.back());
        std::array<double, 10> best;
        best.fill(-2);
        for (const TDigit &d : known)
            if (d.Number != i)
                best[size_t(d.Digit)] = std::max(best[size_t(d.Digit)], me.dot(d.Shape));
        // With none of its own kind to compare, only a near twin of
        // another digit tells.
        const double mine = best[size_t(own)] > -2 ? best[size_t(own)] : 0.96;
        for (int d = 0; d < 10; ++d)
            if (d != own && best[size_t(d)] > mine)
                T.Doubt[size_t(n.Row)][size_t(n.Col)] = true;
    }
}

void DoubtRepeats(TReadTicket &T)
{
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 6; ++r)
            for (int q = r + 1; q < 6; ++q)
                if (T.Grid[size_t(r)][size_t(c)] != 0
                    && T.Grid[size_t(r)][size_t(c)] == T.Grid[size_t(q)][size_t(c)])
                    T.Doubt[size_t(r)][size_t(c)] = T.Doubt[size_t(q)][size_t(c)] = true;
}

void DoubtAllWhenOff(TReadTicket &T)
{
    if (T.DoubtfulCells() < 10)
        return;
    for (auto &row : T.Doubt)
        row.fill(true); // the blank ones too: a number may stand where none was seen
    T.NomerDoubt = T.SeriaDoubt = true;
    T.MigDoubt = { true, true, true };
}
