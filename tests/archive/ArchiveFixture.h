#pragma once
// Archives built the way another program (or a damaged disk) might leave them:
// entries written straight through libzip, bytes changed after the fact.
#include "storage/DataFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

#include <zip.h>

struct TRawEntry {
    QString Name;
    QByteArray Data;
    bool Stored = false; // no compression, so the bytes can be found and changed
};

// Writes a new ZIP file of Entries at Path (replacing any file there).
inline bool MakeZip(const QString &Path, const QList<TRawEntry> &Entries)
{
    QFile::remove(Path);
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(Path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return false;
    for (const TRawEntry &e : Entries) {
        zip_source_t *s
            = zip_source_buffer(z, e.Data.constData(), static_cast<zip_uint64_t>(e.Data.size()), 0);
        const zip_int64_t i = zip_file_add(z, e.Name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(
            z, static_cast<zip_uint64_t>(i), e.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    return zip_close(z) == 0;
}

inline QByteArray ReadAll(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString &Path, const QByteArray &Data)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Data) == Data.size();
}

// A real draw file: its title and Tickets tickets, read back as bytes.
inline QByteArray DrawFileBytes(
    const QString &Folder, const QString &NomTir, const QString &DataTir, int Tickets = 1)
{
    const QString path = Folder + QStringLiteral("/draw-bytes.tmp");
    QFile::remove(path);
    {
        TDataFile f(path);
        f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), NomTir);
        f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), DataTir);
        for (int i = 1; i <= Tickets; ++i)
            f.WriteString(
                QStringLiteral("Bilet"), QStringLiteral("B%1").arg(i), QStringLiteral("ticket %1").arg(i));
    }
    const QByteArray data = ReadAll(path);
    QFile::remove(path);
    return data;
}

// The files of a folder, sorted; to show that nothing was left behind.
inline QStringList FilesIn(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
