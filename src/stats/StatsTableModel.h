/*
 * Presents one TStatsTable to a table view, read-only. SetTable swaps in the whole table between
 * the reset calls, so views drop the old sizes and cells before they ask for the new ones.
 */
#pragma once
#include "statsmodel/DrawStats.h"

#include <QAbstractTableModel>

// The table beside a chart: the very rows its CSV holds.
class TStatsTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetTable(const TStatsTable &Table)
    {
        beginResetModel();
        FTable = Table;
        endResetModel();
    }
    const TStatsTable &Table() const { return FTable; }
    int rowCount(const QModelIndex &Parent = {}) const override
    {
        // A valid parent is a cell, and the cells of a flat table have no children.
        return Parent.isValid() ? 0 : int(FTable.Rows.size());
    }
    int columnCount(const QModelIndex &Parent = {}) const override
    {
        return Parent.isValid() ? 0 : int(FTable.Header.size());
    }
    QVariant data(const QModelIndex &Index, int Role) const override
    {
        // value() yields an empty text for a row shorter than the header, where indexing would run
        // past its end.
        if (Role == Qt::DisplayRole)
            return FTable.Rows.value(Index.row()).value(Index.column());
        if (Role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override
    {
        if (Role == Qt::DisplayRole && Orientation == Qt::Horizontal)
            return FTable.Header.value(Section);
        return {};
    }

private:
    TStatsTable FTable;
};
