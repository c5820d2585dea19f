/*
 * Turns a grey picture of a ticket into a map where brighter means more ink, and finds the boxes
 * of characters in it. InkOf evens the light with Evened and takes the face away; Strong makes the
 * mask on which InkShare, Glyphs and SplitTo all rest. Boxes are in the pixels of the Ink passed
 * in, so SplitTo needs the same Ink that Glyphs was given.
 */
#include "reader/CellInk.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

cv::Mat Evened(const cv::Mat &Gray, int Kernel)
{
    cv::Mat paper, out;
    cv::dilate(Gray, paper, cv::getStructuringElement(cv::MORPH_RECT, { Kernel, Kernel }));
    cv::blur(paper, paper, { Kernel, Kernel });
    Gray.convertTo(out, CV_32F);
    paper.convertTo(paper, CV_32F);
    // The added 1 keeps the divisor above zero: 100 on paper of 199 becomes 100 * 255 / 200, about
    // 128.
    cv::divide(out, paper + 1.0f, out, 255.0);
    cv::min(out, 255.0, out);
    out.convertTo(out, CV_8U);
    return out;
}

cv::Mat InkOf(const cv::Mat &Warped, const cv::Mat &FaceLight)
{
    cv::Mat even = Evened(Warped, 6 * ReadScale + 1), ink;
    cv::medianBlur(even, even, 3);
    // The subtraction stops at 0, so spots lighter than the face give no ink. Where the face
    // itself is 50 the result cannot pass 50, which stays under the threshold in Strong.
    cv::subtract(FaceLight, even, ink);
    return ink;
}

cv::Rect Scaled(const QRect &R, const cv::Size &Bounds)
{
    cv::Rect r(R.x() * ReadScale, R.y() * ReadScale, R.width() * ReadScale, R.height() * ReadScale);
    return r & cv::Rect(0, 0, Bounds.width, Bounds.height);
}

cv::Mat Strong(const cv::Mat &Ink)
{
    cv::Mat strong;
    cv::threshold(Ink, strong, 60, 255, cv::THRESH_BINARY);
    return strong;
}

double InkShare(const cv::Mat &Ink)
{
    return double(cv::countNonZero(Strong(Ink))) / std::max(1, Ink.cols * Ink.rows);
}

std::vector<cv::Rect> Glyphs(const cv::Mat &Ink)
{
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(Strong(Ink), labels, stats, centroids, 8);
    std::vector<cv::Rect> boxes;
    int tallest = 0;
    // Label 0 is the background, so the blots start at 1.
    for (int i = 1; i < n; ++i)
        tallest = std::max(tallest, stats.at<int>(i, cv::CC_STAT_HEIGHT));
    for (int i = 1; i < n; ++i) {
        const cv::Rect b(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
            stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        // The least area is 2 * 4 * 4 = 32 pixels.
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
            // Pieces sharing over half the narrower one's width are one character: spans 10–30 and
            // 14–24 overlap by 10, more than 5, and join.
            if (overlap > std::min(last.width, b.width) / 2) {
                last |= b;
                continue;
            }
        }
        out.push_back(b);
    }
    return out;
}

void SplitTo(std::vector<cv::Rect> &Boxes, size_t Count, const cv::Mat &Ink)
{
    const cv::Mat strong = Strong(Ink);
    // May end with fewer than Count, once the widest box is under 8 pixels; surplus boxes are left
    // alone.
    while (!Boxes.empty() && Boxes.size() < Count) {
        auto wide = std::max_element(Boxes.begin(), Boxes.end(),
            [](const cv::Rect &a, const cv::Rect &b) { return a.width < b.width; });
        const cv::Rect b = *wide;
        if (b.width < 2 * ReadScale)
            return;
        int best = -1;
        double least = 1e18;
        // A box at 100, 40 wide, is searched from 112 to 128.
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
        // Placed right after the left half to keep the order; insert may invalidate wide, which is
        // not used again.
        Boxes.insert(wide + 1, right);
    }
}
