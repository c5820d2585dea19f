#pragma once
// The ticket being typed on the entry page, without widgets: the 6 x 9 grid,
// the current row and the board's selected numbers. The page mirrors it.
#include "storage/DrawFile.h"

#include <functional>

class TTicketEntry {
public:
    // The picture follows every cell: Text empty when the cell was emptied.
    std::function<void(int Row, int Col, const QString &Text)> OnCell;
    // A board panel changed state.
    std::function<void(int Number, bool Selected)> OnPanel;

    // The number in a cell, 0 for none.
    int Cell(int Row, int Col) const { return FGrid[Row][Col]; }
    const TTicketGrid &Grid() const { return FGrid; }
    int CurrentRow() const { return FRow; }
    void SetCurrentRow(int Row) { FRow = qBound(0, Row, 5); }

    bool RowComplete(int Row) const;
    bool TicketComplete() const;
    int Count() const;

    // A click on panel N (by mouse, by the typed number, or by the program
    // while it releases a number). False when the click was refused.
    bool Panel1Click(int Number);
    // Takes the number out of a cell, freeing its panel; false for an empty cell.
    bool ReleaseCell(int Row, int Col);
    // Empties the grid, frees every panel, row 1 again.
    void Clear();
    // A stored ticket's numbers in place of the grid's (those that keep the
    // grid's rules), their panels selected; row 1 is current.
    void Load(const TTicketGrid &Grid);

private:
    void PlaceNumber(int Number);
    void SetSelected(int Number, bool On);
    void SetCell(int Row, int Col, int Number);

    TTicketGrid FGrid {};
    bool FSelected[91] = {};
    int FRow = 0;
    bool FReleasingNumber = false;
};

// A typed number: a whole number from 1 to 90, or 0 when the text is none.
int ParseBoardNumber(const QString &text);
// A "Миг удачи" value: empty or a whole number from 0 to 90.
bool ValidMigText(const QString &text);
