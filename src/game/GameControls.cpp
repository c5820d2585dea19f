/*
 * Builds the widgets of the game page inside the panels it is given and leaves pointers to them in
 * TGameControls. Build must run before anything else is used, since the pointers are null until
 * then, and once per set of panels, because a widget takes a single layout. The private Build
 * methods create, name and size the parts, and Build stacks those of the middle column. Qt
 * parentage owns the result: widgets go with their panels, the button group with Owner, and the
 * struct deletes nothing. Two small delegates paint the cells of the drawn board and of the
 * history.
 */
#include "game/GameControls.h"

#include "shell/ShellFonts.h"
#include "widgets/ScrollText.h"
#include "widgets/TicketListDraw.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Hands back the pointer it was given, so a widget can be created, named and stored in one
// expression. QLatin1String takes each byte as one character, so the names have to stay plain
// ASCII.
template <class W> W *Named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QColor ButtonFace()
{
    // Asked at each call instead of being kept, so the delegates paint with the application's
    // current palette.
    return QApplication::palette().color(QPalette::Button);
}

// Drawn numbers: every cell on the button face, its text centred.
class TDrawnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const override
    {
        // The state in the option is not looked at: a cell looks the same selected or not, and the
        // text stays black although the grid is disabled.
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
        // The colour travels with the item, in its ForegroundRole, so code that adds a move has to
        // set it there. It also stays on a selected row, where only the ground changes.
        p->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        p->setFont(o.font);
        p->drawText(o.rect.adjusted(0, 0, -1, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
            index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override
    {
        // A fixed height of 13 pixels keeps the rows equal, which setUniformItemSizes on the list
        // relies on.
        return { o.rect.width(), 13 };
    }
};
} // namespace

namespace {
// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are made
// linear first, because the weights hold only for linear light.
qreal Luminance(const QColor &C)
{
    const auto channel
        = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(C.redF()) + 0.7152 * channel(C.greenF()) + 0.0722 * channel(C.blueF());
}

// The colour, darkened as far as needed for a contrast of 4.5:1 on a light
// ground: the tours' green on the button face falls just short of it.
QColor ReadableOn(QColor Colour, const QColor &Ground)
{
    const qreal ground = Luminance(Ground);
    // Each step divides the brightness by 1.08, and 20 steps at most keep the loop finite on a
    // ground too dark for the ratio. Pure red on white has (1 + 0.05) / (0.2126 + 0.05), about
    // 4.0, so it is darkened once, to about 4.6, and the loop ends. Black on white has 21 and is
    // left as it is.
    for (int i = 0; i < 20 && (ground + 0.05) / (Luminance(Colour) + 0.05) < 4.5; ++i)
        Colour = Colour.darker(108);
    return Colour;
}
} // namespace

// Tour 1 and any number outside 2 to 5 give black. The colours are the plain ones; only the tour
// buttons pass them through ReadableOn.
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

QAbstractButton *TGameControls::TourButton(int Tag) const
{
    // QButtonGroup gives null for an id it does not hold, so a Tag outside 1 to 6 has to be
    // checked by the caller.
    return TourButtons->button(Tag);
}

void TGameControls::Build(QWidget *GamePanel, QWidget *InfoPanel, QWidget *Panel333, QObject *Owner)
{
    // The board's panel gets a layout without margins and nothing in it yet; a widget added to it
    // later fills the whole panel.
    auto *boardLayout = new QVBoxLayout(GamePanel);
    boardLayout->setContentsMargins(0, 0, 0, 0);

    // The middle column from the top down, in the order the keyboard goes.
    auto *col = new QVBoxLayout(InfoPanel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(BuildTourBar(InfoPanel, Owner));
    col->addWidget(BuildDrawnBoard(InfoPanel), 0, Qt::AlignHCenter);
    col->addWidget(BuildNotices(InfoPanel));
    IgraListView = Named(new QTableView(InfoPanel), "IgraListView");
    IgraListView->setToolTip(QStringLiteral("F4 - добавить сумму выйгрыша"));
    // Moves of the mouse reach an item view through its viewport, so tracking is switched on there
    // too; without it they are reported only while a button is held.
    IgraListView->setMouseTracking(true);
    IgraListView->viewport()->setMouseTracking(true);
    // The stretch of 1 gives the ticket list the height left over by the parts above and below it.
    col->addWidget(IgraListView, 1);
    col->addWidget(BuildNumberField(InfoPanel));

    BuildHistory(Panel333);
}

QWidget *TGameControls::BuildTourBar(QWidget *InfoPanel, QObject *Owner)
{
    BiletPanel = Named(new QFrame(InfoPanel), "BiletPanel");
    BiletPanel->setFixedHeight(28);
    Label5 = Named(new QLabel(QStringLiteral("Тур -"), BiletPanel), "Label5");
    Label5->setFont(WindowFont(true));
    Label5->move(6, 7);
    // In an exclusive group, checking one button releases the one checked before, and a click on
    // the checked button does not release it.
    TourButtons = new QButtonGroup(Owner);
    TourButtons->setExclusive(true);
    struct TTourDef {
        const char *Name, *Caption, *Hint;
        QColor Colour;
    };
    // The order is what ties a button to its tour: entry 0 gets id 1, and the last entry, the
    // lucky number, gets id 6. The same range 1 to 6 is accepted for a "T" step in the journal, so
    // a further button needs a change there too.
    const TTourDef tours[] = {
        { "Tur1Btn", "I", "I-й тур", TourColor(1) },
        { "Tur2Btn", "II", "II-й тур", TourColor(2) },
        { "Tur3Btn", "III", "III-й тур", TourColor(3) },
        { "Tur4Btn", "IV", "IV-й тур", TourColor(4) },
        { "Tur5Btn", "V", "V-й тур", TourColor(5) },
        { "SnBtn", "&СН", "Счастливый номер", Qt::black },
    };
    // The panel has no layout, so the buttons are placed by hand: 30 pixels wide with a gap of 2,
    // from x = 40 for id 1 to x = 200 for id 6.
    int x = 40;
    for (int tag = 1; tag <= 6; ++tag) {
        const TTourDef &d = tours[tag - 1];
        auto *b = Named(new QToolButton(BiletPanel), d.Name);
        b->setText(QString::fromUtf8(d.Caption));
        b->setToolTip(QString::fromUtf8(d.Hint));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFont(TahomaFont(11, true));
        // The tour's colour while the button can be pressed; a button of the
        // other lottery's tour keeps the greyed text of a disabled one.
        QPalette pal = b->palette();
        for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive })
            pal.setColor(g, QPalette::ButtonText, ReadableOn(d.Colour, pal.color(g, QPalette::Button)));
        b->setPalette(pal);
        b->setGeometry(x, 3, 30, 22);
        x += 32;
        TourButtons->addButton(b, tag);
    }
    return BiletPanel;
}

QWidget *TGameControls::BuildDrawnBoard(QWidget *InfoPanel)
{
    InfoStringGrid = Named(new QTableWidget(10, 9, InfoPanel), "InfoStringGrid");
    // Nine columns of 25 make 225 pixels and ten rows of 25 make 250, which leaves 13 and 12
    // pixels for the frame. Both scroll bars are off, so a change of the cell size or the counts
    // needs a new size here.
    InfoStringGrid->setFixedSize(238, 262);
    InfoStringGrid->horizontalHeader()->hide();
    InfoStringGrid->verticalHeader()->hide();
    for (QHeaderView *h : { InfoStringGrid->horizontalHeader(), InfoStringGrid->verticalHeader() }) {
        // The minimum is set as well, because a style may bring a larger one that would keep the
        // sections from being 25 pixels.
        h->setMinimumSectionSize(25);
        h->setDefaultSectionSize(25);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    InfoStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoStringGrid->setShowGrid(true);
    InfoStringGrid->setFont(TahomaFont(13, true));
    InfoStringGrid->setItemDelegate(new TDrawnDelegate(InfoStringGrid));
    InfoStringGrid->setEnabled(false);
    // Every cell gets an empty item now, because QTableWidget::item gives null for a cell without
    // one.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c)
            InfoStringGrid->setItem(r, c, new QTableWidgetItem());
    return InfoStringGrid;
}

QWidget *TGameControls::BuildNotices(QWidget *InfoPanel)
{
    VivatNotebook = Named(new QStackedWidget(InfoPanel), "VivatNotebook");
    VivatNotebook->setFixedHeight(27);
    auto *info = Named(new QLabel(QStringLiteral("Информация о билетах"), VivatNotebook), "InfoBiletPanel");
    info->setAlignment(Qt::AlignCenter);
    info->setFrameStyle(QFrame::Panel | QFrame::Raised);
    info->setFont(WindowFont(true));
    // The order of adding gives the page numbers: the plain label is page 0 and SP1 page 1, the
    // number the handler below compares with.
    VivatNotebook->addWidget(info);
    SP1 = Named(new TScrollText(VivatNotebook), "SP1");
    SP1->setFont(WindowFont(true));
    QPalette red = SP1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    SP1->setPalette(red);
    SP1->setInterval(10);
    VivatNotebook->addWidget(SP1);
    // The text runs only while its page is shown. The handler keeps this struct's address, so the
    // struct must stay in place as long as SP1 lives; SP1 as the context ends the connection when
    // it is destroyed.
    QObject::connect(
        VivatNotebook, &QStackedWidget::currentChanged, SP1, [this](int page) { SP1->setActive(page == 1); });
    return VivatNotebook;
}

QWidget *TGameControls::BuildNumberField(QWidget *InfoPanel)
{
    auto *vvod = Named(new QFrame(InfoPanel), "VvodPanel");
    vvod->setFixedHeight(38);
    vvod->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *caption = new QLabel(QStringLiteral("Введите номер"), vvod);
    caption->setFont(WindowFont(true));
    caption->setGeometry(8, 12, 90, 14);
    VvodEdit = Named(new QLineEdit(vvod), "VvodEdit");
    // Placed by hand as well: the field ends at x = 154 and the button starts at 162.
    VvodEdit->setGeometry(104, 8, 50, 21);
    VvodEdit->setMaxLength(2);
    VvodBtn = Named(new QPushButton(QStringLiteral("&Ввод"), vvod), "VvodBtn");
    VvodBtn->setGeometry(162, 7, 70, 23);
    return vvod;
}

void TGameControls::BuildHistory(QWidget *Panel333)
{
    auto *history = new QVBoxLayout(Panel333);
    history->setContentsMargins(0, 0, 0, 0);
    history->setSpacing(0);
    HodPanel = Named(new QLabel(QStringLiteral("0"), Panel333), "HodPanel");
    HodPanel->setFixedHeight(29);
    HodPanel->setAlignment(Qt::AlignCenter);
    HodPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    HodPanel->setFont(SansSerifFont(13, true));
    HodPanel->setToolTip(QStringLiteral("Текущий ход"));
    history->addWidget(HodPanel);
    HodListBox = Named(new QListWidget(Panel333), "HodListBox");
    HodListBox->setFont(WindowFont(true));
    HodListBox->setItemDelegate(new THistoryDelegate(HodListBox));
    HodListBox->setUniformItemSizes(true);
    HodListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // two digits always fit
    HodListBox->setToolTip(QStringLiteral("История ходов"));
    // The item under the pointer is the selected one; a click takes it back.
    HodListBox->setMouseTracking(true);
    HodListBox->viewport()->setMouseTracking(true);
    QPalette pal = HodListBox->palette();
    // The list's empty area is drawn with Base, so this matches it to the ground the delegate
    // paints under the items.
    pal.setColor(QPalette::Base, ButtonFace());
    HodListBox->setPalette(pal);
    // The history gets what the window's fixed width leaves over.
    for (QWidget *w : std::initializer_list<QWidget *> { HodPanel, HodListBox }) {
        w->setMinimumWidth(0);
        // Ignored makes the layout disregard the width these widgets ask for, so a long text
        // cannot widen the column. The vertical policy is passed back unchanged.
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    }
    history->addWidget(HodListBox, 1);
}
