#include "storage/SystemError.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace {

struct TErrnoText {
    int Errno;
    const char *Text;
};

const TErrnoText Texts[] = {
    { ENOENT, "нет такого файла или папки" },
    { EACCES, "нет доступа" },
    { EPERM, "операция не разрешена" },
    { EEXIST, "файл уже существует" },
    { EISDIR, "это папка, а не файл" },
    { ENOTDIR, "часть пути не является папкой" },
    { ENOTEMPTY, "папка не пуста" },
    { EROFS, "диск доступен только для чтения" },
    { ENOSPC, "на диске не осталось места" },
    { EDQUOT, "на диске не осталось места (исчерпана квота)" },
    { EFBIG, "файл слишком велик: на диске нет места для него" },
    { EIO, "ошибка ввода-вывода: диск неисправен или отключен" },
    { ENAMETOOLONG, "слишком длинное имя файла" },
    { EMFILE, "открыто слишком много файлов" },
    { ENFILE, "открыто слишком много файлов" },
    { EBUSY, "файл занят другой программой" },
    { ETXTBSY, "файл занят другой программой" },
    { EXDEV, "файлы лежат на разных дисках" },
    { ENOMEM, "недостаточно памяти" },
    { EINVAL, "недопустимый аргумент" },
    { ELOOP, "слишком много символических ссылок" },
    { ENXIO, "нет такого устройства" },
    { ENODEV, "нет такого устройства" },
    { EAGAIN, "ресурс временно недоступен" },
    { EINTR, "операция прервана" },
    { ECONNREFUSED, "соединение отвергнуто" },
    { ETIMEDOUT, "время ожидания истекло" },
};

// The system's English texts, as Qt and libzip pass them on, back to errno.
const QHash<QString, int> &EnglishTexts()
{
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        for (int e = 1; e < 134; ++e)
            m.insert(QString::fromLocal8Bit(std::strerror(e)), e);
        return m;
    }();
    return map;
}

} // namespace

QString SystemErrorText(int Errno)
{
    for (const TErrnoText &t : Texts)
        if (t.Errno == Errno)
            return QString::fromUtf8(t.Text);
    return QStringLiteral("системная ошибка %1").arg(Errno);
}

int ErrnoOfText(const QString &Text)
{
    return EnglishTexts().value(Text, 0);
}

QString FileErrorText(const QFileDevice &File, const QString &Path)
{
    if (const int e = ErrnoOfText(File.errorString()))
        return SystemErrorText(e);
    // No reason given (a short write): a disk with next to no room left is why.
    const QString where = Path.isEmpty() ? File.fileName() : Path;
    if (!where.isEmpty()) {
        const QStorageInfo disk(QFileInfo(where).absolutePath());
        if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < 64 * 1024)
            return DiskFullText;
    }
    switch (File.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("ошибка чтения");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return QStringLiteral("ошибка записи");
    case QFileDevice::OpenError:
        return QStringLiteral("файл не открывается");
    case QFileDevice::PermissionsError:
        return QStringLiteral("нет доступа");
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
        return QStringLiteral("файл не удаётся переименовать или скопировать");
    case QFileDevice::RemoveError:
        return QStringLiteral("файл не удаётся удалить");
    default:
        return QStringLiteral("неизвестная ошибка");
    }
}
