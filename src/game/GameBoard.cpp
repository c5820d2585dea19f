#include "GameBoard.h"

#include "CellPos.h"
#include "GameState.h"
#include "MyConst.h"
#include "Pictures.h"
#include "ShellFonts.h"
#include "TicketFonts.h"

#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The ring around the ticket's place in the draw on a "Суперлото" picture.
class TRing : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

QString RowText(const TTicketRecord &Rec, int Row)
{
    return FieldText(Rec.Rows[Row], static_cast<int>(sizeof Rec.Rows[Row]));
}
} // namespace

TGameBoard::TGameBoard(QWidget *GamePanel)
    : FGamePanel(GamePanel)
{
}

TGameBoard::~TGameBoard()
{
    Free();
}

QString TGameBoard::NumberLabelName(int N, int Row, int Col)
{
    return QStringLiteral("Labelcb_%1_%2_%3").arg(N).arg(Row).arg(Col);
}

void TGameBoard::Add(QWidget *W, const QString &Name)
{
    W->setObjectName(Name);
    W->setAttribute(Qt::WA_TransparentForMouseEvents);
    FItems.insert(Name, W);
}

QLabel *TGameBoard::NewLabel(const QString &Name, const QRect &Rect, const QFont &Font, Qt::Alignment Align,
    const QString &Text, bool SizeToText)
{
    auto *l = new QLabel(FTicketPanel);
    Add(l, Name);
    // What the draw file holds is shown as it is, never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(Font);
    l->setAlignment(Align);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setText(Text);
    if (SizeToText) {
        l->move(Rect.topLeft());
        l->adjustSize();
    } else {
        l->setGeometry(Rect);
    }
    return l;
}

void TGameBoard::Build(int Lottery, const QList<TBoardTicket> &Tickets)
{
    Free();
    FBox = new QScrollArea(FGamePanel);
    FBox->setObjectName(QStringLiteral("SB1"));
    FBox->setFrameShape(QFrame::NoFrame);
    FBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FBox->setWidgetResizable(false);
    FBox->setGeometry(FGamePanel->rect());
    FContent = new QWidget;
    FContent->setObjectName(QStringLiteral("SB1Content"));
    const int height = Lottery == LotteryVL ? TicketHeightVL : TicketHeightSL;
    FContent->resize(450, std::max<int>(1, static_cast<int>(Tickets.size()) * height));
    // Each ticket's items in a panel of its own: a mark shown later then looks
    // at the few dozen items of its ticket, not at every item of the board.
    for (const TBoardTicket &t : Tickets) {
        FTicketPanel = new QWidget(FContent);
        FTicketPanel->setObjectName(QStringLiteral("TicketPanel_%1").arg(t.Number));
        FTicketPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
        FTicketPanel->setGeometry(0, (t.Number - 1) * height, 450, height);
        if (Lottery == LotteryVL)
            BuildVLTicket(t, 0);
        else
            BuildSLTicket(t, 0);
        BuildNumberLabels(Lottery, t, 0);
    }
    FTicketPanel = nullptr;
    FBox->setWidget(FContent);
    if (QLayout *l = FGamePanel->layout())
        l->addWidget(FBox); // fills the panel as it grows
    FBox->show();
}

void TGameBoard::BuildSLTicket(const TBoardTicket &T, int Top)
{
    const QString n = QString::number(T.Number);
    const QFont bold = WindowFont(true);
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    auto *image = new QLabel(FTicketPanel);
    Add(image, QStringLiteral("Image_") + n);
    image->setPixmap(ResPicture(QStringLiteral("BILET")));
    image->setGeometry(0, Top, image->pixmap().width(), image->pixmap().height());
    auto *ring = new TRing(FTicketPanel);
    Add(ring, QStringLiteral("InfoKrug_") + n);
    ring->setGeometry(4, Top + 179, 38, 32);
    QLabel *ik = NewLabel(
        QStringLiteral("Labelik_") + n, QRect(11, Top + 187, 26, 16), ArialFont(12, true), centre, n);
    QPalette red = ik->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ik->setPalette(red);
    NewLabel(QStringLiteral("Labeltn_") + n, QRect(261, Top + 51, 21, 13), bold, centre, CurNomTir);
    NewLabel(QStringLiteral("Labelns_") + n, QRect(225, Top + 110, 90, 13), bold, centre,
        QStringLiteral("Серия ") + CurNomTir.rightJustified(3, QLatin1Char('0')));
    NewLabel(QStringLiteral("Labeldp_") + n, QRect(203, Top + 142, 140, 13), ArialFont(7, true), centre,
        QStringLiteral("Эфир-") + FormatDrawDate(LotterySL, CurDataTir) + QStringLiteral("18:05"));
    NewLabel(QStringLiteral("Label1ef_") + n, QRect(203, Top + 153, 140, 13), ArialFont(7, true), centre,
        QStringLiteral("Первый Национальный"));
    NewLabel(QStringLiteral("Label2ef_") + n, QRect(203, Top + 165, 140, 13), ArialFont(7, true), centre,
        QStringLiteral("телеканал"));
    NewLabel(QStringLiteral("Labelnb_") + n, QRect(225, Top + 123, 90, 13), bold, centre,
        QStringLiteral("N ") + FieldText(T.Rec.Nomer));
}

void TGameBoard::BuildVLTicket(const TBoardTicket &T, int Top)
{
    const QString n = QString::number(T.Number);
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    auto *image = new QLabel(FTicketPanel);
    Add(image, QStringLiteral("Image_") + n);
    image->setPixmap(ResPicture(QStringLiteral("BILET2")));
    image->setGeometry(0, Top, image->pixmap().width(), image->pixmap().height());
    NewLabel(QStringLiteral("Labelik_") + n, QRect(129, Top + 200, 22, 13), WindowFont(true), centre, n);
    NewLabel(QStringLiteral("Labeltn_") + n, QRect(23, Top + 132, 0, 0), ArialFont(8, true), centre,
        CurNomTir, true);
    NewLabel(QStringLiteral("Labeldp_") + n, QRect(78, Top + 76, 0, 0), ArialFont(8, true), left,
        FormatDrawDate(LotteryVL, CurDataTir), true);
    NewLabel(QStringLiteral("Labelnsg_") + n, QRect(44, Top + 98, 0, 0), ArialFont(8, true), left,
        FieldText(T.Rec.Seria) + QStringLiteral(" №") + FieldText(T.Rec.Nomer), true);
    const QStringList mig = FieldText(T.Rec.Mig).split(QLatin1Char(','));
    const int lefts[3] = { 333, 372, 411 };
    for (int k = 0; k < 3; ++k)
        NewLabel(QStringLiteral("Labelmig%1_%2").arg(k + 1).arg(n), QRect(lefts[k], Top + 195, 20, 19),
            ArialFont(12, true), centre, mig.value(k));
}

void TGameBoard::BuildNumberLabels(int Lottery, const TBoardTicket &T, int Top)
{
    const TCellTable &cells = Lottery == LotteryVL ? VLCellPos : SLCellPos;
    const QFont bold = WindowFont(true);
    for (int r = 0; r < 6; ++r) {
        const QStringList words = RowText(T.Rec, r).split(QLatin1Char(','));
        for (int c = 0; c < 9 && c < words.size(); ++c) {
            const QString &w = words[c];
            if (w.isEmpty() || w == QLatin1String("0"))
                continue;
            const QString name = NumberLabelName(T.Number, r + 1, c + 1);
            NewLabel(name, QRect(cells[r][c].X, Top + cells[r][c].Y, 14, 13), bold, Qt::AlignCenter, w);
            NumberLabels.append(name);
        }
    }
}

QString TGameBoard::CrossOut(const QString &LabelName)
{
    const QWidget *label = Item(LabelName);
    if (!label || !FContent)
        return {};
    const QString name = QStringLiteral("ImageKrest") + LabelName.mid(7);
    auto *mark = new QLabel(label->parentWidget());
    Add(mark, name);
    const QPixmap cross = ResPicture(QStringLiteral("KREST"));
    mark->setPixmap(cross);
    mark->setGeometry(label->x(), label->y(), cross.width(), cross.height());
    mark->show();
    return name;
}

QString TGameBoard::MarkMig(int K, int N)
{
    const QWidget *label = Item(QStringLiteral("Labelmig%1_%2").arg(K).arg(N));
    if (!label || !FContent)
        return {};
    const QString name = QStringLiteral("Imagemig%1_%2").arg(K).arg(N);
    auto *mark = new QLabel(label->parentWidget());
    Add(mark, name);
    mark->setPixmap(ResPicture(QStringLiteral("KREST")));
    mark->setScaledContents(true);
    mark->setGeometry(label->x() - 3, label->y(), 28, 19);
    mark->show();
    return name;
}

QString TGameBoard::LayWinMark(int N, int Tour, QPoint Pos)
{
    const QWidget *image = Item(QStringLiteral("Image_%1").arg(N));
    if (!image || !FContent)
        return {};
    const QString name = QStringLiteral("WinImage_%1_%2").arg(N).arg(Tour);
    auto *mark = new QLabel(image->parentWidget());
    Add(mark, name);
    const QPixmap win = ResPicture(QStringLiteral("WIN%1").arg(Tour));
    mark->setPixmap(win);
    mark->setGeometry(QRect(image->pos() + Pos, win.size()));
    mark->show();
    return name;
}

void TGameBoard::RemoveItem(const QString &Name)
{
    delete FItems.take(Name);
}

QRect TGameBoard::ItemRect(const QString &Name) const
{
    const QWidget *w = Item(Name);
    if (!w || !FContent)
        return {};
    return QRect(w->mapTo(FContent, QPoint(0, 0)), w->size());
}

int TGameBoard::ScrollPosition() const
{
    return FBox ? FBox->verticalScrollBar()->value() : 0;
}

void TGameBoard::SetScrollPosition(int Y)
{
    if (FBox)
        FBox->verticalScrollBar()->setValue(Y);
}

void TGameBoard::Free()
{
    FItems.clear();
    delete FBox.data(); // with the content and every item on it
    FBox = nullptr;
    FContent = nullptr;
}
