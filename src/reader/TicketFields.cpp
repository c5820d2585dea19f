#include "reader/TicketFields.h"
#include "reader/CellInk.h"
#include "reader/DigitOcr.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the fields stand on each face, in pixels of its picture.
const QRect SLNomerRect(222, 123, 102, 17);
const QRect VLNomerRect(41, 95, 126, 18);

} // namespace

void ReadSLNomer(TDigitOcr &Ocr, const cv::Mat &Ink, TReadTicket &T)
{
    // "N 100003.2" (the letter may be cut off by its label): the number.
    bool doubt = false;
    // "N" before the number (when its label shows it) is cut off first:
    // read with it, the digits come out less surely.
    cv::Mat nomer;
    Ink(Scaled(SLNomerRect, Ink.size())).convertTo(nomer, CV_8U, -2.0, 255.0);
    const TReading first = Ocr.Recognise(nomer, "N0123456789.", 28);
    if (first.Symbols.size() > 1 && first.Symbols[0].Ch == u'N') {
        // Halfway between the letter and the first digit.
        const double between = (first.Symbols[0].Right + first.Symbols[1].Left) / 2;
        const int cut = std::clamp(int(std::lround(between)), 0, nomer.cols - 1);
        nomer = nomer(cv::Rect(cut, 0, nomer.cols - cut, nomer.rows)).clone();
    }
    // No rule checks a ticket number: three readings alike, each very sure.
    std::vector<TReading> readings;
    for (double height : { 24.0, 32.0, 28.0 })
        readings.push_back(Ocr.Recognise(nomer, "0123456789.", height));
    bool same = true;
    for (const TReading &r : readings)
        same = same && !r.Text.isEmpty() && r.Text == readings[0].Text && r.MinConf() >= FieldConf;
    const TReading &reading = readings[0];
    doubt = !same;
    QString text = reading.Text;
    const qsizetype n = text.lastIndexOf(u'N');
    if (n >= 0)
        text.remove(0, n + 1);
    T.Nomer = text;
    T.NomerDoubt = doubt || text.isEmpty() || text.size() > 8 || text.startsWith(u'.') || text.endsWith(u'.')
        || text.count(u'.') > 1;
}

void ReadVLNomer(TDigitOcr &Ocr, const cv::Mat &Ink, TReadTicket &T)
{
    // "ВЛ-354 №1234567": the series, a gap, then the number.
    const cv::Mat line = Ink(Scaled(VLNomerRect, Ink.size()));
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
    const std::vector<TWord> words = glyphs.empty() ? std::vector<TWord>() : Ocr.RecogniseWords(whole, 24);
    if (words.size() == 2 && split > 0) {
        T.Seria = words[0].Text;
        QString no = words[1].Text;
        const bool sign = no.startsWith(u'№');
        if (sign)
            no.remove(0, 1);
        T.Nomer = no;
        bool digits = !no.isEmpty() && no.size() <= 7;
        for (QChar ch : no)
            digits = digits && ch.isDigit();
        const std::vector<TWord> again = Ocr.RecogniseWords(whole, 34);
        // The sign may read as a digit of its own: what matters is the digits after it.
        QString againNo = again.size() == 2 ? again[1].Text : QString();
        if (againNo.startsWith(u'№') || againNo.size() == no.size() + 1)
            againNo.remove(0, 1);
        const bool same = again.size() == 2 && again[0].Text == words[0].Text && againNo == no
            && again[0].MinConf >= WordConf && again[1].MinConf >= WordConf;
        T.SeriaDoubt = !same || T.Seria.isEmpty() || T.Seria.size() > 10 || words[0].MinConf < WordConf;
        // The number's digits once more, read as digits alone; one reading
        // that ends in them will do (the sign before them reads as a digit
        // or two, or none).
        cv::Mat tail;
        const int from = std::max(0, glyphs[split].x - ReadScale);
        line(cv::Rect(from, 0, line.cols - from, line.rows)).convertTo(tail, CV_8U, -2.0, 255.0);
        bool digitsAgree = false;
        for (double height : { 24.0, 32.0, 28.0 }) {
            const TReading check = Ocr.Recognise(tail, "0123456789", height);
            float tailConf = 100;
            for (size_t k
                 = check.Symbols.size() >= size_t(no.size()) ? check.Symbols.size() - size_t(no.size()) : 0;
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
        T.NomerDoubt = !same || !sign || !digits || words[1].MinConf < WordConf || !(digitsAgree || verySure);
    } else {
        for (const TWord &w : words)
            T.Seria += (T.Seria.isEmpty() ? QString() : QStringLiteral(" ")) + w.Text;
        T.SeriaDoubt = T.NomerDoubt = true;
    }
}
