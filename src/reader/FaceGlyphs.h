#pragma once
// The second reader beside the recogniser: the numbers drawn as the program
// prints them on its faces (the same fonts, sizes and places), and a cell of a
// straightened ticket compared with every number its column may hold. It
// knows the face's own digits, so it is not fooled where the recogniser's
// general model takes one digit of this face for another.
//
// Drawing text needs the application of a window system (QGuiApplication,
// the offscreen one will do); without one it is not Ready. Internal to the
// reader; needs OpenCV's headers.
#include <QFont>
#include <QRect>
#include <QStringList>

#include <opencv2/core.hpp>

#include <array>
#include <vector>

struct TGlyphMatch {
    int Value = -1; // the number that fits best; -1: nothing compared
    double Score = 0; // how well its drawing fits (normalised correlation, at most 1)
    // Where its drawing and the closest other's differ: how many times worse
    // the other fits there (below 1: the other fits better there).
    double Lead = 0;
};

// A printed field read again by drawing it: the text whose drawing fits the
// ink best, and its lead over the closest text one character away from it
// (as for a number).
struct TFieldMatch {
    QString Text; // empty: nothing compared
    double Score = 0, Lead = 0;
};

// The fields no rule checks: "Суперлото"'s ticket number ("N 100003.2", or
// the number alone as the generator prints it) and "Ваше лото"'s line of
// series and number ("ВЛ-354 №1234567").
enum class TFaceField { SLNomer, VLLine };

class TFaceGlyphs {
public:
    TFaceGlyphs();
    bool Ready() const { return FReady; }

    // The cell of the face (the ink of a straightened face, at ReadScale)
    // against the numbers of its column.
    TGlyphMatch MatchCell(const cv::Mat &Ink, int Lottery, int Row, int Col) const;
    // A "Миг удачи" number of the "Ваше лото" face against 0 to 90.
    TGlyphMatch MatchMig(const cv::Mat &Ink, int K) const;

    // Readings (the recogniser's, of the field's text alone) drawn as the
    // face prints them; the best fitting one is mended digit by digit
    // wherever another digit fits better.
    TFieldMatch MatchField(const cv::Mat &Ink, TFaceField Field, const QStringList &Readings) const;

private:
    // Each number as each face may print it: the bitmap face 1:1 and the
    // scalable one of the same metrics (a picture drawn at another
    // resolution, a print).
    std::array<std::vector<cv::Mat>, 91> FCells, FMig;
    QFont FBitmap, FStandIn, FArial;
    bool FReady = false;
};
