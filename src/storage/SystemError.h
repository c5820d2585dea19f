#pragma once
// The platform's errors as the player reads them: in Russian, a full disk
// said as such. The system's own texts are English and mean little to him.
#include <QString>

class QFileDevice;

// The text for an errno value ("Нет такого файла или папки").
QString SystemErrorText(int Errno);
// What went wrong with File after a failed call. Path, when given, lets a
// short write with no reason given be told as a full disk when it is one.
QString FileErrorText(const QFileDevice &File, const QString &Path = QString());
// The errno value behind one of the system's English texts, 0 when none.
int ErrnoOfText(const QString &Text);
inline const QString DiskFullText = QStringLiteral("на диске не осталось места");
