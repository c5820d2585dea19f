#pragma once
// "Сервис" / "Статистика тиражей". The program opens the window through its
// part (StatItemPart.cpp, tiravo_statsitem_part); tests and tools that link
// the window itself (tiravo_stats) open it directly. Which one a program gets
// is chosen when it is linked (tiravo_host_stats_part in src/stats).
class QWidget;

// The window, modal over Parent, with the figures of Lottery ("Суперлото" for
// LotteryNone).
void StatItemClick(QWidget *Parent, int Lottery);
