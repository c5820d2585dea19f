/*
 * Shows the painted ticket board to assistive tools as a tree: a list of tickets, each a table of
 * cells. Qt asks the factory for the board's interface; tickets and cells are then made when first
 * asked for, registered with Qt and remembered by id. Texts, states and places are worked out anew
 * at each call from the board's named items, through one small reader that each ticket copies.
 * Cells point straight back at their ticket, so a parent deletes its children when it goes.
 */
#include "game/BoardAccessible.h"

#include "access/OwnAccessible.h"
#include "face/CellPos.h"
#include "game/GameBoard.h"
#include "game/GameState.h"
#include "game/PastDraw.h"
#include "storage/DrawFile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace {
class TBoardAccessible;

// What the board tells through its item names.
struct TBoardReader {
    // Turns null by itself when the board is destroyed. Apart from Alive and TicketCount the
    // methods use it untested, so a living board is their precondition.
    QPointer<TGameBoard> Board;

    bool Alive() const { return !Board.isNull(); }
    // The lottery is told by the presence of this one item; a board without it is read as "Ваше
    // лото".
    bool Superloto() const { return Board->HasItem(QStringLiteral("InfoKrug_1")); }
    int Pitch() const { return Superloto() ? TicketHeightSL : TicketHeightVL; }
    bool HasTicket(int N) const { return Board->HasItem(QStringLiteral("Image_%1").arg(N)); }
    // Finds the last ticket with few lookups by doubling and then halving, which relies on tickets
    // being numbered from 1 without gaps. With 5 tickets the first loop stops at lo 4, hi 8; then
    // 6 is missing, 5 is there, and the answer is 5.
    int TicketCount() const
    {
        if (!Alive() || !HasTicket(1))
            return 0;
        int lo = 1, hi = 2; // HasTicket(lo), and hi is to be found past the end
        while (HasTicket(hi)) {
            lo = hi;
            hi *= 2;
        }
        // Throughout, ticket lo exists and ticket hi does not, so lo is the last one when they are
        // neighbours.
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (HasTicket(mid) ? lo : hi) = mid;
        }
        return lo;
    }
    QString Number(int N, int Row, int Col) const
    {
        return Board->ItemText(TGameBoard::NumberLabelName(N, Row, Col));
    }
    bool Crossed(int N, int Row, int Col) const
    {
        return Board->HasItem(QStringLiteral("ImageKrest_%1_%2_%3").arg(N).arg(Row).arg(Col));
    }
    QString TicketName(int N) const
    {
        QString out;
        if (Superloto()) {
            QString no = Board->ItemText(QStringLiteral("Labelnb_%1").arg(N)); // "N 100001"
            // The printed "N " is dropped because the spoken name brings its own "№".
            if (no.startsWith(QLatin1String("N ")))
                no = no.mid(2);
            out = QStringLiteral("Билет №") + no;
        } else {
            const QString no = Board->ItemText(QStringLiteral("Labelnsg_%1").arg(N)); // "ВЛ-77 №1000001"
            out = no.startsWith(u'№') ? QStringLiteral("Билет ") + no
                                      : QStringLiteral("Билет ") + no.trimmed();
        }
        QStringList won;
        // Tours are tried in rising order, so they are also read out in that order; a ticket
        // without a win gets no ending.
        for (int t = 1; t <= 5; ++t)
            if (Board->HasItem(QStringLiteral("WinImage_%1_%2").arg(N).arg(t)))
                won.append(RomanTour(t));
        if (!won.isEmpty())
            out += QStringLiteral(", выиграл ") + won.join(QStringLiteral(", ")) + QStringLiteral(" тур");
        return out;
    }
    // Blank cells count neither as numbers nor as crossed: 15 numbers with 4 of them crossed read
    // "зачёркнуто 4 из 15". "Ваше лото" adds its "Миг удачи" numbers, leaving out the blank ones.
    QString Description(int N) const
    {
        int cells = 0, crossed = 0;
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 9; ++c)
                if (!Number(N, r, c).isEmpty()) {
                    ++cells;
                    crossed += Crossed(N, r, c);
                }
        QString out = QStringLiteral("зачёркнуто %1 из %2").arg(crossed).arg(cells);
        if (!Superloto()) {
            QStringList mig;
            for (int k = 1; k <= 3; ++k) {
                const QString m = Board->ItemText(QStringLiteral("Labelmig%1_%2").arg(k).arg(N));
                if (!m.isEmpty())
                    mig.append(m
                        + (Board->HasItem(QStringLiteral("Imagemig%1_%2").arg(k).arg(N))
                                ? QStringLiteral(" зачёркнут")
                                : QString()));
            }
            if (!mig.isEmpty())
                out += QStringLiteral("; Миг удачи: ") + mig.join(QStringLiteral(", "));
        }
        return out;
    }
    // A rectangle of the board's coordinates on the screen.
    QRect OnScreen(const QRect &R) const
    {
        // Keeps an empty rectangle empty instead of giving it a position on the screen.
        if (R.isEmpty())
            return {};
        const int s = Board->Scale();
        // The scroll position is in the board's unscaled units, so it is taken off before the
        // percentage is applied. At a scale of 150 with the board scrolled by 100, y 300 lies (300
        // - 100) * 150 / 100 = 300 pixels below the viewport's top.
        const QPoint at = Board->viewport()->mapToGlobal(
            QPoint(R.x() * s / 100, (R.y() - Board->ScrollPosition()) * s / 100));
        return QRect(at, R.size() * s / 100);
    }
    QRect TicketRect(int N) const { return OnScreen(Board->ItemRect(QStringLiteral("Image_%1").arg(N))); }
    QRect CellRect(int N, int Row, int Col) const
    {
        // The place comes from the cell table and not from a number item, so a blank cell has a
        // rectangle as well. Row, Col and N count from 1: ticket 3 starts two pitches down.
        const TCellPos &p = (Superloto() ? SLCellPos : VLCellPos)[Row - 1][Col - 1];
        return OnScreen(QRect(p.X, (N - 1) * Pitch() + p.Y, 14, 13));
    }
};

class TTicketAccessible;

// One cell, with no QObject behind it. It holds a plain pointer to its ticket, which stays good
// because the ticket deletes its cells in its destructor. FRow and FCol count from 1, as in the
// item names, while the table interface below counts from 0.
class TCellAccessible : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public TOwnAccessible {
public:
    TCellAccessible(TTicketAccessible *Ticket, int Row, int Col)
        : FTicket(Ticket)
        , FRow(Row)
        , FCol(Col)
    {
    }
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text T) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // The rectangle is empty once the ticket is no longer on the board, so the cell then
        // reports itself invisible.
        s.invisible = rect().isEmpty();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType T) override
    {
        // The cast to the exact base is needed: the result travels as void *, and with several
        // bases the table part has an address other than that of the object.
        return T == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                    : nullptr;
    }
    // The cell in its table.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol - 1; }
    int rowIndex() const override { return FRow - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    TTicketAccessible *FTicket;
    int FRow, FCol;
};

// One ticket as a table of 6 rows and 9 columns. It is tied to a ticket number and not to a
// particular draw: when the board changes, the same object reads the new ticket of that number, or
// becomes invalid if there is none.
class TTicketAccessible : public QAccessibleInterface,
                          public QAccessibleTableInterface,
                          public TOwnAccessible {
public:
    TTicketAccessible(const TBoardReader &Reader, int N)
        : R(Reader)
        , FN(N)
    {
    }
    ~TTicketAccessible() override
    {
        // The cells hold a plain pointer to this ticket and must not outlive it. Deleting by id
        // also removes them from Qt's register.
        for (QAccessible::Id id : std::as_const(FCells))
            QAccessible::deleteAccessibleInterface(id);
    }
    const TBoardReader R;
    int N() const { return FN; }

    bool isValid() const override { return R.Alive() && R.HasTicket(FN); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return R.Alive() ? R.Board->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        // Asked from Qt each time instead of being stored, so a destroyed board gives no parent
        // rather than a stale pointer.
        return R.Alive() ? QAccessible::queryAccessibleInterface(R.Board.data()) : nullptr;
    }
    QAccessibleInterface *child(int Index) const override
    {
        // Children run row by row: index 13 is row 13 / 9 + 1 = 2, column 13 % 9 + 1 = 5.
        return Index >= 0 && Index < 54 ? Cell(Index / 9 + 1, Index % 9 + 1) : nullptr;
    }
    int childCount() const override { return isValid() ? 54 : 0; }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        // Searching the cells made so far is enough, as a cell not yet made cannot be passed in.
        // The key is the child index itself.
        for (auto it = FCells.cbegin(); it != FCells.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == Child)
                return it.key();
        return -1;
    }
    QAccessibleInterface *childAt(int X, int Y) const override
    {
        // X and Y are screen coordinates, as CellRect gives them. A point in the gaps between
        // cells finds none.
        for (int i = 0; i < 54; ++i)
            if (R.CellRect(FN, i / 9 + 1, i % 9 + 1).contains(X, Y))
                return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text T) const override
    {
        if (!isValid())
            return {};
        if (T == QAccessible::Name)
            return R.TicketName(FN);
        if (T == QAccessible::Description)
            return R.Description(FN);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override { return isValid() ? R.TicketRect(FN) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType T) override
    {
        return T == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
    }
    // The table.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int Row, int Column) const override
    {
        return Row >= 0 && Row < 6 && Column >= 0 && Column < 9 ? Cell(Row + 1, Column + 1) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int Column) const override
    {
        return QStringLiteral("столбец %1").arg(Column + 1);
    }
    QString rowDescription(int Row) const override { return QStringLiteral("ряд %1").arg(Row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 9; }
    int rowCount() const override { return 6; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    // Returns the cell, making it at the first request. The key is the child index, and
    // indexOfChild relies on that. An id of 0 means not made yet. The cache is mutable and the
    // const is cast away because Qt's lookup methods, which end up here, are const.
    QAccessibleInterface *Cell(int Row, int Col) const
    {
        const int key = (Row - 1) * 9 + Col - 1;
        if (const QAccessible::Id id = FCells.value(key))
            return QAccessible::accessibleInterface(id);
        auto *cell = new TCellAccessible(const_cast<TTicketAccessible *>(this), Row, Col);
        FCells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int FN;
    mutable QHash<int, QAccessible::Id> FCells;
};

bool TCellAccessible::isValid() const
{
    return FTicket->isValid();
}
QWindow *TCellAccessible::window() const
{
    return FTicket->window();
}
QAccessibleInterface *TCellAccessible::parent() const
{
    return FTicket;
}
QAccessibleInterface *TCellAccessible::table() const
{
    return FTicket;
}
QString TCellAccessible::text(QAccessible::Text T) const
{
    // A cell has a name and no other text; once its ticket is gone it says nothing, which differs
    // from the "пусто" of a blank cell.
    if (T != QAccessible::Name || !isValid())
        return {};
    const TBoardReader &r = FTicket->R;
    return CellSpeech(r.Number(FTicket->N(), FRow, FCol), r.Crossed(FTicket->N(), FRow, FCol));
}
QRect TCellAccessible::rect() const
{
    return isValid() ? FTicket->R.CellRect(FTicket->N(), FRow, FCol) : QRect();
}

// The board: a list of tickets, made one by one as the reader asks for them.
class TBoardAccessible : public QAccessibleWidget, public TOwnAccessible {
public:
    // The reader can be filled in the body since no ticket is made before child is called; each
    // ticket then gets a copy of it.
    explicit TBoardAccessible(TGameBoard *Board)
        : QAccessibleWidget(Board, QAccessible::List)
    {
        R.Board = Board;
    }
    ~TBoardAccessible() override
    {
        // Each ticket in turn deletes its own cells.
        for (QAccessible::Id id : std::as_const(FTickets))
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return R.TicketCount(); }
    QAccessibleInterface *child(int Index) const override
    {
        // Checked against the board before the cache, so a remembered ticket that the board no
        // longer has is not handed out.
        if (Index < 0 || !R.HasTicket(Index + 1))
            return nullptr;
        if (const QAccessible::Id id = FTickets.value(Index + 1))
            return QAccessible::accessibleInterface(id);
        auto *t = new TTicketAccessible(R, Index + 1);
        // Kept by ticket number, from 1, while Index counts from 0. Registering puts the object in
        // Qt's care, and the id is what the destructor needs to delete it.
        FTickets.insert(Index + 1, QAccessible::registerAccessibleInterface(t));
        return t;
    }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        // A cell, or another kind of interface, is no direct child and gives -1.
        if (auto *t = dynamic_cast<const TTicketAccessible *>(Child))
            return t->isValid() ? t->N() - 1 : -1;
        return -1;
    }
    QAccessibleInterface *childAt(int X, int Y) const override
    {
        const QPoint p = R.Board->viewport()->mapFromGlobal(QPoint(X, Y));
        if (!R.Board->viewport()->rect().contains(p))
            return nullptr;
        // The way back from OnScreen: the scale is undone first, then the scroll position is
        // added. At a scale of 200 with the board scrolled by 300, viewport y 100 is 100 * 100 /
        // 200 + 300 = 350 on the board. Below the last ticket child finds nothing and gives null.
        const int n = (p.y() * 100 / R.Board->Scale() + R.Board->ScrollPosition()) / R.Pitch() + 1;
        return child(n - 1);
    }
    QString text(QAccessible::Text T) const override
    {
        // A name or description set on the widget itself goes before the ones made here.
        const QString own = QAccessibleWidget::text(T);
        if (!own.isEmpty())
            return own;
        if (T == QAccessible::Name)
            return QStringLiteral("Билеты");
        if (T == QAccessible::Description) {
            const int n = R.TicketCount();
            // Russian plural endings: 1 and 21 take none, 2 to 4 and 22 take "а", the rest "ов".
            // The test on n % 100 keeps 11 to 14 with "ов": 12 ends in 2, but is neither below 10
            // nor from 20 up.
            return QStringLiteral("%1 билет%2")
                .arg(n)
                .arg(n % 10 == 1 && n % 100 != 11 ? QString()
                        : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)
                        ? QStringLiteral("а")
                        : QStringLiteral("ов"));
        }
        return {};
    }

private:
    TBoardReader R;
    mutable QHash<int, QAccessible::Id> FTickets;
};
} // namespace

QString CellSpeech(const QString &Number, bool Crossed)
{
    // Blankness is tested first, so a cell without a number says "пусто" even when Crossed is set.
    if (Number.isEmpty())
        return QStringLiteral("пусто");
    return Crossed ? Number + QStringLiteral(", зачёркнут") : Number;
}

namespace {
QAccessibleInterface *BoardFactory(const QString &ClassName, QObject *Object)
{
    // Null for another class lets Qt go on to the other factories.
    if (ClassName == QLatin1String("TGameBoard"))
        if (auto *board = qobject_cast<TGameBoard *>(Object))
            return new TBoardAccessible(board);
    return nullptr;
}
} // namespace

void InstallBoardAccessible()
{
    // Makes a repeated call do nothing.
    static bool done = false;
    if (!done)
        QAccessible::installFactory(BoardFactory);
    done = true;
}
