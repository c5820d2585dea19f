/*
 * Spells a number by walking its decimal digits from left to right and appending a word for each.
 * The place of a digit, counted from the right, selects the helper for hundreds, tens or units,
 * and a flag for each group of three remembers whether it needs its group word. The number words
 * end in a space, so they join without separators; the rouble word is worked out from the number
 * itself and closes the text.
 */
#include "widgets/NumStr.h"

namespace {

// Indexed by digit; the words are built from these.
const QString Stems[10] = { QStringLiteral("ноль "), QStringLiteral("оди"), QStringLiteral("два"),
    QStringLiteral("три"), QStringLiteral("четыр"), QStringLiteral("пят"), QStringLiteral("шест"),
    QStringLiteral("сем"), QStringLiteral("восем"), QStringLiteral("девят") };

// Masculine forms; the feminine ones for one and two thousand are chosen in AmountInWords. From 5
// on the stem takes a soft sign: 5 gives "пять ".
QString UnitsWord(int d)
{
    switch (d) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("один ");
    case 2:
    case 3:
        return Stems[d] + QLatin1Char(' ');
    case 4:
        return QStringLiteral("четыре ");
    default:
        return Stems[d] + QStringLiteral("ь ");
    }
}

QString TensWord(int d)
{
    switch (d) {
    case 0:
    case 1: // a teen, worded with the next digit
        return {};
    case 2:
    case 3:
        return Stems[d] + QStringLiteral("дцать ");
    case 4:
        return QStringLiteral("сорок ");
    case 9:
        return QStringLiteral("девяносто ");
    // 5 to 8 are regular: 5 gives "пятьдесят ", 8 "восемьдесят ".
    default:
        return Stems[d] + QStringLiteral("ьдесят ");
    }
}

QString HundredsWord(int d)
{
    switch (d) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("сто ");
    case 2:
        return QStringLiteral("двести ");
    case 3:
        return QStringLiteral("триста ");
    case 4:
        return QStringLiteral("четыреста ");
    default:
        return Stems[d] + QStringLiteral("ьсот ");
    }
}

QString TeenWord(int u)
{
    switch (u) {
    case 0:
        return QStringLiteral("десять ");
    case 1: // the stem alone would lose one "н"
        return QStringLiteral("одиннадцать ");
    case 2:
        return QStringLiteral("двенадцать ");
    // The stem of 4 ends before its "е", so 4 gives "четырнадцать " here with no case of its own.
    default:
        return Stems[u] + QStringLiteral("надцать ");
    }
}

// The word of a group (thousands, millions or billions) after its units digit d;
// Many is the word after 5 to 9, a teen or a 0 that ends a group that is not empty.
QString GroupWord(int d, bool NotEmpty, const QString &One, const QString &Few, const QString &Many)
{
    if (d == 1)
        return One;
    if (d >= 2 && d <= 4)
        return Few;
    // With d 0 the flag decides: 200000 still needs "тысяч ", while the empty thousands of 1000000
    // get no word.
    if (d >= 5 || NotEmpty)
        return Many;
    return {};
}

QString RoubleWord(qint64 Amount)
{
    // A tens digit of 1 overrides the last digit: 12 % 100 / 10 is 1, so 12 takes "рублей", though
    // 2 alone takes "рубля".
    if (Amount % 100 / 10 == 1)
        return QStringLiteral("рублей");
    switch (Amount % 10) {
    case 1:
        return QStringLiteral("рубль");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("рубля");
    default:
        return QStringLiteral("рублей");
    }
}

} // namespace

// For 2014 the 2 at place 4 gives "две тысячи ", the 0 nothing, the 1 sets teen and the 4 then
// gives "четырнадцать "; the result is "Две тысячи четырнадцать рублей."
QString AmountInWords(qint64 Amount)
{
    // The limit is twelve digits, the highest place the group flags below know.
    if (Amount < 0 || Amount > 999'999'999'999LL)
        return {};
    const QString digits = QString::number(Amount);
    QString words;
    // Zero stands apart because the loop writes no word for a digit 0.
    if (Amount == 0) {
        words = Stems[0];
    } else {
        bool teen = false, thousands = false, millions = false, billions = false;
        const int n = int(digits.size());
        for (int i = 0; i < n; ++i) {
            const int d = digits.at(i).digitValue();
            const int p = n - i; // 1 at the units digit
            // Only the hundreds and tens of a group set its flag; a units digit other than 0 picks
            // the group word by itself.
            if (d != 0) {
                if (p == 5 || p == 6)
                    thousands = true;
                else if (p == 8 || p == 9)
                    millions = true;
                else if (p == 11 || p == 12)
                    billions = true;
            }
            // The digit before was a 1 in the tens place, so this is the units digit of the same
            // group and both become one word. In 12000 the 2 stands at place 4 and gives
            // "двенадцать тысяч ".
            if (teen) {
                words += TeenWord(d);
                if (p == 4)
                    words += QStringLiteral("тысяч ");
                else if (p == 7)
                    words += QStringLiteral("миллионов ");
                else if (p == 10)
                    words += QStringLiteral("миллиардов ");
                teen = thousands = millions = billions = false;
                continue;
            }
            switch (p % 3) {
            case 2:
                if (d == 1)
                    teen = true;
                else
                    words += TensWord(d);
                break;
            case 0:
                words += HundredsWord(d);
                break;
            default: // units place, then the group's word
                // "Тысяча" is feminine, so 1 and 2 need their own words; this is also why
                // GroupWord gets an empty word for one.
                if (p == 4) {
                    if (d == 1)
                        words += QStringLiteral("одна тысяча ");
                    else if (d == 2)
                        words += QStringLiteral("две тысячи ");
                    else
                        words += UnitsWord(d)
                            + GroupWord(
                                d, thousands, {}, QStringLiteral("тысячи "), QStringLiteral("тысяч "));
                    thousands = false;
                } else {
                    words += UnitsWord(d);
                    if (p == 7) {
                        words += GroupWord(d, millions, QStringLiteral("миллион "),
                            QStringLiteral("миллиона "), QStringLiteral("миллионов "));
                        millions = false;
                    } else if (p == 10) {
                        words += GroupWord(d, billions, QStringLiteral("миллиард "),
                            QStringLiteral("миллиарда "), QStringLiteral("миллиардов "));
                        billions = false;
                    }
                }
                break;
            }
        }
    }
    if (!words.isEmpty())
        words[0] = words.at(0).toUpper();
    return words + RoubleWord(Amount) + QLatin1Char('.');
}
