/*
 * Words the result of a typed number from two states: a snapshot taken before the entry changes
 * and the entry afterwards. The snapshot must come first, because the replaced number may be gone
 * once the new one is in.
 */
#include "entry/EntrySpeech.h"

TEntryBefore EntryBefore(const TTicketEntry &Entry, int Number)
{
    TEntryBefore b;
    b.Row = Entry.CurrentRow();
    const int col = GridColumnOf(Number);
    // A negative column means no cell to look in, so nothing counts as replaced.
    b.Old = col >= 0 ? Entry.Cell(b.Row, col) : 0;
    for (int r = 0; r < 6 && !b.Selected; ++r)
        for (int c = 0; c < 9 && !b.Selected; ++c)
            b.Selected = Entry.Cell(r, c) == Number;
    b.TicketComplete = Entry.TicketComplete();
    return b;
}

QString EntrySpeech(const TEntryBefore &Before, const TTicketEntry &Entry, int Number, bool Accepted)
{
    const QString n = QString::number(Number);
    if (!Accepted) {
        // Tested first: on a full ticket even a repeated number gets the advice to save.
        if (Before.TicketComplete)
            return QStringLiteral("Все 30 чисел введены: сохраните билет.");
        if (Before.Selected)
            return QStringLiteral("Число ") + n + QStringLiteral(" уже есть на билете.");
        return QStringLiteral("Ряд %1 заполнен: выберите другой ряд.").arg(Before.Row + 1);
    }
    int inRow = 0;
    for (int c = 0; c < 9; ++c)
        inRow += Entry.Cell(Before.Row, c) != 0;
    QString s = n;
    if (Before.Old != 0 && Before.Old != Number)
        s += QStringLiteral(" вместо ") + QString::number(Before.Old);
    s += QStringLiteral(" — ряд %1").arg(Before.Row + 1);
    if (Entry.TicketComplete())
        s += QStringLiteral(" заполнен; все 30 чисел введены, сохраните билет.");
    else if (Entry.RowComplete(Before.Row))
        s += QStringLiteral(" заполнен; дальше ряд %1.").arg(Entry.CurrentRow() + 1);
    else
        s += QStringLiteral(", %1 из 5.").arg(inRow);
    return s;
}
