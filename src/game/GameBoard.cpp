/*
 * Paints the tickets of a game as one tall strip in a scroll area and answers, by name, what
 * stands on a ticket and where. Painting and lookups ask FGame for cells, crosses and marks at
 * that moment, so a change only needs a repaint. Layout is in unscaled ticket pixels; the scroll
 * bar and the viewport work in pixels multiplied by FScale / 100. Parse turns a name into an item,
 * LocalRect gives its place and LabelText or FGame its text. GameOpened must run after another
 * draw is opened, because the background picture and the scroll range depend on it.
 */
#include "game/GameBoard.h"

#include "face/CellPos.h"
#include "face/Pictures.h"
#include "face/TicketFace.h"
#include "face/TicketFonts.h"
#include "game/Game.h"
#include "game/GameControls.h"
#include "game/GameRules.h"
#include "shell/ShellFonts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {
constexpr int PictureWidth = 450;
// Left edges of the three "Миг удачи" labels, 20 wide. Their crosses, 28 wide, start 3 further
// left, so the first spans 330 to 358 over a label from 333 to 353.
constexpr int MigLefts[3] = { 333, 372, 411 };
constexpr int LabelCount = 7; // title labels of a ticket, both lotteries

enum TFontKind { WindowBold, Arial7, Arial8, Arial12 };

// A title label of a ticket, in the order the tickets were always laid out.
struct TLabelDef {
    const char *Prefix; // the name without the ticket number
    QRect Rect; // a rectangle without size: sized to its text
    TFontKind Font;
    Qt::Alignment Align;
    bool Red;
};

constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;

// The position in this table is the Index that LabelText switches on, so a label moved here must
// move there too. The same holds for VLLabels.
const TLabelDef SLLabels[LabelCount] = {
    { "Labelik_", QRect(11, 187, 26, 16), Arial12, Centre, true },
    { "Labeltn_", QRect(261, 51, 21, 13), WindowBold, Centre, false },
    { "Labelns_", QRect(225, 110, 90, 13), WindowBold, Centre, false },
    { "Labeldp_", QRect(203, 142, 140, 13), Arial7, Centre, false },
    { "Label1ef_", QRect(203, 153, 140, 13), Arial7, Centre, false },
    { "Label2ef_", QRect(203, 165, 140, 13), Arial7, Centre, false },
    { "Labelnb_", QRect(225, 123, 90, 13), WindowBold, Centre, false },
};
const TLabelDef VLLabels[LabelCount] = {
    { "Labelik_", QRect(129, 200, 22, 13), WindowBold, Centre, false },
    { "Labeltn_", QRect(23, 132, 0, 0), Arial8, Centre, false },
    { "Labeldp_", QRect(78, 76, 0, 0), Arial8, Left, false },
    { "Labelnsg_", QRect(44, 98, 0, 0), Arial8, Left, false },
    { "Labelmig1_", QRect(MigLefts[0], 195, 20, 19), Arial12, Centre, false },
    { "Labelmig2_", QRect(MigLefts[1], 195, 20, 19), Arial12, Centre, false },
    { "Labelmig3_", QRect(MigLefts[2], 195, 20, 19), Arial12, Centre, false },
};

// A whole number written plainly, as the names write them; -1 otherwise.
int NameNumber(QStringView Word)
{
    // Nine digits at most keep the value below 1000000000, which fits an int. A leading zero is
    // refused so that an item has one spelling: "5" passes, "05" does not. A lone "0" passes here
    // and is left to the range checks of the callers.
    if (Word.isEmpty() || Word.size() > 9 || (Word.size() > 1 && Word[0] == u'0'))
        return -1;
    int v = 0;
    for (QChar c : Word) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// "3_2_4" -> {3, 2, 4}: exactly Count plain numbers, else empty.
QList<int> NameNumbers(QStringView Rest, int Count)
{
    QList<int> out;
    // An empty Rest splits into one empty word, which NameNumber refuses, and so does a doubled
    // underscore as in "3__4".
    for (QStringView w : Rest.split(u'_')) {
        const int v = NameNumber(w);
        if (v < 0)
            return {};
        out.append(v);
    }
    return out.size() == Count ? out : QList<int>();
}
} // namespace

TGameBoard::TGameBoard(const TGame &Game, QWidget *Parent)
    : QAbstractScrollArea(Parent)
    , FGame(Game)
{
    setObjectName(QStringLiteral("SB1"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Window);
    verticalScrollBar()->setSingleStep(20);
    // Shared by every ticket: the pictures once, not once a ticket, at the
    // screen's resolution as the ticket's own.
    const qreal ratio = devicePixelRatioF();
    FCross = ResPicture(QStringLiteral("KREST"), ratio);
    const qreal crossRatio = FCross.devicePixelRatio();
    // The scaled size is in device pixels, and setting the ratio afterwards brings it back to 28
    // by 19 when drawn: at a ratio of 2 the pixmap is 56 by 38 pixels.
    FMigCross = FCross.scaled(
        qRound(28 * crossRatio), qRound(19 * crossRatio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FMigCross.setDevicePixelRatio(crossRatio);
    for (int t = 0; t < 5; ++t)
        FWin[t] = ResPicture(QStringLiteral("WIN%1").arg(t + 1), ratio);
    FWindowBold = WindowFont(true);
    FArial7 = ArialFont(7, true);
    FArial8 = ArialFont(8, true);
    FArial12 = ArialFont(12, true);
    GameOpened();
}

// Builds the names that Parse reads back: ticket 3, row 2, column 4 gives "Labelcb_3_2_4". Nothing
// is checked here; whether the cell holds a number is decided in Parse.
QString TGameBoard::NumberLabelName(int N, int Row, int Col)
{
    return QStringLiteral("Labelcb_%1_%2_%3").arg(N).arg(Row).arg(Col);
}

void TGameBoard::GameOpened()
{
    FPicture = ResPicture(FGame.Lottery() == LotteryVL ? QStringLiteral("BILET2") : QStringLiteral("BILET"),
        devicePixelRatioF());
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    // A bar already at 0 does not scroll and so causes no repaint, hence the explicit update for
    // the new tickets.
    viewport()->update();
}

// Must run whenever the ticket count, the ticket height, the scale or the viewport height changes.
// The range ends where the last page begins: a content of 5000 and a page of 600 give 0 to 4400.
// Content shorter than the page gives the range 0 to 0.
void TGameBoard::UpdateScrollRange()
{
    const int content = std::max(1, FGame.TicketCount() * FGame.TicketHeight() * FScale / 100);
    const int page = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(page);
    bar->setSingleStep(20 * FScale / 100);
    bar->setRange(0, std::max(0, content - page));
}

void TGameBoard::SetScale(int Percent)
{
    Percent = std::clamp(Percent, 50, 400);
    if (Percent == FScale)
        return;
    // The unscaled position is read before FScale changes, since ScrollPosition divides by it. The
    // range must then be renewed before the position is set, or the bar would cut the new value to
    // its old range. A value of 300 at 100 percent becomes 600 at 200 percent, with the same place
    // at the top.
    const int at = ScrollPosition();
    FScale = Percent;
    UpdateScrollRange();
    SetScrollPosition(at);
    viewport()->update();
}

void TGameBoard::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollRange();
}

void TGameBoard::scrollContentsBy(int, int)
{
    // No pixels are shifted; paintEvent reads the bar's value and draws the tickets at their new
    // offset.
    viewport()->update();
}

// Converts the bar's value to unscaled pixels, rounded down: 450 at 150 percent is 300.
// SetScrollPosition is the way back.
int TGameBoard::ScrollPosition() const
{
    return verticalScrollBar()->value() * 100 / FScale;
}

void TGameBoard::SetScrollPosition(int Y)
{
    verticalScrollBar()->setValue(Y * FScale / 100);
}

void TGameBoard::TicketsChanged(const QList<int> &Tickets)
{
    // Sizes and positions are in scaled pixels here, to be comparable with the bar's value.
    // Tickets out of sight are skipped, as they are drawn from the current game when scrolled to.
    const int h = FGame.TicketHeight() * FScale / 100, top = verticalScrollBar()->value();
    const QRect sight(0, top, viewport()->width(), viewport()->height());
    for (int n : Tickets) {
        const QRect r(0, (n - 1) * h, PictureWidth * FScale / 100 + 1, h + 1);
        if (r.intersects(sight))
            viewport()->update(r.translated(0, -top));
    }
}

// Finds the item a name stands for. Kind stays None for a malformed name, a ticket out of range or
// something the ticket does not show now, so a cross can be found only while its cell is crossed.
TGameBoard::TItem TGameBoard::Parse(const QString &Name) const
{
    TItem item;
    const qsizetype bar = Name.indexOf(u'_');
    if (bar < 0)
        return item;
    // The head keeps its underscore, so "Image_" cannot be taken for "Imagemig1_". "Labelcb_3_2_4"
    // splits into "Labelcb_" and "3_2_4".
    const QStringView head = QStringView(Name).left(bar + 1), rest = QStringView(Name).mid(bar + 1);
    const bool vl = FGame.Lottery() == LotteryVL;
    auto ticketOk = [this](int N) { return N >= 1 && N <= FGame.TicketCount(); };
    auto one = [&](TItem::TKind Kind) {
        const QList<int> v = NameNumbers(rest, 1);
        if (!v.isEmpty() && ticketOk(v[0])) {
            item.Kind = Kind;
            item.Ticket = v[0];
        }
    };
    if (head == u"Image_")
        return one(TItem::Picture), item;
    // The ring is drawn only on tickets that are not LotteryVL, so for LotteryVL the name finds
    // nothing.
    if (head == u"InfoKrug_")
        return vl ? item : (one(TItem::Ring), item);
    if (head == u"Labelcb_" || head == u"ImageKrest_") {
        const QList<int> v = NameNumbers(rest, 3);
        // The order matters: HasCell indexes the ticket and its cells without a check of its own,
        // so it may be reached only after the three ranges have been tested.
        if (v.isEmpty() || !ticketOk(v[0]) || v[1] < 1 || v[1] > 6 || v[2] < 1 || v[2] > 9
            || !FGame.HasCell(v[0], v[1], v[2]))
            return item;
        const bool cross = head == u"ImageKrest_";
        if (cross && !FGame.IsCrossed(v[0], v[1], v[2]))
            return item;
        item.Kind = cross ? TItem::Cross : TItem::Number;
        item.Ticket = v[0];
        item.Row = v[1];
        item.Col = v[2];
        return item;
    }
    if (head == u"WinImage_") {
        const QList<int> v = NameNumbers(rest, 2);
        // HasWinMark checks the tour but not the ticket, so ticketOk comes first. The tour is kept
        // in Row, and being 1 to 5 it is a valid index into FWin for LocalRect.
        if (!v.isEmpty() && ticketOk(v[0]) && FGame.HasWinMark(v[0], v[1])) {
            item.Kind = TItem::WinMark;
            item.Ticket = v[0];
            item.Row = v[1];
        }
        return item;
    }
    // "Imagemig" has 8 characters, so head[8] is the digit and the tenth character is the
    // underscore. The size is tested first to keep head[8] in range. Row then holds the place, 1
    // to 3.
    if (vl && head.size() == 10 && head.startsWith(u"Imagemig") && head[8] >= u'1' && head[8] <= u'3') {
        const int k = head[8].unicode() - u'0';
        const QList<int> v = NameNumbers(rest, 1);
        if (!v.isEmpty() && ticketOk(v[0]) && FGame.MigMarked(v[0], k)) {
            item.Kind = TItem::MigMark;
            item.Ticket = v[0];
            item.Row = k;
        }
        return item;
    }
    const TLabelDef *defs = vl ? VLLabels : SLLabels;
    for (int i = 0; i < LabelCount; ++i)
        if (head == QLatin1String(defs[i].Prefix)) {
            one(TItem::Label);
            // Index is set even when the ticket number was refused; Kind tells whether the item
            // counts.
            item.Index = i;
            break;
        }
    return item;
}

// Index follows the order of SLLabels or VLLabels. For LotteryVL the indexes 4 to 6 are the three
// words of "Миг удачи", so Index - 3 gives 1 to 3.
QString TGameBoard::LabelText(int Ticket, int Index) const
{
    const QString n = QString::number(Ticket);
    if (FGame.Lottery() == LotteryVL) {
        switch (Index) {
        case 0:
            return n;
        case 1:
            return FGame.NomTir();
        case 2:
            return FormatDrawDate(LotteryVL, FGame.DataTir());
        case 3:
            return VLSeriaNomerText(FGame.Seria(Ticket), FGame.Nomer(Ticket));
        default:
            return FGame.MigText(Ticket, Index - 3);
        }
    }
    switch (Index) {
    case 0:
        return n;
    case 1:
        return FGame.NomTir();
    case 2:
        return SLSeriaText(FGame.NomTir());
    case 3:
        return SLEfirText(FGame.DataTir());
    case 4:
        return SLChannelText(0);
    case 5:
        return SLChannelText(1);
    default:
        return SLNomerText(FGame.Nomer(Ticket));
    }
}

namespace {
const QFont &FontOf(
    TFontKind Kind, const QFont &WindowBold, const QFont &A7, const QFont &A8, const QFont &A12)
{
    switch (Kind) {
    case Arial7:
        return A7;
    case Arial8:
        return A8;
    case Arial12:
        return A12;
    default:
        return WindowBold;
    }
}
} // namespace

// Gives the place within the item's own ticket, unscaled. Item must come from Parse or be filled
// as carefully, since Row, Col and Index are used as array indexes unchecked.
QRect TGameBoard::LocalRect(const TItem &Item) const
{
    const bool vl = FGame.Lottery() == LotteryVL;
    const TCellTable &cells = vl ? VLCellPos : SLCellPos;
    switch (Item.Kind) {
    case TItem::Picture:
        return QRect(QPoint(0, 0), FPicture.deviceIndependentSize().toSize());
    case TItem::Ring:
        return QRect(4, 179, 38, 32);
    case TItem::Number: {
        const TCellPos &p = cells[Item.Row - 1][Item.Col - 1];
        return QRect(p.X, p.Y, 14, 13);
    }
    // A cross shares its top left corner with the number but has the size of its picture, not 14
    // by 13.
    case TItem::Cross: {
        const TCellPos &p = cells[Item.Row - 1][Item.Col - 1];
        return QRect(QPoint(p.X, p.Y), FCross.deviceIndependentSize().toSize());
    }
    case TItem::MigMark:
        return QRect(MigLefts[Item.Row - 1] - 3, 195, 28, 19);
    case TItem::WinMark:
        return QRect(QPoint(WinMarkLeft(FGame.Lottery()), WinMarkTop(FGame.Lottery(), Item.Row)),
            FWin[Item.Row - 1].deviceIndependentSize().toSize());
    case TItem::Label: {
        const TLabelDef &d = (vl ? VLLabels : SLLabels)[Item.Index];
        if (!d.Rect.isEmpty())
            return d.Rect;
        // Sized to its text, as a label that fits itself to what it shows.
        const QFontMetrics fm(FontOf(d.Font, FWindowBold, FArial7, FArial8, FArial12));
        // Only the size of the measured text is used, so the alignment inside the 2000 wide
        // rectangle does not move the label; it starts at the table's corner.
        const QSize size
            = fm.boundingRect(QRect(0, 0, 2000, 2000), int(d.Align), LabelText(Item.Ticket, Item.Index))
                  .size();
        return QRect(d.Rect.topLeft(), size);
    }
    case TItem::None:
        break;
    }
    return {};
}

bool TGameBoard::HasItem(const QString &Name) const
{
    return Parse(Name).Kind != TItem::None;
}

// The result is in unscaled pixels from the top of the whole strip, with neither scroll position
// nor scale applied. An item of ticket 3 lies two ticket heights below its LocalRect.
QRect TGameBoard::ItemRect(const QString &Name) const
{
    const TItem item = Parse(Name);
    if (item.Kind == TItem::None)
        return {};
    return LocalRect(item).translated(0, (item.Ticket - 1) * FGame.TicketHeight());
}

// Only labels and cell numbers have a text; pictures, marks and unknown names give an empty
// string.
QString TGameBoard::ItemText(const QString &Name) const
{
    const TItem item = Parse(Name);
    if (item.Kind == TItem::Label)
        return LabelText(item.Ticket, item.Index);
    if (item.Kind == TItem::Number)
        return FGame.CellText(item.Ticket, item.Row, item.Col);
    return {};
}

// Draws one ticket with its top left corner at the painter's origin. Later steps cover earlier
// ones: background, ring, labels, numbers, crosses, win marks and last the frame of the win.
void TGameBoard::PaintTicket(QPainter &P, int Ticket) const
{
    const bool vl = FGame.Lottery() == LotteryVL;
    P.drawPixmap(0, 0, FPicture);
    if (!vl) {
        P.save();
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(QPen(Qt::black, 2));
        P.setBrush(Qt::NoBrush);
        // The inset of 1 keeps the pen, 2 wide, inside the rectangle that LocalRect reports for
        // the ring.
        P.drawEllipse(QRectF(4, 179, 38, 32).adjusted(1, 1, -1, -1));
        P.restore();
    }
    const TLabelDef *defs = vl ? VLLabels : SLLabels;
    TItem label;
    label.Kind = TItem::Label;
    label.Ticket = Ticket;
    for (int i = 0; i < LabelCount; ++i) {
        label.Index = i;
        const TLabelDef &d = defs[i];
        P.setFont(FontOf(d.Font, FWindowBold, FArial7, FArial8, FArial12));
        P.setPen(d.Red ? Qt::red : Qt::black);
        const QString text = LabelText(Ticket, i);
        // Labels without a size of their own go through LocalRect, so what is painted matches what
        // ItemRect answers.
        const QRect r = d.Rect.isEmpty() ? LocalRect(label) : d.Rect;
        P.drawText(r, int(d.Align) | Qt::TextExpandTabs, text);
    }
    const TCellTable &cells = vl ? VLCellPos : SLCellPos;
    P.setFont(FWindowBold);
    P.setPen(Qt::black);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 9; ++c)
            if (FGame.HasCell(Ticket, r, c)) {
                const TCellPos &p = cells[r - 1][c - 1];
                P.drawText(QRect(p.X, p.Y, 14, 13), Qt::AlignCenter | Qt::TextExpandTabs,
                    FGame.CellText(Ticket, r, c));
            }
    // Crosses have a pass of their own after all the numbers, so a cross reaching past its cell is
    // not overwritten by a neighbouring number.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 9; ++c)
            if (FGame.IsCrossed(Ticket, r, c)) {
                const TCellPos &p = cells[r - 1][c - 1];
                P.drawPixmap(p.X, p.Y, FCross);
            }
    if (vl)
        for (int k = 1; k <= 3; ++k)
            if (FGame.MigMarked(Ticket, k))
                P.drawPixmap(MigLefts[k - 1] - 3, 195, FMigCross);
    for (int tour = 1; tour <= 5; ++tour)
        if (FGame.HasWinMark(Ticket, tour))
            P.drawPixmap(WinMarkLeft(FGame.Lottery()), WinMarkTop(FGame.Lottery(), tour), FWin[tour - 1]);
    // The row, table or card that won, framed in its tour's colour: the
    // latest win of the ticket.
    const TWin *last = nullptr;
    // Wins stand in the order they came, so the last match is the latest. A win whose Rows is 0
    // gets no frame.
    for (const TWin &w : FGame.Wins())
        if (w.Ticket == Ticket)
            last = &w;
    if (last && last->Rows) {
        P.save();
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(QPen(TourColor(last->Tour), 2));
        P.setBrush(Qt::NoBrush);
        // Adjacent winning rows share one frame. Rows 7, bits 0 to 2, gives a single box from the
        // first to the third row; Rows 5, bits 0 and 2, gives two boxes of one row each.
        for (int r = 0; r < 6; ++r) {
            if (!(last->Rows & (1 << r)) || (r > 0 && (last->Rows & (1 << (r - 1)))))
                continue;
            int end = r;
            while (end + 1 < 6 && (last->Rows & (1 << (end + 1))))
                ++end;
            // QRect built from two points includes the second one, so +13 and +12 reach the last
            // pixel of a 14 by 13 cell. The box is then widened by 3 on each side.
            const QRect box = QRect(
                QPoint(cells[r][0].X, cells[r][0].Y), QPoint(cells[end][8].X + 13, cells[end][8].Y + 12))
                                  .adjusted(-3, -3, 3, 3);
            P.drawRoundedRect(box, 3, 3);
            // Continues after the framed run, so its other rows do not start boxes of their own.
            r = end;
        }
        P.restore();
    }
}

void TGameBoard::paintEvent(QPaintEvent *Event)
{
    QPainter p(viewport());
    // Between whole ratios (1.25x, 1.5x) the pictures of 2x are scaled down:
    // smoothly, or the grid's lines come out of uneven widths.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio))
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal s = FScale / 100.0;
    p.scale(s, s);
    const int h = FGame.TicketHeight();
    const int top = verticalScrollBar()->value() * 100 / FScale;
    // The area to repaint is turned back into unscaled pixels; the added 1 covers the fraction
    // that int() cuts off.
    const QRect area(QPoint(int(Event->rect().left() / s), int(Event->rect().top() / s)),
        QPoint(int(Event->rect().right() / s) + 1, int(Event->rect().bottom() / s) + 1));
    // Only tickets touching the area are drawn. With tickets 200 high, a top of 450 and an area
    // from 0 to 300, first is 450 / 200 + 1 = 3 and last is 750 / 200 + 1 = 4. Without tickets
    // last is 0 and the loop does not run.
    const int first = std::max(1, (top + area.top()) / h + 1);
    const int last = std::min(FGame.TicketCount(), (top + area.bottom()) / h + 1);
    for (int n = first; n <= last; ++n) {
        p.save();
        p.translate(0, (n - 1) * h - top);
        // The clip keeps a ticket's drawing, such as a long label, from spilling onto the next
        // ticket; save and restore undo it together with the shift.
        p.setClipRect(QRect(0, 0, PictureWidth, h));
        PaintTicket(p, n);
        p.restore();
    }
}
