// Feeds arbitrary bytes as the update server's description of a version: read
// as the window reads it, it must give a version and lines or an
// EDataFileError, never a crash.
#include "storage/DataFile.h"
#include "update/UpdateCheck.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path
        = QDir::tempPath() + QStringLiteral("/tiravo-fuzz-newver-%1.dat").arg(::getpid());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    try {
        const TVersionInfo info = ReadVersionFile(path);
        IsOffer(info.Ver);
        for (const QString &line : info.Annotation.mid(0, 1000))
            (void)line.toHtmlEscaped();
        ProgressText(static_cast<qint64>(size), static_cast<qint64>(info.Ver.size()) - 1);
    } catch (const EDataFileError &) {
    }
    return 0;
}
