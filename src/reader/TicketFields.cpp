#include "reader/TicketFields.h"
#include "reader/CellInk.h"
#include "reader/DigitOcr.h"
#include "reader/FaceGlyphs.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the fields stand on each face, in pixels of its picture.
const QRect SLNomerRect(222, 123, 102, 17);
const QRect VLNomerRect(41, 95, 126, 18);

// A ticket number as the entry page takes it: digits and dots, not too long,
// a dot neither first nor last, at most one.
bool NomerFits(const QString &Text, int Width)
{
    if (Text.isEmpty() || Text.size() > Width || Text.startsWith(u'.') || Text.endsWith(u'.')
        || Text.count(u'.') > 1)
        return false;
    return std::all_of(Text.begin(), Text.end(), [](QChar c) { return c == u'.' || c.isDigit(); });
}

// The recogniser's reading of a field against its drawing: sure where they
// agree and one of them is sure (the drawing agreeing with one of several
// readings will do when the recogniser is not sure), or where the drawing is
// very sure and the recogniser is not sure of its own. Text becomes the
// better guess.
bool JudgeField(const TFieldMatch &M, const QStringList &Readings, bool OcrSure, QString &Text)
{
    if (M.Text.isEmpty())
        return OcrSure;
    const bool sure = M.Score >= 0.85 && M.Lead >= 1.3;
    const bool verySure = M.Score >= 0.93 && M.Lead >= 1.8;
    if (M.Text == Text)
        return OcrSure || sure;
    if (OcrSure)
        return false;
    Text = M.Text;
    return verySure || (sure && Readings.contains(M.Text));
}

QString WithoutN(QString Text)
{
    const qsizetype n = Text.lastIndexOf(u'N');
    if (n >= 0)
        Text.remove(0, n + 1);
    return Text;
}

} // namespace

void ReadSLNomer(TDigitOcr &Ocr, const TFaceGlyphs &Drawn, const cv::Mat &Ink, TReadTicket &T)
{
    // "N 100003.2" (the letter may be cut off by its label): the number.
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
    QStringList texts;
    for (double height : { 24.0, 32.0, 28.0 }) {
        readings.push_back(Ocr.Recognise(nomer, "0123456789.", height));
        texts.append(WithoutN(readings.back().Text));
    }
    bool same = true;
    for (const TReading &r : readings)
        same = same && !r.Text.isEmpty() && r.Text == readings[0].Text && r.MinConf() >= FieldConf;
    T.Nomer = texts[0];
    const bool sure = JudgeField(Drawn.MatchField(Ink, TFaceField::SLNomer, texts), texts, same, T.Nomer);
    T.NomerDoubt = !sure || !NomerFits(T.Nomer, 8);
}

namespace {

// The number's digits once more, read as digits alone from the ink of the
// line from From on; one reading that ends in them will do (the sign before
// them reads as a digit or two, or none).
bool DigitsAgree(TDigitOcr &Ocr, const cv::Mat &Line, int From, const QString &No)
{
    if (No.isEmpty())
        return false;
    cv::Mat tail;
    Line(cv::Rect(From, 0, Line.cols - From, Line.rows)).convertTo(tail, CV_8U, -2.0, 255.0);
    for (double height : { 24.0, 32.0, 28.0 }) {
        const TReading check = Ocr.Recognise(tail, "0123456789", height);
        float tailConf = 100;
        for (size_t k
             = check.Symbols.size() >= size_t(No.size()) ? check.Symbols.size() - size_t(No.size()) : 0;
             k < check.Symbols.size(); ++k)
            tailConf = std::min(tailConf, check.Symbols[k].Conf);
        if (check.Text.endsWith(No) && check.Text.size() <= No.size() + 3 && tailConf >= WordConf)
            return true;
    }
    return false;
}

// Where the series ends and the number begins: the widest gap between glyphs.
size_t WidestGap(const std::vector<cv::Rect> &Glyphs)
{
    size_t split = 0;
    int widest = 0;
    for (size_t i = 1; i < Glyphs.size(); ++i) {
        const int gap = Glyphs[i].x - (Glyphs[i - 1].x + Glyphs[i - 1].width);
        if (gap > widest) {
            widest = gap;
            split = i;
        }
    }
    return split;
}

QString Line(const QString &Seria, const QString &Nomer)
{
    return Seria + QStringLiteral(" №") + Nomer;
}

} // namespace

namespace {

// The series and number as the Russian model reads them, into T, sure where
// two readings agree and each is sure enough; the readings of the whole line
// are added to Texts.
void ReadVLWords(TDigitOcr &Ocr, const cv::Mat &Line, const std::vector<cv::Rect> &Glyphs, size_t Split,
    TReadTicket &T, QStringList &Texts)
{
    T.SeriaDoubt = T.NomerDoubt = true;
    cv::Mat whole;
    Line.convertTo(whole, CV_8U, -2.0, 255.0);
    // Two readings of the two words; at some sizes the recogniser makes
    // nothing of a line it reads well at others.
    std::vector<std::vector<TWord>> lines;
    for (double height : { 24.0, 34.0, 28.0, 20.0 }) {
        if (lines.size() == 2)
            break;
        std::vector<TWord> words = Ocr.RecogniseWords(whole, height);
        if (words.size() == 2)
            lines.push_back(std::move(words));
    }
    if (lines.empty() || Split == 0)
        return;
    const std::vector<TWord> &words = lines[0];
    T.Seria = words[0].Text;
    QString no = words[1].Text;
    const bool sign = no.startsWith(u'№');
    if (sign)
        no.remove(0, 1);
    T.Nomer = no;
    Texts.append(::Line(T.Seria, no));
    if (lines.size() < 2)
        return;
    const std::vector<TWord> &again = lines[1];
    // The sign may read as a digit of its own: what matters is the digits after it.
    QString againNo = again[1].Text;
    if (againNo.startsWith(u'№') || againNo.size() == no.size() + 1)
        againNo.remove(0, 1);
    Texts.append(::Line(again[0].Text, againNo));
    const bool same = again[0].Text == words[0].Text && againNo == no && again[0].MinConf >= WordConf
        && again[1].MinConf >= WordConf;
    T.SeriaDoubt = !same || T.Seria.isEmpty() || T.Seria.size() > 10 || words[0].MinConf < WordConf;
    // The digits alone read with the Latin model are a check of their own,
    // but a poor reader of this face: very sure Russian readings stand
    // without it.
    const bool verySure = words[1].MinConf >= FieldConf && again[1].MinConf >= FieldConf;
    T.NomerDoubt = !same || !sign || words[1].MinConf < WordConf
        || !(verySure || DigitsAgree(Ocr, Line, std::max(0, Glyphs[Split].x - ReadScale), no));
}

// Where the Russian model read nothing (a blurred line): the digits of the
// series and of the number read with the Latin model, the series' letters
// and the sign as the face prints them, for the drawing to check.
QStringList DigitLines(TDigitOcr &Ocr, const cv::Mat &Line, const std::vector<cv::Rect> &Glyphs, size_t Split)
{
    if (Split == 0)
        return {};
    const int cut = Glyphs[Split].x;
    cv::Mat seria, nomer;
    Line(cv::Rect(0, 0, cut, Line.rows)).convertTo(seria, CV_8U, -2.0, 255.0);
    Line(cv::Rect(cut, 0, Line.cols - cut, Line.rows)).convertTo(nomer, CV_8U, -2.0, 255.0);
    QString series = Ocr.Recognise(seria, "0123456789-", 28).Text;
    series = series.mid(series.lastIndexOf(u'-') + 1);
    const QString digits = Ocr.Recognise(nomer, "0123456789", 28).Text;
    QStringList texts;
    // The sign reads as a digit or two, or none.
    for (qsizetype skip = 0; skip <= 2 && digits.size() - skip >= 1; ++skip)
        if (digits.size() - skip <= 7)
            texts.append(::Line(QStringLiteral("ВЛ-") + series, digits.mid(skip)));
    return texts;
}

} // namespace

void ReadVLNomer(TDigitOcr &Ocr, const TFaceGlyphs &Drawn, const cv::Mat &Ink, TReadTicket &T)
{
    // "ВЛ-354 №1234567": the series, a gap, then the number.
    const cv::Mat line = Ink(Scaled(VLNomerRect, Ink.size()));
    const std::vector<cv::Rect> glyphs = Glyphs(line);
    const size_t split = WidestGap(glyphs);
    QStringList texts;
    if (!glyphs.empty())
        ReadVLWords(Ocr, line, glyphs, split, T, texts);
    if (texts.isEmpty() && Drawn.Ready())
        texts = DigitLines(Ocr, line, glyphs, split);
    if (texts.isEmpty())
        return;
    // Then the whole line drawn as the face prints it.
    QString text = texts[0];
    const bool sure = JudgeField(
        Drawn.MatchField(Ink, TFaceField::VLLine, texts), texts, !T.SeriaDoubt && !T.NomerDoubt, text);
    const qsizetype at = text.lastIndexOf(QStringLiteral(" №"));
    const QString seria = text.left(std::max<qsizetype>(at, 0)),
                  nomer = at < 0 ? QString() : text.mid(at + 2);
    // What the drawing changed is in doubt unless it is sure.
    T.SeriaDoubt = (!sure && (T.SeriaDoubt || seria != T.Seria)) || seria.isEmpty() || seria.size() > 10;
    T.NomerDoubt
        = (!sure && (T.NomerDoubt || nomer != T.Nomer)) || !NomerFits(nomer, 7) || nomer.contains(u'.');
    T.Seria = seria;
    T.Nomer = nomer;
}
