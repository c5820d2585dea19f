#pragma once
// Where the printed faces of the two lotteries lie in a picture: found by their
// features, then lined up with the picture to the pixel. Internal to the
// reader; needs OpenCV's headers.
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <opencv2/core.hpp>

#include <memory>
#include <vector>

namespace cv::flann {
class Index;
}

struct TFace {
    int Lottery = 0;
    cv::Mat Colour, Gray; // the printed face, 1:1
    cv::Mat Light; // ReadScale: its light, the printed lines made a little wider
    std::vector<cv::KeyPoint> Points; // in face pixels
    cv::Mat Descriptors;
    std::shared_ptr<cv::flann::Index> Index; // of Descriptors, for the picture's to look up
};

// The face of a lottery from its picture in the program's resources; empty
// when the picture is missing.
TFace MakeFace(int Lottery, const QString &Resource);

struct TFound {
    const TFace *Face = nullptr;
    cv::Mat H; // face pixels -> picture pixels (CV_64F)
    int Inliers = 0;
    QPolygonF Place;
    QRect Box;
};

// Every face found in the picture, one for each ticket (where both lotteries'
// faces fit one place, the better one).
std::vector<TFound> FindFaces(const cv::Mat &Gray, const std::vector<const TFace *> &Faces);
// Lines the found face up with the picture to the pixel; leaves it as it was
// where that wanders off.
void RefineFace(TFound &F, const cv::Mat &Gray);
