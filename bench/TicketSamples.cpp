/*
 * Draws random lottery tickets with the program's own widgets and spoils the pictures in chosen
 * ways, keeping the data of the tickets beside each picture. Make picks a resolution and a tilt,
 * gets a ticket from RandomTicket, records it and lets Exported choose the widget that draws it;
 * the helpers then work on OpenCV matrices until the result goes back into a QImage. Tickets,
 * backgrounds and warps take their values from FRandom in turn, so one draw added or removed
 * shifts what follows. The constructor points the global ProgPath at the scratch folder, which
 * EntryPicture needs for its draw file.
 */
#include "TicketSamples.h"

#include "face/TicketPreview.h"
#include "generator/GenPicture.h"
#include "generator/PictureExport.h"
#include "generator/VLTicketGen.h"
#include "reader/MatImage.h"
#include "shell/MyConst.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <opencv2/imgproc.hpp>

const char *SpoilName(TSpoil S)
{
    // There is no default case, so a compiler that checks switches can report a new kind left
    // without a name; a value outside the enum ends at the empty string.
    switch (S) {
    case TSpoil::Clean:
        return "clean export";
    case TSpoil::Rotate:
        return "rotated up to 10 deg";
    case TSpoil::Perspective:
        return "perspective";
    case TSpoil::Blur:
        return "blur";
    case TSpoil::Jpeg30:
        return "JPEG quality 30";
    case TSpoil::Noise:
        return "noise";
    case TSpoil::Dpi:
        return "100-300 dpi";
    case TSpoil::UnevenLight:
        return "uneven light";
    case TSpoil::Sheet:
        return "sheet of four";
    case TSpoil::Photo:
        return "photo background";
    }
    return "";
}

TSampleMaker::TSampleMaker(unsigned Seed)
    : FRandom(Seed)
{
    // ProgPath is global: a second maker redirects it for the first one too, and it still names
    // the folder after FDir has removed it.
    ProgPath = FDir.path() + QLatin1Char('/');
}

TSampleMaker::~TSampleMaker() = default;

TSampleTicket TSampleMaker::RandomTicket(int Lottery)
{
    TSampleTicket t;
    t.Lottery = Lottery;
    // One value of FRandom seeds the ticket's own generator, so the number of values
    // GenerateTicket uses up does not shift FRandom.
    TGenRandom r(FRandom());
    t.Grid = GenerateTicket(r, false);
    std::uniform_int_distribution<int> digit(0, 9), draw(100, 999);
    t.Draw = draw(FRandom);
    if (Lottery == LotterySL) {
        // The first digit is never zero: 1 + d % 9 turns 4 into 5 and both 0 and 9 into 1. The
        // part after the dot is 1 to 3 by the same trick.
        for (int i = 0; i < 6; ++i)
            t.Nomer += QChar(u'0' + (i == 0 ? 1 + digit(FRandom) % 9 : digit(FRandom)));
        t.Nomer += QLatin1Char('.') + QString::number(1 + digit(FRandom) % 3);
    } else {
        for (int i = 0; i < 7; ++i)
            t.Nomer += QChar(u'0' + (i == 0 ? 1 + digit(FRandom) % 9 : digit(FRandom)));
        const std::array<int, 3> mig = GenerateMig(r);
        for (int k = 0; k < 3; ++k)
            t.Mig[size_t(k)] = QString::number(mig[size_t(k)]);
        // The series is built from the draw number, so Draw must be set by now.
        t.Seria = QStringLiteral("ВЛ-%1").arg(t.Draw);
    }
    return t;
}

namespace {
// The draw the pictures show, in the scratch program folder.
void WriteDraw(const TSampleTicket &T)
{
    TDataFile f(DrawFilePath(T.Lottery));
    f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QString::number(T.Draw));
    f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
    if (T.Lottery == LotteryVL)
        f.WriteString(QStringLiteral("Title"), QStringLiteral("SerTir"), T.Seria);
}
} // namespace

QImage TSampleMaker::EntryPicture(const TSampleTicket &T)
{
    // Written before the preview is built, so that its title shows this ticket's draw and not that
    // of the ticket before.
    WriteDraw(T);
    QWidget panel;
    // The grab covers only the panel's own area, so the panel must be large enough to hold the
    // whole template.
    panel.resize(TTicketPreview::TemplateLeft + 460, TTicketPreview::TemplateTop + 240);
    TTicketPreview preview(&panel);
    if (T.Lottery == LotteryVL)
        preview.BuildVLTemplate();
    else
        preview.BuildSLTemplate();
    // Zero marks an empty cell and gets no label.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            if (T.Grid[size_t(r)][size_t(c)] != 0)
                preview.PlaceDigitLabel(r, c, QString::number(T.Grid[size_t(r)][size_t(c)]));
    preview.Nom1EditExit(T.Nomer);
    preview.GroupBox2Exit(T.Nomer, T.Mig);
    const QLabel *image = preview.FindLabel(QStringLiteral("ShablonImage"));
    const QImage all = panel.grab().toImage();
    // The label's geometry is in the coordinates of its parent, so this crop relies on the label
    // lying directly on the panel and on one pixel per unit.
    return all.copy(image->geometry()).convertToFormat(QImage::Format_RGB32);
}

QImage TSampleMaker::GeneratorPicture(const TSampleTicket &T)
{
    // The title is passed in directly, so this picture needs no draw file; Mig and Seria are not
    // used here.
    const QString nom = QString::number(T.Draw);
    QWidget panel;
    panel.resize(452, 214);
    TGenPicture picture(&panel);
    picture.ShowTitle(nom, QStringLiteral("Серия ") + nom, QStringLiteral("Эфир-18.09.2005 18:05"));
    picture.ShowNumber(T.Nomer);
    picture.ShowGrid(T.Grid);
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TSampleMaker::Exported(const TSampleTicket &T)
{
    // The lottery is tested first, so a "Ваше лото" ticket uses up no random value here; for
    // "Суперлото" an odd value picks the generator's picture.
    if (T.Lottery == LotterySL && FRandom() % 2)
        return GeneratorPicture(T);
    return EntryPicture(T);
}

namespace {

cv::Mat Scaled(const cv::Mat &M, double F)
{
    cv::Mat out;
    // Averaging over areas keeps thin strokes when shrinking, cubic gives smoother edges when
    // enlarging. Make asks for factors from about 1.04 up, so it gets the cubic one.
    cv::resize(M, out, {}, F, F, F < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    return out;
}

// The picture turned and put on a background; Shift moves each corner by up
// to that share of the picture's size.
cv::Mat Warped(const cv::Mat &M, double Angle, double Shift, const cv::Mat &Background, std::mt19937 &R)
{
    std::uniform_real_distribution<double> u(-1, 1);
    const double w = M.cols, h = M.rows;
    // A quarter of the longer side is added all round to leave room for the turn: 400 by 200 gets
    // a canvas of 600 by 400, while at 10 degrees it reaches about 214 by 133 from the centre.
    const double margin = 0.25 * std::max(w, h);
    cv::Mat canvas;
    cv::resize(Background, canvas, cv::Size(int(w + 2 * margin), int(h + 2 * margin)));
    const cv::Point2f c(float(canvas.cols / 2.0), float(canvas.rows / 2.0));
    const double a = Angle * CV_PI / 180;
    std::vector<cv::Point2f> from { { 0, 0 }, { float(w), 0 }, { float(w), float(h) }, { 0, float(h) } }, to;
    for (const cv::Point2f &p : from) {
        // Corners are taken from the picture's centre and moved before the turn: Shift 0.08 on a
        // width of 400 is up to 32 pixels either way. The random values are drawn even when Shift
        // is 0.
        double x = p.x - w / 2 + u(R) * Shift * w, y = p.y - h / 2 + u(R) * Shift * h;
        to.emplace_back(
            float(c.x + x * std::cos(a) - y * std::sin(a)), float(c.y + x * std::sin(a) + y * std::cos(a)));
    }
    // Corners are paired by position, so both lists must keep the same order.
    const cv::Mat H = cv::getPerspectiveTransform(from, to);
    cv::Mat mask(M.size(), CV_8U, cv::Scalar(255)), warpedMask, out;
    cv::warpPerspective(M, out, H, canvas.size(), cv::INTER_LINEAR);
    cv::warpPerspective(mask, warpedMask, H, canvas.size(), cv::INTER_LINEAR);
    // Outside the picture the warp yields black. The mask goes through the same warp, and the
    // threshold drops edge pixels less than about half covered, which would otherwise leave a dark
    // rim.
    out.copyTo(canvas, warpedMask > 128);
    return canvas;
}

cv::Mat Paper(int W, int H, int Level)
{
    return cv::Mat(H, W, CV_8UC3, cv::Scalar(Level, Level, Level));
}

// Something like a table under the ticket: a wood-coloured ground with streaks,
// blobs and edges of other things.
cv::Mat PhotoGround(int W, int H, std::mt19937 &R)
{
    std::uniform_int_distribution<int> x(0, W), y(0, H), c(40, 200), s(5, 120);
    cv::Mat g(H, W, CV_8UC3, cv::Scalar(90, 120, 160));
    // Later shapes cover earlier ones, so the digits end up on top. Line widths run from 1 to 7,
    // and points on the far border are simply clipped by OpenCV.
    for (int i = 0; i < 60; ++i)
        cv::line(g, { x(R), y(R) }, { x(R), y(R) }, cv::Scalar(c(R), c(R), c(R)), 1 + s(R) / 20);
    for (int i = 0; i < 25; ++i)
        cv::circle(g, { x(R), y(R) }, s(R), cv::Scalar(c(R), c(R), c(R)), cv::FILLED);
    for (int i = 0; i < 8; ++i)
        cv::putText(g, "12 34 56", { x(R), y(R) }, cv::FONT_HERSHEY_SIMPLEX, 1.5, cv::Scalar(20, 20, 20), 2);
    cv::GaussianBlur(g, g, { 0, 0 }, 2);
    return g;
}

cv::Mat Jpeg(const cv::Mat &M, int Quality)
{
    // Encoding and decoding again leaves the compression damage in the pixels.
    const QByteArray bytes = EncodeJpeg(ToImage(M), Quality);
    QImage back;
    back.loadFromData(bytes, "JPEG");
    return ToMat(back);
}

} // namespace

TSample TSampleMaker::Make(TSpoil Spoil, int Lottery)
{
    TSample s;
    std::uniform_real_distribution<double> u(0, 1);
    // A scan or a photo: 100 to 300 dots an inch for a picture drawn at 96.
    const double dpi = 100 + 200 * u(FRandom);
    // At 192 dpi, for example, the picture is enlarged twice. Resolution and angle are drawn for
    // every kind, even those that don't use them.
    const double scale = dpi / 96;
    const double angle = (2 * u(FRandom) - 1) * 10;
    // Records the ticket before drawing it, so the order of calls is the order in Tickets.
    auto one = [&] {
        const TSampleTicket t = RandomTicket(Lottery);
        s.Tickets.append(t);
        return ToMat(Exported(t));
    };
    cv::Mat m;
    switch (Spoil) {
    case TSpoil::Clean: {
        const TSampleTicket t = RandomTicket(Lottery);
        s.Tickets.append(t);
        s.Picture = Exported(t);
        // Returns early, so a clean picture skips the trip through OpenCV.
        return s;
    }
    case TSpoil::Rotate:
        m = Scaled(one(), scale);
        m = Warped(m, angle, 0, Paper(10, 10, 235), FRandom);
        break;
    case TSpoil::Perspective:
        m = Scaled(one(), scale);
        m = Warped(m, angle / 3, 0.08, Paper(10, 10, 225), FRandom);
        break;
    case TSpoil::Blur:
        m = Scaled(one(), scale);
        // The blur grows with the scale, so it stays half a pixel of the original drawing at any
        // resolution.
        cv::GaussianBlur(m, m, { 0, 0 }, 0.5 * scale);
        break;
    case TSpoil::Jpeg30:
        m = Jpeg(Scaled(one(), scale), 30);
        break;
    case TSpoil::Noise: {
        m = Scaled(one(), scale);
        // Noise goes both ways, so the sum is made in signed 16 bits; converting back clips it,
        // 250 + 14 giving 255 rather than wrapping round. cv::randn draws from OpenCV's own
        // generator, not from FRandom.
        cv::Mat noise(m.size(), CV_16SC3);
        cv::randn(noise, 0, 14);
        cv::Mat wide;
        m.convertTo(wide, CV_16SC3);
        wide += noise;
        wide.convertTo(m, CV_8UC3);
        break;
    }
    case TSpoil::Dpi:
        m = Scaled(one(), scale);
        break;
    case TSpoil::UnevenLight: {
        m = Scaled(one(), scale);
        // A shadow across the ticket: the light falls from 100% to about 45%.
        const double dir = u(FRandom) * 2 * CV_PI;
        const double low = 0.45 + 0.15 * u(FRandom);
        cv::Mat f(m.size(), CV_32FC3);
        for (int y = 0; y < m.rows; ++y)
            for (int x = 0; x < m.cols; ++x) {
                // The distance from the centre along the light's direction, as a share of the
                // diagonal, runs from -0.5 to 0.5, so t runs from 0 to 1. The centre has t = 0.5,
                // and with low = 0.5 keeps 75% of its light.
                const double t = 0.5
                    + ((x - m.cols / 2.0) * std::cos(dir) + (y - m.rows / 2.0) * std::sin(dir))
                        / std::hypot(m.cols, m.rows);
                const float k = float(low + (1 - low) * std::clamp(t, 0.0, 1.0));
                f.at<cv::Vec3f>(y, x) = cv::Vec3f(k, k, k);
            }
        cv::Mat g;
        m.convertTo(g, CV_32FC3);
        cv::multiply(g, f, g);
        g.convertTo(m, CV_8UC3);
        break;
    }
    case TSpoil::Sheet: {
        // Four tickets scanned on one sheet, each a little askew.
        const double sheetScale = std::min(scale, 2.0);
        std::vector<cv::Mat> four;
        for (int i = 0; i < 4; ++i) {
            cv::Mat t = Scaled(one(), sheetScale);
            four.push_back(Warped(t, (2 * u(FRandom) - 1) * 3, 0, Paper(10, 10, 245), FRandom));
        }
        // The two ways of drawing may differ in size, so each picture is stretched to the first
        // one's size to fill its cell.
        const int w = four[0].cols, h = four[0].rows;
        m = Paper(2 * w, 2 * h, 245);
        for (int i = 0; i < 4; ++i) {
            cv::Mat t;
            cv::resize(four[size_t(i)], t, { w, h });
            // Cells fill row by row: i = 2 lands at (0, h), the lower left, which keeps the order
            // of Tickets.
            t.copyTo(m(cv::Rect((i % 2) * w, (i / 2) * h, w, h)));
        }
        m = Jpeg(m, 75);
        break;
    }
    case TSpoil::Photo: {
        m = Scaled(one(), scale);
        m = Warped(m, angle, 0.05, PhotoGround(800, 600, FRandom), FRandom);
        // Softens the cut edge between ticket and background; compression comes after it, so its
        // traces stay sharp.
        cv::GaussianBlur(m, m, { 0, 0 }, 0.6);
        m = Jpeg(m, 60);
        break;
    }
    }
    s.Picture = ToImage(m).convertToFormat(QImage::Format_RGB32);
    return s;
}
