/*
 * Builds label fonts sized in whole pixels, rounded to nearest: 7 points are 9.33, hence 9.
 */
#include "face/TicketFonts.h"

#include <cmath>

int PointsToPixels(int Points)
{
    return static_cast<int>(std::lround(Points * 96.0 / 72.0));
}

QFont ArialFont(int Points, bool Bold)
{
    QFont f(ArialFamily);
    f.setPixelSize(PointsToPixels(Points));
    f.setBold(Bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}
