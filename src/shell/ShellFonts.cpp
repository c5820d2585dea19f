#include "shell/ShellFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace {
// The bitmap faces of "MS Sans Serif", one file a size. A face is asked for by
// its whole height (13, 16, 20: capitals with the room above and below them);
// the letters of those are 11, 13 and 16 pixels high.
struct TBitmapFace {
    int Pixels, FacePixels;
};
constexpr TBitmapFace SansSerifFaces[] = { { 11, 13 }, { 13, 16 }, { 16, 20 } };

const char *const FontFiles[] = {
    "ms_sans_serif_13.ttf",
    "ms_sans_serif_16.ttf",
    "ms_sans_serif_20.ttf",
    "ms_sans_serif_bold_13.ttf",
    "ms_sans_serif_bold_16.ttf",
    "ms_sans_serif_bold_20.ttf",
    "tahoma.ttf",
    "tahomabd.ttf",
};

// The scalable faces come from Debian's font packages (fonts-liberation2,
// fonts-dejavu-extra), which the package depends on: fontconfig knows them,
// and where it does not they are loaded from their files.
struct TSystemFace {
    const char *Family, *Style, *File;
};
const TSystemFace SystemFaces[] = {
    { "DejaVu Sans Condensed", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf" },
    { "Liberation Sans", "Regular", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf" },
    { "Liberation Sans", "Bold", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf" },
    { "Liberation Sans", "Bold Italic",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf" },
};

bool BitmapFaces = true;

QFont PixelFont(const QString &Family, int Pixels, bool Bold)
{
    QFont f(Family);
    f.setPixelSize(Pixels);
    f.setBold(Bold);
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    return f;
}
} // namespace

bool LoadBundledFonts()
{
    static const bool loaded = [] {
        bool ok = true;
        for (const char *name : FontFiles)
            ok = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(name)) >= 0
                && ok;
        for (const TSystemFace &face : SystemFaces) {
            const QString family = QString::fromLatin1(face.Family);
            if (!QFontDatabase::styles(family).contains(QString::fromLatin1(face.Style)))
                ok = QFontDatabase::addApplicationFont(QString::fromLatin1(face.File)) >= 0 && ok;
        }
        return ok;
    }();
    return loaded;
}

void SetBitmapFacesAllowed(bool Allowed)
{
    BitmapFaces = Allowed;
}

bool BitmapFacesFit(qreal DevicePixelRatio)
{
    return qFuzzyCompare(DevicePixelRatio, 1.0);
}

QFont WindowFont(bool Bold)
{
    // The face nearest to 11 pixels is the 13-pixel one.
    return SansSerifFont(WindowFontPixels, Bold);
}

bool HasSansSerifBitmap(int Pixels)
{
    if (!BitmapFaces)
        return false;
    for (const TBitmapFace &face : SansSerifFaces)
        if (face.Pixels == Pixels)
            return true;
    return false;
}

QFont SansSerifFont(int Pixels, bool Bold)
{
    const QFont *bitmap = nullptr;
    QFont face;
    if (Pixels == WindowFontPixels) {
        face = PixelFont(WindowFontFamily, WindowFontPixels, Bold);
        bitmap = &face;
    }
    for (const TBitmapFace &one : SansSerifFaces)
        if (!bitmap && one.Pixels == Pixels) {
            face = PixelFont(WindowFontFamily, one.FacePixels, Bold);
            bitmap = &face;
        }
    if (bitmap && BitmapFaces)
        return *bitmap;
    // A bitmap face of another size would be the nearest one, however far:
    // the scalable Arial stand-in instead.
    QFont f = PixelFont(ArialFamily, Pixels, Bold);
    f.setStyleHint(QFont::SansSerif);
    if (bitmap) {
        // In place of a bitmap face it is drawn no wider than that, so that
        // cells laid out for it do not cut it.
        static QHash<int, qreal> spacing;
        const int key = Pixels * 2 + (Bold ? 1 : 0);
        if (!spacing.contains(key)) {
            const QString sample = QStringLiteral("Суперлото Ваше лото 1234567890 руб. Ввод билетов");
            const qreal own = QFontMetricsF(*bitmap).horizontalAdvance(sample);
            const qreal standIn = QFontMetricsF(f).horizontalAdvance(sample);
            spacing.insert(key, standIn > own && standIn > 0 ? 100.0 * own / standIn : 100.0);
        }
        if (spacing.value(key) < 100.0)
            f.setLetterSpacing(QFont::PercentageSpacing, spacing.value(key));
    }
    return f;
}

QFont TahomaFont(int Pixels, bool Bold)
{
    // The bundled Tahoma is drawn from its own bitmaps (8 to 16 pixels) where
    // it has them; its bold face is bold only in the 11-pixel ones, so other
    // bold sizes take a condensed bold of the same build.
    const bool ownFace = !Bold || Pixels == 11;
    QFont f = PixelFont(ownFace ? TahomaFamily : TahomaBoldStandIn, Pixels, Bold);
    f.setStyleHint(QFont::SansSerif);
    // Its bitmaps only 1:1; scaled, its outlines drawn smooth.
    if (ownFace && Pixels >= 8 && Pixels <= 16 && BitmapFaces)
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void UseWindowFont()
{
    LoadBundledFonts();
    // The highest ratio of the screens: a window may go to any of them.
    SetBitmapFacesAllowed(BitmapFacesFit(qApp->devicePixelRatio()));
    const QFont font = WindowFont();
    QApplication::setFont(font);
    // A desktop theme gives menus, lists, buttons and boxes faces of its own,
    // which win over the application's font and cut the cells laid out for
    // this one.
    for (const char *kind : { "QMenu", "QMenuBar", "QMenuItem", "QMessageBox", "QLabel", "QTipLabel",
             "QStatusBar", "QPushButton", "QCheckBox", "QRadioButton", "QToolButton", "QAbstractItemView",
             "QListView", "QTreeView", "QHeaderView", "QListBox", "QComboMenuItem", "QComboLineEdit",
             "QGroupBox", "QTabBar", "QTabButton", "QSpinBox", "QLineEdit", "QTextEdit", "QPlainTextEdit",
             "QDockWidgetTitle", "QMdiSubWindowTitleBar", "QWorkspaceTitleBar", "QSmallFont", "QMiniFont" })
        QApplication::setFont(font, kind);
}

TFontConfigAhead::TFontConfigAhead()
{
    // The library loads its configuration once, whoever asks first; Qt's
    // font database asks again and finds it done.
    try {
        FThread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // no thread: Qt reads it when it needs it, as without this
    }
}

TFontConfigAhead::~TFontConfigAhead()
{
    if (FThread.joinable())
        FThread.join();
}
