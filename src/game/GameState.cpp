/*
 * Helpers that keep no state: they add up prize texts, list the undrawn numbers and bring a typed
 * number into plain form.
 */
#include "game/GameState.h"

#include "game/Prize.h"

QString TotalWinnings(const QStringList &Prizes)
{
    double total = 0;
    for (const QString &p : Prizes) {
        double v = 0;
        if (!p.trimmed().isEmpty() && ReadPrize(p, &v))
            total += v;
    }
    return FormatPrize(total);
}

QString UndrawnNumbers(const bool (&Drawn)[91])
{
    QStringList out;
    for (int n = 1; n <= 90; ++n)
        if (!Drawn[n])
            out.append(QString::number(n));
    return out.join(QStringLiteral(", "));
}

QString NormalizedNumber(const QString &Typed)
{
    const QString t = Typed.trimmed();
    const bool signed_ = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'));
    const QString digits = signed_ ? t.mid(1) : t;
    // Nine digits always fit an int, so the conversion below cannot overflow. A lone sign leaves
    // no digits and gives the empty text.
    if (digits.isEmpty() || digits.size() > 9)
        return {};
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return QString::number(t.toInt());
}
