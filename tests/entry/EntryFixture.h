#pragma once
// A program folder of its own for each test, draw files written into it, and
// the bundled fonts the ticket labels are measured in.
#include "shell/MyConst.h"
#include "shell/ShellFonts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace fx {

inline void loadFonts()
{
    QVERIFY(LoadBundledFonts());
}

// A fresh, empty program folder under Dir.
inline void freshProgPath(const QTemporaryDir &Dir)
{
    QDir(Dir.path()).removeRecursively();
    QDir().mkpath(Dir.path());
    ProgPath = Dir.path() + "/";
}

// Scratch files of rewrites left in the program folder.
inline QStringList scratchFiles()
{
    return QDir(ProgPath).entryList({ TempFilePrefix + "*" + TempFileSuffix, "Temp.dat" }, QDir::Files);
}

struct Title {
    QString NomTir, DataTir, SerTir; // empty: not written
};

inline void writeTitle(int Lottery, const Title &T)
{
    TDataFile f(DrawFilePath(Lottery));
    if (!T.SerTir.isEmpty())
        f.WriteString("Title", "SerTir", T.SerTir);
    if (!T.NomTir.isEmpty())
        f.WriteString("Title", "NomTir", T.NomTir);
    if (!T.DataTir.isEmpty())
        f.WriteString("Title", "DataTir", T.DataTir);
}

inline TTicketRecord ticket(const QString &Nomer, const QString &Seria = {}, const QString &Mig = {})
{
    TTicketRecord r;
    std::memset(&r, 0, sizeof r);
    SetFieldText(r.Nomer, Nomer);
    SetFieldText(r.Seria, Seria);
    SetFieldText(r.Mig, Mig);
    TTicketGrid g {};
    for (int row = 0; row < 6; ++row)
        for (int c = 0; c < 5; ++c)
            g[row][2 * c] = 2 * c * 10 + row + 1;
    SetTicketGrid(r, g);
    return r;
}

} // namespace fx
