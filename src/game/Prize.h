#pragma once
// The prize column of the ticket list: its texts are numbers as the player typed
// them or as the last addition wrote them.
#include <QString>

// A number as the prize column writes it: the shortest form with at most 15
// significant digits, no thousands separators, the decimal separator of the
// user's locale; an exponent ("1E15", "1,5E-6") only below 0.00001 or from
// 10 to the 15th power on. 1500 gives "1500", 1500.5 "1500,5" in a Russian locale.
QString FormatPrize(double Value);

// Reads a prize text (blanks around it allowed) in the user's locale, else in
// the C locale. Thousands separators, infinities and NaN do not read. False
// when the text is not a number; Value (may be null) is then left alone.
bool ReadPrize(const QString &Text, double *Value);

// A prize after Sum is added to it: an empty Old becomes Sum as it stands,
// anything else FormatPrize(Old + Sum), an Old that does not read counting as 0.
// A Sum that does not read, or a total out of range, leaves Old as it was.
QString AddPrize(const QString &Old, const QString &Sum);
