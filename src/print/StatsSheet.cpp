/*
 * Prints an optional chart with a line of text on the first page and a table that runs on over as
 * many pages as it needs. Layout must come first: it fixes the chart's place, the column widths
 * and the rows a page, and RowsOn and PaintContent rely on these. A narrow table is set in up to
 * four blocks side by side, each with its own header.
 */
#include "print/StatsSheet.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr double RowHeight = 15;
constexpr double InfoHeight = 20;
constexpr double Pad = 8; // on each side of a column's text
constexpr double BlockGap = 30; // between blocks of a narrow table
} // namespace

TStatsSheet::TStatsSheet(const QString &Title, const QString &Info, TChartPainter Chart,
    const QStringList &Header, const QList<QStringList> &Rows)
    : FTitle(Title)
    , FInfo(Info)
    , FChart(std::move(Chart))
    , FHeader(Header)
    , FRows(Rows)
{
}

int TStatsSheet::Layout(const QSizeF &Area)
{
    const QRectF content = ContentRect(Area);
    // The chart over the upper part of the first page, as wide as the paper
    // and in the proportions of a window.
    const double chartHeight = FChart ? std::min(content.height() * 0.55, content.width() * 0.62) : 0;
    // On content of 700 by 960 the chart is min(528, 434) = 434 high and the table starts at 466.
    // That leaves 32 lines, 31 of them for rows, as one goes to the header.
    FChartRect = QRectF(content.left(), content.top() + InfoHeight, content.width(), chartHeight);
    const double tableTop = InfoHeight + chartHeight + (FChart ? 12 : 0);
    FFirstPageRows = std::max(0, int((content.height() - tableTop) / RowHeight) - 1);
    // At least 1, as the page count below divides by it.
    FRowsPerPage = std::max(1, int(content.height() / RowHeight) - 1);
    // Columns as wide as their widest text, shrunk together to the paper.
    const QFontMetricsF bold(PrintFont(10, true)), plain(PrintFont(10));
    // A row may have more cells than the header, so the longest one counts.
    int columns = int(FHeader.size());
    for (const QStringList &r : FRows)
        columns = std::max(columns, int(r.size()));
    FWidths = QList<double>(columns, 0);
    for (int c = 0; c < columns; ++c) {
        if (c < FHeader.size())
            FWidths[c] = bold.horizontalAdvance(FHeader[c]) + 2 * Pad;
        for (const QStringList &r : FRows)
            if (c < r.size())
                FWidths[c] = std::max(FWidths[c], plain.horizontalAdvance(r[c]) + 2 * Pad);
    }
    double total = 0;
    for (double w : FWidths)
        total += w;
    if (total > content.width())
        for (double &w : FWidths)
            w *= content.width() / total;
    // A narrow table runs down the page in several blocks side by side.
    total = 0;
    for (double w : FWidths)
        total += w;
    // The last block needs no gap after it, so one gap is added to the width: a table 130 wide on
    // 700 gives 730 / 160, hence 4 blocks.
    FBlocks = std::clamp(int((content.width() + BlockGap) / (total + BlockGap)), 1, 4);
    FBlockWidth = total + BlockGap;
    // The rows of a single block are saved before the page counts are multiplied by the blocks;
    // painting needs both.
    FBlockRows = FRowsPerPage;
    FFirstBlockRows = FFirstPageRows;
    FFirstPageRows *= FBlocks;
    FRowsPerPage *= FBlocks;
    // Rounds up: with 124 rows on the first page and 252 on later ones, 400 rows leave 276, which
    // take two more pages, 3 in all.
    const int rest = std::max(0, int(FRows.size()) - FFirstPageRows);
    return 1 + (rest + FRowsPerPage - 1) / FRowsPerPage;
}

// The second number is one past the last row. Both are held to the table's size, so a page beyond
// the rows gets an empty range.
std::pair<int, int> TStatsSheet::RowsOn(int Index) const
{
    const int first = Index == 0 ? 0 : FFirstPageRows + (Index - 1) * FRowsPerPage;
    const int count = Index == 0 ? FFirstPageRows : FRowsPerPage;
    return { std::min<int>(first, FRows.size()), std::min<int>(first + count, FRows.size()) };
}

void TStatsSheet::PaintContent(QPainter &P, int Index, const QRectF &Content) const
{
    P.setPen(Qt::black);
    double y = Content.top();
    if (Index == 0) {
        P.setFont(PrintFont(11));
        P.drawText(
            QRectF(Content.left(), y, Content.width(), InfoHeight), Qt::AlignLeft | Qt::AlignTop, FInfo);
        if (FChart) {
            // Keeps the clip and any pen or font the chart sets from reaching the table.
            P.save();
            P.setClipRect(FChartRect);
            FChart(P, FChartRect);
            P.restore();
            y = FChartRect.bottom() + 12;
        } else {
            y += InfoHeight;
        }
    }
    const auto [first, last] = RowsOn(Index);
    if (FHeader.isEmpty() && first >= last)
        return;
    const double top = y;
    double left = Content.left();
    // Paints at the current left and y and moves y down a line, so calls in sequence stack up.
    const auto row = [&](const QStringList &Cells) {
        double x = left;
        for (int c = 0; c < FWidths.size(); ++c) {
            if (c < Cells.size())
                P.drawText(QRectF(x + Pad, y, FWidths[c] - 2 * Pad, RowHeight),
                    (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::TextSingleLine,
                    Cells[c]);
            x += FWidths[c];
        }
        y += RowHeight;
    };
    const int perBlock = Index == 0 ? FFirstBlockRows : FBlockRows;
    for (int b = 0; b < FBlocks; ++b) {
        const int from = first + b * perBlock, to = std::min(last, from + perBlock);
        // The first block is painted even without rows, so the header still shows; later blocks
        // stop once the rows run out.
        if (b > 0 && from >= to)
            break;
        left = Content.left() + b * FBlockWidth;
        y = top;
        P.setFont(PrintFont(10, true));
        row(FHeader);
        P.drawLine(QPointF(left, y - 1), QPointF(left + FBlockWidth - BlockGap, y - 1));
        P.setFont(PrintFont(10));
        for (int i = from; i < to; ++i)
            row(FRows[i]);
    }
}
