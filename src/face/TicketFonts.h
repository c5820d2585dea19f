#pragma once
// Fonts of the labels laid on the ticket pictures. They are pixel-placed, so the
// sizes are pixels (points at 96 dots an inch) of the bundled families; the
// window's font is WindowFont (ShellFonts.h).
#include "shell/ShellFonts.h"

// Arial (its bundled stand-in) of that size in points.
QFont ArialFont(int Points, bool Bold = false);
// Pixels of a size in points at 96 dots an inch (8 points: 11 pixels).
int PointsToPixels(int Points);
