#include "GamePage.h"

#include "DataFile.h"
#include "DrawFile.h"
#include "GameBoard.h"
#include "GameLog.h"
#include "GameRules.h"
#include "GameState.h"
#include "MainWindowLink.h"
#include "MesFrm.h"
#include "MessageBox.h"
#include "MyConst.h"
#include "PointWin.h"
#include "Prize.h"
#include "ScrollText.h"
#include "Settings.h"
#include "ShellArt.h"
#include "ShellFonts.h"
#include "Sound.h"
#include "TaskbarNotifier.h"
#include "TicketListDraw.h"
#include "WinFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
enum { ColumnN, ColumnBilet, ColumnState, ColumnPrize };
constexpr int HitRole = Qt::UserRole + 1;
constexpr int SplashFrom = 50; // tickets from which building or freeing the board shows the wait splash

template <class W> W *Named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QFont PixelFont(const QString &Family, int Pixels, bool Bold)
{
    QFont f(Family);
    f.setPixelSize(Pixels);
    f.setBold(Bold);
    return f;
}

QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// The ticket list: the shared row look, then the colours of each column by the
// row's hit marker.
class TGameListDelegate : public TTicketRowDelegate {
public:
    using TTicketRowDelegate::TTicketRowDelegate;

protected:
    void StyleCell(QStyleOptionViewItem *o, const QModelIndex &index) const override
    {
        const bool hit = index.sibling(index.row(), ColumnN).data(HitRole).toInt() == 1;
        QColor colour = Qt::black;
        bool bold = false;
        switch (index.column()) {
        case ColumnN:
            colour = hit ? QColor(Qt::red) : QColor(Qt::black);
            bold = hit;
            break;
        case ColumnState:
            colour = hit ? QColor(Qt::red) : QColor(0, 0, 0x80);
            bold = true;
            break;
        case ColumnPrize:
            colour = QColor(0x80, 0, 0);
            break;
        default:
            break;
        }
        o->palette.setColor(QPalette::Text, colour);
        o->palette.setColor(QPalette::HighlightedText, colour);
        o->font.setBold(bold);
    }
};

// Drawn numbers: every cell on the button face, its text centred.
class TDrawnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const override
    {
        p->fillRect(o.rect, ButtonFace());
        p->setPen(Qt::black);
        p->setFont(o.font);
        p->drawText(o.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data().toString());
    }
};

// The move history: each number in the colour of the tour it was drawn in,
// ending one pixel left of the item's right edge.
class THistoryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const override
    {
        const bool selected = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, selected ? o.palette.color(QPalette::Highlight) : ButtonFace());
        p->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        p->setFont(o.font);
        p->drawText(o.rect.adjusted(0, 0, -1, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
            index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override
    {
        return { o.rect.width(), 13 };
    }
};
} // namespace

QColor TourColor(int Tour)
{
    switch (Tour) {
    case 2:
        return Qt::blue;
    case 3:
        return QColor(0, 0x80, 0); // green
    case 4:
        return QColor(0x80, 0, 0); // maroon
    case 5:
        return Qt::red;
    default:
        return Qt::black;
    }
}

TGamePage::TGamePage(QWidget *GamePanel_, QWidget *InfoPanel, QWidget *Panel333, QObject *Parent)
    : QObject(Parent)
    , FBoard(std::make_unique<TGameBoard>(GamePanel_))
    , GamePanel(GamePanel_)
{
    setObjectName(QStringLiteral("GamePageLogic"));
    auto *boardLayout = new QVBoxLayout(GamePanel);
    boardLayout->setContentsMargins(0, 0, 0, 0);
    BuildInfoPanel(InfoPanel);
    BuildHistory(Panel333);
    qApp->installEventFilter(this);
}

TGamePage::~TGamePage() = default;

void TGamePage::BuildInfoPanel(QWidget *InfoPanel)
{
    auto *col = new QVBoxLayout(InfoPanel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    BiletPanel = Named(new QFrame(InfoPanel), "BiletPanel");
    BiletPanel->setFixedHeight(28);
    Label5 = Named(new QLabel(QStringLiteral("Тур -"), BiletPanel), "Label5");
    Label5->setFont(WindowFont(true));
    Label5->move(6, 7);
    TourButtons = new QButtonGroup(this);
    TourButtons->setExclusive(true);
    struct TTourDef {
        const char *Name, *Caption, *Hint;
        QColor Colour;
    };
    const TTourDef tours[] = {
        { "Tur1Btn", "I", "I-й тур", TourColor(1) },
        { "Tur2Btn", "II", "II-й тур", TourColor(2) },
        { "Tur3Btn", "III", "III-й тур", TourColor(3) },
        { "Tur4Btn", "IV", "IV-й тур", TourColor(4) },
        { "Tur5Btn", "V", "V-й тур", TourColor(5) },
        { "SnBtn", "СН", "Счастливый номер", Qt::black },
    };
    int x = 40;
    for (int tag = 1; tag <= 6; ++tag) {
        const TTourDef &d = tours[tag - 1];
        auto *b = Named(new QToolButton(BiletPanel), d.Name);
        b->setText(QString::fromUtf8(d.Caption));
        b->setToolTip(QString::fromUtf8(d.Hint));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFont(PixelFont(ArialFamily, 11, true));
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, d.Colour);
        b->setPalette(pal);
        b->setGeometry(x, 3, 30, 22);
        x += 32;
        TourButtons->addButton(b, tag);
    }
    connect(TourButtons, &QButtonGroup::idClicked, this, &TGamePage::Tur1BtnClick);
    col->addWidget(BiletPanel);

    InfoStringGrid = Named(new QTableWidget(10, 9, InfoPanel), "InfoStringGrid");
    InfoStringGrid->setFixedSize(238, 262);
    InfoStringGrid->horizontalHeader()->hide();
    InfoStringGrid->verticalHeader()->hide();
    for (QHeaderView *h : { InfoStringGrid->horizontalHeader(), InfoStringGrid->verticalHeader() }) {
        h->setMinimumSectionSize(25);
        h->setDefaultSectionSize(25);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    InfoStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoStringGrid->setShowGrid(true);
    InfoStringGrid->setFont(PixelFont(ArialFamily, 13, true));
    InfoStringGrid->setItemDelegate(new TDrawnDelegate(InfoStringGrid));
    InfoStringGrid->setEnabled(false);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c)
            InfoStringGrid->setItem(r, c, new QTableWidgetItem());
    col->addWidget(InfoStringGrid, 0, Qt::AlignHCenter);

    VivatNotebook = Named(new QStackedWidget(InfoPanel), "VivatNotebook");
    VivatNotebook->setFixedHeight(27);
    auto *info = Named(new QLabel(QStringLiteral("Информация о билетах"), VivatNotebook), "InfoBiletPanel");
    info->setAlignment(Qt::AlignCenter);
    info->setFrameStyle(QFrame::Panel | QFrame::Raised);
    info->setFont(WindowFont(true));
    VivatNotebook->addWidget(info);
    SP1 = Named(new TScrollText(VivatNotebook), "SP1");
    SP1->setFont(WindowFont(true));
    QPalette red = SP1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    SP1->setPalette(red);
    SP1->setInterval(10);
    VivatNotebook->addWidget(SP1);
    connect(VivatNotebook, &QStackedWidget::currentChanged, this,
        [this](int page) { SP1->setActive(page == 1); });
    col->addWidget(VivatNotebook);

    IgraListView = Named(new QTableWidget(0, 4, InfoPanel), "IgraListView");
    IgraListView->setHorizontalHeaderLabels({ QStringLiteral("N"), QStringLiteral("Билет"),
        QStringLiteral("Состояние"), QStringLiteral("Выйгрыш") });
    SetupTicketList(IgraListView, { 25, 68, 73, 65 }, new TGameListDelegate(IgraListView));
    IgraListView->setToolTip(QStringLiteral("F4 - добавить сумму выйгрыша"));
    connect(IgraListView, &QTableWidget::cellDoubleClicked, this, [this] { IgraListViewDblClick(); });
    IgraListView->setMouseTracking(true);
    IgraListView->viewport()->setMouseTracking(true);
    FListViewport = IgraListView->viewport();
    col->addWidget(IgraListView, 1);

    auto *vvod = Named(new QFrame(InfoPanel), "VvodPanel");
    vvod->setFixedHeight(38);
    vvod->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *caption = new QLabel(QStringLiteral("Введите номер"), vvod);
    caption->setFont(WindowFont(true));
    caption->setGeometry(8, 12, 90, 14);
    VvodEdit = Named(new QLineEdit(vvod), "VvodEdit");
    VvodEdit->setGeometry(104, 8, 50, 21);
    VvodEdit->setMaxLength(2);
    VvodBtn = Named(new QPushButton(QStringLiteral("Ввод"), vvod), "VvodBtn");
    VvodBtn->setGeometry(162, 7, 70, 23);
    // The page's default button: Enter in the field presses it.
    connect(VvodEdit, &QLineEdit::returnPressed, this, [this] {
        if (VvodBtn->isEnabled())
            VvodBtnClick();
    });
    connect(VvodBtn, &QPushButton::clicked, this, &TGamePage::VvodBtnClick);
    col->addWidget(vvod);
}

void TGamePage::BuildHistory(QWidget *Panel333)
{
    auto *col = new QVBoxLayout(Panel333);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    HodPanel = Named(new QLabel(QStringLiteral("0"), Panel333), "HodPanel");
    HodPanel->setFixedHeight(29);
    HodPanel->setAlignment(Qt::AlignCenter);
    HodPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    HodPanel->setFont(PixelFont(WindowFontFamily, 13, true));
    HodPanel->setToolTip(QStringLiteral("Текущий ход"));
    col->addWidget(HodPanel);
    HodListBox = Named(new QListWidget(Panel333), "HodListBox");
    HodListBox->setFont(WindowFont(true));
    HodListBox->setItemDelegate(new THistoryDelegate(HodListBox));
    HodListBox->setUniformItemSizes(true);
    HodListBox->setToolTip(QStringLiteral("История ходов"));
    // The item under the pointer is the selected one; a click takes it back.
    HodListBox->setMouseTracking(true);
    HodListBox->viewport()->setMouseTracking(true);
    FHistoryViewport = HodListBox->viewport();
    QPalette pal = HodListBox->palette();
    pal.setColor(QPalette::Base, ButtonFace());
    HodListBox->setPalette(pal);
    // The history gets what the window's fixed width leaves over.
    for (QWidget *w : std::initializer_list<QWidget *> { HodPanel, HodListBox }) {
        w->setMinimumWidth(0);
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    }
    col->addWidget(HodListBox, 1);
}

void TGamePage::IgraSLItemClick()
{
    OpenGame(LotterySL);
}
void TGamePage::IgraVLItemClick()
{
    OpenGame(LotteryVL);
}

void TGamePage::OpenGame(int Lottery)
{
    {
        TDataFile file(DrawFilePath(Lottery));
        QStringList keys;
        file.ReadKeys(QStringLiteral("Bilet"), keys);
        if (keys.isEmpty()) {
            ErrorBox(QStringLiteral("Введите билеты !"));
            return;
        }
    }
    // The log first: a game that cannot log does not open, and nothing of it is set.
    QString error;
    if (!GameLog.Open(GameLogPath(Lottery), &error)) {
        ErrorBox(error);
        return;
    }
    // A build that fails leaves the state as it found it.
    auto keep = qScopeGuard([mode = GameMode, lottery = CurLottery, height = TicketHeight, last = LastMove] {
        GameMode = mode;
        CurLottery = lottery;
        TicketHeight = height;
        LastMove = last;
    });
    GameMode = true;
    CurLottery = Lottery;
    TicketHeight = Lottery == LotteryVL ? TicketHeightVL : TicketHeightSL;
    LastMove = Lottery == LotteryVL ? LastMoveVL : LastMoveSL;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        BuildBoard(Lottery);
    }
    keep.dismiss();
    WinnerFound = false;
    Tur1BtnClick(1);
}

void TGamePage::BuildBoard(int Lottery)
{
    MoveCount = 0;
    FGameOver = false;
    ShowMoveCount();
    NumberLabels.clear();
    CrossImages.clear();
    FullWinners.clear();
    HitTickets.clear();

    // A damaged file stops the build: nothing half built stays behind.
    auto undo = qScopeGuard([this] {
        FreeBoard();
        GameLog.Close();
    });
    std::unique_ptr<TMesFrm> splash;
    QList<TBoardTicket> tickets;
    {
        TDataFile file(DrawFilePath(Lottery));
        QStringList keys;
        file.ReadKeys(QStringLiteral("Bilet"), keys);
        TicketCount = static_cast<int>(keys.size());
        if (TicketCount >= SplashFrom) {
            splash = std::make_unique<TMesFrm>();
            splash->Lab1->setText(QStringLiteral("Формируется список билетов, ожидайте..."));
            splash->ShowNow();
        }
        CurNomTir
            = file.ReadString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("Пусто"));
        CurDataTir
            = file.ReadString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("Пусто"));
        // One pass over the file instead of a scan for every key; a key the
        // file lacks gives an empty ticket.
        QHash<int, TTicketRecord> stored;
        for (const TStoredTicket &t : ReadAllTickets(file))
            stored.insert(t.Number, t.Rec);
        for (int n = 1; n <= TicketCount; ++n) {
            TBoardTicket t;
            t.Number = n;
            std::memset(&t.Rec, 0, sizeof t.Rec);
            if (stored.contains(n))
                t.Rec = stored.value(n);
            tickets.append(t);
        }
    }

    IgraListView->setUpdatesEnabled(false);
    IgraListView->setRowCount(0);
    FBoard->Build(Lottery, tickets);
    IgraListView->setRowCount(TicketCount);
    for (const TBoardTicket &t : tickets) {
        const int row = t.Number - 1;
        auto *n = new QTableWidgetItem(QString::number(t.Number));
        n->setData(HitRole, 0);
        IgraListView->setItem(row, ColumnN, n);
        const QString bilet = Lottery == LotteryVL
            ? FieldText(t.Rec.Seria) + QStringLiteral("  №") + FieldText(t.Rec.Nomer)
            : FieldText(t.Rec.Nomer);
        for (int c : { ColumnBilet, ColumnState, ColumnPrize }) {
            auto *item = new QTableWidgetItem(c == ColumnBilet ? bilet : QString());
            item->setTextAlignment(Qt::AlignCenter);
            if (c == ColumnBilet)
                item->setToolTip(bilet.toHtmlEscaped()); // the narrow column may cut a series and number
            IgraListView->setItem(row, c, item);
        }
    }
    IgraListView->setUpdatesEnabled(true);

    HodListBox->clear();
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c)
            InfoStringGrid->item(r, c)->setText(QString());
    VivatNotebook->setCurrentIndex(0);
    undo.dismiss();
    Tur1BtnClick(1);
    if (ShowPage)
        ShowPage();
}

void TGamePage::PageShown()
{
    VvodEdit->setFocus();
    TourButton(5)->setEnabled(CurLottery == LotterySL);
    TourButton(LuckyTour)->setEnabled(CurLottery == LotteryVL);
}

QAbstractButton *TGamePage::TourButton(int Tag) const
{
    return TourButtons->button(Tag);
}

QString TGamePage::TicketState(int Row) const
{
    const QTableWidgetItem *item = IgraListView->item(Row, ColumnState);
    return item ? item->text() : QString();
}

void TGamePage::ShowNotice(const QString &Line)
{
    SP1->setLines({ Line });
    VivatNotebook->setCurrentIndex(1);
}

void TGamePage::Tur1BtnClick(int Tag)
{
    CurTour = Tag;
    if (QAbstractButton *b = TourButton(Tag)) {
        b->setChecked(true);
        if (b->isVisible())
            ShowPointWin(b->mapToGlobal(QPoint(b->width() / 2, b->height())), RuleText(CurLottery, Tag), 0);
    }
    GameLog.WriteLine(TourHeader(Tag));
    for (int row = 0; row < IgraListView->rowCount(); ++row) {
        SetTicketState(row, QString());
        SetHitMarker(row, false);
    }
    RepaintList();
    VivatNotebook->setCurrentIndex(0);
    VvodEdit->setMaxLength(ChooseVar(CurTour >= 1 && CurTour <= 5, 2, 6));
    VvodEdit->clear();
    ReportLogTrouble();
}

void TGamePage::ScanTickets()
{
    if (CrossImages.isEmpty())
        return;
    const QHash<int, TRowCrosses> crosses = CountCrosses(CrossImages);
    int leaders = 0;
    for (int t = 1; t <= TicketCount; ++t) {
        const int s = TicketStatus(CurLottery, CurTour, crosses.value(t), FullWinners.contains(t), UndoMode);
        const QString mark = QStringLiteral("WinImage_%1_%2").arg(t).arg(CurTour);
        if (s == StatusLeader) {
            if (CurTour == 4 || CurTour == 5)
                FullWinners.remove(t);
            if (FBoard->Item(mark))
                FBoard->RemoveItem(mark); // an undo took the winning number back
            SetTicketState(t - 1, QStringLiteral("Лидер !"));
            ++leaders;
        } else if (s == StatusWinner) {
            if (FBoard->Item(mark)) {
                ErrorBox(QStringLiteral(
                    "Вероятно Вы забыли переключить тур.\n\rПереключите тур, сотрите последнее "
                    "введенное число \n\rи введите его повторно."));
                return;
            }
            FBoard->LayWinMark(t, CurTour, QPoint(WinMarkLeft(CurLottery), WinMarkTop(CurLottery, CurTour)));
            WinnerFound = true;
            VivatNotebook->setCurrentIndex(0);
            SetTicketState(t - 1, QStringLiteral("Выиграл !"));
            if (CurTour == 4 || CurTour == 5)
                FullWinners.insert(t);
        }
    }
    if (leaders > 0 && !WinnerFound)
        ShowNotice(QStringLiteral("Внимание ! Предвыйгрышная ситуация. Лидирует %1 билет%2.")
                       .arg(leaders)
                       .arg(PluralEnding(leaders)));
}

void TGamePage::LuckyNumberCheck()
{
    const QString lucky = VvodEdit->text();
    if (lucky.size() < 6) {
        PlayEventSound(4);
        ErrorBox(QStringLiteral("Неверно указан \"Счастливый номер\" !"));
        VvodEdit->setFocus();
        return;
    }
    IgraListView->setUpdatesEnabled(false);
    int matches = 0;
    for (int row = 0; row < IgraListView->rowCount(); ++row) {
        const QTableWidgetItem *bilet = IgraListView->item(row, ColumnBilet);
        const QString no = bilet ? bilet->text().section(QStringLiteral("№"), 1, 1) : QString();
        if (no.size() != 7) {
            SetTicketState(row, QStringLiteral("<> 7"));
            continue;
        }
        const int m = LuckyNumberMatch(lucky, no);
        SetHitMarker(row, m > 0);
        SetTicketState(row, m > 0 ? QStringLiteral("Совп.%1").arg(m) : QString());
        matches += m > 0;
    }
    IgraListView->setUpdatesEnabled(true);
    RepaintList();
    if (matches > 0)
        ShowNotice(QStringLiteral("Внимание ! Обнаружено %1 билет%2 c совпадением.")
                       .arg(matches)
                       .arg(PluralEnding(matches)));
}

void TGamePage::FreeBoard()
{
    FBoard->Free();
    IgraListView->setRowCount(0);
    NumberLabels.clear();
    CrossImages.clear();
}

void TGamePage::LeavePage()
{
    std::unique_ptr<TMesFrm> splash;
    if (TicketCount >= SplashFrom && FBoard->IsBuilt()) {
        splash = std::make_unique<TMesFrm>();
        splash->Lab1->setText(QStringLiteral("Очищаем список билетов, ожидайте..."));
        splash->ShowNow();
        QApplication::processEvents();
    }
    FreeBoard();
    splash.reset();
    GameLog.Close();
}

void TGamePage::AppClosing()
{
    if (!GameMode)
        return;
    GameLog.WriteLine(QStringLiteral("Программа завершена досрочно !")); // the program ends all the same
    GameLog.Close();
}

// A log write that failed is told once, after the step it belonged to is done.
void TGamePage::ReportLogTrouble()
{
    const QString error = GameLog.TakeError();
    if (!error.isEmpty())
        ErrorBox(error);
}

void TGamePage::ShowMoveCount()
{
    HodPanel->setText(QString::number(MoveCount));
}

void TGamePage::RepaintList()
{
    IgraListView->viewport()->update();
}

void TGamePage::SetTicketState(int Row, const QString &State)
{
    if (QTableWidgetItem *item = IgraListView->item(Row, ColumnState))
        item->setText(State);
}

void TGamePage::SetHitMarker(int Row, bool Hit)
{
    if (QTableWidgetItem *item = IgraListView->item(Row, ColumnN))
        item->setData(HitRole, Hit ? 1 : 0);
}

bool TGamePage::HitMarker(int Row) const
{
    const QTableWidgetItem *item = IgraListView->item(Row, ColumnN);
    return item && item->data(HitRole).toInt() == 1;
}

void TGamePage::ShowDrawnNumber(const QString &Number)
{
    const int n = Number.toInt();
    if (n < 1 || n > 90)
        return;
    InfoStringGrid->item((n - 1) % 10, (n - 1) / 10)->setText(UndoMode ? QString() : Number);
}

QString TGamePage::UndrawnNumbers() const
{
    bool drawn[91] = {};
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 10; ++r)
            drawn[r + 10 * c + 1] = !InfoStringGrid->item(r, c)->text().isEmpty();
    return ::UndrawnNumbers(drawn);
}

void TGamePage::UndoMove(int Index, const QString &Number)
{
    // After the end the game is closed: its history stays as it ended.
    if (FGameOver || !FBoard->IsBuilt() || Index < 0 || Index >= HodListBox->count())
        return;
    delete HodListBox->takeItem(Index);
    UndoMode = true;
    ShowDrawnNumber(Number);
    UndoMode = false;
    for (const QString &name : std::as_const(NumberLabels)) {
        const QLabel *label = FBoard->Label(name);
        if (!label || label->text() != Number)
            continue;
        const QString cross = QStringLiteral("ImageKrest") + name.mid(7);
        FBoard->RemoveItem(cross);
        CrossImages.removeAll(cross);
    }
    if (CurLottery == LotteryVL)
        for (int t = 1; t <= TicketCount; ++t)
            for (int k = 1; k <= 3; ++k)
                if (const QLabel *mig = FBoard->Label(QStringLiteral("Labelmig%1_%2").arg(k).arg(t));
                    mig && mig->text() == Number)
                    FBoard->RemoveItem(QStringLiteral("Imagemig%1_%2").arg(k).arg(t));
    --MoveCount;
    GameLog.WriteLine(QStringLiteral("Отмена хода - ") + Number + QStringLiteral(", "));
    ShowMoveCount();
    VivatNotebook->setCurrentIndex(0);
    for (int row = 0; row < IgraListView->rowCount(); ++row)
        SetTicketState(row, QString());
    {
        UndoMode = true;
        auto clear = qScopeGuard([] { UndoMode = false; });
        ScanTickets();
    }
    ReportLogTrouble();
}

void TGamePage::VvodBtnClick()
{
    if (!FBoard->IsBuilt())
        return;
    if (CurTour == LuckyTour)
        return LuckyNumberCheck();
    HitTickets.clear();
    bool hit = false;
    const QString typed = VvodEdit->text();
    auto refuse = [this] {
        PlayEventSound(4);
        VvodEdit->clear();
        VvodEdit->setFocus();
    };
    if (typed.trimmed().isEmpty() || FGameOver)
        return refuse();
    const QString text = NormalizedNumber(typed);
    if (text.isEmpty()) {
        ErrorBox(QStringLiteral("\"%1\" - не целое число.").arg(typed));
        VvodEdit->setFocus();
        return;
    }
    const int n = text.toInt();
    if (n < 1 || n > 90 || !HodListBox->findItems(text, Qt::MatchExactly).isEmpty())
        return refuse();

    {
        VvodBtn->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Whatever fails below, the button and the cursor come back.
        auto restore = qScopeGuard([this] {
            VvodBtn->setEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        if (Settings.Zvuk6)
            SpeakNumber(text, 2);

        for (const QString &name : std::as_const(NumberLabels)) {
            const QLabel *label = FBoard->Label(name);
            if (!label || label->text() != text)
                continue;
            hit = true;
            CrossImages.append(FBoard->CrossOut(name));
            HitTickets.insert(name.section(QLatin1Char('_'), 1, 1).toInt() - 1);
        }
        if (CurLottery == LotteryVL)
            for (int t = 1; t <= TicketCount; ++t)
                for (int k = 1; k <= 3; ++k)
                    if (const QLabel *mig = FBoard->Label(QStringLiteral("Labelmig%1_%2").arg(k).arg(t));
                        mig && mig->text() == text)
                        FBoard->MarkMig(k, t);

        auto *item = new QListWidgetItem(text);
        item->setForeground(TourColor(CurTour));
        HodListBox->addItem(item);
        HodListBox->scrollToItem(item, QAbstractItemView::PositionAtTop);
        ++MoveCount;
        GameLog.WriteLine(text + QStringLiteral(", "));
        ShowMoveCount();
        ShowDrawnNumber(text);
        for (int row = 0; row < TicketCount; ++row)
            SetHitMarker(row, HitTickets.contains(row));
        RepaintList();
        PlayEventSound(hit ? 1 : 2);
        ScanTickets();
    }

    ReportLogTrouble();
    if (WinnerFound)
        WinnersStep();
    VvodEdit->clear();
    VvodEdit->setFocus();
    if (MoveCount == LastMove)
        EndOfGame();
}

void TGamePage::WinnersStep()
{
    PlayEventSound(3);
    QList<int> rows;
    QStringList tickets, prizes;
    for (int row = 0; row < IgraListView->rowCount(); ++row)
        if (TicketState(row) == QStringLiteral("Выиграл !")) {
            rows.append(row);
            tickets.append(IgraListView->item(row, ColumnBilet)->text());
            prizes.append(IgraListView->item(row, ColumnPrize)->text());
        }
    if (RunWinnersDialog(tickets, prizes, IgraListView->window()))
        for (int i = 0; i < rows.size(); ++i)
            IgraListView->item(rows[i], ColumnPrize)->setText(prizes[i]);
    if (TTaskbarNotifier *m = MainMessager()) {
        m->SetText(CurTour == 5 ? QStringLiteral("Поздравляю Вас !")
                                : QStringLiteral("Поздравляю Вас !\n\rНе забудьте переключить тур."));
        m->ShowNotifier();
    }
    WinnerFound = false;
}

void TGamePage::IgraListViewKeyDown(int Key)
{
    if (Key != Qt::Key_F4)
        return;
    const int row = IgraListView->currentRow();
    if (!MouseOverTicket || row < 0 || !IgraListView->selectionModel()->isRowSelected(row, QModelIndex())) {
        WarningBox(QStringLiteral("Выберите билет для добавления суммы выйгрыша."));
        return;
    }
    QTableWidgetItem *prize = IgraListView->item(row, ColumnPrize);
    const QString prompt
        = QStringLiteral("Введите сумму выйгрыша для билета N ") + IgraListView->item(row, ColumnN)->text();
    QString answer;
    if (AskPrize) {
        answer = AskPrize(prompt, prize->text());
    } else {
        bool ok = false;
        answer = QInputDialog::getText(
            IgraListView->window(), QString(), prompt, QLineEdit::Normal, prize->text(), &ok);
        if (!ok)
            answer = prize->text();
    }
    if (!answer.isEmpty() && !ReadPrize(answer, nullptr)) {
        ErrorBox(QStringLiteral("Вводите только цифры !"));
        return;
    }
    prize->setText(answer);
}

void TGamePage::EndOfGame()
{
    QStringList prizes;
    for (int row = 0; row < IgraListView->rowCount(); ++row)
        if (const QTableWidgetItem *p = IgraListView->item(row, ColumnPrize))
            prizes.append(p->text());
    WarningBox(QStringLiteral("Игра окончена !\n\rВаш выйгрыш составил - ") + TotalWinnings(prizes)
        + QStringLiteral(" руб."));
    const QString line = QStringLiteral("Несыгравшие номера : ") + UndrawnNumbers();
    SP1->setLines({ line });
    VivatNotebook->setCurrentIndex(1);
    SP1->setActive(true);
    const QString undrawn = UndrawnNumbers();
    for (int row = 0; row < IgraListView->rowCount(); ++row) {
        SetTicketState(row, QString());
        if (CurLottery == LotteryVL) {
            QStringList mig;
            for (int k = 1; k <= 3; ++k) {
                const QLabel *l = FBoard->Label(QStringLiteral("Labelmig%1_%2").arg(k).arg(row + 1));
                mig.append(l ? l->text() : QString());
            }
            if (MigMatches(mig, undrawn))
                SetTicketState(row, QStringLiteral("Миг удачи !"));
        }
    }
    FGameOver = true;
    GameLog.WriteLine(line) && GameLog.WriteLine(QString());
    GameLog.Close();
    ReportLogTrouble();
}

void TGamePage::IgraListViewDblClick()
{
    FBoard->SetScrollPosition(std::max(0, IgraListView->currentRow()) * TicketHeight);
    VvodEdit->setFocus();
}

// One filter on the application sees the events of the list, the history and
// the whole window. The kind of event is looked at first and the watched object
// only compared, never used, until it is known to be one of ours: while the
// window is torn down its controls go before this page does.
bool TGamePage::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type type = Event->type();
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    if (Watched == FListViewport && FListViewport) {
        if (type == QEvent::MouseMove) {
            const bool over
                = IgraListView->itemAt(static_cast<QMouseEvent *>(Event)->position().toPoint()) != nullptr;
            const Qt::CursorShape shape = over ? Qt::PointingHandCursor : Qt::ArrowCursor;
            if (FListViewport->cursor().shape() != shape)
                FListViewport->setCursor(shape);
            MouseOverTicket = over;
        } else if (type == QEvent::Leave) {
            MouseOverTicket = false;
        }
    }
    if (type == QEvent::KeyPress && Watched == IgraListView && IgraListView
        && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_F4) {
        IgraListViewKeyDown(Qt::Key_F4);
        return true;
    }
    if (Watched == FHistoryViewport && FHistoryViewport) {
        if (type == QEvent::MouseMove) {
            const QListWidgetItem *item
                = HodListBox->itemAt(static_cast<QMouseEvent *>(Event)->position().toPoint());
            if (item)
                HodListBox->setCurrentItem(const_cast<QListWidgetItem *>(item));
            else
                HodListBox->setCurrentRow(-1);
            FHistoryViewport->setCursor(item && !item->text().isEmpty() ? HandCursor() : QCursor());
            return true;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            return true; // the pointer alone chooses the item
        if (type == QEvent::MouseButtonRelease) {
            auto *e = static_cast<QMouseEvent *>(Event);
            if (e->button() == Qt::LeftButton) {
                if (QListWidgetItem *item = HodListBox->itemAt(e->position().toPoint()))
                    UndoMove(HodListBox->row(item), item->text());
                VvodEdit->setFocus();
            }
            return true;
        }
    }
    // The wheel anywhere over the window scrolls the board while it is shown.
    if (type == QEvent::Wheel && GamePanel && FBoard->IsBuilt() && GamePanel->isVisible()) {
        auto *w = qobject_cast<QWidget *>(Watched);
        if (w && w->window() == GamePanel->window())
            return FormMouseWheel(static_cast<QWheelEvent *>(Event)->angleDelta().y());
    }
    return false;
}

bool TGamePage::FormMouseWheel(int AngleDelta)
{
    // A classic wheel sends 120 a notch; finer wheels add up to whole notches.
    FWheelRest += AngleDelta;
    const int notches = FWheelRest / 120;
    FWheelRest -= notches * 120;
    if (notches != 0 && FBoard->IsBuilt())
        FBoard->SetScrollPosition(FBoard->ScrollPosition() - notches * Settings.Delta);
    return true;
}
