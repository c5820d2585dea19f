/*
 * Shows the tickets of a game as a table, one row each, and styles its cells. The model copies no
 * ticket data: data asks the game each time, so the game must outlive the model. Only the row
 * count is kept, so Reset must follow a change in the number of tickets, while Refresh is enough
 * when their contents change. The delegate learns through HitRole which rows to mark red.
 */
#include "game/GameListModel.h"

#include "game/Game.h"

TGameListModel::TGameListModel(const TGame &Game, QObject *Parent)
    : QAbstractTableModel(Parent)
    , FGame(Game)
{
}

int TGameListModel::rowCount(const QModelIndex &Parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return Parent.isValid() ? 0 : FRows;
}

int TGameListModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : ColumnCount;
}

QVariant TGameListModel::data(const QModelIndex &Index, int Role) const
{
    // Rows count from 0 and tickets from 1. The count is checked against the game and not FRows,
    // because the game may already hold fewer tickets while Reset has not run yet.
    const int n = Index.row() + 1;
    if (!Index.isValid() || n > FGame.TicketCount())
        return {};
    switch (Role) {
    case Qt::DisplayRole:
        switch (Index.column()) {
        case ColumnN:
            return QString::number(n);
        case ColumnBilet:
            return FGame.BiletText(n);
        case ColumnState:
            return FGame.StateText(n);
        case ColumnPrize:
            return FGame.Prize(n);
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        // An empty value leaves the number column to the view's default alignment.
        return Index.column() == ColumnN ? QVariant() : QVariant(Qt::AlignCenter);
    case Qt::ToolTipRole:
        // The narrow column may cut a series and number.
        if (Index.column() == ColumnBilet)
            return FGame.BiletText(n).toHtmlEscaped();
        // Only a ticket in the Leader state gets this hint; awaiting 7 and 45, it reads "Ждёт 7
        // или 45".
        if (Index.column() == ColumnState && FGame.State(n) == TTicketState::Leader) {
            QStringList numbers;
            for (int a : FGame.Awaited(n))
                numbers.append(QString::number(a));
            return QStringLiteral("Ждёт ") + numbers.join(QStringLiteral(" или "));
        }
        return {};
    case Qt::AccessibleTextRole:
        // What the red number and an empty cell say to a reader.
        switch (Index.column()) {
        case ColumnN:
            return FGame.HitMarker(n) ? QString::number(n) + QStringLiteral(", число на билете")
                                      : QString::number(n);
        case ColumnBilet:
            return QStringLiteral("Билет ") + FGame.BiletText(n);
        case ColumnState:
            return FGame.StateText(n).isEmpty() ? QStringLiteral("Состояние: нет")
                                                : QStringLiteral("Состояние: ") + FGame.StateText(n);
        case ColumnPrize:
            return FGame.Prize(n).isEmpty() ? QStringLiteral("Выигрыш: нет")
                                            : QStringLiteral("Выигрыш: ") + FGame.Prize(n);
        default:
            return {};
        }
    case HitRole:
        return FGame.HitMarker(n) ? 1 : 0;
    default:
        return {};
    }
}

QVariant TGameListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    // Indexed by section, so the captions must keep the order of the columns, and a new column
    // needs one here.
    static const char *const captions[] = { "N", "Билет", "Состояние", "Выйгрыш" };
    return Section >= 0 && Section < ColumnCount ? QString::fromUtf8(captions[Section]) : QVariant();
}

void TGameListModel::Reset()
{
    beginResetModel();
    // The count changes between begin and end, as Qt requires, so views drop their old indexes
    // before they see the new rows.
    FRows = FGame.TicketCount();
    endResetModel();
}

void TGameListModel::Refresh()
{
    // An empty table has no last row to name, so nothing is sent. No roles are listed, which tells
    // views that all of them may have changed.
    if (FRows > 0)
        emit dataChanged(index(0, 0), index(FRows - 1, ColumnCount - 1));
}

void TGameListDelegate::StyleCell(QStyleOptionViewItem *o, const QModelIndex &index) const
{
    const bool hit = index.data(TGameListModel::HitRole).toInt() == 1;
    QColor colour = Qt::black;
    bool bold = false;
    switch (index.column()) {
    case TGameListModel::ColumnN:
        colour = hit ? QColor(Qt::red) : QColor(Qt::black);
        bold = hit;
        break;
    case TGameListModel::ColumnState:
        colour = hit ? QColor(Qt::red) : QColor(0, 0, 0x80);
        bold = true;
        break;
    case TGameListModel::ColumnPrize:
        colour = QColor(0x80, 0, 0);
        break;
    default:
        break;
    }
    o->palette.setColor(QPalette::Text, colour);
    // The same colour is set for selected text, so selecting a row does not hide the red of a hit.
    o->palette.setColor(QPalette::HighlightedText, colour);
    // Set before the text is fitted, because the width is measured with this font.
    o->font.setBold(bold);
    if (index.column() == TGameListModel::ColumnBilet)
        o->text = FittedBiletText(o->text, QFontMetrics(o->font), o->rect.width() - 6);
}

QString FittedBiletText(const QString &Text, const QFontMetrics &Metrics, int Width)
{
    // The number tells the tickets apart: the series gives way, never the number.
    if (Metrics.horizontalAdvance(Text) <= Width)
        return Text;
    // A text without the sign has no part known to be the number, so it is returned whole even
    // when too wide.
    const qsizetype sign = Text.indexOf(QStringLiteral("№"));
    if (sign < 0)
        return Text;
    const QString number = Text.mid(sign);
    // The series gets what the number and one space leave. At 7 pixels a character and Width 70,
    // "Серия 12 №345" needs 91; " №345" takes 35, the other 35 hold "Сери…", and the result is
    // "Сери… №345".
    const int left = Width - Metrics.horizontalAdvance(QLatin1Char(' ') + number);
    const QString series = Text.left(sign).trimmed();
    const QString shown = left > 0 ? Metrics.elidedText(series, Qt::ElideRight, left) : QString();
    // A lone ellipsis says nothing, so a series cut down to that is dropped and the number stands
    // alone.
    return shown.size() > 1 ? shown + QLatin1Char(' ') + number : number;
}
