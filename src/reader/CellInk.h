#pragma once
// The ink on a straightened ticket: what was printed over the face (the face's
// own lines and colours taken away), and the glyphs it makes in a cell or a
// field. Internal to the reader; needs OpenCV's headers.
#include <QRect>

#include <opencv2/core.hpp>

#include <vector>

// Readings are made on the face scaled up this much: a printed digit is then
// some 30 pixels high, which is what the recogniser reads best.
inline constexpr int ReadScale = 4;

// Lightness evened out: each pixel against the paper around it, so a shadow
// across the ticket reads as paper.
cv::Mat Evened(const cv::Mat &Gray, int Kernel);
// Ink of the picture where the face is light: the printed face taken away.
cv::Mat InkOf(const cv::Mat &Warped, const cv::Mat &FaceLight);
// R of the face (its pixels) at ReadScale, within Bounds.
cv::Rect Scaled(const QRect &R, const cv::Size &Bounds);
// Strong ink: what is surely printed, not a trace of blur or noise.
cv::Mat Strong(const cv::Mat &Ink);
// Share of strong ink within a cell.
double InkShare(const cv::Mat &Ink);
// The characters of a printed line, left to right: blots of ink, pieces of one
// character (one above the other) taken together, specks dropped.
std::vector<cv::Rect> Glyphs(const cv::Mat &Ink);
// Splits the widest glyph where it has the least ink near its middle, until
// there are Count (digits run together by blur).
void SplitTo(std::vector<cv::Rect> &Boxes, size_t Count, const cv::Mat &Ink);
