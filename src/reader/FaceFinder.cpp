#include "reader/FaceFinder.h"
#include "reader/CellInk.h"
#include "reader/MatImage.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/flann.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The picture the tickets are looked for in is brought to about this long a side.
constexpr int FindSide = 1600;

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

// The faces of one lottery in the picture (features found at scale F of it):
// one homography after the other, each taking away the matches it explains.
void FindFace(const TFace &Face, const std::vector<cv::KeyPoint> &Points, const cv::Mat &Desc, double F,
    std::vector<TFound> &Found)
{
    // Each point of the picture looks for its like on the face (not the
    // other way round): with four tickets on a sheet every face point has
    // four equally good partners, which a ratio test would throw away.
    // Looked up by hashing (some ten times quicker than comparing every
    // pair, which was most of the reading's time); a point now and then
    // without its true partner leaves plenty for the homography.
    cv::Mat nearest, distance;
    Face.Index->knnSearch(Desc, nearest, distance, 2, cv::flann::SearchParams(32));
    std::vector<cv::Point2f> from, to;
    for (int q = 0; q < nearest.rows; ++q) {
        const int best = nearest.at<int>(q, 0), second = nearest.at<int>(q, 1);
        if (best < 0 || best >= int(Face.Points.size()))
            continue;
        const float d0 = float(distance.at<int>(q, 0)), d1 = float(distance.at<int>(q, 1));
        if (second < 0 || d0 < 0.8f * d1) {
            from.push_back(Face.Points[size_t(best)].pt);
            to.push_back(Points[size_t(q)].pt);
        }
    }
    const cv::Size faceSize = Face.Gray.size();
    // Three misses in a row: what is left is no ticket (each miss costs a
    // whole search among points that fit nothing).
    int misses = 0;
    for (int attempt = 0; attempt < 16 && misses < 3 && from.size() >= 20; ++attempt) {
        std::vector<uchar> mask;
        cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 5.0, mask, 2000, 0.995);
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
        misses = good ? 0 : misses + 1;
        if (!good)
            continue;
        TFound t;
        t.Face = &Face;
        cv::Mat back = (cv::Mat_<double>(3, 3) << 1 / F, 0, 0, 0, 1 / F, 0, 0, 0, 1);
        t.H = back * h;
        t.Inliers = inliers;
        Found.push_back(t);
    }
}

} // namespace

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
    if (!f.Descriptors.empty())
        f.Index = std::make_shared<cv::flann::Index>(
            f.Descriptors, cv::flann::LshIndexParams(6, 16, 1), cvflann::FLANN_DIST_HAMMING);
    return f;
}

std::vector<TFound> FindFaces(const cv::Mat &Gray, const std::vector<const TFace *> &Faces)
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
    for (const TFace *face : Faces)
        if (face->Index)
            FindFace(*face, points, desc, f, found);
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

void RefineFace(TFound &F, const cv::Mat &Gray)
{
    // The features put the face within a pixel or two; lining up the whole
    // face with the picture makes it exact. Both with their light evened
    // out: a shadow across the ticket would pull the fit aside.
    const cv::Mat &face = F.Face->Gray;
    cv::Mat warped;
    cv::warpPerspective(
        Gray, warped, F.H, face.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    cv::Mat w = cv::Mat::eye(3, 3, CV_32F);
    try {
        cv::Mat a, b;
        Evened(face, 15).convertTo(a, CV_32F);
        Evened(warped, 15).convertTo(b, CV_32F);
        cv::findTransformECC(a, b, w, cv::MOTION_HOMOGRAPHY,
            cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 25, 1e-4), cv::noArray(), 5);
    } catch (const cv::Exception &) {
        return; // did not converge
    }
    cv::Mat w64;
    w.convertTo(w64, CV_64F);
    const cv::Mat h = F.H * w64;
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
