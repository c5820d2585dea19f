/*
 * Builds a dialog of two tab pages in code and runs a scrolling strip of text on the second. The
 * constructor makes the widgets in order and connects the tab signal only once the strip exists.
 * From then on PageControl1Change decides whether the strip moves, called both by that signal and
 * by showEvent, while hideEvent stops it. The pages use no layouts, so positions are fixed pixels
 * within ClientWidth by ClientHeight.
 */
#include "widgets/AboutFrm.h"
#include "shell/FixedDialog.h"
#include "widgets/ShownHook.h"

#include "widgets/ScrollText.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

// One entry for each line handed to the strip; the empty entries part the groups of text.
const QStringList TAboutFrm::Thanks = {
    QStringLiteral("Tiravo 2005"),
    QString(),
    QStringLiteral("Спасибо всем,"),
    QStringLiteral("кто играл с программой"),
    QStringLiteral("и присылал свои замечания,"),
    QStringLiteral("находил ошибки"),
    QStringLiteral("и предлагал новое."),
    QString(),
    QStringLiteral("Отдельное спасибо"),
    QStringLiteral("ведущим розыгрышей"),
    QStringLiteral("за терпение в прямом эфире"),
    QStringLiteral("и бочонкам за удачу."),
    QString(),
    QStringLiteral("Играйте и выигрывайте !"),
};

namespace {
// Letters that stand out of the page: a sharp shadow one pixel down and right.
void Raise(QWidget *W, const QColor &Shadow, qreal Offset)
{
    auto *e = new QGraphicsDropShadowEffect(W);
    e->setBlurRadius(0);
    e->setOffset(Offset, Offset);
    e->setColor(Shadow);
    // The widget takes ownership of the effect and holds one at a time, so a second call on the
    // same widget would replace the first shadow.
    W->setGraphicsEffect(e);
}

QLabel *NewLabel(const char *Name, const QString &Text, QWidget *Parent, const QRect &Box)
{
    auto *l = new QLabel(Text, Parent);
    l->setObjectName(QLatin1String(Name));
    // Without this a label guesses the format, and text that looks like HTML would be shown as
    // markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(Box);
    return l;
}
} // namespace

TAboutFrm::TAboutFrm(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("AboutFrm"));
    MakeFixedDialog(this, QString(), QSize(ClientWidth, ClientHeight));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, ClientWidth, ClientHeight);
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { width: 100px; }"));

    // Made without a parent: addTab() gives the page to the tab widget, which then owns it.
    auto *about = new QWidget;
    about->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(about, QStringLiteral("О программе"));
    const QColor navy(0, 0, 128);

    ProgIcon = new QLabel(about);
    ProgIcon->setObjectName(QStringLiteral("ProgIcon"));
    ProgIcon->setGeometry(14, 12, 32, 32);
    QIcon icon = Parent ? Parent->window()->windowIcon() : QApplication::windowIcon();
    // A null icon would give an empty pixmap and leave a gap beside the title, so the style's
    // information icon stands in.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    ProgIcon->setPixmap(icon.pixmap(32, 32));

    TitleLab = NewLabel("TitleLab", QStringLiteral("Tiravo 2005"), about, QRect(50, 10, 200, 30));
    QFont title(QStringLiteral("Liberation Sans"));
    // Sized in pixels like the label's box, so the title keeps its proportion to the 200 x 30 box
    // whatever the font DPI.
    title.setPixelSize(19);
    title.setBold(true);
    title.setItalic(true);
    TitleLab->setFont(title);
    Raise(TitleLab, QColor(150, 150, 150), 2);
    // Left empty here; FormCreate fills in the version.
    VerLab = NewLabel("VerLab", QString(), about, QRect(50, 40, 200, 16));
    Label1 = NewLabel("Label1", QStringLiteral("Играйте и выигрывайте"), about, QRect(6, 70, 287, 16));
    Label2
        = NewLabel("Label2", QStringLiteral("Diduruzozur izozevadizoviva vuzevadevuzu\r\ndedezerero roruvor"),
            about, QRect(6, 90, 287, 34));
    for (QLabel *l : { TitleLab, VerLab }) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, navy);
        l->setPalette(pal);
    }

    BitBtn1 = new QPushButton(QStringLiteral("&OK"), about);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(108, 138, 82, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TAboutFrm::BitBtn1Click);

    auto *thanks = new QWidget;
    thanks->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(thanks, QStringLiteral("Благодарности"));
    SecretPanel1 = new TScrollText(thanks);
    SecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    SecretPanel1->setDirection(TScrollText::Upwards);
    SecretPanel1->setInterval(ScrollInterval);
    SecretPanel1->setLines(Thanks);
    // The page is the dark ground; the strip itself stays clear so that only
    // its letters cast the shadow.
    QPalette ground = thanks->palette();
    ground.setColor(QPalette::Window, QColor(0, 0, 96));
    thanks->setPalette(ground);
    // A plain child widget does not paint its palette's Window colour unless this is on.
    thanks->setAutoFillBackground(true);
    QPalette pal = SecretPanel1->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 255, 160));
    SecretPanel1->setPalette(pal);
    QFont f = SecretPanel1->font();
    f.setBold(true);
    SecretPanel1->setFont(f);
    Raise(SecretPanel1, QColor(0, 0, 0), 1);

    // Connected late on purpose: adding the first page already emits currentChanged, and the slot
    // uses SecretPanel1, which did not exist then.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TAboutFrm::PageControl1Change);
    FormCreate();

    // Centres the box on the area left free by taskbars. With 1920 x 1040 at the origin the centre
    // is (959, 519), and taking off (151, 104) puts the corner at (808, 415).
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(ClientWidth / 2, ClientHeight / 2));
}

void TAboutFrm::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    VerLab->setText(QStringLiteral("v1.1.5.1"));
}

void TAboutFrm::PageControl1Change(int Page)
{
    // The strip fills its page; it runs exactly while its page is shown.
    SecretPanel1->setGeometry(SecretPanel1->parentWidget()->rect());
    // A page change while the box is hidden does not start the strip; showEvent makes up for it.
    SecretPanel1->setActive(Page == 1 && isVisible());
}

void TAboutFrm::BitBtn1Click()
{
    accept();
}

void TAboutFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Qt marks the widget visible before sending this event, so the isVisible() test passes and a
    // box shown again on its second page resumes scrolling.
    PageControl1Change(PageControl1->currentIndex());
    // Comes last, so the page and strip are already set up.
    RunShownHook(this, OnShown);
}

void TAboutFrm::hideEvent(QHideEvent *Event)
{
    // Hiding does not change the current page, so no tab signal would stop the strip.
    SecretPanel1->setActive(false);
    QDialog::hideEvent(Event);
}
