#pragma once
// The cells of a straightened ticket: which five of a row hold a number, and
// the glyphs of every number (and of the "Миг удачи" numbers) cut out of the
// ink. Internal to the reader; needs OpenCV's headers.
#include "reader/FaceGlyphs.h"
#include "reader/TicketReader.h"

#include <opencv2/core.hpp>

#include <vector>

// A number of the ticket as it is read: its glyphs, then each reading of them.
struct TNumber {
    int Row = -1, Col = 0; // Row -1: "Миг удачи" number Col
    cv::Rect Place; // where it was cut from, in the ink
    std::vector<cv::Mat> Glyphs;
    std::vector<QString> Readings;
    std::vector<float> Confs;
    TGlyphMatch Match; // against the face's own digits
};

// Where a cell lies in the ink of a face (ReadScale), with the room around it
// that the face's printing leaves.
cv::Rect CellRect(int Lottery, int Row, int Col, const cv::Size &Bounds);
// Where a "Миг удачи" number lies in the ink of the "Ваше лото" face.
cv::Rect MigRect(int K, const cv::Size &Bounds);

// Marks the cells holding a number (-1 in T.Grid, the rest 0): five a row, the
// five with the most ink; where the fifth and the sixth are alike, in doubt.
void FindFilledCells(const cv::Mat &Ink, TReadTicket &T);
// The glyphs of every filled cell (a number in doubt where specks stood beside
// it), then of the "Миг удачи" numbers.
std::vector<TNumber> CutNumbers(const cv::Mat &Ink, TReadTicket &T);
