/*
 * Asks for the sum won by the announced tickets and adds it to the prizes of their rows.
 * RunWinnersDialog fills the list, runs the window modally and reads the sum that the OK handler
 * stored; while the player types, each change rewrites the sum in words. The layout is in fixed
 * pixels, so the helpers here fit the memos and the shadowed heading into given boxes.
 */
#include "game/WinFrm.h"
#include "shell/FixedDialog.h"
#include "widgets/ShownHook.h"

#include "game/Prize.h"
#include "shell/ShellFonts.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumStr.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

void TWinFrm::keyPressEvent(QKeyEvent *Event)
{
    // Taken before QDialog sees it, since QDialog would reject on Escape. Other keys go on to it,
    // so Enter still reaches the default button.
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

// The shadow colour is read once from the application's palette; a later palette change does not
// reach it.
TShadowLabel::TShadowLabel(const QString &Text, QWidget *Parent)
    : QLabel(Text, Parent)
    , ShadowColor(QApplication::palette().color(QPalette::Dark))
{
}

QSize TShadowLabel::sizeHint() const
{
    // A text of 100 by 20 asks for 102 by 22 with the shadow at 2, so the offset copy is not cut
    // off.
    const QFontMetrics fm(font());
    return fm.size(Qt::TextSingleLine, text()) + QSize(ShadowSize, ShadowSize);
}

void TShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    // The text's box gives up the shadow's width at the right and bottom, so the box moved by that
    // much still ends inside the label.
    const QRect r = contentsRect().adjusted(0, 0, -ShadowSize, -ShadowSize);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    p.setPen(ShadowColor);
    // The shadow is drawn first, so the text covers it where they overlap.
    p.drawText(r.translated(ShadowSize, ShadowSize), flags, text());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, flags, text());
}

namespace {

QFrame *RaisedPanel(const char *Name, QWidget *Parent)
{
    auto *panel = new QFrame(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

QPlainTextEdit *FaceMemo(const char *Name, QWidget *Parent)
{
    auto *memo = new QPlainTextEdit(Parent);
    memo->setObjectName(QLatin1String(Name));
    QPalette pal = memo->palette();
    // The background takes the button colour, so the memo blends with the panel around it.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    memo->setPalette(pal);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setTabChangesFocus(true);
    return memo;
}

// The memo in Room, as high as the whole lines that fit in it: no line shows
// cut in half, and the scroll bar tells when there are more.
void FitWholeLines(QPlainTextEdit *Memo, const QRect &Room)
{
    Memo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Memo->setLineWidth(1);
    Memo->document()->setDocumentMargin(1);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The frame, the margins, and the one pixel more the memo wants below its
    // last line before it takes the line for wholly shown.
    const int chrome = 2 * Memo->frameWidth() + 2 * int(Memo->document()->documentMargin()) + 1;
    const int line = QFontMetrics(Memo->font()).lineSpacing();
    // With a frame and a margin of 1, chrome is 5. Room 40 high and lines of 13 give (40 - 5) / 13
    // = 2 lines and a height of 31, placed 4 pixels down. Room too low for one line still gets
    // one, and the memo then sticks out of it.
    const int lines = std::max(1, (Room.height() - chrome) / line);
    const int height = lines * line + chrome;
    Memo->setGeometry(Room.x(), Room.y() + (Room.height() - height) / 2, Room.width(), height);
}

} // namespace

TWinFrm::TWinFrm(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("WinFrm"));
    MakeFixedDialog(this, QString(), QSize(292, 246));

    Panel1 = RaisedPanel("Panel1", this);
    Panel1->setGeometry(0, 0, 292, 246 - 41);

    RxLabel1 = new TShadowLabel(QStringLiteral("СТОП  ИГРА !"), Panel1);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setFont(SansSerifFont(21, true));
    QPalette red = RxLabel1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    RxLabel1->setPalette(red);
    RxLabel1->move(77, 13);
    RxLabel1->resize(RxLabel1->sizeHint());

    GroupBox1 = new QGroupBox(QStringLiteral(" Выйгрышные билеты "), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(5, 48, 280, 58);
    WinMemo = FaceMemo("WinMemo", GroupBox1);
    WinMemo->setReadOnly(true);
    // The group box already has its size here; contentsRect() depends on it.
    FitWholeLines(WinMemo, GroupBox1->contentsRect().adjusted(2, 0, -2, -2));

    Label1 = new QLabel(
        QStringLiteral("Введите сумму выигрыша") + QString(39, QLatin1Char(' ')) + QStringLiteral("руб."),
        Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(9, 114);
    Label1->adjustSize();

    Edit1 = new QLineEdit(QStringLiteral("0"), Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(152, 110, 98, 21);
    TKeyFilter::Digits(Edit1); // Edit1KeyPress; pasted text too
    connect(Edit1, &QLineEdit::textChanged, this, &TWinFrm::Edit1Change);

    Memo1 = FaceMemo("Memo1", Panel1);
    Memo1->setGeometry(5, 136, 279, 63);
    Memo1->setAccessibleName(QStringLiteral("Сумма прописью"));

    Panel2 = RaisedPanel("Panel2", this);
    Panel2->setGeometry(0, 246 - 41, 292, 41);
    OkBtn = new QPushButton(QStringLiteral("&OK"), Panel2);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(108, 8, 75, 25);
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &TWinFrm::OkBtnClick);

    // The player types the announced sum at once, over the "0".
    Edit1->setFocus();
    Edit1->selectAll();

    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TWinFrm::Edit1Change()
{
    // Cleared first, so an empty or unreadable sum does not leave the words of the previous one.
    Memo1->clear();
    const QString text = Edit1->text();
    if (text.isEmpty())
        return;
    // A sum too long for words leaves the area empty; OK still takes it.
    bool ok = false;
    const qint64 amount = text.toLongLong(&ok);
    const QString words = ok ? AmountInWords(amount) : QString();
    if (!words.isEmpty())
        Memo1->setPlainText(words);
}

void TWinFrm::OkBtnClick()
{
    // The sum is stored here alone; leaving the dialog another way keeps PrizeSum() empty.
    FPrizeSum = Edit1->text();
    accept();
}

void TWinFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Edit1 received its "0" before its signal was connected, so the words for it are written now.
    Edit1Change();
    // Later, from inside the modal loop: a dialog closed while it is being
    // shown would leave exec() waiting for ever.
    RunShownHook(this, OnShown);
}

QString WinnersLine(const QStringList &WinnerTickets)
{
    QString line;
    for (const QString &t : WinnerTickets)
        line += QStringLiteral("Билет ") + t + QStringLiteral("; ");
    return line;
}

bool RunWinnersDialog(const QStringList &WinnerTickets, QStringList &Prizes, QWidget *Parent, QString *Sum)
{
    TWinFrm dlg(Parent);
    dlg.WinMemo->setPlainText(WinnersLine(WinnerTickets));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Written before the test for an empty sum: OK on an empty box returns false but still sets
    // Sum, while a dialog left without OK does not touch it.
    if (Sum)
        *Sum = dlg.PrizeSum();
    if (dlg.PrizeSum().isEmpty())
        return false;
    // Each row gets the full sum, not a share: with "50" typed, "100" becomes "150" and an empty
    // prize "50". A "0" is not empty and is added too.
    for (QString &p : Prizes)
        p = AddPrize(p, dlg.PrizeSum());
    return true;
}
