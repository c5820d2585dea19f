#pragma once
// The statistics window's chart as it is shown, then its table, its column
// names heading every page it runs over.
#include "print/PrintDoc.h"

#include <QList>
#include <QStringList>

#include <functional>

class TStatsSheet : public TPrintDoc {
public:
    // Paints the chart into the rectangle given, as vectors.
    using TChartPainter = std::function<void(QPainter &P, const QRectF &Target)>;

    TStatsSheet(const QString &Title, const QString &Info, TChartPainter Chart, const QStringList &Header,
        const QList<QStringList> &Rows);

    QString Title() const override { return FTitle; }
    int Layout(const QSizeF &Area) override;
    void PaintContent(QPainter &P, int Index, const QRectF &Content) const override;

    // The table's rows on page Index: the first and one past the last.
    std::pair<int, int> RowsOn(int Index) const;
    QRectF ChartRect() const { return FChartRect; }

private:
    QString FTitle, FInfo;
    TChartPainter FChart;
    QStringList FHeader;
    QList<QStringList> FRows;
    QList<double> FWidths;
    QRectF FChartRect;
    int FFirstPageRows = 0, FRowsPerPage = 1; // all blocks together
    int FBlocks = 1, FFirstBlockRows = 0, FBlockRows = 1;
    double FBlockWidth = 0;
};
