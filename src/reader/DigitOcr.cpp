/*
 * Reads digits and words from pictures of print with two Tesseract engines, FDigits on "eng" and
 * FWords on "rus". The constructor loads both, and if either fails FWhy holds a message and the
 * readings come back empty. ReadApart sets separate glyphs into one line, has Recognise read it,
 * and gives the symbols back to their glyphs by position. Each engine keeps its settings and image
 * between calls, so calls on one object must not overlap.
 */
#include "reader/DigitOcr.h"

#include <opencv2/imgproc.hpp>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <clocale>
#include <string>

float TReading::MinConf() const
{
    float m = 100;
    for (const TSymbol &s : Symbols)
        m = std::min(m, s.Conf);
    // A reading without symbols has confidence 0, not the 100 the search starts from.
    return Symbols.empty() ? 0 : m;
}

TDigitOcr::TDigitOcr()
    : FDigits(std::make_unique<tesseract::TessBaseAPI>())
    , FWords(std::make_unique<tesseract::TessBaseAPI>())
{
    // The recogniser reads numbers in the C locale only.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The old name was copied to a string first, because a later setlocale may overwrite the
    // buffer the earlier one returned. The locale belongs to the whole process, so it is put back
    // right after loading.
    std::setlocale(LC_NUMERIC, "C");
    const bool digits = FDigits->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) == 0;
    const bool words = FWords->Init(nullptr, "rus", tesseract::OEM_LSTM_ONLY) == 0;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!digits || !words)
        FWhy = QStringLiteral("Нет распознавания цифр (пакеты tesseract-ocr-eng и tesseract-ocr-rus).");
    for (tesseract::TessBaseAPI *api : { FDigits.get(), FWords.get() }) {
        api->SetVariable("debug_file", "/dev/null");
        // Asks for the alternatives of each symbol, which Recognise collects through
        // ChoiceIterator.
        api->SetVariable("lstm_choice_mode", "2");
    }
    FDigits->SetVariable("tessedit_char_whitelist", "0123456789");
    FWords->SetVariable("tessedit_char_whitelist", "АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ0123456789-№ ");
}

TDigitOcr::~TDigitOcr() = default;

// Ink is dark characters on a light ground. The positions returned are in the pixels of Ink,
// whatever scaling was done for the engine.
TReading TDigitOcr::Recognise(const cv::Mat &Ink, const char *Chars, double Height)
{
    TReading r;
    if (Ink.empty() || !FWhy.isEmpty())
        return r;
    // Set on every call, since the characters allowed by the call before would otherwise still
    // hold.
    FDigits->SetVariable("tessedit_char_whitelist", Chars);
    // The recogniser reads characters some 28 pixels high best; much larger
    // ones it may not read at all.
    cv::Mat dark, page;
    cv::threshold(Ink, dark, 128, 255, cv::THRESH_BINARY_INV);
    // Only the height of the print itself sets the scale, not the blank margins around it.
    const cv::Rect used = cv::boundingRect(dark);
    cv::Mat sized = Ink;
    double f = 1;
    if (used.height > 0) {
        // For a Height of 28, print 56 high is halved; print 200 high would need 0.14 and is held
        // at 0.2. A blank picture keeps a factor of 1.
        f = std::clamp(Height / used.height, 0.2, 2.0);
        cv::resize(Ink, sized, {}, f, f, f < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    }
    constexpr int Border = 12;
    cv::copyMakeBorder(sized, page, Border, Border, Border, Border, cv::BORDER_CONSTANT, 255);
    FDigits->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    FDigits->SetImage(page.data, page.cols, page.rows, 1, int(page.step));
    FDigits->SetSourceResolution(300);
    if (FDigits->Recognize(nullptr) != 0)
        return r;
    std::unique_ptr<tesseract::ResultIterator> it(FDigits->GetIterator());
    if (!it)
        return r;
    do {
        std::unique_ptr<char[]> sym(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        // continue goes to the loop's condition, so the iterator still moves on.
        if (!sym)
            continue;
        const QString s = QString::fromUtf8(sym.get()).trimmed();
        if (s.size() != 1)
            continue;
        TSymbol t;
        t.Ch = s[0];
        t.Conf = it->Confidence(tesseract::RIL_SYMBOL);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (it->BoundingBox(tesseract::RIL_SYMBOL, &x1, &y1, &x2, &y2)) {
            // Takes off the border, then the scale: a symbol from 52 to 72 at a factor of 0.5 has
            // its centre at (62 - 12) / 0.5 = 100.
            t.Centre = ((x1 + x2) / 2.0 - Border) / f;
            t.Left = (x1 - Border) / f;
            t.Right = (x2 - Border) / f;
        }
        tesseract::ChoiceIterator ci(*it);
        do {
            const char *c = ci.GetUTF8Text();
            if (!c)
                continue;
            const QString o = QString::fromUtf8(c);
            // Other characters are kept with their confidence; for the chosen character itself the
            // best confidence goes to Choice.
            if (o.size() == 1 && o[0] != t.Ch)
                t.Others.emplace_back(o[0], ci.Confidence());
            else if (o.size() == 1)
                t.Choice = std::max(t.Choice, ci.Confidence());
        } while (ci.Next());
        r.Text += t.Ch;
        r.Symbols.push_back(std::move(t));
    } while (it->Next(tesseract::RIL_SYMBOL));
    return r;
}

// Takes bright ink on a dark ground, the reverse of Recognise, and inverts it while drawing the
// line. Each group comes back at its own index, either with one character for every glyph or as an
// empty reading.
std::vector<TGroupReading> TDigitOcr::ReadApart(
    const std::vector<std::vector<cv::Mat>> &Groups, const char *Chars, double Height)
{
    // One line, every glyph set apart by a dash drawn after it. Without them
    // a pair of like digits may run into one; with blanks instead the
    // recogniser is unsure of each first character after a blank.
    std::vector<TGroupReading> out(Groups.size());
    int tallest = 0;
    for (const auto &g : Groups)
        for (const cv::Mat &m : g)
            tallest = std::max(tallest, m.rows);
    if (tallest == 0)
        return out;
    // For glyphs 40 high this gives gaps of 10, dashes 12 long and margins of 20.
    const int gap = std::max(3, tallest / 4), dash = std::max(3, tallest * 3 / 10), margin = tallest / 2;
    const int thick = std::max(2, tallest / 9);
    // Must add up the same steps as the drawing loop below, or the last glyphs would fall outside
    // the line.
    int width = margin;
    for (const auto &g : Groups)
        for (const cv::Mat &m : g)
            width += m.cols + 2 * gap + dash;
    cv::Mat line(tallest + 2 * margin, width + margin, CV_8U, cv::Scalar(255));
    struct TPlace {
        size_t Group;
        double Left, Right;
    };
    std::vector<TPlace> places;
    int x = margin;
    for (size_t i = 0; i < Groups.size(); ++i) {
        for (const cv::Mat &m : Groups[i]) {
            cv::Mat dark;
            // Inverts with doubled contrast: ink of 100 becomes 255 - 200 = 55, and from 128 up it
            // is full black.
            m.convertTo(dark, CV_8U, -2.0, 255.0);
            // Glyphs of different heights stand on a common bottom line.
            dark.copyTo(line(cv::Rect(x, margin + tallest - m.rows, m.cols, m.rows)));
            // A place reaches half a gap to either side, so a symbol read slightly off still lands
            // in it, while the dash lies outside.
            places.push_back({ i, x - gap / 2.0, x + m.cols + gap / 2.0 });
            x += m.cols + gap;
            cv::rectangle(
                line, cv::Rect(x, margin + tallest / 2 - thick / 2, dash, thick), cv::Scalar(0), cv::FILLED);
            x += dash + gap;
        }
    }
    // The dash has to be among the allowed characters, or the engine would be made to read the
    // separators as something else.
    const TReading r = Recognise(line, (std::string(Chars) + "-").c_str(), Height);
    std::vector<int> hits(places.size(), 0);
    std::vector<QChar> chars(places.size());
    std::vector<float> conf(Groups.size(), 100);
    for (const TSymbol &sym : r.Symbols) {
        if (sym.Ch == u'-')
            continue;
        for (size_t k = 0; k < places.size(); ++k) {
            if (sym.Centre >= places[k].Left && sym.Centre < places[k].Right) {
                ++hits[k];
                chars[k] = sym.Ch;
                conf[places[k].Group] = std::min(conf[places[k].Group], sym.Conf);
                break;
            }
        }
    }
    std::vector<bool> broken(Groups.size(), false);
    for (size_t k = 0; k < places.size(); ++k) {
        // A glyph read not at all or more than once spoils its whole group: three glyphs with one
        // missed must not pass for a two-digit number.
        if (hits[k] != 1)
            broken[places[k].Group] = true;
        else
            out[places[k].Group].Text += chars[k];
    }
    for (size_t i = 0; i < Groups.size(); ++i) {
        // An empty group is reset as well, or it would keep the starting confidence of 100.
        if (broken[i] || Groups[i].empty())
            out[i] = TGroupReading();
        else
            out[i].Conf = conf[i];
    }
    return out;
}

// Prepares the picture as Recognise does. Left stays in the pixels of the scaled and bordered
// page, so it can be compared between words of one call but not with positions in Ink.
std::vector<TWord> TDigitOcr::RecogniseWords(const cv::Mat &Ink, double Height)
{
    std::vector<TWord> words;
    if (Ink.empty() || !FWhy.isEmpty())
        return words;
    cv::Mat dark, page;
    cv::threshold(Ink, dark, 128, 255, cv::THRESH_BINARY_INV);
    const cv::Rect used = cv::boundingRect(dark);
    cv::Mat sized = Ink;
    if (used.height > 0) {
        const double f = std::clamp(Height / used.height, 0.2, 2.0);
        cv::resize(Ink, sized, {}, f, f, f < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    }
    cv::copyMakeBorder(sized, page, 12, 12, 12, 12, cv::BORDER_CONSTANT, 255);
    FWords->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    FWords->SetImage(page.data, page.cols, page.rows, 1, int(page.step));
    FWords->SetSourceResolution(300);
    if (FWords->Recognize(nullptr) != 0)
        return words;
    std::unique_ptr<tesseract::ResultIterator> it(FWords->GetIterator());
    if (!it)
        return words;
    do {
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        if (!text)
            continue;
        TWord w;
        w.Text = QString::fromUtf8(text.get()).trimmed();
        int x1, y1, x2, y2;
        it->BoundingBox(tesseract::RIL_WORD, &x1, &y1, &x2, &y2);
        w.Left = x1;
        // The word's least sure character.
        w.MinConf = 100;
        // A copy walks the symbols, leaving the outer iterator on its word. The check for the
        // final element stops the walk before it enters the next word.
        tesseract::ResultIterator sym(*it);
        do {
            w.MinConf = std::min(w.MinConf, sym.Confidence(tesseract::RIL_SYMBOL));
            if (sym.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL))
                break;
        } while (sym.Next(tesseract::RIL_SYMBOL));
        if (!w.Text.isEmpty())
            words.push_back(w);
    } while (it->Next(tesseract::RIL_WORD));
    return words;
}
