/*
 * Runs the window that generates lottery tickets, one at a time with a picture or many at once
 * into the draw. FModel holds the draw, the ticket shown and whether it can be saved; handlers
 * change it and then call ShowModel, which copies its state to the widgets. The model has to be
 * opened first, at the first show or when the lottery changes later. "Суперлото" is drawn by
 * FPicture, "Ваше лото" by FPreview on a host over the same panel, so a grab of that panel gives
 * the picture for both.
 */
#include "generator/GenT.h"
#include "shell/FixedDialog.h"

#include "face/TicketFace.h"
#include "face/TicketPreview.h"
#include "generator/GenPicture.h"
#include "generator/PictureExport.h"
#include "print/PrintFrm.h"
#include "settings/Settings.h"
#include "settings/ShortCut.h"
#include "shell/CurrentDraw.h"
#include "shell/ErrorReport.h"
#include "shell/ProgramStyle.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"
#include "shell/TaskbarNotifier.h"
#include "statsmodel/StatsChoice.h"
#include "widgets/ScrollText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Tabs of one width, 100 pixels, with room for "Автоматический" in them.
class TFixedTabBar : public QTabBar {
public:
    explicit TFixedTabBar(QWidget *Parent)
        : QTabBar(Parent)
    {
        // setStyle() does not take ownership, so the tab bar is made the style's parent. The proxy
        // in turn owns the base style it is given.
        auto *style = new TNarrowTabStyle(QStyleFactory::create(ProgramStyleKey));
        style->setParent(this);
        setStyle(style);
        setElideMode(Qt::ElideNone);
    }

protected:
    // The width is fixed, the height stays the style's own.
    QSize tabSizeHint(int Index) const override { return QSize(100, QTabBar::tabSizeHint(Index).height()); }

private:
    class TNarrowTabStyle : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int pixelMetric(PixelMetric Metric, const QStyleOption *Option, const QWidget *Widget) const override
        {
            // Less padding beside the text leaves more of the 100 pixels for the caption, which is
            // not elided.
            if (Metric == PM_TabBarTabHSpace)
                return 8;
            return QProxyStyle::pixelMetric(Metric, Option, Widget);
        }
    };
};

class TPageControl : public QTabWidget {
public:
    explicit TPageControl(QWidget *Parent)
        : QTabWidget(Parent)
    {
        // The bar is replaced here, before the window adds its pages, because QTabWidget wants its
        // tab bar set ahead of any tab.
        setTabBar(new TFixedTabBar(this));
    }
};

const QString AutoText = QStringLiteral(
    "     После того, как Вы сгенерируете желаемое количество билетов автоматически, они внесутся в "
    "список всех билетов текущего тиража. Чтобы сохранить для себя картинки этих билетов, перейдите на "
    "вкладку ручной генерации, выберите желаемый билет из списка (путем клика мышки по номеру билета в "
    "списке) и сохраните его одним из предлагаемых способов, т.е. копирование картинки в буфер обмена или "
    "копирование картинки прямо на диск. Для установки параметров копирования, войдите в меню "
    "\"Параметры программы\" --> \"Генератор билетов\" и установите настройки под свои требования.");

QPushButton *MakeButton(QWidget *Parent, const char *Name, const QString &Text, const QString &Hint)
{
    auto *b = new QPushButton(Text, Parent);
    b->setObjectName(QLatin1String(Name));
    b->setToolTip(Hint);
    b->setCursor(HandCursor());
    b->setAutoDefault(false); // Enter starts nothing by itself
    return b;
}

} // namespace

// Builds the widgets and gives FModel its file name; the draw is opened in FormShow, so a fault in
// the file is reported with the window already there.
TGenTFrm::TGenTFrm(QWidget *Parent)
    : QDialog(Parent)
    , FModel(DrawFilePath(LotterySL))
{
    setObjectName(QStringLiteral("GenTFrm"));
    MakeFixedDialog(this, QStringLiteral("Генератор билетов"), QSize(ClientWidth, ClientHeight));
    // The pop-up menu only holds the shortcuts: no context menu ever opens.
    setContextMenuPolicy(Qt::PreventContextMenu);

    FPageControl1 = new TPageControl(this);
    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    FPageControl1->setGeometry(0, 0, ClientWidth, ClientHeight);
    FPageControl1->tabBar()->setCursor(HandCursor());
    // Made without a parent: addTab() hands both pages to the tab widget, which then owns them.
    FTabRucn = new QWidget;
    FTabRucn->setObjectName(QStringLiteral("TabRucn"));
    FTabAuto = new QWidget;
    FTabAuto->setObjectName(QStringLiteral("TabAuto"));
    FPageControl1->addTab(FTabRucn, QStringLiteral("Ручной"));
    FPageControl1->addTab(FTabAuto, QStringLiteral("Автоматический"));
    BuildManualPage(FTabRucn);
    BuildAutoPage(FTabAuto);

    FSecretPanel1 = new TScrollText(this);
    FSecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    // The lottery's choice at the right end of the tabs' row.
    FLotteryBox = new QComboBox(this);
    FLotteryBox->setObjectName(QStringLiteral("LotteryBox"));
    FLotteryBox->addItem(QStringLiteral("Суперлото"), int(LotterySL));
    FLotteryBox->addItem(QStringLiteral("Ваше лото"), int(LotteryVL));
    FLotteryBox->setToolTip(QStringLiteral("Билеты какой лотереи генерировать"));
    FLotteryBox->setFocusPolicy(Qt::NoFocus);
    // Measured after the items are in, so the width suits the longer name.
    const int boxWidth = FLotteryBox->sizeHint().width();
    FLotteryBox->setGeometry(ClientWidth - 2 - boxWidth, 0, boxWidth, 20);
    // activated comes from the user's choice and not from setCurrentIndex(), so SetLottery can set
    // the box without being called again.
    connect(FLotteryBox, &QComboBox::activated, this,
        [this](int Index) { RunShowingErrors([&] { SetLottery(FLotteryBox->itemData(Index).toInt()); }); });
    // Right of the tabs, 336 wide, as far as the lottery's choice leaves room.
    FSecretPanel1->setGeometry(204, 2, std::min(336, FLotteryBox->x() - 4 - 204), 18);
    FSecretPanel1->setInterval(20);
    QPalette pal = FSecretPanel1->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    FSecretPanel1->setPalette(pal);
    // Lowered letters: a light edge below and right of each.
    FSecretPanel1->setEdge(Qt::white, QPoint(1, 1));
    // The running text lies over the tabs' row, so mouse events are let through to what is
    // beneath.
    FSecretPanel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    FSecretPanel1->raise();

    FPopupMenu1 = new QMenu(this);
    FPopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    FN11 = FPopupMenu1->addAction(QStringLiteral("Копировать в &буфер обмена"));
    FN11->setObjectName(QStringLiteral("N11"));
    // The data is the tag N11Click decides by, 1 for the clipboard and 2 for the disk; SetShortCut
    // counts the two actions the same way.
    FN11->setData(1);
    FN21 = FPopupMenu1->addAction(QStringLiteral("Копировать на &жесткий диск"));
    FN21->setObjectName(QStringLiteral("N21"));
    FN21->setData(2);
    for (QAction *a : { FN11, FN21 }) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the shortcuts work while this window has the focus
        connect(a, &QAction::triggered, this,
            [this, a] { RunShowingErrors([&] { N11Click(a->data().toInt()); }); });
    }
    SetShortCut(1, Settings.HotBufKey);
    SetShortCut(2, Settings.HotDiskKey);

    FMessager = new TTaskbarNotifier(this);
    FMessager->setObjectName(QStringLiteral("Messager"));
    QFont f = WindowFont();
    FMessager->SetNormalFont(f);

    // Connected after the pages are added and FSecretPanel1 exists: adding the first tab already
    // emits currentChanged, and the handler uses that panel.
    connect(FPageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    FPageControl1->setCurrentWidget(FTabRucn);
}

TGenTFrm::~TGenTFrm()
{
    // The template is freed while its host still exists; child widgets are deleted later, by the
    // base class destructor. FPreview is null if "Ваше лото" was not shown.
    if (FPreview)
        FPreview->FreeTemplate();
}

void TGenTFrm::BuildManualPage(QWidget *Page)
{
    FGPanel1 = new QFrame(Page);
    FGPanel1->setObjectName(QStringLiteral("GPanel1"));
    FGPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FGPanel1->setGeometry(1, 1, PictureWidth, PictureHeight);
    // The constructor lays its labels on the panel at once, so the panel has to exist by now.
    FPicture = std::make_unique<TGenPicture>(FGPanel1);

    // The column of controls to the right of the picture: its left edge and width.
    const int x = 456, w = 82;
    auto *caption = new QLabel(QStringLiteral("Билетов :"), Page);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setGeometry(x, 2, 50, 14);
    FVsegoLab = new QLabel(QStringLiteral("0"), Page);
    FVsegoLab->setObjectName(QStringLiteral("VsegoLab"));
    FVsegoLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FVsegoLab->setGeometry(x + 50, 2, w - 52, 14);
    FListBox1 = new QListWidget(Page);
    FListBox1->setObjectName(QStringLiteral("ListBox1"));
    FListBox1->setGeometry(x, 18, w, 104);
    FListBox1->setFocusPolicy(Qt::NoFocus);
    FListBox1->setUniformItemSizes(true);
    FListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));
    FListBox1->setToolTip(QStringLiteral("Кликните мышкой для выбора билета"));
    // A click is the signal, not a change of the current row: filling the list selects no ticket,
    // and a second click on the same row shows that ticket again.
    connect(FListBox1, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { RunShowingErrors([&] { ListBox1Click(FListBox1->row(item)); }); });
    FPreferBox = new QComboBox(Page);
    FPreferBox->setObjectName(QStringLiteral("PreferBox"));
    FPreferBox->addItems({ QStringLiteral("Любые"), QStringLiteral("Частые"), QStringLiteral("Редкие") });
    FPreferBox->setToolTip(QStringLiteral("Какие числа предпочитать: чаще или реже выпадавшие\n"
                                          "в тиражах, выбранных в окне \"Статистика тиражей\""));
    FPreferBox->setGeometry(x, 125, w, 22);
    connect(
        FPreferBox, &QComboBox::activated, this, [this] { RunShowingErrors([this] { PreferBoxChange(); }); });
    FGenerBtn = MakeButton(
        Page, "GenerBtn", QStringLiteral("&Запуск"), QStringLiteral("Запуск генератора билетов"));
    FGenerBtn->setGeometry(x, 152, w, 25);
    connect(
        FGenerBtn, &QPushButton::clicked, this, [this] { RunShowingErrors([this] { GenerBtnClick(); }); });
    FSaveBtn = MakeButton(
        Page, "SaveBtn", QStringLiteral("З&апись"), QStringLiteral("Сохранить полученную комбинацию"));
    FSaveBtn->setGeometry(x, 181, w, 25);
    // Off until ShowModel finds a ticket that can be saved.
    FSaveBtn->setEnabled(false);
    connect(FSaveBtn, &QPushButton::clicked, this, [this] { RunShowingErrors([this] { SaveBtnClick(); }); });
}

void TGenTFrm::BuildAutoPage(QWidget *Page)
{
    auto *caption = new QLabel(QStringLiteral("Количество билетов - "), Page);
    caption->setObjectName(QStringLiteral("Label2"));
    caption->setGeometry(12, 14, 120, 16);
    FRxSpinEdit1 = new QSpinBox(Page);
    FRxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    // A negative count cannot be typed; there is no upper limit of our own.
    FRxSpinEdit1->setRange(0, INT_MAX);
    FRxSpinEdit1->setGeometry(132, 11, 90, 21);
    // The filter is this window's eventFilter, which turns Escape into closing.
    FRxSpinEdit1->installEventFilter(this); // the spin box keeps Escape to itself
    auto *group = new QGroupBox(Page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 40, 522, 128);
    auto *text = new QLabel(AutoText, group);
    text->setObjectName(QStringLiteral("Label5"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *lay = new QVBoxLayout(group);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->addWidget(text);
    // Filled by PreferBoxChange, so this page tells which preference was chosen on the other one.
    FPreferLab = new QLabel(Page);
    FPreferLab->setObjectName(QStringLiteral("PreferLab"));
    FPreferLab->setGeometry(12, 182, 428, 16);
    FBitBtn1
        = MakeButton(Page, "BitBtn1", QStringLiteral("&Запуск"), QStringLiteral("Запуск генератора билетов"));
    FBitBtn1->setGeometry(448, 178, 82, 25);
    connect(FBitBtn1, &QPushButton::clicked, this, [this] { RunShowingErrors([this] { BitBtn1Click(); }); });
    // The tickets generated into the draw, as sheets or a list.
    auto *print = MakeButton(Page, "PrintBtn", QStringLiteral("&Печать..."),
        QStringLiteral("Напечатать билеты тиража или сохранить их в PDF"));
    print->setGeometry(448, 9, 82, 25);
    // The lottery is asked at the click, not when the page is built, so the draw printed is the
    // one now chosen.
    connect(print, &QPushButton::clicked, this,
        [this] { ShowDrawPrintFrm(this, DrawFilePath(FModel.Lottery()), FModel.Lottery()); });
}

void TGenTFrm::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    // A window may be shown again, after being minimised for example; loading again would drop the
    // ticket on the picture.
    if (FShown)
        return;
    FShown = true;
    // A draw file that cannot be read takes no tickets either: the window
    // stays open to be closed, its buttons off.
    if (!RunShowingErrors([this] { FormShow(); })) {
        for (QPushButton *b : { FGenerBtn, FSaveBtn, FBitBtn1 })
            b->setEnabled(false);
    }
}

void TGenTFrm::FormShow()
{
    FShown = true;
    // The wait cursor set by GenerItemClick ends here, before the draw file is opened, so an error
    // box does not come up under it. Clearing the flag keeps the caller from restoring the cursor
    // a second time.
    if (FWaitCursor) {
        FWaitCursor = false;
        QGuiApplication::restoreOverrideCursor();
    }
    PageControl1Change();
    FListBox1->clear();
    FModel.Open(); // creates an empty draw file when there is none
    // Set after Open() has returned: if opening throws, ShowModel keeps doing nothing.
    FOpened = true;
    // Has to come before ShowModel, since ShowVLModel uses FPreview without testing it for null.
    BuildVLPicture();
    FListBox1->addItems(FModel.TicketNumbers());
    ShowModel();
}

void TGenTFrm::ShowModel()
{
    // Without an opened draw there is nothing to show.
    if (!FOpened)
        return;
    if (FModel.Lottery() == LotteryVL)
        ShowVLModel();
    else {
        FPicture->ShowTitle(FModel.NomTir(), FModel.SerText(), FModel.EfirText());
        FPicture->ShowNumber(FModel.NomText());
        FPicture->ShowGrid(FModel.Shown());
    }
    FVsegoLab->setText(QString::number(FModel.TicketCount()));
    FSaveBtn->setEnabled(FModel.CanSave());
}

void TGenTFrm::GenerBtnClick()
{
    FModel.Generate();
    ShowModel();
}

void TGenTFrm::SaveBtnClick()
{
    const int before = FModel.TicketCount();
    // False alone is not reported. A ticket that can still be saved afterwards marks a failed
    // write; with nothing left to save, the click passes without a message.
    const bool saved = FModel.Save();
    // A write that fails keeps the ticket on the picture instead of losing it.
    if (!saved && FModel.CanSave())
        ErrorBox(QStringLiteral("Невозможно выполнить операцию с файлом данных !"));
    // New tickets stand at the end of the model's list, so just those from the old count on are
    // added: with 12 before and 13 after, index 12.
    for (int i = before; i < FModel.TicketCount(); ++i)
        FListBox1->addItem(FModel.TicketNumbers().at(i));
    ShowModel();
}

// Row serves as the ticket's index in the model, which works because the list is filled in the
// order of TicketNumbers().
void TGenTFrm::ListBox1Click(int Row)
{
    FModel.Select(Row);
    ShowModel();
}

void TGenTFrm::BitBtn1Click()
{
    // The box starts at 0, so a click without a count gets the warning and the focus goes to the
    // box.
    const int n = FRxSpinEdit1->value();
    if (n <= 0) {
        WarningBox(QStringLiteral("Укажите количество билетов для генерации !"));
        FRxSpinEdit1->setFocus();
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken before generating, so the tickets added can be told from those already listed.
    const int before = FModel.TicketCount();
    int saved = 0;
    // Errors are caught inside this call, so the lines below run after a failure too: tickets
    // already written are listed and the cursor is restored.
    const bool ok = RunShowingErrors([&] { saved = FModel.AutoGenerate(n); });
    for (int i = before; i < FModel.TicketCount(); ++i)
        FListBox1->addItem(FModel.TicketNumbers().at(i));
    ShowModel();
    // Override cursors form a stack: one restore for the one set above, on the failing path as
    // well.
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        return;
    // A shortfall without an exception: 20 written of 50 asked gives the message with both numbers
    // instead of the success text.
    if (saved < n) {
        ErrorBox(QStringLiteral(
            "Невозможно выполнить операцию с файлом данных !\n\rВнесено в тираж - %1 из %2 билетов.")
                     .arg(saved)
                     .arg(n));
        return;
    }
    InfoBox(QString(),
        QStringLiteral("Операция выполнена успешно.\n\r\n\rСгенерировано и внесено в тирж - ")
            + QString::number(n) + QStringLiteral(" билетов.") + QStringLiteral("\n\r"));
}

void TGenTFrm::SetLottery(int Lottery)
{
    // Another value leaves the window and its model as they are.
    if (Lottery != LotterySL && Lottery != LotteryVL)
        return;
    // The model is replaced as a whole, and the new one still has to be opened.
    FModel = TGenerator(DrawFilePath(Lottery), Lottery);
    // Keeps the box in step when the call does not come from it.
    FLotteryBox->setCurrentIndex(FLotteryBox->findData(Lottery));
    // The "Ваше лото" ticket is 14 pixels taller.
    const int extra = Lottery == LotteryVL ? 16 : 0;
    setFixedSize(ClientWidth, ClientHeight + extra);
    FPageControl1->setGeometry(0, 0, ClientWidth, ClientHeight + extra);
    // The panel gets its new height before BuildVLPicture runs, because the host is sized from it.
    FGPanel1->setGeometry(1, 1, PictureWidth, PictureHeight + extra);
    // Before the first show this is left to FormShow, which opens whatever model is set by then.
    if (FShown) {
        FListBox1->clear();
        FModel.Open();
        BuildVLPicture();
        FListBox1->addItems(FModel.TicketNumbers());
        ShowModel();
    }
}

void TGenTFrm::BuildVLPicture()
{
    // "Суперлото" has the generator's own picture on GPanel1; "Ваше лото" the
    // entry page's, on a host that covers it.
    const bool vl = FModel.Lottery() == LotteryVL;
    // The old template goes in either case: it is no longer wanted for "Суперлото" and is built
    // afresh for "Ваше лото".
    if (FPreview)
        FPreview->FreeTemplate();
    if (!vl) {
        if (FPictureHost)
            FPictureHost->hide();
        return;
    }
    // The host and its preview are made at the first need and kept; going back to "Суперлото"
    // hides the host.
    if (!FPictureHost) {
        // The preview lays its template at (TemplateLeft, TemplateTop); shifted
        // so, the template's corner falls on (1, 1) of GPanel1.
        FPictureHost = new QWidget(FGPanel1);
        FPictureHost->setObjectName(QStringLiteral("VLImage1"));
        FPictureHost->setAutoFillBackground(true);
        FPreview = std::make_unique<TTicketPreview>(FPictureHost);
    }
    // With a TemplateLeft of 10 the host would start at -9, and its point 10 would fall on 1. Its
    // bottom edge comes to the panel's height less 1, which leaves the lower frame line visible;
    // what passes the panel's edges is clipped.
    FPictureHost->setGeometry(1 - TTicketPreview::TemplateLeft, 1 - TTicketPreview::TemplateTop,
        PictureWidth + TTicketPreview::TemplateLeft, FGPanel1->height() - 2 + TTicketPreview::TemplateTop);
    FPreview->BuildVLTemplate();
    // The labels of FPicture stay on the panel, so the host has to be above them to cover them.
    FPictureHost->raise();
    FPictureHost->show();
}

void TGenTFrm::ShowVLModel()
{
    // The preview reads a missing title as "Пусто"; here the generator's
    // defaults stand in for it, as a save would write them.
    const std::pair<const char *, QString> texts[] = { { "TiragLab", FModel.NomTir() },
        { "SeriaLab", FModel.SerText() }, { "DataLab", FormatDrawDate(LotteryVL, FModel.DataTir()) } };
    for (const auto &[name, text] : texts) {
        if (QLabel *l = FPreview->FindLabel(QLatin1String(name)))
            l->setText(text);
    }
    FPreview->SetSerTir(FModel.SerTir());
    // Called before SerLabGor and the Mig labels are filled below, so the texts of the ticket
    // shown are the last ones written there.
    FPreview->GroupBox2Exit(
        QStringLiteral("-"), { QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-") });
    if (QLabel *l = FPreview->FindLabel(QStringLiteral("SerLabGor"))) {
        l->setText(VLSeriaNomerText(FModel.SerTir(), FModel.ShownNo()));
        // The text's length changes with the series and number, so the label is fitted to it.
        l->adjustSize();
    }
    // The labels are named from 1, the array counts from 0: Mig1Lab takes element 0.
    for (int k = 0; k < 3; ++k)
        if (QLabel *l = FPreview->FindLabel(QStringLiteral("Mig%1Lab").arg(k + 1)))
            l->setText(FModel.ShownMig()[k]);
    // Blank cells place no label, so numbers of the previous ticket would stay in them if not
    // removed first.
    FPreview->FreeDigitLabels();
    const TTicketGrid &grid = FModel.Shown();
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 6; ++r)
            if (grid[r][c] != 0)
                FPreview->PlaceDigitLabel(r, c, QString::number(grid[r][c]));
}

void TGenTFrm::PageControl1Change()
{
    // The keys are read from the settings at each call, so a changed shortcut appears in the hint
    // after the next change of tab.
    const QString hint = ShortCutHint(Settings.HotBufKey, Settings.HotDiskKey);
    FSecretPanel1->setLines(hint.isEmpty() ? QStringList() : QStringList { hint });
    // The text runs on the manual page and stops on the other.
    FSecretPanel1->setActive(FPageControl1->currentWidget() == FTabRucn);
}

void TGenTFrm::PreferBoxChange()
{
    // The box's order has to match the values of TNumberPreference, since the index is cast to it.
    // The clamp turns -1, no item chosen, into 0.
    const auto preference = TNumberPreference(std::clamp(FPreferBox->currentIndex(), 0, 2));
    int draws = 0;
    // 91 entries let a number up to 90 be its own index. With no preference the archive is not
    // read and draws stays 0, so the next test asks for both conditions.
    const std::array<int, 91> frequency
        = preference == TNumberPreference::None ? std::array<int, 91> {} : ChosenFrequency(LotterySL, &draws);
    if (preference != TNumberPreference::None && draws == 0) {
        WarningBox(QStringLiteral(
            "В архиве нет тиражей \"Суперлото\" с итогами игры:\n\rчисла выбираются случайно."));
        // Changing the index from code does not emit activated, so this handler is not entered
        // again; the weights and the label are therefore reset here.
        FPreferBox->setCurrentIndex(0);
        FModel.SetWeights(std::nullopt);
        FPreferLab->clear();
        return;
    }
    if (preference == TNumberPreference::None) {
        FModel.SetWeights(std::nullopt);
        FPreferLab->clear();
        return;
    }
    // The weights stay in the model until the preference changes, so the frequencies are not
    // counted again for each ticket.
    FModel.SetWeights(PreferenceWeights(frequency, preference));
    FPreferLab->setText(QStringLiteral("Числа: %1; тиражей с итогами в выборке: %2.")
                            .arg(preference == TNumberPreference::Often ? QStringLiteral("чаще выпадавшие")
                                                                        : QStringLiteral("реже выпадавшие"))
                            .arg(draws));
}

void TGenTFrm::SetShortCut(int Index, const QString &KeyText)
{
    // An index other than 1 or 2 has no action and is ignored.
    QAction *item = Index == 1 ? FN11 : Index == 2 ? FN21 : nullptr;
    if (!item)
        return;
    const QKeyCombination key = TextToShortCut(KeyText);
    // An empty key sequence takes the shortcut off the action, so a key set earlier stops working.
    item->setShortcut(IsNoShortCut(key) ? QKeySequence() : QKeySequence(key));
}

QImage TGenTFrm::Picture() const
{
    // Grabbing the panel draws its children too, so the numbers become part of the image, and it
    // works with the other tab in front. The size follows the screen's pixel ratio: at 1.5 a width
    // of 450 becomes 675. RGB32 drops transparency.
    return FGPanel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TGenTFrm::N11Click(int Tag)
{
    if (Tag == 1) {
        CopyPictureToClipboard();
    } else if (Tag == 2) {
        const QString name
            = PictureFileName(FModel.NomText(), PictureFolder(Settings.PathSave, DefaultPathSave()));
        // An empty name means the ticket shown has no number to name the file by; nothing is
        // written then.
        if (name.isEmpty()) {
            ErrorBox(QStringLiteral("У билета нет номера, картинку не записать !"));
            return;
        }
        // The low byte alone gives the file type: 0x102 is passed on as 2.
        SavePictureToFile(name, Settings.TypeFile & 0xFF);
    }
}

void TGenTFrm::CopyPictureToClipboard()
{
    QGuiApplication::clipboard()->setImage(Picture());
    FMessager->ShowNotifier(QStringLiteral("Картинка билета скопирована\n\rв буфер обмена."));
}

void TGenTFrm::SavePictureToFile(const QString &FileName, int FileType)
{
    QString error;
    // The notice of success comes after the file is written; a failure shows its text and ends
    // here.
    if (!WritePictureFile(Picture(), FileName, FileType, &error)) {
        ShowException(error);
        return;
    }
    FMessager->ShowNotifier(QStringLiteral("Картинка билета скопирована \n\rна жесткий диск."));
}

bool TGenTFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The filter sees the key before the spin box does, and returning true keeps it from going
    // further. Escape with a modifier is left to the box.
    if (Watched == FRxSpinEdit1 && Event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            reject(); // as everywhere else in the window
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// The window is run inside a block of its own, so it and its model are destroyed before the others
// are told that the draw changed.
void GenerItemClick(QWidget *Parent, const TCurrentDraws &Draws)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        TGenTFrm window(Parent);
        // Tells the window that a wait cursor is set, so FormShow can end it once the window
        // appears.
        window.SetWaitCursorPending();
        window.exec();
        // A flag still set means FormShow did not get to the cursor, so it is restored here.
        if (window.WaitCursorPending()) // never shown
            QGuiApplication::restoreOverrideCursor();
    }
    // Sent however the window was closed, because tickets are written to the draw while it is open
    // and not on leaving it.
    RunShowingErrors([&Draws] { Draws.NotifyChanged(); });
}
