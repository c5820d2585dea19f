#pragma once
// The recogniser (Tesseract) as the reader uses it: digits with the Latin
// model, the series line with the Russian one, every character with how sure
// it was. Internal to the reader; needs OpenCV's headers.
#include <QChar>
#include <QString>

#include <opencv2/core.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

// A sure reading: every character read with at least this confidence.
inline constexpr float SureConf = 80;
// The same for a field no rule checks (a ticket number, a series).
inline constexpr float FieldConf = 95;
// Words of the series line are read with the Russian letters, less surely.
inline constexpr float WordConf = 90;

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
    float MinConf() const;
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

class TDigitOcr {
public:
    TDigitOcr();
    ~TDigitOcr();
    TDigitOcr(const TDigitOcr &) = delete;
    TDigitOcr &operator=(const TDigitOcr &) = delete;

    // Empty when both models are there, else why not.
    QString Why() const { return FWhy; }

    // Dark on light Ink as one line of the characters in Chars, brought to
    // Height pixels.
    TReading Recognise(const cv::Mat &Ink, const char *Chars, double Height = 28);
    // Glyphs (ink on black) of each group, all in one line set apart by dashes.
    std::vector<TGroupReading> ReadApart(
        const std::vector<std::vector<cv::Mat>> &Groups, const char *Chars, double Height);
    // Words of a dark on light line, in the Russian model.
    std::vector<TWord> RecogniseWords(const cv::Mat &Ink, double Height = 28);

private:
    std::unique_ptr<tesseract::TessBaseAPI> FDigits, FWords;
    QString FWhy;
};
