/*
 * Builds wave files and PE images byte by byte in memory, and turns recorded bytes back into
 * values a test can compare. The little-endian put and get carry the header fields, whatever the
 * byte order of the host. wave lays out a header that waveInfo can read back, and tone wraps it
 * for one repeated sample, which runs then counts in recorded output. pe::build works in two
 * passes: it first assigns the offsets inside the resource tree and then writes the bytes, because
 * directories point forward to parts laid out after them.
 */
#pragma once
// Test helpers for sounds: wave files built by hand, resource-only PE images
// built by hand (independently of the reader under test), and the decoding of
// what SDL's disk driver wrote.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace sfx {

// A file that cannot be opened gives an empty array, the same result as an empty file.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Overwrites sizeof(T) bytes in place and never grows b, so b must already reach at + sizeof(T).
// Callers name T because it sets the field width: put<quint16> narrows an int argument to two
// bytes.
template <typename T> void put(QByteArray &b, qint64 at, T value)
{
    qToLittleEndian<T>(value, b.data() + at);
}

// Does no bounds check of its own; waveInfo compares sizes before it calls this.
template <typename T> T get(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<T>(b.constData() + at);
}

// A canonical 44-byte-header PCM wave file around Samples.
inline QByteArray wave(const QByteArray &samples, int rate = 11025, int bits = 8, int channels = 1)
{
    QByteArray h(44, '\0');
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size does not count its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put<quint32>(h, 4, 36 + samples.size());
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put<quint32>(h, 16, 16);
    put<quint16>(h, 20, 1);
    put<quint16>(h, 22, channels);
    put<quint32>(h, 24, rate);
    // Bytes per second, followed by bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    put<quint32>(h, 28, rate * channels * bits / 8);
    put<quint16>(h, 32, channels * bits / 8);
    put<quint16>(h, 34, bits);
    std::memcpy(h.data() + 36, "data", 4);
    put<quint32>(h, 40, samples.size());
    return h + samples;
}

// Ms milliseconds of the constant 8-bit sample Value at 11025 Hz: easy to find
// again in the disk driver's output (silence there is 0x80).
inline QByteArray tone(quint8 value, int ms)
{
    // Integer division drops a part sample: 400 ms gives 4410 samples, 300 ms gives 3307 rather
    // than 3307.5.
    return wave(QByteArray(11025 * ms / 1000, char(value)));
}

struct TWaveInfo {
    quint16 Format = 0, Channels = 0, Bits = 0;
    quint32 Rate = 0;
    QByteArray Samples;
    double seconds() const
    {
        // The zero checks keep an info that was never filled in at 0 seconds. 4410 bytes of 8-bit
        // mono at 11025 Hz give 0.4.
        return Rate && Channels && Bits ? double(Samples.size()) / (Rate * Channels * Bits / 8) : 0;
    }
};

// Walks the chunks of a RIFF WAVE image; Format stays 0 when it is none.
inline TWaveInfo waveInfo(const QByteArray &w)
{
    TWaveInfo info;
    if (w.size() < 12 || !w.startsWith("RIFF") || w.mid(8, 4) != "WAVE")
        return info;
    qint64 at = 12;
    // A chunk is a 4-byte id, a 4-byte size and a body, so each pass needs 8 readable bytes.
    // Chunks with other ids are stepped over.
    while (at + 8 <= w.size()) {
        const QByteArray id = w.mid(at, 4);
        const quint32 size = get<quint32>(w, at + 4);
        // With 16 bytes of body present, the last read below, at + 22 and at + 23, stays inside w.
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= w.size()) {
            info.Format = get<quint16>(w, at + 8);
            info.Channels = get<quint16>(w, at + 10);
            info.Rate = get<quint32>(w, at + 12);
            info.Bits = get<quint16>(w, at + 22);
        } else if (id == "data") {
            // mid stops at the end of w, so a chunk that declares more than there is yields the
            // bytes present.
            info.Samples = w.mid(at + 8, size);
        }
        // A body of odd length is followed by a pad byte: size 3 moves on by 8 + 3 + 1 = 12.
        at += 8 + size + (size & 1);
    }
    return info;
}

struct TRun {
    quint8 Value;
    int Count;
    bool operator==(const TRun &o) const { return Value == o.Value && Count == o.Count; }
};

// The sounds in 8-bit output: runs of one sample value, silence (0x80) left out.
inline QList<TRun> runs(const QByteArray &u8)
{
    QList<TRun> out;
    for (char c : u8) {
        const quint8 v = quint8(c);
        // Skipping silence does not end a run, so equal values on both sides of a gap are joined:
        // 0x40 0x40 0x80 0x40 gives one run of 3. Sounds that must be told apart need different
        // values.
        if (v == 0x80)
            continue;
        if (!out.isEmpty() && out.back().Value == v && out.back().Count > 0)
            ++out.back().Count;
        else
            out.append({ v, 1 });
    }
    return out;
}

// Resource-only PE images, PE32 or PE32+, with one section ".rsrc" at RVA
// 0x1000 holding the tree (directories, data entries, names, data in that order).
namespace pe {

    struct TRes {
        // Same notation as Name: a leading # makes it a number.
        QString Type;
        QString Name; // "#12" for the number 12
        QByteArray Data;
        quint32 Language = 1049;
    };

    struct TImage {
        QByteArray Bytes;
        qint64 PeOffset = 0x80;
        qint64 OptionalOffset = 0;
        qint64 SectionTable = 0;
        qint64 Tree = 0x200; // file offset of the tree; the offsets below are file offsets too
        // In tree order, named entries first, which can differ from the order of the list given to
        // build.
        QList<qint64> NameDirs; // one per type
        QList<qint64> LangDirs; // one per (type, name)
        // Indexed like the list given to build, unlike the directories above.
        QList<qint64> DataEntries;
        // One per distinct text, in order of first use in the sorted tree; numbers have none.
        QList<qint64> Strings;
    };

    inline bool numbered(const QString &n)
    {
        return n.startsWith(u'#');
    }

    inline TImage build(const QList<TRes> &res, bool pe32plus = true)
    {
        struct TName {
            QString Name;
            QList<int> Items;
        };
        struct TType {
            QString Type;
            QList<TName> Names;
        };
        // Groups the input by type and then by name, keeping indices into res. Two entries with
        // equal Type and Name become two language entries under one name, even when Language is
        // equal too.
        QList<TType> types;
        for (int i = 0; i < res.size(); ++i) {
            auto t = std::find_if(
                types.begin(), types.end(), [&](const TType &x) { return x.Type == res[i].Type; });
            if (t == types.end()) {
                types.append({ res[i].Type, {} });
                // append may move the storage, so the iterator is taken again.
                t = types.end() - 1;
            }
            auto n = std::find_if(
                t->Names.begin(), t->Names.end(), [&](const TName &x) { return x.Name == res[i].Name; });
            if (n == t->Names.end()) {
                t->Names.append({ res[i].Name, {} });
                n = t->Names.end() - 1;
            }
            n->Items.append(i);
        }
        // Named entries go before numbered ones in every directory.
        auto byKind = [](const QString &a, const QString &b) { return !numbered(a) && numbered(b); };
        // Stable, so entries of one kind keep the order in which res first mentions them; numbers
        // are not sorted by value.
        std::stable_sort(types.begin(), types.end(),
            [&](const TType &a, const TType &b) { return byKind(a.Type, b.Type); });
        for (TType &t : types)
            std::stable_sort(t.Names.begin(), t.Names.end(),
                [&](const TName &a, const TName &b) { return byKind(a.Name, b.Name); });

        // Layout, in tree offsets.
        quint32 pos = 16 + 8 * types.size();
        // A directory takes 16 bytes plus 8 per entry. One type "#10" with one name "#1" and 3
        // bytes of data puts the name directory at 24, the language directory at 48, the data
        // entry at 72 and the data at 88, so treeSize is 91 and rawSize 512.
        QList<quint32> nameDir, langDir, dataEntry(res.size()), dataAt(res.size());
        for (const TType &t : types) {
            nameDir.append(pos);
            pos += 16 + 8 * t.Names.size();
        }
        for (const TType &t : types)
            for (const TName &n : t.Names) {
                langDir.append(pos);
                pos += 16 + 8 * n.Items.size();
            }
        for (int i = 0; i < res.size(); ++i) {
            dataEntry[i] = pos;
            pos += 16;
        }
        QList<QString> strings;
        QList<quint32> stringAt;
        // Works only for a text that addString has already stored; otherwise k is -1.
        auto stringOf = [&](const QString &s) -> quint32 {
            const int k = strings.indexOf(s);
            return stringAt[k];
        };
        auto addString = [&](const QString &s) {
            if (numbered(s) || strings.contains(s))
                return;
            strings.append(s);
            stringAt.append(pos);
            // A 16-bit length and the UTF-16 units, with no terminator: "WAVE" takes 10 bytes.
            pos += 2 + 2 * s.size();
        };
        for (const TType &t : types) {
            addString(t.Type);
            for (const TName &n : t.Names)
                addString(n.Name);
        }
        for (int i = 0; i < res.size(); ++i) {
            // Data starts on a multiple of 8: after strings ending at 98 it goes to 104.
            pos = (pos + 7) & ~7u;
            dataAt[i] = pos;
            pos += res[i].Data.size();
        }
        const quint32 treeSize = pos;
        const quint32 rawSize = (treeSize + 0x1FF) & ~0x1FFu;

        TImage img;
        QByteArray &b = img.Bytes;
        // Zero filled, so header fields that are not set below read as 0.
        b = QByteArray(0x200 + rawSize, '\0');
        b[0] = 'M';
        b[1] = 'Z';
        put<quint32>(b, 0x3C, 0x80);
        std::memcpy(b.data() + 0x80, "PE\0\0", 4);
        const qint64 coff = 0x84;
        // The part up to and including the directory count, 112 or 96 bytes, plus 16 directories
        // of 8 bytes each.
        const quint16 optionalSize = pe32plus ? 240 : 224;
        put<quint16>(b, coff, pe32plus ? 0x8664 : 0x14C);
        put<quint16>(b, coff + 2, 1);
        put<quint16>(b, coff + 16, optionalSize);
        put<quint16>(b, coff + 18, 0x2102);
        const qint64 opt = coff + 20;
        img.OptionalOffset = opt;
        put<quint16>(b, opt, pe32plus ? 0x20B : 0x10B);
        put<quint32>(b, opt + 32, 0x1000); // section alignment
        put<quint32>(b, opt + 36, 0x200); // file alignment
        // The image size in memory: one page for the headers and the tree rounded up to whole
        // pages, so a tree of 91 bytes gives 0x2000.
        put<quint32>(b, opt + 56, 0x1000 + ((treeSize + 0xFFF) & ~0xFFFu));
        put<quint32>(b, opt + 60, 0x200);
        put<quint16>(b, opt + 68, 2);
        const qint64 count = opt + (pe32plus ? 108 : 92);
        put<quint32>(b, count, 16);
        // Entry 2 of the directory table: it lies 2 * 8 = 16 bytes past the first entry, which
        // follows the 4-byte count.
        put<quint32>(b, count + 4 + 16, 0x1000); // the resource directory
        put<quint32>(b, count + 4 + 20, treeSize);
        const qint64 sec = opt + optionalSize;
        img.SectionTable = sec;
        std::memcpy(b.data() + sec, ".rsrc\0\0\0", 8);
        put<quint32>(b, sec + 8, treeSize);
        put<quint32>(b, sec + 12, 0x1000);
        put<quint32>(b, sec + 16, rawSize);
        put<quint32>(b, sec + 20, 0x200);
        put<quint32>(b, sec + 36, 0x40000040);

        const qint64 tree = 0x200;
        auto dir = [&](quint32 at, int named, int ids) {
            put<quint16>(b, tree + at + 12, named);
            put<quint16>(b, tree + at + 14, ids);
        };
        auto nameField = [&](const QString &n) -> quint32 {
            // The high bit marks the offset of a string, counted from the start of the tree;
            // without it the field is the number itself, so "#12" gives 12.
            return numbered(n) ? n.mid(1).toUInt() : (0x80000000u | stringOf(n));
        };
        auto countNamed = [](auto begin, auto end, auto key) {
            return int(std::count_if(begin, end, [&](const auto &x) { return !numbered(key(x)); }));
        };
        dir(0, countNamed(types.begin(), types.end(), [](const TType &t) { return t.Type; }),
            types.size() - countNamed(types.begin(), types.end(), [](const TType &t) { return t.Type; }));
        // Runs on across types, because langDir was filled in this same order of types and names.
        // Changing one loop means changing the other.
        int lang = 0;
        for (int t = 0; t < types.size(); ++t) {
            put<quint32>(b, tree + 16 + 8 * t, nameField(types[t].Type));
            // Here the high bit marks a subdirectory. The language entries below leave it clear,
            // as they lead to data entries.
            put<quint32>(b, tree + 16 + 8 * t + 4, 0x80000000u | nameDir[t]);
            const QList<TName> &names = types[t].Names;
            const int named = countNamed(names.begin(), names.end(), [](const TName &n) { return n.Name; });
            dir(nameDir[t], named, names.size() - named);
            img.NameDirs.append(tree + nameDir[t]);
            for (int n = 0; n < names.size(); ++n, ++lang) {
                put<quint32>(b, tree + nameDir[t] + 16 + 8 * n, nameField(names[n].Name));
                put<quint32>(b, tree + nameDir[t] + 16 + 8 * n + 4, 0x80000000u | langDir[lang]);
                dir(langDir[lang], 0, names[n].Items.size());
                img.LangDirs.append(tree + langDir[lang]);
                for (int l = 0; l < names[n].Items.size(); ++l) {
                    const int i = names[n].Items[l];
                    put<quint32>(b, tree + langDir[lang] + 16 + 8 * l, res[i].Language);
                    put<quint32>(b, tree + langDir[lang] + 16 + 8 * l + 4, dataEntry[i]);
                }
            }
        }
        for (int i = 0; i < res.size(); ++i) {
            // Directory entries hold tree offsets, but this field counts from the image base,
            // hence the added 0x1000 of the section.
            put<quint32>(b, tree + dataEntry[i], 0x1000 + dataAt[i]); // an RVA
            put<quint32>(b, tree + dataEntry[i] + 4, res[i].Data.size());
            img.DataEntries.append(tree + dataEntry[i]);
            std::memcpy(b.data() + tree + dataAt[i], res[i].Data.constData(), res[i].Data.size());
        }
        for (int k = 0; k < strings.size(); ++k) {
            put<quint16>(b, tree + stringAt[k], strings[k].size());
            for (int c = 0; c < strings[k].size(); ++c)
                put<quint16>(b, tree + stringAt[k] + 2 + 2 * c, strings[k][c].unicode());
            img.Strings.append(tree + stringAt[k]);
        }
        return img;
    }

} // namespace pe
} // namespace sfx
