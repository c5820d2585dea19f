#pragma once
// The ticket list of the game page, "IgraListView", as a table over the game:
// a row a ticket, the columns "N", "Билет", "Состояние" and "Выйгрыш", and
// each row's hit marker. It asks the game for what the view shows.
#include "widgets/TicketListDraw.h"

#include <QAbstractTableModel>
#include <QFontMetrics>

class TGame;

class TGameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { ColumnN, ColumnBilet, ColumnState, ColumnPrize, ColumnCount };
    static constexpr int HitRole = Qt::UserRole + 1; // 1 when the row's ticket was hit

    explicit TGameListModel(const TGame &Game, QObject *Parent = nullptr);

    int rowCount(const QModelIndex &Parent = {}) const override;
    int columnCount(const QModelIndex &Parent = {}) const override;
    QVariant data(const QModelIndex &Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

    // The game was opened or left: every row anew.
    void Reset();
    // States, hit markers or prizes changed: the rows in sight are painted again.
    void Refresh();

private:
    const TGame &FGame;
    int FRows = 0;
};

// The colours of the game's list on top of the shared row look: "N" red and bold
// for a hit ticket, the state bold (red for a hit, navy otherwise), the prize maroon.
// A "Билет" cell's text for Width pixels: as it stands when it fits, else the
// series shortened (or left out) and the number "№…" always whole.
QString FittedBiletText(const QString &Text, const QFontMetrics &Metrics, int Width);

class TGameListDelegate : public TTicketRowDelegate {
public:
    using TTicketRowDelegate::TTicketRowDelegate;

protected:
    void StyleCell(QStyleOptionViewItem *Option, const QModelIndex &Index) const override;
};
