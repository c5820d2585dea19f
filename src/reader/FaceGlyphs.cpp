#include "reader/FaceGlyphs.h"
#include "reader/CellInk.h"

#include "face/CellPos.h"
#include "storage/DrawFile.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QPainter>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

// Glyphs are compared at twice the face's size: enough for the strokes of an
// 11-pixel digit, and a sixth of the work of ReadScale.
constexpr int MatchScale = 2;
// A label is compared with the room of a pixel around it, and looked for
// within this many pixels of where the face puts it.
constexpr int Room = 1;
constexpr int CellSlack = 2, MigSlack = 3;

// Where the labels stand on the faces, in pixels of the face's picture.
QRect MigLabel(int K)
{
    return QRect(333 + 39 * K, 195, 20, 19);
}

// The fonts the labels are printed in, the bundled bitmap face registered
// here where the program has not done so yet.
bool FacesThere()
{
    static QMutex lock;
    const QMutexLocker hold(&lock);
    static bool there = false;
    if (there)
        return true;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    if (!QFontDatabase::styles(QStringLiteral("MS Sans Serif")).contains(QStringLiteral("Bold")))
        QFontDatabase::addApplicationFont(QStringLiteral(":/reader/ms_sans_serif_bold_13.ttf"));
    if (!QFontDatabase::styles(QStringLiteral("Liberation Sans")).contains(QStringLiteral("Bold")))
        QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"));
    there = QFontDatabase::styles(QStringLiteral("MS Sans Serif")).contains(QStringLiteral("Bold"))
        && QFontDatabase::styles(QStringLiteral("Liberation Sans")).contains(QStringLiteral("Bold"));
    return there;
}

QFont Face(const char *Family, int Pixels)
{
    QFont f(QString::fromLatin1(Family));
    f.setPixelSize(Pixels);
    f.setBold(true);
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    return f;
}

// The ink of Text drawn as a label of Size pixels draws it (or as a label at
// Box within that), in a window of Room pixels around, at MatchScale: drawn
// 1:1 and enlarged (a picture of the face's own size) or drawn at that scale.
cv::Mat Drawn(const QString &Text, const QFont &Font, const QSize &Size, bool Enlarged,
    Qt::Alignment Align = Qt::AlignHCenter | Qt::AlignTop, const QRect &Box = QRect())
{
    const int scale = Enlarged ? 1 : MatchScale;
    QImage image((Size + QSize(2 * Room, 2 * Room)) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(scale, scale);
        p.setFont(Font);
        p.setPen(Qt::black);
        p.drawText((Box.isNull() ? QRect(QPoint(), Size) : Box).translated(Room, Room), int(Align), Text);
    }
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    cv::Mat ink(gray.height(), gray.width(), CV_8U, const_cast<uchar *>(gray.constBits()),
        size_t(gray.bytesPerLine()));
    ink = 255 - ink;
    cv::Mat out;
    if (Enlarged)
        cv::resize(ink, out, {}, MatchScale, MatchScale, cv::INTER_LINEAR);
    else
        out = ink;
    out.convertTo(out, CV_32F);
    cv::GaussianBlur(out, out, { 0, 0 }, MatchScale * 0.5);
    return out;
}

// The ink of the face's rect Label (with the room around it and Slack pixels
// more to look in) at MatchScale, smoothed as the drawn glyphs are.
cv::Mat Region(const cv::Mat &Ink, const QRect &Label, int Slack)
{
    const int grow = Room + Slack;
    const QRect r = Label.adjusted(-grow, -grow, grow, grow);
    const cv::Rect at(r.x() * ReadScale, r.y() * ReadScale, r.width() * ReadScale, r.height() * ReadScale);
    cv::Mat region(at.height, at.width, Ink.type(), cv::Scalar(0));
    const cv::Rect inside = at & cv::Rect(0, 0, Ink.cols, Ink.rows);
    if (!inside.empty())
        Ink(inside).copyTo(region(inside - at.tl()));
    cv::Mat small;
    cv::resize(
        region, small, {}, double(MatchScale) / ReadScale, double(MatchScale) / ReadScale, cv::INTER_AREA);
    small.convertTo(small, CV_32F);
    cv::GaussianBlur(small, small, { 0, 0 }, MatchScale * 0.5);
    return small;
}

// How a field is printed: where (its label, in face pixels), aligned how,
// after what text.
struct TLayout {
    QRect Label;
    Qt::Alignment Align;
    const char *Before;
};
constexpr int FieldSlack = 4;
// What a character of a field may be instead: another digit, another letter
// of a series.
const QString Digits = QStringLiteral("0123456789");
const QString Letters = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");

std::vector<TLayout> LayoutsOf(TFaceField Field)
{
    if (Field == TFaceField::SLNomer) // the entry page's picture, then the generator's
        return { { QRect(228, 124, 90, 13), Qt::AlignHCenter | Qt::AlignTop, "N " },
            { QRect(226, 124, 90, 13), Qt::AlignHCenter | Qt::AlignTop, "" } };
    return { { QRect(43, 98, 150, 14), Qt::AlignLeft | Qt::AlignTop, "" } };
}

// The best fit of Drawing within Region, and where.
double FitIn(const cv::Mat &Region, const cv::Mat &Drawing, cv::Point *At = nullptr)
{
    if (Drawing.cols > Region.cols || Drawing.rows > Region.rows)
        return -1;
    cv::Mat fit;
    cv::matchTemplate(Region, Drawing, fit, cv::TM_CCOEFF_NORMED);
    double top = -1;
    cv::minMaxLoc(fit, nullptr, &top, nullptr, At);
    return top;
}

// The same within a pixel of At, over the columns Band of the drawing only
// (all of it where Band is empty).
double FitNear(const cv::Mat &Region, const cv::Mat &Drawing, const cv::Point &At, const cv::Rect &Band)
{
    const cv::Rect part = Band.empty() ? cv::Rect(0, 0, Drawing.cols, Drawing.rows) : Band;
    const cv::Rect near = cv::Rect(At.x + part.x - 1, At.y + part.y - 1, part.width + 2, part.height + 2)
        & cv::Rect(0, 0, Region.cols, Region.rows);
    return FitIn(Region(near), Drawing(part));
}

// The columns where two drawings differ, with a little room, all rows.
cv::Rect Difference(const cv::Mat &A, const cv::Mat &B)
{
    cv::Mat diff;
    cv::absdiff(A, B, diff);
    cv::Mat mask = diff > 8;
    const cv::Rect d = cv::boundingRect(mask);
    if (d.empty())
        return d;
    const int x0 = std::max(0, d.x - 2 * MatchScale), x1 = std::min(A.cols, d.x + d.width + 2 * MatchScale);
    return cv::Rect(x0, 0, x1 - x0, A.rows);
}

// Where two drawings differ (within Columns), each fits the ink how much
// better than the other: the misfit of Theirs against that of Mine there
// (above 1: Mine fits better).
double LeadOver(const cv::Mat &Region, const cv::Mat &Mine, const cv::Mat &Theirs, const cv::Point &At,
    const cv::Range &Columns = cv::Range::all())
{
    cv::Rect band = Difference(Mine, Theirs);
    if (Columns != cv::Range::all())
        band &= cv::Rect(Columns.start, 0, Columns.size(), Mine.rows);
    if (band.empty())
        return 1;
    return (1 - FitNear(Region, Theirs, At, band)) / std::max(1e-6, 1 - FitNear(Region, Mine, At, band));
}

// The candidate whose drawing fits best anywhere within the region, and its
// lead over the closest other.
TGlyphMatch Best(
    const cv::Mat &Region, const std::array<std::vector<cv::Mat>, 91> &Drawings, int From, int To)
{
    TGlyphMatch m;
    cv::Scalar mean, spread;
    cv::meanStdDev(Region, mean, spread);
    if (spread[0] < 1)
        return m; // nothing printed there
    size_t way = 0;
    cv::Point at;
    m.Score = -1;
    for (int v = From; v <= To; ++v)
        for (size_t k = 0; k < Drawings[size_t(v)].size(); ++k) {
            cv::Point p;
            const double fit = FitIn(Region, Drawings[size_t(v)][k], &p);
            if (fit > m.Score) {
                m.Score = fit;
                m.Value = v;
                way = k;
                at = p;
            }
        }
    if (m.Value < 0)
        return m;
    m.Lead = 1e9;
    const cv::Mat &mine = Drawings[size_t(m.Value)][way];
    for (int v = From; v <= To; ++v)
        if (v != m.Value && way < Drawings[size_t(v)].size())
            m.Lead = std::min(m.Lead, LeadOver(Region, mine, Drawings[size_t(v)][way], at));
    return m;
}
} // namespace

TFaceGlyphs::TFaceGlyphs()
{
    if (!FacesThere())
        return;
    const QSize cell(DigitLabelWidth, DigitLabelHeight);
    FBitmap = Face("MS Sans Serif", 11);
    FStandIn = FArial = Face("Liberation Sans", 11);
    const QFont &bitmap = FBitmap, &standIn = FStandIn, mig = Face("Liberation Sans", 16);
    for (int v = 0; v <= 90; ++v) {
        const QString text = QString::number(v);
        if (v > 0) {
            FCells[size_t(v)].push_back(Drawn(text, bitmap, cell, true));
            FCells[size_t(v)].push_back(Drawn(text, standIn, cell, false));
        }
        FMig[size_t(v)].push_back(Drawn(text, mig, MigLabel(0).size(), true));
        FMig[size_t(v)].push_back(Drawn(text, mig, MigLabel(0).size(), false));
    }
    FReady = true;
}

TGlyphMatch TFaceGlyphs::MatchCell(const cv::Mat &Ink, int Lottery, int Row, int Col) const
{
    if (!FReady)
        return {};
    const TCellPos p = (Lottery == LotteryVL ? VLCellPos : SLCellPos)[size_t(Row)][size_t(Col)];
    const cv::Mat region = Region(Ink, QRect(p.X, p.Y, DigitLabelWidth, DigitLabelHeight), CellSlack);
    const int from = Col == 0 ? 1 : 10 * Col, to = Col == 0 ? 9 : (Col == 8 ? 90 : 10 * Col + 9);
    return Best(region, FCells, from, to);
}

TGlyphMatch TFaceGlyphs::MatchMig(const cv::Mat &Ink, int K) const
{
    if (!FReady)
        return {};
    return Best(Region(Ink, MigLabel(K), MigSlack), FMig, 0, 90);
}

namespace {

// A field drawn one way (its layout, in a face at a scale) against the ink of
// its place.
struct TFieldWay {
    const cv::Mat *Region = nullptr;
    QRect All; // the places of every layout together, which Region shows
    const TLayout *Layout = nullptr;
    const QFont *Font = nullptr;
    bool Enlarged = false;
    cv::Point At; // where the drawing fits best in Region

    cv::Mat Draw(const QString &Text) const
    {
        return Drawn(QString::fromUtf8(Layout->Before) + Text, *Font, All.size(), Enlarged, Layout->Align,
            Layout->Label.translated(-All.topLeft()));
    }

    // A letter of another width moves the rest of a line printed from its
    // left: only the letter's own place (Text's I-th, or Other there) tells
    // them apart.
    cv::Range Columns(const QString &Text, qsizetype I, QChar Other) const
    {
        if (!(Layout->Align & Qt::AlignLeft))
            return cv::Range::all();
        const QFontMetricsF metrics(*Font);
        const double x = Layout->Label.x() - All.x() + Room
            + metrics.horizontalAdvance(QString::fromUtf8(Layout->Before) + Text.left(I));
        const double w = std::max(metrics.horizontalAdvance(Text[I]), metrics.horizontalAdvance(Other));
        return cv::Range(std::max(0, int((x - 2) * MatchScale)), int((x + w + 2) * MatchScale));
    }

    // The lead of Text's I-th character (drawn in Mine) over the closest
    // other it could be, and that other.
    double LeadAt(const QString &Text, const cv::Mat &Mine, qsizetype I, QChar &Closest) const
    {
        const QString others = Text[I].isDigit() ? Digits : (Letters.contains(Text[I]) ? Letters : QString());
        double lead = 1e9;
        for (QChar d : others) {
            if (Text[I] == d)
                continue;
            QString other = Text;
            other[I] = d;
            const double l = LeadOver(*Region, Mine, Draw(other), At, Columns(Text, I, d));
            if (l < lead) {
                lead = l;
                Closest = d;
            }
        }
        return lead;
    }
};

// Mended character by character, each judged where it stands (the rest of
// the line fits both drawings alike), until no other character fits better
// anywhere; the closest other one gives the lead.
void Mend(const TFieldWay &Way, TFieldMatch &M)
{
    M.Lead = 1; // vouched for by the leads of its characters only
    for (int round = 0; round < 4; ++round) {
        const cv::Mat mine = Way.Draw(M.Text);
        double weakest = 1e9;
        bool mended = false;
        for (qsizetype i = 0; i < M.Text.size() && !mended; ++i) {
            QChar closest;
            const double lead = Way.LeadAt(M.Text, mine, i, closest);
            if (lead < 1) {
                M.Text[i] = closest;
                mended = true;
            } else {
                weakest = std::min(weakest, lead);
            }
        }
        if (!mended) {
            M.Lead = weakest < 1e9 ? weakest : 1;
            return;
        }
        M.Score = FitNear(*Way.Region, Way.Draw(M.Text), Way.At, cv::Rect());
    }
}

} // namespace

TFieldMatch TFaceGlyphs::MatchField(const cv::Mat &Ink, TFaceField Field, const QStringList &Readings) const
{
    TFieldMatch m;
    if (!FReady)
        return m;
    const std::vector<TLayout> layouts = LayoutsOf(Field);
    QRect all;
    for (const TLayout &l : layouts)
        all |= l.Label;
    const cv::Mat region = Region(Ink, all, FieldSlack);
    // The face (bitmap 1:1, or scalable at another resolution), layout and
    // place that fit the readings best.
    const QFont &font = Field == TFaceField::SLNomer ? FBitmap : FArial;
    const QFont &scaled = Field == TFaceField::SLNomer ? FStandIn : FArial;
    TFieldWay best;
    m.Score = -2;
    for (const TLayout &l : layouts)
        for (const bool enlarged : { true, false }) {
            TFieldWay way { &region, all, &l, enlarged ? &font : &scaled, enlarged, {} };
            for (const QString &r : Readings) {
                if (r.isEmpty())
                    continue;
                const double fit = FitIn(region, way.Draw(r), &way.At);
                if (fit > m.Score) {
                    m.Score = fit;
                    m.Text = r;
                    best = way;
                }
            }
        }
    if (m.Text.isEmpty())
        return {};
    Mend(best, m);
    return m;
}
