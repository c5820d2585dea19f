#pragma once
// The fonts the program carries in its resources, so that texts look the same
// on every machine.
#include <QFont>
#include <QString>

inline const QString WindowFontFamily = QStringLiteral("MS Sans Serif");
inline const QString ArialFamily = QStringLiteral("Liberation Sans"); // Arial's metrics
inline constexpr int WindowFontPixels = 11; // 8 points at 96 DPI

// Registers every bundled font; false when one of them could not be loaded.
// Safe to call more than once.
bool LoadBundledFonts();
// "MS Sans Serif" 11 pixels, the font of every window.
QFont WindowFont(bool Bold = false);
// Loads the fonts and makes WindowFont the application's font.
void UseWindowFont();
