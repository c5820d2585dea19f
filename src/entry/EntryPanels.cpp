// The entry page as it is built: the steps of a ticket on the left panel, the
// picture and the list of tickets on the right one.
#include "entry/EntryPage.h"

#include "access/LargePrint.h"
#include "entry/FieldChars.h"
#include "entry/ImportFrm.h"
#include "entry/StepMarker.h"
#include "entry/TicketCheck.h"
#include "entry/TicketList.h"
#include "face/Pictures.h"
#include "face/TicketPreview.h"
#include "platform/Audio.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"
#include "widgets/ClickImage.h"
#include "widgets/KeyFilter.h"
#include "widgets/ScrollText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace {

template <class T> T *Named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QFrame *Panel(const char *name, QWidget *parent, int height)
{
    auto *p = Named(new QFrame(parent), name);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    if (height > 0)
        p->setFixedHeight(height);
    return p;
}

QLabel *StepLabel(const QString &text, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setFont(WindowFont(true));
    l->move(x, y);
    l->adjustSize();
    return l;
}

void Step(int n, QWidget *parent, int x, int y)
{
    auto *m = new TStepMarker(n, parent);
    m->setGeometry(x, y, 25, 25);
}

// Every cell alike, selected or not: window colour, bold text on the left.
class TGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        p->fillRect(o.rect, o.palette.color(QPalette::Base));
        const QString text = i.data().toString();
        if (text.isEmpty()) // most cells of a ticket: no text to lay out
            return;
        p->setPen(o.palette.color(QPalette::Text));
        p->setFont(o.font);
        p->drawText(o.rect.adjusted(2, 0, 0, 0),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
};

} // namespace

TNumberPanel::TNumberPanel(int Number, QWidget *Parent)
    : QLabel(QString::number(Number), Parent)
    , FNumber(Number)
{
    setObjectName(QStringLiteral("Panel%1").arg(Number));
    setAlignment(Qt::AlignCenter);
    setGeometry(2 + 25 * ((Number - 1) / 10), 2 + 25 * ((Number - 1) % 10), 25, 25);
    setCursor(HandCursor());
    setAutoFillBackground(true);
    setFont(WindowFont(false));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void TNumberPanel::SetSelected(bool On)
{
    if (FSelected == On)
        return;
    FSelected = On;
    update();
}

QFont TNumberPanel::LookFont() const
{
    QFont f = font();
    f.setBold(FSelected || FHover);
    return f;
}

QColor TNumberPanel::LookColor() const
{
    return FSelected ? QColor(Qt::red) : QColor(Qt::black);
}

// Drawn as a label with that font, colour and a box would be, without setting
// them: a new font or palette restyles and lays out the panel, and a saved
// ticket frees thirty panels at once.
void TNumberPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    if (FSelected) {
        qDrawPlainRect(&p, r, LookColor(), 1);
        r.adjust(1, 1, -1, -1);
    }
    p.setFont(LookFont());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, LookColor());
    style()->drawItemText(
        &p, r, Qt::AlignCenter | Qt::TextForceLeftToRight, pal, isEnabled(), text(), QPalette::WindowText);
}

// A click as a button takes it: the left button let go over the panel.
void TNumberPanel::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    FPressed = e->button() == Qt::LeftButton;
}

void TNumberPanel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    const bool click = FPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    FPressed = false;
    if (click)
        Q_EMIT clicked(FNumber);
}

TEntryGrid::TEntryGrid(int Rows, int Cols, QWidget *Parent)
    : QTableWidget(Rows, Cols, Parent)
{
}

void TEntryGrid::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QTableWidget::mousePressEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    if (at.isValid())
        Q_EMIT cellChosen(at.row(), at.column());
}

void TEntryGrid::keyPressEvent(QKeyEvent *e)
{
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(e);
    const QModelIndex now = currentIndex();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (now.isValid() && now != before)
            Q_EMIT cellChosen(now.row(), now.column());
        break;
    default:
        break;
    }
}

// The board's hover look: bold while the mouse is over a panel.
void TNumberPanel::enterEvent(QEnterEvent *e)
{
    QLabel::enterEvent(e);
    FHover = true;
    update();
}

void TNumberPanel::leaveEvent(QEvent *e)
{
    QLabel::leaveEvent(e);
    FHover = false;
    update();
}

TEntryPage::TEntryPage(const TCurrentDraws &Draws, TTaskbarNotifier *Messager, QWidget *Panel01,
    QWidget *ImgPanel, QObject *Parent)
    : QObject(Parent)
    , FDraws(Draws)
    , FMessager(Messager)
    , FPreview(std::make_unique<TTicketPreview>(ImgPanel))
{
    setObjectName(QStringLiteral("EntryPageLogic"));
    BuildLeftPanel(Panel01);
    BuildPicturePanel(ImgPanel);
    // Import and export at the foot of the picture's panel, beside the list.
    auto *foot = new QVBoxLayout(ImgPanel);
    foot->setContentsMargins(6, 6, 6, 6);
    foot->addStretch(1);
    FImportBar = MakeImportBar(
        ImgPanel, [this] { return FLottery; }, FMessager, [this] { TicketsImported(); });
    foot->addWidget(FImportBar, 0, Qt::AlignLeft);
    ImgPanel->setAcceptDrops(true); // a picture file of tickets (eventFilter)

    FEntry.OnPanel = [this](int n, bool on) { Panels[n]->SetSelected(on); };
    FEntry.OnCell = [this](int r, int c, const QString &text) {
        QTableWidgetItem *cell = VvodStringGrid->item(r, c);
        cell->setText(text);
        cell->setData(Qt::AccessibleTextRole, text.isEmpty() ? QStringLiteral("пусто") : text);
        if (text.isEmpty())
            FPreview->FreeDigitLabel(r, c);
        else
            FPreview->PlaceDigitLabel(r, c, text);
    };
    connect(qApp, &QApplication::focusChanged, this, &TEntryPage::FocusChanged);
}

TEntryPage::~TEntryPage()
{
    // The widgets may be gone already (the window deletes its children first).
    FQuitting = true;
    FSayRunning = false;
    if (FWaitLoop)
        FWaitLoop->quit();
}

void TEntryPage::BuildLeftPanel(QWidget *Panel01)
{
    // A short window clips the panel instead of growing to fit it.
    Panel01->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto *col = new QVBoxLayout(Panel01);
    col->setContentsMargins(1, 1, 1, 1);
    col->setSpacing(0);
    BuildTicketNumberStep(Panel01, col);
    BuildNumbersStep(Panel01, col);
    BuildBoardAndSaveStep(Panel01, col);

    // Keyboard path through a ticket: number (and "Миг удачи"), the numbers, OK.
    QWidget::setTabOrder(Nom1Edit, ZapEdit);
    QWidget::setTabOrder(Nom2Edit, MigEdit[0]);
    QWidget::setTabOrder(MigEdit[0], MigEdit[1]);
    QWidget::setTabOrder(MigEdit[1], MigEdit[2]);
    QWidget::setTabOrder(MigEdit[2], ZapEdit);
    QWidget::setTabOrder(ZapEdit, OkBtn);

    for (QLineEdit *e : { Nom1Edit, Nom2Edit, MigEdit[0], MigEdit[1], MigEdit[2], ZapEdit }) {
        TKeyFilter::DigitsAndPoint(e); // Nom1EditKeyPress
        TFieldChars::Install(e, QStringLiteral("0123456789.")); // and what is pasted
    }
    // Enter after the ticket's number goes on to the next step as Tab does:
    // else the grid's numbers typed next join the ticket's number.
    const std::pair<QLineEdit *, QLineEdit *> next[] = { { Nom1Edit, ZapEdit }, { Nom2Edit, MigEdit[0] },
        { MigEdit[0], MigEdit[1] }, { MigEdit[1], MigEdit[2] }, { MigEdit[2], ZapEdit } };
    for (const auto &[from, to] : next)
        connect(from, &QLineEdit::returnPressed, to, [to = to] { to->setFocus(Qt::TabFocusReason); });
    ZapEdit->installEventFilter(this);
    OkBtn->installEventFilter(this); // Enter saves as Space does
}

// Step 1: the ticket's number ("Ваше лото" also its series and "Миг удачи").
void TEntryPage::BuildTicketNumberStep(QWidget *Panel01, QVBoxLayout *col)
{
    Notebook2 = Named(new QStackedWidget(Panel01), "Notebook2");
    auto *p91 = Panel("Panel91", Notebook2, 0);
    Step(1, p91, 2, 1);
    StepLabel(QStringLiteral("Введите № билета"), p91, 30, 7);
    Nom1Edit = Named(new QLineEdit(p91), "Nom1Edit");
    Nom1Edit->setMaxLength(8);
    Nom1Edit->setGeometry(150, 3, 72, 21);
    Notebook2->addWidget(p91);

    auto *p95 = Panel("Panel95", Notebook2, 0);
    Step(1, p95, 2, 1);
    StepLabel(QStringLiteral("Введите данные билета"), p95, 30, 7);
    auto *box = Named(new QFrame(p95), "GroupBox2");
    box->setFrameStyle(QFrame::Box | QFrame::Sunken);
    box->setGeometry(2, 27, 224, 58);
    GroupBox2 = box;
    (new QLabel(QStringLiteral("Серия"), box))->setGeometry(6, 8, 36, 16);
    SerStaticText = Named(new QLabel(box), "SerStaticText");
    SerStaticText->setTextFormat(Qt::PlainText);
    SerStaticText->setGeometry(40, 6, 72, 19);
    SerStaticText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SerStaticText->setFrameStyle(QFrame::Box | QFrame::Plain);
    SerStaticText->setAutoFillBackground(true);
    SerStaticText->setFont(WindowFont(true));
    QPalette pal = SerStaticText->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    SerStaticText->setPalette(pal);
    (new QLabel(QStringLiteral("Номер"), box))->setGeometry(118, 8, 38, 16);
    Nom2Edit = Named(new QLineEdit(box), "Nom2Edit");
    Nom2Edit->setMaxLength(7);
    Nom2Edit->setGeometry(156, 5, 62, 21);
    (new QLabel(QStringLiteral("Миг удачи"), box))->setGeometry(6, 34, 70, 16);
    static const char *migNames[3] = { "Mig1Edit", "Mig2Edit", "Mig3Edit" };
    for (int i = 0; i < 3; ++i) {
        MigEdit[i] = Named(new QLineEdit(box), migNames[i]);
        MigEdit[i]->setMaxLength(2);
        MigEdit[i]->setGeometry(118 + 34 * i, 31, 30, 21);
    }
    Notebook2->addWidget(p95);
    Notebook2->setFixedHeight(27);
    col->addWidget(Notebook2);
}

// Step 2: the numbers typed one by one, and the grid of the ticket's rows.
void TEntryPage::BuildNumbersStep(QWidget *Panel01, QVBoxLayout *col)
{
    auto *p92 = Panel("Panel92", Panel01, 29);
    Step(2, p92, 2, 2);
    StepLabel(QStringLiteral("Заполните числа билета"), p92, 30, 8);
    ZapEdit = Named(new QLineEdit(p92), "ZapEdit");
    ZapEdit->setMaxLength(2);
    ZapEdit->setGeometry(188, 4, 34, 21);
    ZapEdit->setToolTip(QStringLiteral("Введите число и нажмите \"Enter\""));
    col->addWidget(p92);

    auto *p94 = Panel("Panel94", Panel01, 140);
    auto *radios = Named(new QWidget(p94), "RadioGroup1");
    radios->setGeometry(6, 9, 20, 122);
    RadioGroup1 = new QButtonGroup(radios);
    for (int r = 0; r < 6; ++r) {
        auto *b = new QRadioButton(radios);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(r));
        b->setGeometry(2, 1 + 20 * r, 18, 20);
        RadioGroup1->addButton(b, r);
    }
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int r) { FEntry.SetCurrentRow(r); });
    auto *grid = new TEntryGrid(6, 9, p94);
    VvodStringGrid = Named(grid, "VvodStringGrid");
    VvodStringGrid->horizontalHeader()->hide();
    VvodStringGrid->verticalHeader()->hide();
    VvodStringGrid->horizontalHeader()->setMinimumSectionSize(20);
    VvodStringGrid->verticalHeader()->setMinimumSectionSize(20);
    VvodStringGrid->horizontalHeader()->setDefaultSectionSize(20);
    VvodStringGrid->verticalHeader()->setDefaultSectionSize(20);
    VvodStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VvodStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VvodStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VvodStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    VvodStringGrid->setShowGrid(true);
    // Tab leaves the grid for the next control instead of walking its cells for ever.
    VvodStringGrid->setTabKeyNavigation(false);
    VvodStringGrid->setFont(WindowFont(true));
    VvodStringGrid->setItemDelegate(new TGridDelegate(VvodStringGrid));
    VvodStringGrid->setFrameStyle(QFrame::Box | QFrame::Plain);
    VvodStringGrid->setGeometry(30, 9, 9 * 20 + 2, 6 * 20 + 2);
    VvodStringGrid->viewport()->setMouseTracking(true);
    VvodStringGrid->viewport()->installEventFilter(this);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) {
            auto *cell = new QTableWidgetItem();
            cell->setData(Qt::AccessibleTextRole, QStringLiteral("пусто"));
            VvodStringGrid->setItem(r, c, cell);
        }
    {
        // A current cell from the start: focus by Tab then chooses nothing.
        const QSignalBlocker quiet(VvodStringGrid);
        VvodStringGrid->setCurrentCell(0, 0);
    }
    connect(grid, &TEntryGrid::cellChosen, this, [this](int r, int c) { VvodStringGridSelectCell(c, r); });
    col->addWidget(p94);
}

// The number board to click the numbers on, then step 3: saving the ticket.
void TEntryPage::BuildBoardAndSaveStep(QWidget *Panel01, QVBoxLayout *col)
{
    Board = Named(new QFrame(Panel01), "Panel");
    Board->setFixedSize(228, 254);
    for (int n = 1; n <= 90; ++n) {
        Panels[n] = new TNumberPanel(n, Board);
        connect(Panels[n], &TNumberPanel::clicked, this, &TEntryPage::Panel1Click);
    }
    col->addWidget(Board);

    EditCaption = Named(new QLabel(Panel01), "EditCaption");
    EditCaption->setTextFormat(Qt::PlainText);
    EditCaption->setWordWrap(true);
    EditCaption->setAlignment(Qt::AlignCenter);
    EditCaption->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    EditCaption->hide();
    col->addWidget(EditCaption);
    col->addStretch(1);

    // step 3
    auto *p93 = Panel("Panel93", Panel01, 29);
    Step(3, p93, 2, 2);
    StepLabel(QStringLiteral("Сохраните билет"), p93, 30, 8);
    OkBtn = Named(new QPushButton(QStringLiteral("&OK"), p93), "OkBtn");
    OkBtn->setGeometry(150, 3, 72, 23);
    OkBtn->setToolTip(QStringLiteral("Сохранить билет"));
    connect(OkBtn, &QPushButton::clicked, this, &TEntryPage::OkBtnClick);
    col->addWidget(p93);
}

void TEntryPage::BuildPicturePanel(QWidget *ImgPanel)
{
    // Below the picture, where there is room for many lines whatever the
    // lottery: under the number board "Ваше лото" would leave it half a line.
    FImgPanel = ImgPanel;
    // The printed ticket and the texts laid on it stay as drawn in large print.
    KeepLabelsAsDrawn(ImgPanel);
    FTicketList = new TTicketList(ImgPanel);
    connect(FTicketList, &TTicketList::ticketChosen, this, &TEntryPage::VvodListViewDblClick);
    FTicketList->RemoveTicket = [this](int Number) { return FDraws.Of(FLottery)->RemoveTicket(Number); };
    connect(FTicketList, &TTicketList::ticketsRenumbered, this, [this] {
        SetEditNumber(0);
        // After a deletion the next key is the next ticket's number.
        (FLottery == LotteryVL ? Nom2Edit : Nom1Edit)->setFocus();
    });
    ImgPanel->installEventFilter(this);
    PlaceTicketList();

    SP2 = Named(new TScrollText(ImgPanel), "SP2");
    SP2->setFont(WindowFont(true));
    SP2->setText(BannerText);
    SP2->setGeometry(35, 262, 450, 20);
    SP2->setInterval(30);
    SP2->hide();

    ProvPanel = Named(new QFrame(ImgPanel), "ProvPanel");
    ProvPanel->setGeometry(35, 292, 450, 60);
    auto *label15 = Named(new QLabel(ProvPanel), "Label15");
    label15->setText(DisplayText(DictationText));
    label15->setWordWrap(false);
    label15->move(0, 4);
    label15->adjustSize();
    ProvPanel->resize(label15->width() + 44, 60);
    SayPanel = Named(new QFrame(ProvPanel), "SayPanel");
    SayPanel->setGeometry(label15->width() + 6, 10, 36, 36);
    SayPanelPos = SayPanel->pos();
    SayImage = Named(new TClickImage(SayPanel), "SayImage");
    SayImage->setGeometry(2, 2, 32, 32);
    SayImage->setCursor(HandCursor());
    connect(SayImage, &TClickImage::clicked, this, &TEntryPage::SayImageClick);
    connect(SayImage, &TClickImage::pressed, this, &TEntryPage::SayImageMouseDown);
    connect(SayImage, &TClickImage::released, this, &TEntryPage::SayImageMouseUp);
    ShowSayState();
    ProvPanel->hide();
}

void TEntryPage::TicketsImported()
{
    FTicketList->LoadTicketList();
    (FLottery == LotteryVL ? Nom2Edit : Nom1Edit)->setFocus();
}
