#pragma once
#include <QByteArray>
#include <QString>

// Windows-1251 is the only text form on disk; QString is the only one in memory.
// Every conversion between them goes through these two functions.
namespace Cp1251 {
QString toUnicode(const char *data, qsizetype size);
inline QString toUnicode(const QByteArray &bytes)
{
    return toUnicode(bytes.constData(), bytes.size());
}
// Characters outside the code page become '?'.
QByteArray fromUnicode(const QString &text);
}
