#include "ShellFonts.h"

#include <QApplication>
#include <QFontDatabase>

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
    "DejaVuSansCondensed-Bold.ttf",
    "LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf",
    "LiberationSans-BoldItalic.ttf",
};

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
        return ok;
    }();
    return loaded;
}

QFont WindowFont(bool Bold)
{
    // The face nearest to 11 pixels is the 13-pixel one.
    return PixelFont(WindowFontFamily, WindowFontPixels, Bold);
}

bool HasSansSerifBitmap(int Pixels)
{
    for (const TBitmapFace &face : SansSerifFaces)
        if (face.Pixels == Pixels)
            return true;
    return false;
}

QFont SansSerifFont(int Pixels, bool Bold)
{
    if (Pixels == WindowFontPixels)
        return WindowFont(Bold);
    for (const TBitmapFace &face : SansSerifFaces)
        if (face.Pixels == Pixels)
            return PixelFont(WindowFontFamily, face.FacePixels, Bold);
    // A bitmap face of another size would be the nearest one, however far:
    // the scalable Arial stand-in instead.
    QFont f = PixelFont(ArialFamily, Pixels, Bold);
    f.setStyleHint(QFont::SansSerif);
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
    if (ownFace && Pixels >= 8 && Pixels <= 16)
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void UseWindowFont()
{
    LoadBundledFonts();
    QApplication::setFont(WindowFont());
}
