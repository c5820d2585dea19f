// Feeds arbitrary bytes as the archive of past draws: listing, loading every
// listed draw and the rows of the archive window must end in a result or an
// EArchiveError, never a crash, and a load must never leave anything but the
// draw file behind.
#include "storage/ArchiveStore.h"
#include "storage/DrawFile.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {
QString folder()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + QStringLiteral("/tiravo-fuzz-archive-%1").arg(::getpid());
        QDir().mkpath(p);
        return p;
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString zipPath = folder() + QStringLiteral("/tiravo.dat");
    const QString drawPath = folder() + QStringLiteral("/SLoto.dat");
    {
        QFile f(zipPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    QFile::remove(drawPath);
    const TArchiveStore store(zipPath);
    try {
        ArchiveRows(store);
        for (const int lottery : { int(LotterySL), int(LotteryVL) }) {
            int loads = 0;
            for (const QString &name : store.List(lottery)) {
                if (!IsDrawEntryName(name))
                    std::abort(); // a name no bare draw file has was listed
                if (++loads > 4)
                    break;
                try {
                    store.LoadInto(name, drawPath);
                } catch (const EArchiveError &) {
                }
            }
        }
    } catch (const EArchiveError &) {
    }
    TakeArchiveNotice(zipPath);
    const QStringList left = QDir(folder()).entryList(QDir::Files);
    for (const QString &name : left)
        if (name != QLatin1String("tiravo.dat") && name != QLatin1String("SLoto.dat"))
            std::abort(); // a scratch file or an entry under its own name was left
    return 0;
}
