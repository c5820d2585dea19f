#pragma once
// The fonts the program carries in its resources, so that texts look the same
// on every machine. Sizes are pixels as the windows give them: the height of
// the letters, 11 for 8 points at 96 dots an inch.
#include <QFont>
#include <QString>

#include <thread>

inline const QString WindowFontFamily = QStringLiteral("MS Sans Serif");
inline const QString TahomaFamily = QStringLiteral("Tahoma");
inline const QString TahomaBoldStandIn = QStringLiteral("DejaVu Sans Condensed");
inline const QString ArialFamily = QStringLiteral("Liberation Sans"); // Arial's metrics
inline constexpr int WindowFontPixels = 11; // 8 points at 96 DPI

// Registers every bundled font; false when one of them could not be loaded.
// Safe to call more than once.
bool LoadBundledFonts();
// "MS Sans Serif" 11 pixels, the font of every window.
QFont WindowFont(bool Bold = false);
// "MS Sans Serif" of any size: its bitmap face where there is one for that
// size (11, 13 and 16 pixels), else the scalable Arial stand-in.
QFont SansSerifFont(int Pixels, bool Bold = false);
// True when SansSerifFont gives a bitmap face for that size.
bool HasSansSerifBitmap(int Pixels);
// "Tahoma" (its bundled stand-in) of a size.
QFont TahomaFont(int Pixels, bool Bold = false);
// The bitmap faces look right only drawn 1:1: on a scaled screen they come
// out at their own pixel size with scaled spacing. Where they may not be
// used, every face above is the scalable one of the same metrics.
void SetBitmapFacesAllowed(bool Allowed);
// Whether the bitmap faces fit a screen of that device pixel ratio.
bool BitmapFacesFit(qreal DevicePixelRatio);
// Loads the fonts, decides on the bitmap faces by the screens' pixel ratio
// and makes WindowFont the application's font.
void UseWindowFont();

// Reads the system's font configuration on a thread of its own while the
// application object is made: the window's first text would otherwise wait
// for it (~5 ms). Waits for that thread when it goes.
class TFontConfigAhead {
public:
    TFontConfigAhead();
    ~TFontConfigAhead();
    TFontConfigAhead(const TFontConfigAhead &) = delete;
    TFontConfigAhead &operator=(const TFontConfigAhead &) = delete;

private:
    std::thread FThread;
};
