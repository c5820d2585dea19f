// Feeds arbitrary bytes to the record scan and the ticket decoding: every
// outcome must be a result or EDataFileError, never a crash; and the same
// bytes read into memory must show the same records, or the same damage.
#include "storage/DataFile.h"
#include "storage/DataImage.h"
#include "storage/DrawFile.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {
QString scratchPath()
{
    static const QString path = QDir::tempPath() + QStringLiteral("/tiravo-fuzz-%1.dat").arg(::getpid());
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    // Records as the file class and as the image walk them: -1 for damage.
    qint64 onDisk = 0, inMemory = 0;
    try {
        TDataFile f(path);
        f.ForEachHeader([&](const TDataHeader &, qint64 Offset) {
            onDisk += Offset + 1;
            return true;
        });
    } catch (const EDataFileError &) {
        onDisk = -1;
    }
    try {
        TDataImage(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)))
            .ForEachHeader([&](const TDataHeader &, qint64 Offset) {
                inMemory += Offset + 1;
                return true;
            });
    } catch (const EDataFileError &) {
        inMemory = -1;
    }
    if (onDisk != inMemory)
        std::abort();
    try {
        TDataFile f(path);
        QStringList keys;
        f.ReadKeys(QStringLiteral("Bilet"), keys);
        for (const TStoredTicket &t : ReadAllTickets(f)) {
            const TTicketGrid g = TicketGrid(t.Rec);
            CheckGrid(g);
            FieldText(t.Rec.Nomer);
            FieldText(t.Rec.Mig);
        }
        f.ReadString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("Пусто"));
        QStringList lines;
        f.ReadStrings(QStringLiteral("Title"), QStringLiteral("$test"), lines);
        char buf[229];
        f.ReadBuffer(QStringLiteral("Bilet"), QStringLiteral("B1"), buf, sizeof buf);
        f.DeleteRecord(QStringLiteral("Bilet"), QStringLiteral("B2"));
        f.WriteString(QStringLiteral("Bilet"), QStringLiteral("B3"), QStringLiteral("x"));
        f.ReadString(QStringLiteral("Bilet"), QStringLiteral("B3"), QString());
    } catch (const EDataFileError &) {
    }
    return 0;
}
