#pragma once
// A program folder of its own for each test: ProgPath and ArchivePath point
// into a temporary folder, draw files are real data files written there.
#include "app/TiravoApplication.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TShellFolder {
public:
    TShellFolder()
    {
        ProgPath = QDir::toNativeSeparators(FDir.path()) + QDir::separator();
        ArchivePath = ProgPath + QStringLiteral("tiravo.dat");
    }

    // A draw file with the title NomTir (none when NomTir is null) and one ticket.
    static void WriteDraw(int Lottery, const QString &NomTir)
    {
        TDataFile f(DrawFilePath(Lottery));
        if (!NomTir.isNull()) {
            f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), NomTir);
            f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
        }
        TTicketRecord rec {};
        SetFieldText(rec.Nomer, QStringLiteral("0354127"));
        QVERIFY(AddTicket(f, rec));
    }

    // The first record's magic broken, as in a file cut off or overwritten.
    static void Damage(int Lottery)
    {
        QFile f(DrawFilePath(Lottery));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 0);
        f.write("\0", 1);
    }

    // An empty ZIP container: only its end record.
    static void WriteArchive()
    {
        QFile f(ArchivePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    }

    static void Remove(const QString &Path) { QFile::remove(Path); }

private:
    QTemporaryDir FDir;
};

// The tests run under the program's own application object, so that fonts,
// look and the general error handler are the program's.
#define TIRAVO_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        TTiravoApplication app(argc, argv);                                                                  \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
