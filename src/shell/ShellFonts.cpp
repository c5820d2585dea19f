#include "ShellFonts.h"

#include <QApplication>
#include <QFontDatabase>

bool LoadBundledFonts()
{
    static const bool loaded = [] {
        bool ok = true;
        for (const char *name : { "ms_sans_serif.ttf", "ms_sans_serif_bold.ttf", "LiberationSans-Regular.ttf",
                 "LiberationSans-Bold.ttf" })
            ok = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(name)) >= 0
                && ok;
        return ok;
    }();
    return loaded;
}

QFont WindowFont(bool Bold)
{
    QFont f(WindowFontFamily);
    f.setPixelSize(WindowFontPixels);
    f.setBold(Bold);
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    return f;
}

void UseWindowFont()
{
    LoadBundledFonts();
    QApplication::setFont(WindowFont());
}
