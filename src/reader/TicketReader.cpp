#include "reader/TicketReader.h"
#include "reader/MatImage.h"

#include "face/CellPos.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <map>

namespace {

// Readings are made on the face scaled up this much: a printed digit is then
// some 30 pixels high, which is what the recogniser reads best.
constexpr int ReadScale = 4;
// The picture the tickets are looked for in is brought to about this long a side.
constexpr int FindSide = 1600;

// Where the fields stand on each face, in pixels of its picture.
const QRect SLNomerRect(222, 123, 102, 17);
const QRect VLNomerRect(41, 95, 126, 18);
QRect VLMigRect(int K)
{
    return QRect(330 + 39 * K, 192, 26, 25);
}

struct TFace {
    int Lottery = LotteryNone;
    cv::Mat Colour, Gray; // the printed face, 1:1
    cv::Mat Light; // ReadScale: its light, the printed lines made a little wider
    std::vector<cv::KeyPoint> Points; // in face pixels
    cv::Mat Descriptors;
};

// Lightness evened out: each pixel against the paper around it, so a shadow
// across the ticket reads as paper.
cv::Mat Evened(const cv::Mat &Gray, int Kernel)
{
    cv::Mat paper, out;
    cv::dilate(Gray, paper, cv::getStructuringElement(cv::MORPH_RECT, { Kernel, Kernel }));
    cv::blur(paper, paper, { Kernel, Kernel });
    Gray.convertTo(out, CV_32F);
    paper.convertTo(paper, CV_32F);
    cv::divide(out, paper + 1.0f, out, 255.0);
    cv::min(out, 255.0, out);
    out.convertTo(out, CV_8U);
    return out;
}

TFace MakeFace(int Lottery, const QString &Resource)
{
    TFace f;
    f.Lottery = Lottery;
    const QImage img(Resource);
    if (img.isNull())
        return f;
    f.Colour = ToMat(img);
    cv::cvtColor(f.Colour, f.Gray, cv::COLOR_RGB2GRAY);
    cv::Mat big;
    cv::resize(f.Gray, big, {}, ReadScale, ReadScale, cv::INTER_LINEAR);
    big = Evened(big, 6 * ReadScale + 1);
    // A face put a pixel off still hides its own lines.
    cv::erode(
        big, f.Light, cv::getStructuringElement(cv::MORPH_RECT, { 2 * ReadScale + 1, 2 * ReadScale + 1 }));
    // Features of the face found at twice its size: a small printed face has
    // too few of them at 1:1.
    cv::Mat twice;
    cv::resize(f.Gray, twice, {}, 2, 2, cv::INTER_LINEAR);
    auto orb = cv::ORB::create(2500, 1.2f, 8, 15, 0, 2, cv::ORB::HARRIS_SCORE, 31, 10);
    orb->detectAndCompute(twice, cv::noArray(), f.Points, f.Descriptors);
    for (cv::KeyPoint &p : f.Points)
        p.pt *= 0.5f;
    return f;
}

struct TFound {
    const TFace *Face = nullptr;
    cv::Mat H; // face pixels -> picture pixels (CV_64F)
    int Inliers = 0;
    QPolygonF Place;
    QRect Box;
};

QPolygonF Corners(const cv::Mat &H, const cv::Size &Size)
{
    std::vector<cv::Point2f> c { { 0, 0 }, { float(Size.width), 0 },
        { float(Size.width), float(Size.height) }, { 0, float(Size.height) } };
    std::vector<cv::Point2f> out;
    cv::perspectiveTransform(c, out, H);
    QPolygonF p;
    for (const cv::Point2f &q : out)
        p << QPointF(q.x, q.y);
    return p;
}

// A homography that can be a ticket: convex, not folded, not too slanted, not tiny.
bool Plausible(const QPolygonF &P, const cv::Size &Face, double MinSide)
{
    if (P.size() != 4)
        return false;
    double sign = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = P[i], b = P[(i + 1) % 4], c = P[(i + 2) % 4];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        if (cross == 0 || (sign != 0 && (cross > 0) != (sign > 0)))
            return false;
        sign = cross;
    }
    auto len = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };
    const double top = len(P[0], P[1]), bottom = len(P[3], P[2]);
    const double left = len(P[0], P[3]), right = len(P[1], P[2]);
    if (std::min({ top, bottom, left, right }) < MinSide)
        return false;
    const double aspect = (top + bottom) / (left + right);
    const double faceAspect = double(Face.width) / Face.height;
    return aspect > faceAspect / 1.6 && aspect < faceAspect * 1.6 && top / bottom < 1.6 && bottom / top < 1.6
        && left / right < 1.6 && right / left < 1.6;
}

QRect BoxOf(const QPolygonF &P, const QSize &Picture)
{
    return P.boundingRect().toAlignedRect().intersected(QRect(QPoint(0, 0), Picture));
}

double Overlap(const QRect &A, const QRect &B)
{
    const QRect i = A.intersected(B);
    if (i.isEmpty())
        return 0;
    const double a = double(i.width()) * i.height();
    return a / std::min(double(A.width()) * A.height(), double(B.width()) * B.height());
}

// What the recogniser made of a field: its text and, for each character, how
// sure it was and what else it could have been.
struct TSymbol {
    QChar Ch;
    float Conf = 0;
    double Centre = 0, Left = 0, Right = 0; // across the image read, in its own pixels
    float Choice = 0; // how sure of the character itself, among its rivals
    std::vector<std::pair<QChar, float>> Others;
};
struct TReading {
    QString Text;
    std::vector<TSymbol> Symbols;
    float MinConf() const
    {
        float m = 100;
        for (const TSymbol &s : Symbols)
            m = std::min(m, s.Conf);
        return Symbols.empty() ? 0 : m;
    }
};

// What a group of glyphs (a number) read as; empty where the reading went
// wrong there (a glyph read as nothing, or as two characters).
struct TGroupReading {
    QString Text;
    float Conf = 0;
};

struct TWord {
    QString Text;
    int Left = 0;
    float MinConf = 0;
};

} // namespace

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
    tesseract::TessBaseAPI Digits, Words;
    bool DigitsReady = false, WordsReady = false;
    QString Why;

    TImpl()
    {
        SL = MakeFace(LotterySL, QStringLiteral(":/pictures/BILET.png"));
        VL = MakeFace(LotteryVL, QStringLiteral(":/pictures/BILET2.png"));
        if (SL.Gray.empty() || VL.Gray.empty())
            Why = QStringLiteral("Нет картинок билетов в программе.");
        // The recogniser reads numbers in the C locale only.
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
        DigitsReady = Digits.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) == 0;
        WordsReady = Words.Init(nullptr, "rus", tesseract::OEM_LSTM_ONLY) == 0;
        std::setlocale(LC_NUMERIC, saved.c_str());
        if (!DigitsReady || !WordsReady)
            Why = QStringLiteral("Нет распознавания цифр (пакеты tesseract-ocr-eng и tesseract-ocr-rus).");
        for (tesseract::TessBaseAPI *api : { &Digits, &Words }) {
            api->SetVariable("debug_file", "/dev/null");
            api->SetVariable("lstm_choice_mode", "2");
        }
        Digits.SetVariable("tessedit_char_whitelist", "0123456789");
        Words.SetVariable("tessedit_char_whitelist", "АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ0123456789-№ ");
    }

    std::vector<TFound> Find(const cv::Mat &Gray);
    void Refine(TFound &F, const cv::Mat &Gray);
    TReadTicket ReadOne(const TFound &F, const cv::Mat &Colour, const cv::Mat &Gray);
    TReading Recognise(
        tesseract::TessBaseAPI &Api, const cv::Mat &Ink, tesseract::PageSegMode Mode, double Height = 28);
    std::vector<TGroupReading> ReadApart(
        const std::vector<std::vector<cv::Mat>> &Groups, const char *Chars, double Height);
    std::vector<TWord> RecogniseWords(const cv::Mat &Ink, double Height = 28);
};

TTicketReader::TTicketReader()
    : FImpl(std::make_unique<TImpl>())
{
}

TTicketReader::~TTicketReader() = default;

bool TTicketReader::Ready(QString *Why) const
{
    if (Why)
        *Why = FImpl->Why;
    return FImpl->Why.isEmpty();
}

std::vector<TFound> TTicketReader::TImpl::Find(const cv::Mat &Gray)
{
    const int side = std::max(Gray.cols, Gray.rows);
    const double f = std::min(2.0, double(FindSide) / side);
    cv::Mat small;
    cv::resize(Gray, small, {}, f, f, f < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    auto orb = cv::ORB::create(12000, 1.2f, 8, 15, 0, 2, cv::ORB::HARRIS_SCORE, 31, 8);
    std::vector<cv::KeyPoint> points;
    cv::Mat desc;
    orb->detectAndCompute(small, cv::noArray(), points, desc);
    std::vector<TFound> found;
    if (points.size() < 20)
        return found;
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    for (const TFace *face : { &SL, &VL }) {
        if (face->Descriptors.empty())
            continue;
        // Each point of the picture looks for its like on the face (not the
        // other way round): with four tickets on a sheet every face point has
        // four equally good partners, which a ratio test would throw away.
        std::vector<std::vector<cv::DMatch>> knn;
        matcher.knnMatch(desc, face->Descriptors, knn, 2);
        std::vector<cv::Point2f> from, to;
        for (const auto &m : knn) {
            if (m.size() == 2 && m[0].distance < 0.8f * m[1].distance) {
                from.push_back(face->Points[size_t(m[0].trainIdx)].pt);
                to.push_back(points[size_t(m[0].queryIdx)].pt);
            }
        }
        const cv::Size faceSize = face->Gray.size();
        for (int attempt = 0; attempt < 16 && from.size() >= 20; ++attempt) {
            std::vector<uchar> mask;
            cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 5.0, mask, 4000, 0.995);
            if (h.empty())
                break;
            const int inliers = cv::countNonZero(mask);
            if (inliers < 15)
                break;
            const QPolygonF place = Corners(h, faceSize);
            const bool good = Plausible(place, faceSize, 60);
            std::vector<cv::Point2f> keepFrom, keepTo;
            std::vector<cv::Point> poly;
            for (const QPointF &p : place)
                poly.emplace_back(int(p.x()), int(p.y()));
            for (size_t i = 0; i < from.size(); ++i) {
                const bool inside = good ? cv::pointPolygonTest(poly, to[i], false) >= 0 : mask[i] != 0;
                if (!inside) {
                    keepFrom.push_back(from[i]);
                    keepTo.push_back(to[i]);
                }
            }
            from.swap(keepFrom);
            to.swap(keepTo);
            if (!good)
                continue;
            TFound t;
            t.Face = face;
            cv::Mat back = (cv::Mat_<double>(3, 3) << 1 / f, 0, 0, 0, 1 / f, 0, 0, 0, 1);
            t.H = back * h;
            t.Inliers = inliers;
            found.push_back(t);
        }
    }
    // Where the faces of both lotteries were found in one place, the better one.
    std::sort(
        found.begin(), found.end(), [](const TFound &a, const TFound &b) { return a.Inliers > b.Inliers; });
    std::vector<TFound> kept;
    const QSize size(Gray.cols, Gray.rows);
    for (TFound &t : found) {
        t.Place = Corners(t.H, t.Face->Gray.size());
        t.Box = BoxOf(t.Place, size);
        bool clash = t.Box.isEmpty();
        for (const TFound &k : kept)
            clash = clash || Overlap(k.Box, t.Box) > 0.3;
        if (!clash)
            kept.push_back(t);
    }
    return kept;
}

void TTicketReader::TImpl::Refine(TFound &F, const cv::Mat &Gray)
{
    // The features put the face within a pixel or two; lining up the whole
    // face with the picture makes it exact.
    const cv::Mat &face = F.Face->Gray;
    constexpr double S = 2;
    const cv::Mat up = (cv::Mat_<double>(3, 3) << 1 / S, 0, 0, 0, 1 / S, 0, 0, 0, 1);
    const cv::Mat toPicture = F.H * up;
    cv::Mat faceBig, warped;
    cv::resize(face, faceBig, {}, S, S, cv::INTER_LINEAR);
    cv::warpPerspective(Gray, warped, toPicture, faceBig.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
        cv::BORDER_REPLICATE);
    cv::Mat w = cv::Mat::eye(3, 3, CV_32F);
    try {
        cv::Mat a, b;
        faceBig.convertTo(a, CV_32F);
        warped.convertTo(b, CV_32F);
        cv::findTransformECC(a, b, w, cv::MOTION_HOMOGRAPHY,
            cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 60, 1e-5), 5);
    } catch (const cv::Exception &) {
        return;
    }
    cv::Mat w64;
    w.convertTo(w64, CV_64F);
    const cv::Mat down = (cv::Mat_<double>(3, 3) << S, 0, 0, 0, S, 0, 0, 0, 1);
    const cv::Mat h = toPicture * w64 * down;
    const QPolygonF place = Corners(h, face.size());
    // A refinement that wandered off is worse than none.
    for (int i = 0; i < 4; ++i)
        if (std::hypot(place[i].x() - F.Place[i].x(), place[i].y() - F.Place[i].y())
            > 0.05 * std::hypot(F.Box.width(), F.Box.height()))
            return;
    F.H = h;
    F.Place = place;
    F.Box = BoxOf(place, QSize(Gray.cols, Gray.rows));
}

TReading TTicketReader::TImpl::Recognise(
    tesseract::TessBaseAPI &Api, const cv::Mat &Ink, tesseract::PageSegMode Mode, double Height)
{
    TReading r;
    if (Ink.empty())
        return r;
    // The recogniser reads characters some 28 pixels high best; much larger
    // ones it may not read at all.
    cv::Mat dark, page;
    cv::threshold(Ink, dark, 128, 255, cv::THRESH_BINARY_INV);
    const cv::Rect used = cv::boundingRect(dark);
    cv::Mat sized = Ink;
    double f = 1;
    if (used.height > 0) {
        f = std::clamp(Height / used.height, 0.2, 2.0);
        cv::resize(Ink, sized, {}, f, f, f < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    }
    constexpr int Border = 12;
    cv::copyMakeBorder(sized, page, Border, Border, Border, Border, cv::BORDER_CONSTANT, 255);
    Api.SetPageSegMode(Mode);
    Api.SetImage(page.data, page.cols, page.rows, 1, int(page.step));
    Api.SetSourceResolution(300);
    if (Api.Recognize(nullptr) != 0)
        return r;
    std::unique_ptr<tesseract::ResultIterator> it(Api.GetIterator());
    if (!it)
        return r;
    do {
        std::unique_ptr<char[]> sym(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        if (!sym)
            continue;
        const QString s = QString::fromUtf8(sym.get()).trimmed();
        if (s.size() != 1)
            continue;
        TSymbol t;
        t.Ch = s[0];
        t.Conf = it->Confidence(tesseract::RIL_SYMBOL);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (it->BoundingBox(tesseract::RIL_SYMBOL, &x1, &y1, &x2, &y2)) {
            t.Centre = ((x1 + x2) / 2.0 - Border) / f;
            t.Left = (x1 - Border) / f;
            t.Right = (x2 - Border) / f;
        }
        tesseract::ChoiceIterator ci(*it);
        do {
            const char *c = ci.GetUTF8Text();
            if (!c)
                continue;
            const QString o = QString::fromUtf8(c);
            if (o.size() == 1 && o[0] != t.Ch)
                t.Others.emplace_back(o[0], ci.Confidence());
            else if (o.size() == 1)
                t.Choice = std::max(t.Choice, ci.Confidence());
        } while (ci.Next());
        r.Text += t.Ch;
        r.Symbols.push_back(std::move(t));
    } while (it->Next(tesseract::RIL_SYMBOL));
    return r;
}

std::vector<TGroupReading> TTicketReader::TImpl::ReadApart(
    const std::vector<std::vector<cv::Mat>> &Groups, const char *Chars, double Height)
{
    // One line, every glyph set apart by a dash drawn after it. Without them
    // a pair of like digits may run into one; with blanks instead the
    // recogniser is unsure of each first character after a blank.
    std::vector<TGroupReading> out(Groups.size());
    int tallest = 0;
    for (const auto &g : Groups)
        for (const cv::Mat &m : g)
            tallest = std::max(tallest, m.rows);
    if (tallest == 0)
        return out;
    const int gap = std::max(3, tallest / 4), dash = std::max(3, tallest * 3 / 10), margin = tallest / 2;
    const int thick = std::max(2, tallest / 9);
    int width = margin;
    for (const auto &g : Groups)
        for (const cv::Mat &m : g)
            width += m.cols + 2 * gap + dash;
    cv::Mat line(tallest + 2 * margin, width + margin, CV_8U, cv::Scalar(255));
    struct TPlace {
        size_t Group;
        double Left, Right;
    };
    std::vector<TPlace> places;
    int x = margin;
    for (size_t i = 0; i < Groups.size(); ++i) {
        for (const cv::Mat &m : Groups[i]) {
            cv::Mat dark;
            m.convertTo(dark, CV_8U, -2.0, 255.0);
            dark.copyTo(line(cv::Rect(x, margin + tallest - m.rows, m.cols, m.rows)));
            places.push_back({ i, x - gap / 2.0, x + m.cols + gap / 2.0 });
            x += m.cols + gap;
            cv::rectangle(
                line, cv::Rect(x, margin + tallest / 2 - thick / 2, dash, thick), cv::Scalar(0), cv::FILLED);
            x += dash + gap;
        }
    }
    Digits.SetVariable("tessedit_char_whitelist", (std::string(Chars) + "-").c_str());
    const TReading r = Recognise(Digits, line, tesseract::PSM_SINGLE_LINE, Height);
    Digits.SetVariable("tessedit_char_whitelist", "0123456789");
    std::vector<int> hits(places.size(), 0);
    std::vector<QChar> chars(places.size());
    std::vector<float> conf(Groups.size(), 100);
    for (const TSymbol &sym : r.Symbols) {
        if (sym.Ch == u'-')
            continue;
        for (size_t k = 0; k < places.size(); ++k) {
            if (sym.Centre >= places[k].Left && sym.Centre < places[k].Right) {
                ++hits[k];
                chars[k] = sym.Ch;
                conf[places[k].Group] = std::min(conf[places[k].Group], sym.Conf);
                break;
            }
        }
    }
    std::vector<bool> broken(Groups.size(), false);
    for (size_t k = 0; k < places.size(); ++k) {
        if (hits[k] != 1)
            broken[places[k].Group] = true;
        else
            out[places[k].Group].Text += chars[k];
    }
    for (size_t i = 0; i < Groups.size(); ++i) {
        if (broken[i] || Groups[i].empty())
            out[i] = TGroupReading();
        else
            out[i].Conf = conf[i];
    }
    return out;
}

std::vector<TWord> TTicketReader::TImpl::RecogniseWords(const cv::Mat &Ink, double Height)
{
    std::vector<TWord> words;
    if (Ink.empty())
        return words;
    cv::Mat dark, page;
    cv::threshold(Ink, dark, 128, 255, cv::THRESH_BINARY_INV);
    const cv::Rect used = cv::boundingRect(dark);
    cv::Mat sized = Ink;
    if (used.height > 0) {
        const double f = std::clamp(Height / used.height, 0.2, 2.0);
        cv::resize(Ink, sized, {}, f, f, f < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    }
    cv::copyMakeBorder(sized, page, 12, 12, 12, 12, cv::BORDER_CONSTANT, 255);
    Words.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    Words.SetImage(page.data, page.cols, page.rows, 1, int(page.step));
    Words.SetSourceResolution(300);
    if (Words.Recognize(nullptr) != 0)
        return words;
    std::unique_ptr<tesseract::ResultIterator> it(Words.GetIterator());
    if (!it)
        return words;
    do {
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        if (!text)
            continue;
        TWord w;
        w.Text = QString::fromUtf8(text.get()).trimmed();
        int x1, y1, x2, y2;
        it->BoundingBox(tesseract::RIL_WORD, &x1, &y1, &x2, &y2);
        w.Left = x1;
        // The word's least sure character.
        w.MinConf = 100;
        tesseract::ResultIterator sym(*it);
        do {
            w.MinConf = std::min(w.MinConf, sym.Confidence(tesseract::RIL_SYMBOL));
            if (sym.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL))
                break;
        } while (sym.Next(tesseract::RIL_SYMBOL));
        if (!w.Text.isEmpty())
            words.push_back(w);
    } while (it->Next(tesseract::RIL_WORD));
    return words;
}

namespace {

// A sure reading: every character read with at least this confidence.
constexpr float SureConf = 80;
// The same for a field no rule checks (a ticket number, a series).
constexpr float FieldConf = 95;
// Words of the series line are read with the Russian letters, less surely.
constexpr float WordConf = 90;

// Ink of the picture where the face is light: the printed face taken away.
cv::Mat InkOf(const cv::Mat &Warped, const cv::Mat &FaceLight)
{
    cv::Mat even = Evened(Warped, 6 * ReadScale + 1), ink;
    cv::medianBlur(even, even, 3);
    cv::subtract(FaceLight, even, ink);
    return ink;
}

cv::Rect Scaled(const QRect &R, const cv::Size &Bounds)
{
    cv::Rect r(R.x() * ReadScale, R.y() * ReadScale, R.width() * ReadScale, R.height() * ReadScale);
    return r & cv::Rect(0, 0, Bounds.width, Bounds.height);
}

// Strong ink: what is surely printed, not a trace of blur or noise.
cv::Mat Strong(const cv::Mat &Ink)
{
    cv::Mat strong;
    cv::threshold(Ink, strong, 60, 255, cv::THRESH_BINARY);
    return strong;
}

// Share of strong ink within a cell.
double InkShare(const cv::Mat &Ink)
{
    return double(cv::countNonZero(Strong(Ink))) / std::max(1, Ink.cols * Ink.rows);
}

// The characters of a printed line, left to right: blots of ink, pieces of one
// character (one above the other) taken together, specks dropped.
std::vector<cv::Rect> Glyphs(const cv::Mat &Ink)
{
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(Strong(Ink), labels, stats, centroids, 8);
    std::vector<cv::Rect> boxes;
    int tallest = 0;
    for (int i = 1; i < n; ++i)
        tallest = std::max(tallest, stats.at<int>(i, cv::CC_STAT_HEIGHT));
    for (int i = 1; i < n; ++i) {
        const cv::Rect b(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
            stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        if (stats.at<int>(i, cv::CC_STAT_AREA) < 2 * ReadScale * ReadScale || b.height < tallest / 6)
            continue;
        // A printed line of the face showing where the face sits a little off.
        if (b.height > Ink.rows * 9 / 10 || b.width > Ink.cols * 9 / 10
            || (b.width <= ReadScale && b.height > 4 * b.width))
            continue;
        boxes.push_back(b);
    }
    std::sort(boxes.begin(), boxes.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.x < b.x; });
    std::vector<cv::Rect> out;
    for (const cv::Rect &b : boxes) {
        if (!out.empty()) {
            cv::Rect &last = out.back();
            const int overlap = std::min(last.x + last.width, b.x + b.width) - std::max(last.x, b.x);
            if (overlap > std::min(last.width, b.width) / 2) {
                last |= b;
                continue;
            }
        }
        out.push_back(b);
    }
    return out;
}

// Splits the widest glyph where it has the least ink near its middle, until
// there are Count (digits run together by blur).
void SplitTo(std::vector<cv::Rect> &Boxes, size_t Count, const cv::Mat &Ink)
{
    const cv::Mat strong = Strong(Ink);
    while (!Boxes.empty() && Boxes.size() < Count) {
        auto wide = std::max_element(Boxes.begin(), Boxes.end(),
            [](const cv::Rect &a, const cv::Rect &b) { return a.width < b.width; });
        const cv::Rect b = *wide;
        if (b.width < 2 * ReadScale)
            return;
        int best = -1;
        double least = 1e18;
        for (int x = b.x + b.width * 3 / 10; x <= b.x + b.width * 7 / 10; ++x) {
            const double sum = cv::sum(strong(cv::Rect(x, b.y, 1, b.height)))[0];
            if (sum < least) {
                least = sum;
                best = x;
            }
        }
        if (best <= b.x)
            return;
        const cv::Rect left(b.x, b.y, best - b.x, b.height), right(best, b.y, b.x + b.width - best, b.height);
        *wide = left;
        Boxes.insert(wide + 1, right);
    }
}

bool InColumn(int N, int Col)
{
    return GridColumnOf(N) == Col;
}

} // namespace

TReadTicket TTicketReader::TImpl::ReadOne(const TFound &F, const cv::Mat &Colour, const cv::Mat &Gray)
{
    TReadTicket t;
    const TFace &face = *F.Face;
    t.Lottery = face.Lottery;
    t.Place = F.Place;
    t.Box = F.Box;
    {
        cv::Mat crop;
        cv::warpPerspective(Colour, crop, F.H, face.Gray.size(), cv::INTER_AREA | cv::WARP_INVERSE_MAP,
            cv::BORDER_CONSTANT, cv::Scalar(255, 255, 255));
        t.Crop = ToImage(crop);
    }
    const cv::Mat down = (cv::Mat_<double>(3, 3) << 1.0 / ReadScale, 0, 0, 0, 1.0 / ReadScale, 0, 0, 0, 1);
    cv::Mat warped;
    cv::warpPerspective(Gray, warped, F.H * down, face.Light.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
        cv::BORDER_REPLICATE);
    const cv::Mat ink = InkOf(warped, face.Light);
    const cv::Size bounds = ink.size();

    // Which cells hold a number: five a row, the five with the most ink.
    const TCellTable &cells = face.Lottery == LotteryVL ? VLCellPos : SLCellPos;
    const int pad = face.Lottery == LotteryVL ? 4 : 2;
    auto cellRect = [&](int r, int c) {
        const TCellPos p = cells[size_t(r)][size_t(c)];
        return Scaled(
            QRect(p.X - pad, p.Y - pad, DigitLabelWidth + 2 * pad, DigitLabelHeight + 2 * pad), bounds);
    };
    for (int r = 0; r < 6; ++r) {
        std::array<std::pair<double, int>, 9> share;
        for (int c = 0; c < 9; ++c) {
            // The middle of the cell only: its printed sides stay out even
            // where the face sits a pixel or two off.
            const cv::Rect whole = cellRect(r, c);
            const int in = (pad + 1) * ReadScale;
            share[size_t(c)]
                = { InkShare(ink(cv::Rect(whole.x + in, whole.y + in, std::max(1, whole.width - 2 * in),
                                     std::max(1, whole.height - 2 * in))
                        & cv::Rect(0, 0, bounds.width, bounds.height))),
                      c };
        }
        std::sort(share.begin(), share.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        // A printed digit covers far more of its cell than a speck; where the
        // fifth and the sixth are alike the row cannot be told for sure.
        const double fifth = share[4].first, sixth = share[5].first;
        const bool clear = fifth > 0.03 && sixth < 0.5 * fifth;
        for (int k = 0; k < 5; ++k) {
            const int c = share[size_t(k)].second;
            t.Grid[size_t(r)][size_t(c)] = -1; // holds a number, not yet read
            if (!clear && share[size_t(k)].first < 2 * sixth + 0.03)
                t.Doubt[size_t(r)][size_t(c)] = true;
        }
    }

    // Every number of the ticket, its glyphs cut out; then all of them read
    // together as one line, set apart digit by digit (the recogniser reads a
    // line best, and would run a close-set "55" into one digit).
    struct TNumber {
        int Row = -1, Col = 0; // Row -1: "Миг удачи" number Col
        std::vector<cv::Mat> Glyphs;
        std::vector<cv::Rect> Boxes;
        std::vector<QString> Readings;
        std::vector<float> Confs;
    };
    std::vector<TNumber> numbers;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (t.Grid[size_t(r)][size_t(c)] != -1)
                continue;
            const cv::Mat cellInk = ink(cellRect(r, c));
            const size_t digits = c == 0 ? 1 : 2;
            std::vector<cv::Rect> glyphs = Glyphs(cellInk);
            if (glyphs.size() > digits) {
                // Specks beside the number: the biggest blots are its digits.
                std::sort(glyphs.begin(), glyphs.end(),
                    [](const cv::Rect &a, const cv::Rect &b) { return a.area() > b.area(); });
                glyphs.resize(digits);
                std::sort(glyphs.begin(), glyphs.end(),
                    [](const cv::Rect &a, const cv::Rect &b) { return a.x < b.x; });
                t.Doubt[size_t(r)][size_t(c)] = true;
            }
            SplitTo(glyphs, digits, cellInk);
            TNumber n;
            n.Row = r;
            n.Col = c;
            if (glyphs.size() == digits) {
                for (const cv::Rect &g : glyphs)
                    n.Glyphs.push_back(cellInk(g));
                n.Boxes = glyphs;
            }
            numbers.push_back(std::move(n));
        }
    }
    if (face.Lottery == LotteryVL) {
        for (int k = 0; k < 3; ++k) {
            const cv::Mat migInk = ink(Scaled(VLMigRect(k), bounds));
            std::vector<cv::Rect> glyphs = Glyphs(migInk);
            if (glyphs.size() == 1 && glyphs[0].width > glyphs[0].height * 9 / 10)
                SplitTo(glyphs, 2, migInk);
            TNumber n;
            n.Col = k;
            if (glyphs.size() == 1 || glyphs.size() == 2)
                for (const cv::Rect &g : glyphs)
                    n.Glyphs.push_back(migInk(g));
            numbers.push_back(std::move(n));
        }
    }
    auto valid = [](const TNumber &N, const QString &Text) {
        bool ok = false;
        const int v = Text.toInt(&ok);
        if (!ok || Text != QString::number(v) || size_t(Text.size()) != N.Glyphs.size())
            return false;
        return N.Row < 0 ? v >= 0 && v <= 90 : InColumn(v, N.Col);
    };
    {
        std::vector<std::vector<cv::Mat>> groups;
        for (const TNumber &n : numbers)
            groups.push_back(n.Glyphs);
        auto take = [&](const std::vector<TGroupReading> &R) {
            for (size_t i = 0; i < numbers.size(); ++i) {
                numbers[i].Readings.push_back(R[i].Text);
                numbers[i].Confs.push_back(R[i].Conf);
            }
        };
        // Read at two sizes, and at a third where the two disagree.
        take(ReadApart(groups, "0123456789", 24));
        take(ReadApart(groups, "0123456789", 32));
        bool split = false;
        for (const TNumber &n : numbers)
            split = split || n.Readings[0] != n.Readings[1] || n.Confs[0] < SureConf || n.Confs[1] < SureConf
                || (n.Row < 0 && (n.Confs[0] < FieldConf || n.Confs[1] < FieldConf));
        if (split || face.Lottery == LotteryVL)
            take(ReadApart(groups, "0123456789", 28));
    }
    // Sure: two readings alike that fit (the column, or 0..90), both sure,
    // and no sure reading of another value.
    for (TNumber &n : numbers) {
        QString value;
        bool sure = false;
        std::map<QString, int> votes, sureVotes;
        for (size_t k = 0; k < n.Readings.size(); ++k) {
            if (!valid(n, n.Readings[k]))
                continue;
            ++votes[n.Readings[k]];
            if (n.Confs[k] >= SureConf)
                ++sureVotes[n.Readings[k]];
        }
        int best = 0;
        for (const auto &[v, count] : votes)
            if (count > best) {
                best = count;
                value = v;
            }
        sure = sureVotes[value] >= 2 && sureVotes.size() == 1;
        // No rule checks a "Миг удачи" number: no reading of another value,
        // and two of them very sure.
        if (n.Row < 0) {
            int verySure = 0;
            sure = !value.isEmpty();
            for (size_t k = 0; k < n.Readings.size(); ++k) {
                sure = sure && (n.Readings[k].isEmpty() || n.Readings[k] == value);
                verySure += n.Readings[k] == value && n.Confs[k] >= FieldConf;
            }
            sure = sure && verySure >= 2;
        }
        if (n.Row >= 0) {
            int &cell = t.Grid[size_t(n.Row)][size_t(n.Col)];
            bool &doubt = t.Doubt[size_t(n.Row)][size_t(n.Col)];
            if (!value.isEmpty()) {
                cell = value.toInt();
            } else {
                // Nothing that fits: the column's tens stand for the number.
                cell = n.Col == 0 ? 1 : n.Col * 10;
            }
            doubt = doubt || !sure;
        } else {
            t.Mig[size_t(n.Col)] = value;
            t.MigDoubt[size_t(n.Col)] = !sure;
        }
    }
    // Every digit against the others of the ticket, printed in the same
    // face: the tens are known from their columns, and the units read surely
    // vouch for each other. A digit that looks more like another digit than
    // like its own kind was misread, however sure the recogniser was.
    {
        auto shape = [](const cv::Mat &Glyph) {
            const int side = std::max(Glyph.rows, Glyph.cols);
            cv::Mat square(side, side, CV_32F, cv::Scalar(0)), small;
            Glyph.convertTo(
                square(cv::Rect((side - Glyph.cols) / 2, (side - Glyph.rows) / 2, Glyph.cols, Glyph.rows)),
                CV_32F);
            cv::resize(square, small, { 20, 20 }, 0, 0, cv::INTER_AREA);
            small -= cv::mean(small)[0];
            // The middle weighs more: there a "0" is open and an "8" is not.
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    small.at<float>(y, x)
                        *= float(1 + 2 * std::exp(-((x - 9.5) * (x - 9.5) + (y - 9.5) * (y - 9.5)) / 18));
            const double norm = cv::norm(small);
            return norm > 0 ? cv::Mat(small / norm) : small;
        };
        struct TDigit {
            int Digit;
            cv::Mat Shape;
            size_t Number; // into numbers; SIZE_MAX for a known tens digit
        };
        std::vector<TDigit> known;
        for (size_t i = 0; i < numbers.size(); ++i) {
            const TNumber &n = numbers[i];
            if (n.Row < 0 || n.Glyphs.empty())
                continue;
            const int cell = t.Grid[size_t(n.Row)][size_t(n.Col)];
            const bool sure = !t.Doubt[size_t(n.Row)][size_t(n.Col)];
            if (n.Glyphs.size() == 2 && (n.Col < 8 || sure))
                known.push_back({ cell / 10, shape(n.Glyphs[0]), SIZE_MAX });
            if (sure)
                known.push_back({ cell % 10, shape(n.Glyphs.back()), i });
        }
        for (size_t i = 0; i < numbers.size(); ++i) {
            const TNumber &n = numbers[i];
            if (n.Row < 0 || n.Glyphs.empty() || t.Doubt[size_t(n.Row)][size_t(n.Col)])
                continue;
            const int own = t.Grid[size_t(n.Row)][size_t(n.Col)] % 10;
            const cv::Mat me = shape(n.Glyphs.back());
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
                    t.Doubt[size_t(n.Row)][size_t(n.Col)] = true;
        }
    }
    // None twice: where a column holds a number two times, neither is sure.
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 6; ++r)
            for (int q = r + 1; q < 6; ++q)
                if (t.Grid[size_t(r)][size_t(c)] != 0
                    && t.Grid[size_t(r)][size_t(c)] == t.Grid[size_t(q)][size_t(c)])
                    t.Doubt[size_t(r)][size_t(c)] = t.Doubt[size_t(q)][size_t(c)] = true;

    if (face.Lottery == LotterySL) {
        // "N 100003.2" (the letter may be cut off by its label): the number.
        bool doubt = false;
        // "N" before the number (when its label shows it) is cut off first:
        // read with it, the digits come out less surely.
        cv::Mat nomer;
        ink(Scaled(SLNomerRect, bounds)).convertTo(nomer, CV_8U, -2.0, 255.0);
        Digits.SetVariable("tessedit_char_whitelist", "N0123456789.");
        const TReading first = Recognise(Digits, nomer, tesseract::PSM_SINGLE_LINE, 28);
        if (first.Symbols.size() > 1 && first.Symbols[0].Ch == u'N') {
            // Halfway between the letter and the first digit.
            const double between = (first.Symbols[0].Right + first.Symbols[1].Left) / 2;
            const int cut = std::clamp(int(std::lround(between)), 0, nomer.cols - 1);
            nomer = nomer(cv::Rect(cut, 0, nomer.cols - cut, nomer.rows)).clone();
        }
        // No rule checks a ticket number: three readings alike, each very sure.
        Digits.SetVariable("tessedit_char_whitelist", "0123456789.");
        std::vector<TReading> readings;
        for (double height : { 24.0, 32.0, 28.0 })
            readings.push_back(Recognise(Digits, nomer, tesseract::PSM_SINGLE_LINE, height));
        Digits.SetVariable("tessedit_char_whitelist", "0123456789");
        bool same = true;
        for (const TReading &r : readings)
            same = same && !r.Text.isEmpty() && r.Text == readings[0].Text && r.MinConf() >= FieldConf;
        const TReading &reading = readings[0];
        doubt = !same;
        QString text = reading.Text;
        const qsizetype n = text.lastIndexOf(u'N');
        if (n >= 0)
            text.remove(0, n + 1);
        t.Nomer = text;
        t.NomerDoubt = doubt || text.isEmpty() || text.size() > 8 || text.startsWith(u'.')
            || text.endsWith(u'.') || text.count(u'.') > 1;
    } else {
        // "ВЛ-354 №1234567": the series, a gap, then the number.
        const cv::Mat line = ink(Scaled(VLNomerRect, bounds));
        const std::vector<cv::Rect> glyphs = Glyphs(line);
        size_t split = 0;
        int widest = 0;
        for (size_t i = 1; i < glyphs.size(); ++i) {
            const int gap = glyphs[i].x - (glyphs[i - 1].x + glyphs[i - 1].width);
            if (gap > widest) {
                widest = gap;
                split = i;
            }
        }
        cv::Mat whole;
        line.convertTo(whole, CV_8U, -2.0, 255.0);
        const std::vector<TWord> words = glyphs.empty() ? std::vector<TWord>() : RecogniseWords(whole, 24);
        if (words.size() == 2 && split > 0) {
            t.Seria = words[0].Text;
            QString no = words[1].Text;
            const bool sign = no.startsWith(u'№');
            if (sign)
                no.remove(0, 1);
            t.Nomer = no;
            bool digits = !no.isEmpty() && no.size() <= 7;
            for (QChar ch : no)
                digits = digits && ch.isDigit();
            const std::vector<TWord> again = RecogniseWords(whole, 34);
            // The sign may read as a digit of its own: what matters is the digits after it.
            QString againNo = again.size() == 2 ? again[1].Text : QString();
            if (againNo.startsWith(u'№') || againNo.size() == no.size() + 1)
                againNo.remove(0, 1);
            const bool same = again.size() == 2 && again[0].Text == words[0].Text && againNo == no
                && again[0].MinConf >= WordConf && again[1].MinConf >= WordConf;
            t.SeriaDoubt = !same || t.Seria.isEmpty() || t.Seria.size() > 10 || words[0].MinConf < WordConf;
            // The number's digits once more, read as digits alone; one reading
            // that ends in them will do (the sign before them reads as a digit
            // or two, or none).
            cv::Mat tail;
            const int from = std::max(0, glyphs[split].x - ReadScale);
            line(cv::Rect(from, 0, line.cols - from, line.rows)).convertTo(tail, CV_8U, -2.0, 255.0);
            bool digitsAgree = false;
            for (double height : { 24.0, 32.0, 28.0 }) {
                const TReading check = Recognise(Digits, tail, tesseract::PSM_SINGLE_LINE, height);
                float tailConf = 100;
                for (size_t k = check.Symbols.size() >= size_t(no.size())
                         ? check.Symbols.size() - size_t(no.size())
                         : 0;
                     k < check.Symbols.size(); ++k)
                    tailConf = std::min(tailConf, check.Symbols[k].Conf);
                digitsAgree = !no.isEmpty() && check.Text.endsWith(no) && check.Text.size() <= no.size() + 3
                    && tailConf >= WordConf;
                if (digitsAgree)
                    break;
            }
            // The digits alone read with the Latin model are a check of their
            // own, but a poor reader of this face: very sure Russian readings
            // stand without it.
            const bool verySure
                = words[1].MinConf >= FieldConf && again.size() == 2 && again[1].MinConf >= FieldConf;
            t.NomerDoubt
                = !same || !sign || !digits || words[1].MinConf < WordConf || !(digitsAgree || verySure);
        } else {
            for (const TWord &w : words)
                t.Seria += (t.Seria.isEmpty() ? QString() : QStringLiteral(" ")) + w.Text;
            t.SeriaDoubt = t.NomerDoubt = true;
        }
    }
    // A ticket where a third of the cells are in doubt sits off its face:
    // nothing else read on it is vouched for either.
    if (t.DoubtfulCells() >= 10) {
        for (auto &row : t.Doubt)
            row.fill(true); // the blank ones too: a number may stand where none was seen
        t.NomerDoubt = t.SeriaDoubt = true;
        t.MigDoubt = { true, true, true };
    }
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
    auto step = [&](int Percent) {
        if (Progress && !Progress(Percent))
            out.Cancelled = true;
        return !out.Cancelled;
    };
    if (!step(0))
        return out;
    const cv::Mat colour = ToMat(Picture);
    cv::Mat gray;
    cv::cvtColor(colour, gray, cv::COLOR_RGB2GRAY);
    std::vector<TFound> found = FImpl->Find(gray);
    if (!step(20))
        return out;
    for (TFound &f : found)
        FImpl->Refine(f, gray);
    // Top to bottom, and left to right along a row of tickets.
    std::sort(found.begin(), found.end(), [](const TFound &a, const TFound &b) {
        const QPointF ca = a.Box.center(), cb = b.Box.center();
        if (std::abs(ca.y() - cb.y()) > std::min(a.Box.height(), b.Box.height()) / 2)
            return ca.y() < cb.y();
        return ca.x() < cb.x();
    });
    for (size_t i = 0; i < found.size(); ++i) {
        out.Tickets.append(FImpl->ReadOne(found[i], colour, gray));
        if (!step(20 + int(80 * (i + 1) / found.size())))
            return out;
    }
    if (out.Tickets.isEmpty())
        out.Error = QStringLiteral("На картинке не найдено ни одного билета.");
    return out;
}

QString TicketPictureFault(const QImage &Picture)
{
    if (Picture.isNull() || Picture.width() < 1 || Picture.height() < 1)
        return QStringLiteral("Картинка пуста.");
    if (qint64(Picture.width()) * Picture.height() > MaxPicturePixels)
        return QStringLiteral("Картинка слишком велика: %1 x %2 точек (можно не больше %3 миллионов).")
            .arg(Picture.width())
            .arg(Picture.height())
            .arg(MaxPicturePixels / 1'000'000);
    if (Picture.width() < 100 || Picture.height() < 50)
        return QStringLiteral("Картинка слишком мала: %1 x %2 точек.")
            .arg(Picture.width())
            .arg(Picture.height());
    return {};
}

namespace {
QImage Decode(QImageReader &Reader, QString *Why)
{
    auto fail = [&](const QString &Text) {
        if (Why)
            *Why = Text;
        return QImage();
    };
    if (!Reader.canRead())
        return fail(QStringLiteral("Это не картинка или её вид не известен программе."));
    const QSize size = Reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return fail(QStringLiteral("Картинка слишком велика: %1 x %2 точек (можно не больше %3 миллионов).")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(MaxPicturePixels / 1'000'000));
    Reader.setAutoTransform(true); // a phone's photo stands as it was taken
    QImage img;
    if (!Reader.read(&img) || img.isNull())
        return fail(QStringLiteral("Картинка повреждена: %1.").arg(Reader.errorString()));
    const QString fault = TicketPictureFault(img);
    if (!fault.isEmpty())
        return fail(fault);
    if (Why)
        Why->clear();
    return img;
}
} // namespace

QImage LoadTicketPicture(const QString &Path, QString *Why)
{
    const QFileInfo info(Path);
    if (!info.exists() || !info.isFile()) {
        if (Why)
            *Why = QStringLiteral("Нет такого файла.");
        return {};
    }
    if (info.size() > MaxPictureBytes) {
        if (Why)
            *Why = QStringLiteral("Файл слишком велик для картинки: %1 МБ.").arg(info.size() / (1024 * 1024));
        return {};
    }
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (Why)
            *Why = QStringLiteral("Файл не открывается: %1.").arg(file.errorString());
        return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return Decode(reader, Why);
}

QImage DecodeTicketPicture(const QByteArray &Bytes, QString *Why)
{
    if (Bytes.size() > MaxPictureBytes) {
        if (Why)
            *Why
                = QStringLiteral("Файл слишком велик для картинки: %1 МБ.").arg(Bytes.size() / (1024 * 1024));
        return {};
    }
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Decode(reader, Why);
}
