/*
 * Runs the statistics window: the draws of one lottery are read from the archive, narrowed to a
 * range and a tour, and shown on each tab as a chart beside a table. Changes run down one chain:
 * LotteryBoxChange loads the draws into FStats and refills the boxes, RangeChange applies the
 * choice and refills the tickets, and TabsChange has ShowTab draw the current tab if its FShown
 * mark is down. FFilling silences the boxes while code refills them, so the chain does not start
 * again from inside itself. Saving and printing take their figures from the same FStats.
 */
#include "stats/StatsFrm.h"
#include "stats/StatsTableModel.h"

#include "print/PrintFrm.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellFonts.h"
#include "statsmodel/StatsChoice.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <climits>

namespace {
// Indexed by tab number, as is FileNames below, so both must keep the order of the tab constants.
const char *const TabTitles[] = { "Частота чисел", "Давно не выпадали", "Ход выигрыша тура", "Мои билеты" };
const char *const FileNames[] = { "chastota", "ne-vypadali", "hod-tura", "bilet" };
// Indexed by tour, counted from 1; entry 0 only fills the place. There are colours for five tours,
// so a lottery with more needs more entries here.
const QColor TourColors[] = { Qt::black, Qt::black, Qt::blue, QColor(0, 128, 0), QColor(128, 0, 0), Qt::red };

QFont ChartFont(int Pixels, bool Bold = false)
{
    QFont f = WindowFont(Bold);
    // Pixels rather than points keep the chart texts the same size whatever the screen's DPI
    // setting.
    f.setPixelSize(Pixels);
    return f;
}

// The numbers under 90 bars: bar i stands at i, so the axis runs from 0.5
// with a label every fifth number (a label a bar would not be readable).
QValueAxis *NumberAxis()
{
    auto *axis = new QValueAxis;
    axis->setRange(0.5, 90.5);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from 0 and not from the range's start, so labels fall on 5, 10, ... 90 and
    // not on 0.5, 5.5 and so on. The four minor ticks between them mark the single numbers.
    axis->setTickAnchor(0);
    axis->setTickInterval(5);
    axis->setMinorTickCount(4);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsFont(ChartFont(10));
    axis->setTitleText(QStringLiteral("Число"));
    axis->setTitleFont(ChartFont(11));
    axis->setGridLineVisible(false);
    return axis;
}

QValueAxis *CountAxis(int Max, int Min = 0)
{
    auto *axis = new QValueAxis;
    // Equal ends would make an empty range, so the top is at least Min + 1: with no counts at all
    // the axis runs from 0 to 1.
    axis->setRange(Min, std::max(Max, Min + 1));
    axis->setLabelFormat(QStringLiteral("%d"));
    // Up to a span of ten there is one tick a unit: 0 to 4 gives five ticks. The labels are whole
    // numbers, so finer steps would print the same label twice. Wider spans start with eleven
    // ticks and are then rounded to even steps.
    axis->setTickCount(std::min(std::max(Max - Min, 1), 10) + 1);
    if (Max - Min > 10)
        axis->applyNiceNumbers();
    axis->setLabelsFont(ChartFont(10));
    return axis;
}

// A chart made anew: series and axes of the last figures go.
void ClearChart(QChart *Chart, const QString &Title)
{
    // removeAllSeries deletes the series itself, but removeAxis hands the axis back to the caller,
    // hence the delete below. The loop runs over the list axes() returned, so removing from the
    // chart does not disturb it.
    Chart->removeAllSeries();
    for (QAbstractAxis *a : Chart->axes())
        Chart->removeAxis(a), delete a;
    Chart->setTitle(Title);
}

QString LotteryName(int Lottery)
{
    // Whatever is not LotteryVL, LotteryNone included, counts as "Суперлото"; the constructor
    // picks the box item by the same rule.
    return Lottery == LotteryVL ? QStringLiteral("Ваше лото") : QStringLiteral("Суперлото");
}
} // namespace

TStatsFrm::TStatsFrm(QWidget *Parent, int Lottery)
    : QDialog(
        Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("StatsFrm"));
    setWindowTitle(QStringLiteral("Статистика тиражей"));
    setFont(WindowFont());
    resize(980, 660);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(BuildChoiceRow());
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("Tabs"));
    // The tabs are built before the signals are connected, so adding the first one does not yet
    // call TabsChange, which would need figures. FTicketBox is also made here, and the connect
    // loop below uses it.
    for (int t = 0; t < TabCount; ++t)
        FTabs->addTab(BuildTab(t), QString::fromUtf8(TabTitles[t]));
    layout->addWidget(FTabs, 1);
    layout->addLayout(BuildButtonRow());

    connect(FLotteryBox, &QComboBox::currentIndexChanged, this, [this] { LotteryBoxChange(); });
    for (QComboBox *b : { FFromBox, FToBox, FTourBox, FTicketBox })
        connect(b, &QComboBox::currentIndexChanged, this, [this, b] {
            // Clearing a box, adding its first item and setting its index all send this signal;
            // during a refill they must not lead to RangeChange with half-filled boxes.
            if (FFilling)
                return;
            // Another ticket changes only the tickets tab, so only its mark is dropped and the
            // other tabs keep what they have drawn.
            if (b == FTicketBox) {
                FShown[TicketsTab] = false;
                TabsChange();
            } else {
                RangeChange();
            }
        });
    connect(FTabs, &QTabWidget::currentChanged, this, [this] { TabsChange(); });

    FLotteryBox->setCurrentIndex(Lottery == LotteryVL ? 1 : 0);
    if (FLotteryBox->currentIndex() == 0)
        LotteryBoxChange(); // no change signal for the first item
}

// The lottery, the range of draws and the tour, with what the archive holds of them.
QHBoxLayout *TStatsFrm::BuildChoiceRow()
{
    auto *top = new QHBoxLayout;
    const auto label = [&](const QString &Text) {
        auto *l = new QLabel(Text, this);
        top->addWidget(l);
        return l;
    };
    const auto box = [&](const char *Name) {
        auto *b = new QComboBox(this);
        b->setObjectName(QLatin1String(Name));
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        top->addWidget(b);
        return b;
    };
    label(QStringLiteral("Лотерея:"));
    FLotteryBox = box("LotteryBox");
    FLotteryBox->addItem(LotteryName(LotterySL), int(LotterySL));
    FLotteryBox->addItem(LotteryName(LotteryVL), int(LotteryVL));
    top->addSpacing(12);
    label(QStringLiteral("Тиражи с"));
    FFromBox = box("FromBox");
    label(QStringLiteral("по"));
    FToBox = box("ToBox");
    top->addSpacing(12);
    label(QStringLiteral("Тур:"));
    FTourBox = box("TourBox");
    top->addSpacing(12);
    FInfoLab = new QLabel(this);
    FInfoLab->setObjectName(QStringLiteral("InfoLab"));
    top->addWidget(FInfoLab, 1);
    return top;
}

QHBoxLayout *TStatsFrm::BuildButtonRow()
{
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    FPngBtn = new QPushButton(QStringLiteral("Сохранить &график (PNG)..."), this);
    FPngBtn->setObjectName(QStringLiteral("PngBtn"));
    FCsvBtn = new QPushButton(QStringLiteral("Сохранить &таблицу (CSV)..."), this);
    FCsvBtn->setObjectName(QStringLiteral("CsvBtn"));
    FPrintBtn = new QPushButton(QStringLiteral("&Печать..."), this);
    FPrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    FPrintBtn->setToolTip(QStringLiteral("Напечатать график и таблицу или сохранить их в PDF"));
    auto *close = new QPushButton(QStringLiteral("&Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    for (QPushButton *b : { FPrintBtn, FPngBtn, FCsvBtn, close }) {
        // Buttons in a QDialog are auto-default, and Enter pressed in a box or a table would
        // otherwise set one of them off.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    connect(FPngBtn, &QPushButton::clicked, this, &TStatsFrm::PngBtnClick);
    connect(FCsvBtn, &QPushButton::clicked, this, &TStatsFrm::CsvBtnClick);
    connect(FPrintBtn, &QPushButton::clicked, this, &TStatsFrm::PrintBtnClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    return bottom;
}

// Makes the widgets of one tab and stores them under its number. Chart and table stay empty here;
// ShowTab fills them when the tab is first looked at. The view owns its chart and the table its
// model, so both go with the page.
QWidget *TStatsFrm::BuildTab(int Tab)
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    if (Tab == TicketsTab) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Билет:"), page));
        FTicketBox = new QComboBox(page);
        FTicketBox->setObjectName(QStringLiteral("TicketBox"));
        FTicketBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        row->addWidget(FTicketBox);
        FTicketLab = new QLabel(page);
        FTicketLab->setObjectName(QStringLiteral("TicketLab"));
        row->addWidget(FTicketLab, 1);
        v->addLayout(row);
    }
    auto *h = new QHBoxLayout;
    auto *chart = new QChart;
    chart->setTitleFont(ChartFont(13, true));
    chart->legend()->setFont(ChartFont(11));
    chart->setMargins(QMargins(4, 4, 4, 4));
    FViews[Tab] = new QChartView(chart, page);
    FViews[Tab]->setObjectName(QStringLiteral("ChartView%1").arg(Tab));
    FViews[Tab]->setRenderHint(QPainter::Antialiasing);
    h->addWidget(FViews[Tab], 1);
    FTables[Tab] = new QTableView(page);
    FTables[Tab]->setObjectName(QStringLiteral("Table%1").arg(Tab));
    FTables[Tab]->setTabKeyNavigation(false); // Tab leaves the table: the arrows go from cell to cell
    FModels[Tab] = new TStatsTableModel(FTables[Tab]);
    FTables[Tab]->setModel(FModels[Tab]);
    FTables[Tab]->verticalHeader()->hide();
    FTables[Tab]->verticalHeader()->setDefaultSectionSize(20);
    FTables[Tab]->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The table keeps its width and the chart takes up what resizing the window adds.
    FTables[Tab]->setFixedWidth(Tab == TicketsTab ? 380 : 300);
    h->addWidget(FTables[Tab]);
    v->addLayout(h, 1);
    return page;
}

void TStatsFrm::LotteryBoxChange()
{
    const int lottery = FLotteryBox->currentData().toInt();
    QList<TArchivedDraw> all;
    // An archive that is not there leaves the list empty without a word; one that cannot be read
    // is told in a box. Either way the window goes on with no draws, and the steps below have to
    // cope with that.
    try {
        if (TArchiveStore(ArchivePath).Exists())
            all = LoadArchivedDraws(TArchiveStore(ArchivePath), lottery);
    } catch (const EArchiveError &e) {
        ErrorBox(e.message());
    }
    QList<TArchivedDraw> withResults;
    // Draws without results are left out of the figures but still counted in the info line, as in
    // 40 of 42.
    for (const TArchivedDraw &d : all)
        if (d.HasResults)
            withResults.append(d);
    // Has to come before the boxes are filled, since the tours and the draws listed there are read
    // back from FStats.
    FStats.SetDraws(lottery, withResults);
    FFilling = true;
    FTourBox->clear();
    // The item's data is the tour number that RangeChange passes to Choose, with 0 for all tours.
    FTourBox->addItem(QStringLiteral("Все туры"), 0);
    for (int t = 1; t <= FStats.Tours(); ++t)
        FTourBox->addItem(TDrawStats::TourName(t) + QStringLiteral(" тур"), t);
    FillDrawBoxes();
    // Turns the range remembered for this lottery into two box indexes. They are counted in
    // withResults while the boxes list FStats.Draws(), so both must be in the same order. The
    // boxes have to be filled first, or the indexes would find no items.
    const auto [from, to] = ChosenRange(withResults, StatsChoice(lottery));
    FFromBox->setCurrentIndex(from);
    FToBox->setCurrentIndex(to);
    FFilling = false;
    FInfoLab->setText(withResults.isEmpty()
            ? QStringLiteral("В архиве нет тиражей \"%1\" с итогами игры.").arg(LotteryName(lottery))
            : QStringLiteral("Тиражей с итогами: %1 из %2 в архиве.")
                  .arg(withResults.size())
                  .arg(all.size()));
    // The one call that takes the place of all the signals held back above.
    RangeChange();
}

void TStatsFrm::FillDrawBoxes()
{
    for (QComboBox *b : { FFromBox, FToBox }) {
        b->clear();
        for (int i = 0; i < FStats.Draws().size(); ++i) {
            const TArchivedDraw &d = FStats.Draws()[i];
            // The index of an item is the draw's index given to Choose; its data, Entry, is what
            // RangeChange remembers for the next opening.
            b->addItem(d.NomTir + QStringLiteral(" (") + d.DataTir + QLatin1Char(')'), d.Entry);
        }
        b->setEnabled(b->count() > 0);
    }
}

void TStatsFrm::RangeChange()
{
    // An empty box has index -1, which becomes 0 here; with no draws Choose is therefore called
    // with 0 and 0.
    int from = std::max(FFromBox->currentIndex(), 0), to = std::max(FToBox->currentIndex(), 0);
    if (to < from) { // the other end follows
        FFilling = true;
        // The end the user moved wins. With 7 in the first box and 3 in the second, a change of
        // the first sets both to 7, a change of the second sets both to 3. FFilling is up because
        // setCurrentIndex would otherwise call this method again.
        if (sender() == FFromBox || FFromBox->hasFocus())
            FToBox->setCurrentIndex(to = from);
        else
            FFromBox->setCurrentIndex(from = to);
        FFilling = false;
    }
    // Tickets() and the tab figures are read after this, so the choice must be in place first.
    FStats.Choose(from, to, FTourBox->currentData().toInt());
    // A reference, so the two lines below write straight into the stored choice that
    // LotteryBoxChange hands to ChosenRange.
    TStatsChoice &choice = StatsChoice(FStats.Lottery());
    choice.FromEntry = FFromBox->currentData().toString();
    choice.ToEntry = FToBox->currentData().toString();

    // Read before the box is cleared, so that the same ticket can be picked again by its number.
    // If the new range does not have it, findData gives -1 and the first ticket is taken.
    const QString ticket = CurrentTicket();
    FFilling = true;
    FTicketBox->clear();
    for (const TTicketSummary &t : FStats.Tickets())
        FTicketBox->addItem(QStringLiteral("%1 (тиражей: %2)").arg(t.Bilet).arg(t.Draws), t.Bilet);
    FTicketBox->setCurrentIndex(std::max(FTicketBox->findData(ticket), 0));
    FFilling = false;
    // All the tabs are out of date now, but only the current one is redrawn; the others wait until
    // they are opened.
    for (bool &s : FShown)
        s = false;
    TabsChange();
}

QString TStatsFrm::CurrentTicket() const
{
    // With no tickets the box has no current data and this gives an empty string, which
    // ChartTicket takes as "no tickets".
    return FTicketBox->currentData().toString();
}

void TStatsFrm::TabsChange()
{
    const int tab = FTabs->currentIndex();
    // currentIndex() is -1 when there is no current tab, so the range is checked before FShown is
    // read.
    if (tab >= 0 && tab < TabCount && !FShown[tab])
        ShowTab(tab);
}

TStatsTable TStatsFrm::Table(int Tab) const
{
    // Asked of FStats anew at each call, so the screen, the CSV file and the printout follow the
    // same choice of draws, tour and ticket.
    switch (Tab) {
    case FrequencyTab:
        return FStats.FrequencyTable();
    case SinceTab:
        return FStats.SinceTable();
    case TourEndTab:
        return FStats.TourEndTable();
    case TicketsTab:
        return FStats.TicketTable(CurrentTicket());
    default:
        return {};
    }
}

void TStatsFrm::ShowTab(int Tab)
{
    FShown[Tab] = true;
    QChart *chart = FViews[Tab]->chart();
    const int count = FStats.Count();
    // The check for zero also guards DrawAt, which would otherwise be asked for draws 0 and -1 of
    // an empty choice.
    const QString range = count == 0
        ? QStringLiteral("нет тиражей с итогами")
        : QStringLiteral("тиражи %1 - %2").arg(FStats.DrawAt(0).NomTir, FStats.DrawAt(count - 1).NomTir);
    FModels[Tab]->SetTable(Table(Tab));
    // The count charts hold a single set of bars, so a legend would tell nothing there.
    chart->legend()->setVisible(Tab == TourEndTab || Tab == TicketsTab);
    switch (Tab) {
    case FrequencyTab:
    case SinceTab:
        ChartCounts(chart, Tab == FrequencyTab, range);
        break;
    case TourEndTab:
        ChartTourEnds(chart, range);
        break;
    case TicketsTab:
        ChartTicket(chart);
        break;
    default:
        break;
    }
}

void TStatsFrm::ChartCounts(QChart *chart, bool freq, const QString &range)
{
    const int count = FStats.Count();
    const QString tour = FStats.Tour() ? TDrawStats::TourName(FStats.Tour()) + QStringLiteral(" тур")
                                       : QStringLiteral("все туры");
    ClearChart(chart,
        (freq ? QStringLiteral("Сколько раз выпадало число")
              : QStringLiteral("Сколько тиражей число не выпадало"))
            + QStringLiteral(" (") + tour + QStringLiteral(", ") + range + QLatin1Char(')'));
    auto *set = new QBarSet(freq ? QStringLiteral("Выпадало") : QStringLiteral("Не выпадало"));
    set->setColor(freq ? QColor(40, 90, 170) : QColor(190, 90, 40));
    set->setBorderColor(set->color());
    int max = 0, min = INT_MAX;
    QList<qreal> values { 0 }; // bar 0 stands for no number
    for (int n = 1; n <= 90; ++n) {
        // A negative Since has no count of its own and is drawn as the whole choice: with 20 draws
        // chosen the bar is 20 high.
        const int v = freq ? FStats.Frequency()[n] : (FStats.Since()[n] < 0 ? count : FStats.Since()[n]);
        values.append(v);
        max = std::max(max, v);
        min = std::min(min, v);
    }
    set->append(values);
    auto *series = new QBarSeries;
    // Bar 0 reaches only to 0.4 at this width and so stays outside the axis, which begins at 0.5.
    series->setBarWidth(0.8);
    series->append(set);
    chart->addSeries(series);
    // Nearly every number comes in nearly every draw: the scale starts
    // below the least count, so that the differences show.
    int from = 0;
    // Worked through: counts from 66 to 80 give 66 - 14 - 5 = 47, rounded down to a start of 40.
    // With max at 20 or less, or min not above half of max, the scale keeps its zero, as it always
    // does for the draws since a number came.
    if (freq && max > 20 && min > max / 2)
        from = std::max(0, (min - (max - min) - 5) / 10 * 10);
    QValueAxis *x = NumberAxis();
    QValueAxis *y = CountAxis(max, from);
    // With a raised start the bar lengths no longer compare as the counts do, so the title names
    // the start.
    if (from > 0)
        chart->setTitle(chart->title() + QStringLiteral(", шкала от %1").arg(from));
    // An axis must belong to the chart before a series can be attached to it, so the order of
    // these four lines matters.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void TStatsFrm::ChartTourEnds(QChart *chart, const QString &range)
{
    ClearChart(chart, QStringLiteral("На каком ходу выигран тур, тиражей (") + range + QLatin1Char(')'));
    auto *series = new QBarSeries;
    int max = 0;
    for (int t = 1; t <= FStats.Tours(); ++t) {
        // Tour 0 stands for all tours; otherwise only the chosen one gets bars.
        if (FStats.Tour() && FStats.Tour() != t)
            continue;
        QList<qreal> bins;
        int all = 0;
        for (int bin = 0; bin < 9; ++bin) {
            int sum = 0;
            // Moves count from 1, so group 0 sums moves 1 to 10 and group 8 sums 81 to 90.
            for (int m = bin * 10 + 1; m <= bin * 10 + 10; ++m)
                sum += FStats.TourEnds()[t][m];
            bins.append(sum);
            all += sum;
            max = std::max(max, sum);
        }
        // A tour nobody won in the chosen draws gets no bars and no entry in the legend; the set
        // is made only after this check.
        if (all == 0)
            continue;
        auto *set = new QBarSet(TDrawStats::TourName(t) + QStringLiteral(" тур"));
        set->setColor(TourColors[t]);
        set->setBorderColor(TourColors[t]);
        set->append(bins);
        series->append(set);
    }
    // Remarks go under the title on a line of their own, which works because a chart title is
    // shown as HTML: one when there are no bars at all, one on how many draws have a move that was
    // worked out and not recorded.
    QStringList notes;
    if (series->count() == 0)
        notes.append(FStats.Tour() ? QStringLiteral("%1 тур не выигран ни в одном тираже")
                                         .arg(TDrawStats::TourName(FStats.Tour()))
                                   : QStringLiteral("Ни один тур не выигран"));
    if (FStats.TourEndsGuessed() > 0)
        notes.append(QStringLiteral("итоги %1 тиражей записаны прежней версией: ход выигрыша по смене тура")
                         .arg(FStats.TourEndsGuessed()));
    if (!notes.isEmpty())
        chart->setTitle(chart->title() + QStringLiteral("<br>") + notes.join(QStringLiteral("; ")));
    // Added even without bars, so the axes can be attached and an empty chart still shows its
    // scale.
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    for (int bin = 0; bin < 9; ++bin) // ten moves a group: a label a group stays readable
        x->append(QStringLiteral("%1-%2").arg(bin * 10 + 1).arg(bin * 10 + 10));
    x->setLabelsFont(ChartFont(10));
    x->setTitleText(QStringLiteral("Ход"));
    x->setTitleFont(ChartFont(11));
    QValueAxis *y = CountAxis(max);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void TStatsFrm::ChartTicket(QChart *chart)
{
    const QString nomer = CurrentTicket();
    const QList<TTicketDraw> draws = FStats.TicketDraws(nomer);
    // The box text is the ticket followed by its count of draws in brackets; the part before the
    // first " (" goes into the title, so "123 (тиражей: 5)" gives 123.
    ClearChart(chart,
        nomer.isEmpty() ? QStringLiteral("Билетов нет")
                        : QStringLiteral("Билет %1: совпало чисел в тираже")
                              .arg(FTicketBox->currentText().section(QStringLiteral(" ("), 0, 0)));
    auto *line = new QLineSeries;
    line->setName(QStringLiteral("Совпало чисел"));
    // Beyond 60 draws the dots would run into one another, so only the line is left.
    line->setPointsVisible(draws.size() <= 60);
    auto *wins = new QScatterSeries;
    wins->setName(QStringLiteral("Выигрыш"));
    wins->setColor(Qt::red);
    wins->setMarkerSize(11);
    int won = 0;
    for (qsizetype i = 0; i < draws.size(); ++i) {
        // The place counts the draws this ticket took part in, from 1; it is not the draw's
        // number, and draws without the ticket leave no gap.
        line->append(qreal(i + 1), draws[i].Matched);
        // A draw with a win gets a second, red point in the same place and is counted for the
        // label below.
        if (draws[i].ToursWon) {
            wins->append(qreal(i + 1), draws[i].Matched);
            ++won;
        }
    }
    chart->addSeries(line);
    chart->addSeries(wins);
    auto *x = new QValueAxis;
    // No draws or just one would give an empty range, so the axis reaches at least 2. The ticks
    // are one a draw up to eleven: 5 draws give 1, 2, 3, 4, 5.
    x->setRange(1, std::max<qsizetype>(draws.size(), 2));
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTickCount(int(std::min<qsizetype>(std::max<qsizetype>(draws.size(), 2), 11)));
    x->setTitleText(QStringLiteral("Тиражи, в которых был билет, по порядку"));
    x->setTitleFont(ChartFont(11));
    x->setLabelsFont(ChartFont(10));
    QValueAxis *y = CountAxis(30);
    // Seven ticks from 0 to 30 stand five apart.
    y->setTickCount(7);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s :
        { static_cast<QAbstractSeries *>(line), static_cast<QAbstractSeries *>(wins) }) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    FTicketLab->setText(nomer.isEmpty()
            ? QString()
            : QStringLiteral("  Тиражей: %1, с выигрышем: %2").arg(draws.size()).arg(won));
}

bool TStatsFrm::ExportPng(int Tab, const QString &Path, QString *Error)
{
    // The one failure that leaves Error untouched.
    if (Tab < 0 || Tab >= TabCount)
        return false;
    // The picture is the chart as the tab shows it: another tab comes up for it a moment.
    const int shown = FTabs->currentIndex();
    FTabs->setCurrentIndex(Tab);
    // Changing the tab has normally drawn it through TabsChange, but that signal does not come
    // when Tab was already the current one.
    if (!FShown[Tab])
        ShowTab(Tab);
    // grab() paints the view at its present size, so the picture is as large as the chart in the
    // window.
    const QImage picture = FViews[Tab]->grab().toImage();
    // Put back before the file is written, so the user's tab returns even when saving fails.
    FTabs->setCurrentIndex(shown);
    // The format is given outright, so the file is a PNG whatever extension Path has.
    if (picture.save(Path, "PNG"))
        return true;
    if (Error)
        *Error = QStringLiteral("Не удаётся записать картинку \"%1\".").arg(QDir::toNativeSeparators(Path));
    return false;
}

bool TStatsFrm::ExportCsv(int Tab, const QString &Path, QString *Error)
{
    QString why;
    // Written from the figures and not from the table on the screen, so no tab has to be drawn or
    // brought up for it.
    if (WriteTableCsv(Path, Table(Tab), &why))
        return true;
    if (Error)
        *Error = QStringLiteral("Не удаётся записать таблицу \"%1\": %2.")
                     .arg(QDir::toNativeSeparators(Path), why);
    return false;
}

namespace {
// A name typed without an extension gets the one of its kind, so that a chart
// and a table saved under the same name do not overwrite each other.
QString AskFile(QWidget *Parent, const QString &Caption, const QString &Name, const QString &Filter,
    const QString &Suffix)
{
    QString path;
    const QString folder = LastFolder(
        QStringLiteral("Stats"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // When AskFileName is set it answers in place of the dialog, with the same caption, proposed
    // path and filter.
    if (TStatsFrm::AskFileName) {
        path = TStatsFrm::AskFileName(Caption, QDir(folder).filePath(Name), Filter);
    } else {
        QFileDialog dialog(Parent, Caption, QDir(folder).filePath(Name), Filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(Suffix); // before the question whether to replace a file
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    // A name from AskFileName has not been through the dialog's default suffix, so it is completed
    // here. Any extension already there is kept, even one of another kind.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + Suffix;
    KeepLastFolder(QStringLiteral("Stats"), path);
    return path;
}
} // namespace

void TStatsFrm::PngBtnClick()
{
    const int tab = FTabs->currentIndex();
    const QString path = AskFile(this, QStringLiteral("Сохранить график"),
        QLatin1String(FileNames[tab]) + QStringLiteral(".png"), QStringLiteral("Картинки PNG (*.png)"),
        QStringLiteral("png"));
    QString error;
    // An empty path means the question was cancelled: nothing is written and nothing is told.
    if (!path.isEmpty() && !ExportPng(tab, path, &error))
        ErrorBox(error);
}

void TStatsFrm::CsvBtnClick()
{
    const int tab = FTabs->currentIndex();
    const QString path = AskFile(this, QStringLiteral("Сохранить таблицу"),
        QLatin1String(FileNames[tab]) + QStringLiteral(".csv"), QStringLiteral("Таблицы CSV (*.csv)"),
        QStringLiteral("csv"));
    QString error;
    if (!path.isEmpty() && !ExportCsv(tab, path, &error))
        ErrorBox(error);
}

// The chart and the table of the tab shown, as they are shown.
void TStatsFrm::PrintBtnClick()
{
    const int tab = FTabs->currentIndex();
    if (tab < 0 || tab >= TabCount)
        return;
    const TStatsTable table = Table(tab);
    // The three texts are put in by one arg() call, so a percent sign inside one of them is not
    // taken for a place to fill.
    QString info = QStringLiteral("Тиражи %1 - %2, %3")
                       .arg(FFromBox->currentText(), FToBox->currentText(), FTourBox->currentText());
    // The other tabs do not depend on the ticket, so only this one names it.
    if (tab == TicketsTab)
        info += QStringLiteral(", билет ") + CurrentTicket();
    const QString title = QStringLiteral("Статистика тиражей: ") + FLotteryBox->currentText()
        + QStringLiteral(". ") + QString::fromUtf8(TabTitles[tab]);
    // The chart is handed over as the live view and the table as rows, so the view has to outlast
    // the print window; ShowPrintFrm is called before this method returns.
    TPrintForm form = ChartPrintForm(
        QString::fromUtf8(TabTitles[tab]), title, info, FViews[tab], table.Header, table.Rows);
    form.FileName = QLatin1String(FileNames[tab]) + QStringLiteral(".pdf");
    ShowPrintFrm(this, { form });
}

void RunStatsWindow(QWidget *Parent, int Lottery)
{
    // The constructor already loads the archive and draws the first tab, which can take a while.
    // The cursor must be restored before exec(), or the wait cursor would stay for as long as the
    // window is open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TStatsFrm window(Parent, Lottery);
    QApplication::restoreOverrideCursor();
    window.exec();
}
