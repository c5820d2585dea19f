#pragma once
// The statistics window as a part of its own (libtiravo-stats.so): Qt Charts,
// and the OpenGL libraries it brings, are loaded when the window is first
// opened, not at start-up. Unlike the other parts it carries only the window:
// the figures, the print forms, the settings and the program's folders are the
// program's own, which it exports to the part.
#include "platform/PartLoader.h"

class QWidget;

struct TStatsPart {
    static constexpr char Name[] = "stats";
    static constexpr int Version = 1;
    static QString Title() { return QStringLiteral("статистика тиражей"); }

    void (*Run)(QWidget *Parent, int Lottery); // RunStatsWindow
};
