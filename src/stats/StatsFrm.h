#pragma once
// "Статистика тиражей": charts over the archived draws of one lottery that
// have results, for a range of draws and all tours or one. The figures are
// TDrawStats'; the window only shows them, and saves each chart as a PNG
// picture and its table as a CSV file.
#include "statsmodel/DrawStats.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TStatsTableModel;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

class TStatsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TStatsFrm(QWidget *Parent = nullptr, int Lottery = 0);

    enum : int { FrequencyTab, SinceTab, TourEndTab, TicketsTab, TabCount };

    // Handlers.
    void LotteryBoxChange(); // reads the lottery's draws
    void RangeChange(); // a range, a tour or a ticket chosen: the figures anew
    void TabsChange();
    void PngBtnClick();
    void CsvBtnClick();
    void PrintBtnClick();

    // The chart of a tab as a picture, and its table as CSV; false with Error.
    bool ExportPng(int Tab, const QString &Path, QString *Error = nullptr);
    bool ExportCsv(int Tab, const QString &Path, QString *Error = nullptr);
    TStatsTable Table(int Tab) const;

    const TDrawStats &Stats() const { return FStats; }
    QComboBox *LotteryBox() const { return FLotteryBox; }
    QComboBox *FromBox() const { return FFromBox; }
    QComboBox *ToBox() const { return FToBox; }
    QComboBox *TourBox() const { return FTourBox; }
    QComboBox *TicketBox() const { return FTicketBox; }
    QTabWidget *Tabs() const { return FTabs; }
    QChartView *ChartView(int Tab) const { return FViews[Tab]; }
    QLabel *InfoLabel() const { return FInfoLab; }

    // Asks for the file a chart or a table is saved to; tests answer it here.
    static inline std::function<QString(const QString &Caption, const QString &Name, const QString &Filter)>
        AskFileName;

private:
    QHBoxLayout *BuildChoiceRow();
    QHBoxLayout *BuildButtonRow();
    QWidget *BuildTab(int Tab);
    void ShowTab(int Tab); // builds the tab's chart and table from the figures
    // The charts of the tabs: how often or how long not each number came, on
    // which move each tour was won, what one ticket matched draw by draw.
    void ChartCounts(QChart *chart, bool freq, const QString &range);
    void ChartTourEnds(QChart *chart, const QString &range);
    void ChartTicket(QChart *chart);
    void FillDrawBoxes();
    QString CurrentTicket() const;

    TDrawStats FStats;
    QComboBox *FLotteryBox = nullptr, *FFromBox = nullptr, *FToBox = nullptr, *FTourBox = nullptr;
    QComboBox *FTicketBox = nullptr;
    QLabel *FInfoLab = nullptr, *FTicketLab = nullptr;
    QTabWidget *FTabs = nullptr;
    QChartView *FViews[TabCount] = {};
    QTableView *FTables[TabCount] = {};
    TStatsTableModel *FModels[TabCount] = {};
    bool FShown[TabCount] = {}; // the tab shows the current figures
    QPushButton *FPngBtn = nullptr, *FCsvBtn = nullptr, *FPrintBtn = nullptr;
    bool FFilling = false;
};

// The window, modal over Parent, opened with the figures of Lottery
// ("Суперлото" for LotteryNone).
void RunStatsWindow(QWidget *Parent, int Lottery);
