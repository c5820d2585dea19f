/*
 * Writes prize numbers as text, reads them back and adds them. Adding reads both texts as doubles,
 * sums them and sends the total through the formatter, which takes the digits and exponent from
 * printf and places the decimal separator by hand. Nothing is kept between calls; failures come
 * back as false or as the old text.
 */
#include "game/Prize.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

QString FormatPrize(double Value)
{
    const QLocale locale;
    if (!std::isfinite(Value))
        return locale.toString(Value);
    if (Value == 0)
        return QStringLiteral("0");

    // Round to 15 significant digits first: the rounding may carry into the
    // next power of ten, and the exponent decides the form.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(Value));
    const QString e = QString::fromLatin1(buf); // d.dddddddddddddde[+-]xx
    const int ePos = e.indexOf(QLatin1Char('e'));
    // 1500.5 prints as "1.50050000000000e+03": the separator is skipped, exponent is 3, and
    // dropping the trailing zeros leaves "15005", later split after four digits.
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    const QString point = locale.decimalPoint();
    QString text;
    if (exponent < -5 || exponent >= 15) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += point + digits.mid(1);
        text += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero goes between the separator and the
        // digit.
        text = QLatin1Char('0') + point + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(exponent + 1) + point + digits.mid(exponent + 1);
    }
    return Value < 0 ? locale.negativeSign() + text : text;
}

bool ReadPrize(const QString &Text, double *Value)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return false;
    // "1 500" or "1,500" is more likely a slip than a thousand and a half.
    for (QLocale locale : { QLocale(), QLocale::c() }) {
        locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double v = locale.toDouble(t, &ok);
        if (ok && std::isfinite(v)) {
            if (Value)
                *Value = v;
            return true;
        }
    }
    return false;
}

QString AddPrize(const QString &Old, const QString &Sum)
{
    if (Old.isEmpty())
        return Sum;
    double sum = 0;
    if (!ReadPrize(Sum, &sum))
        return Old;
    double old = 0;
    // The result may be ignored: a failed read leaves old at 0.
    ReadPrize(Old, &old);
    const double total = old + sum;
    return std::isfinite(total) ? FormatPrize(total) : Old;
}
