/*
 * Converts pictures between Qt and OpenCV, each result owning its pixels.
 */
#include "reader/MatImage.h"

#include <cstring>

cv::Mat ToMat(const QImage &Image)
{
    const QImage rgb = Image.convertToFormat(QImage::Format_RGB888);
    cv::Mat m(
        rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()), size_t(rgb.bytesPerLine()));
    // m only borrows the pixels of rgb, which ends with this call.
    return m.clone();
}

QImage ToImage(const cv::Mat &Rgb)
{
    QImage out(Rgb.cols, Rgb.rows, QImage::Format_RGB888);
    for (int y = 0; y < Rgb.rows; ++y)
        std::memcpy(out.scanLine(y), Rgb.ptr(y), size_t(Rgb.cols) * 3);
    return out;
}
