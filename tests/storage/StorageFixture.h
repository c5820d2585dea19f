#pragma once
// Small helpers for tests that look at data files byte by byte.
#include "storage/DataFile.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace fx {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The scrambling rule written out independently of the class: byte 0 of a
// block as it is, byte p XOR key[(p - 1) mod 29].
inline QByteArray scramble(QByteArray block, const QByteArray &key = DataFileKey())
{
    for (qsizetype p = 1; p < block.size(); ++p)
        block[p] = static_cast<char>(block[p] ^ key[(p - 1) % key.size()]);
    return block;
}

// One stored record built by hand: Latin-1 names, any magic and size field.
inline QByteArray record(const QByteArray &section, const QByteArray &key, const QByteArray &data,
    qint32 magic = 274, qint64 sizeField = -1)
{
    QByteArray h(80, '\0');
    qToLittleEndian<qint32>(magic, h.data());
    std::memcpy(h.data() + 4, section.constData(), static_cast<size_t>(qMin<qsizetype>(36, section.size())));
    std::memcpy(h.data() + 40, key.constData(), static_cast<size_t>(qMin<qsizetype>(36, key.size())));
    qToLittleEndian<qint32>(
        static_cast<qint32>(sizeField < 0 && sizeField != -2 ? data.size() : sizeField), h.data() + 76);
    return scramble(h) + scramble(data);
}

// A disk that is full after Bytes: no file of the process grows past that size
// while the limit stands (the write fails with EFBIG instead of a signal).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit l = FOld;
        l.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~TFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &FOld); }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FOld {};
};

} // namespace fx
