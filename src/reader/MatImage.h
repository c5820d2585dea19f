#pragma once
// A picture between Qt and OpenCV, for code that works on both (the reader,
// the benchmark's degraded pictures). Needs OpenCV's headers.
#include <QImage>

#include <opencv2/core.hpp>

// An RGB copy of Image.
cv::Mat ToMat(const QImage &Image);
// An RGB picture of Rgb (three 8-bit channels).
QImage ToImage(const cv::Mat &Rgb);
