#pragma once
#include <QString>

// A whole sum of roubles in Russian words, capitalised, with the word for
// roubles and a full stop: 121 gives "Сто двадцать один рубль.". Sums below 0
// or above 999 999 999 999 give an empty text.
QString AmountInWords(qint64 Amount);
