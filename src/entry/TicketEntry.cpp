/*
 * Keeps the typed grid, the selected numbers and the current row in step. A click selects a number
 * and places it in the current row; replacing or removing a number goes back through the same
 * click with FReleasingNumber set, which turns it into a release. Changes to cells and panels pass
 * through two setters that also call the page's callbacks.
 */
#include "entry/TicketEntry.h"

bool TTicketEntry::RowComplete(int Row) const
{
    int n = 0;
    for (int v : FGrid[Row])
        n += v != 0;
    return n == 5;
}

int TTicketEntry::Count() const
{
    return GridCount(FGrid);
}

bool TTicketEntry::TicketComplete() const
{
    return Count() == 30;
}

// The callback fires only on a real change, so Clear can run over all 90 numbers cheaply.
void TTicketEntry::SetSelected(int Number, bool On)
{
    if (FSelected[Number] == On)
        return;
    FSelected[Number] = On;
    if (OnPanel)
        OnPanel(Number, On);
}

void TTicketEntry::SetCell(int Row, int Col, int Number)
{
    FGrid[Row][Col] = Number;
    if (OnCell)
        OnCell(Row, Col, Number ? QString::number(Number) : QString());
}

bool TTicketEntry::Panel1Click(int Number)
{
    if (Number < 1 || Number > 90)
        return false;
    // A full row takes no more numbers, but a release must still get through.
    if (!FReleasingNumber && RowComplete(FRow))
        return false;
    if (FSelected[Number]) {
        // A player's click on a selected number is refused; it is freed through its cell.
        if (!FReleasingNumber)
            return false;
        SetSelected(Number, false);
    } else {
        SetSelected(Number, true);
        PlaceNumber(Number);
    }
    // The fifth number moves typing to the next row; the last row, 5, stays current.
    if (RowComplete(FRow))
        FRow = qMin(FRow + 1, 5);
    return true;
}

// If 12 holds the column 15 needs, 12's panel is freed first, then 15 overwrites the cell.
void TTicketEntry::PlaceNumber(int Number)
{
    const int col = GridColumnOf(Number);
    const int old = FGrid[FRow][col];
    if (old != 0) {
        FReleasingNumber = true;
        Panel1Click(old);
        FReleasingNumber = false;
    }
    SetCell(FRow, col, Number);
}

bool TTicketEntry::ReleaseCell(int Row, int Col)
{
    const int n = FGrid[Row][Col];
    if (n == 0)
        return false;
    // The cell is emptied before the row check of the click, so that a number
    // taken out of a complete current row can be typed again into that row.
    SetCell(Row, Col, 0);
    FReleasingNumber = true;
    Panel1Click(n);
    FReleasingNumber = false;
    return true;
}

void TTicketEntry::Clear()
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            if (FGrid[r][c])
                SetCell(r, c, 0);
    for (int n = 1; n <= 90; ++n)
        SetSelected(n, false);
    FRow = 0;
}

void TTicketEntry::Load(const TTicketGrid &Grid)
{
    Clear();
    for (int r = 0; r < 6; ++r) {
        int inRow = 0;
        for (int c = 0; c < 9; ++c) {
            const int n = Grid[r][c];
            // What breaks the grid's rules (a file of another program) stays out.
            if (GridColumnOf(n) != c || FSelected[n] || inRow == 5)
                continue;
            SetSelected(n, true);
            SetCell(r, c, n);
            ++inRow;
        }
    }
    FRow = 0;
}

int ParseBoardNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // toInt alone ignores outer blanks, so comparing with the trimmed text is what turns " 5" into
    // 0.
    return ok && n >= 1 && n <= 90 && text == text.trimmed() ? n : 0;
}

bool ValidMigText(const QString &text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 && n <= 90;
}
