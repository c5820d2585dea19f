/*
 * Checks TPeResources against a second reader, against lookups with known answers and against
 * images damaged on purpose. Images come from pe::build or from libraries made by the build, and
 * pe::TImage gives the file offsets that the damaging code patches. One group compares full
 * listings with those of a Python script, another looks up resources by kind and name. The rest
 * break headers, directory entries or the file length and check that Load, Find and Entries still
 * return, with the right yes or no. A data row fixes both outcomes apart, since an image may load
 * and still yield no resource.
 */
#include "SoundFixture.h"
#include "platform/PeResources.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace sfx;

namespace {

// The numbers n for which a resource "S" + n must exist: 1 to 20 and then the tens up to 90, 27 in
// all. The voice library test compares the entry count with this list's size, so a recording added
// to or dropped from the library must be changed here too.
const QList<int> kVoiceParts
    = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30, 40, 50, 60, 70, 80, 90 };

// A small library with every kind of entry a reader meets: named and numbered
// kinds and names, a Cyrillic name, two languages of one name, an empty resource.
QList<pe::TRes> mixedResources()
{
    // Order matters for "TWO": language 1049 stands before 1033, and the lookup test expects the
    // bytes of the one listed first, not of the lower number.
    return {
        { "WAVES", "S1", tone(0x20, 20) },
        { "WAVES", "TWO", "first", 1049 },
        { "WAVES", "TWO", "second", 1033 },
        { "WAVES", "Звук", "cyrillic" },
        { "WAVES", "#7", "seven" },
        { "WAVES", "EMPTY", "" },
        { "#10", "X", "numbered kind" },
    };
}

// Gives the PE format on the first line, then one tab-separated line for each entry: kind, name,
// language, size, SHA-1 of the data. The hash keeps a failed comparison readable while still
// covering every byte. The layout must match what the PE_DUMP script prints, because the two lists
// are compared as they are.
QStringList ourListing(const QByteArray &image)
{
    TPeResources r;
    // A single line that is no format name, so the caller's check of the first line fails and
    // shows the cause.
    if (!r.Load(image))
        return { "not loaded" };
    QStringList lines { r.IsPe32Plus() ? "PE32+" : "PE32" };
    for (const TPeResources::TEntry &e : r.Entries())
        lines << QStringList { e.Type, e.Name, QString::number(e.Language), QString::number(e.Data.size()),
            QString::fromLatin1(QCryptographicHash::hash(e.Data, QCryptographicHash::Sha1).toHex()) }
                     .join('\t');
    return lines;
}

// Runs PE_DUMP on the file and returns its output split into lines. A timeout or a nonzero exit
// code gives one line with the script's error output instead, which then appears in the failed
// comparison.
QStringList pefileListing(const QString &path)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this, Python may choose its output encoding by the locale, and the Cyrillic resource
    // name could fail to print or not decode as UTF-8 below.
    env.insert("PYTHONIOENCODING", "utf-8");
    p.setProcessEnvironment(env);
    // pefile comes with the system's Python.
    const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    p.start(python, { PE_DUMP, path });
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return { "pefile failed: " + QString::fromUtf8(p.readAllStandardError()) };
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The image with one resource S1 that the damaged cases start from.
pe::TImage baseImage(bool pe32plus)
{
    return pe::build({ { "WAVES", "S1", tone(0x30, 10) } }, pe32plus);
}

} // namespace

class TstPeResources : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // The first two rows name files that may not exist; the test skips those. The other two are
    // written here into the temporary folder, which lives as long as the test object and so
    // outlasts the rows.
    void agreesWithAnIndependentReader_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("pe32plus");
        QTest::newRow("voice library, binutils") << QString(TIRAVO_VOICE_LIBRARY) << true;
        QTest::newRow("PE32 library, binutils") << QString(TIRAVO_PE32_LIBRARY) << false;
        for (bool plus : { true, false }) {
            const QString path = dir.filePath(plus ? "mixed64.dll" : "mixed32.dll");
            QVERIFY(writeAll(path, pe::build(mixedResources(), plus).Bytes));
            QTest::newRow(plus ? "hand-built PE32+" : "hand-built PE32") << path << plus;
        }
    }

    void agreesWithAnIndependentReader()
    {
        QFETCH(QString, path);
        QFETCH(bool, pe32plus);
        if (!QFileInfo::exists(path))
            QSKIP("the mingw binutils made no library in this build");
        const QStringList ours = ourListing(readAll(path));
        QCOMPARE(ours.value(0), QString(pe32plus ? "PE32+" : "PE32"));
        // Requires at least one resource after the format line; otherwise two readers that both
        // found nothing would agree.
        QVERIFY(ours.size() > 1);
        // Compares the lists in order, so both readers must walk the tree in the same sequence,
        // not just find the same entries.
        QCOMPARE(ours, pefileListing(path));
    }

    void findsNamesInAnyCaseAndTheFirstLanguage()
    {
        for (bool plus : { true, false }) {
            TPeResources r;
            QVERIFY(r.Load(pe::build(mixedResources(), plus).Bytes));
            QCOMPARE(r.IsPe32Plus(), plus);
            QCOMPARE(r.Find("waves", "s1"), std::optional(tone(0x20, 20)));
            QCOMPARE(r.Find("WAVES", "two"), std::optional(QByteArray("first")));
            // Case is ignored beyond ASCII too: the stored name is "Звук".
            QCOMPARE(r.Find("Waves", "ЗВУК"), std::optional(QByteArray("cyrillic")));
            QCOMPARE(r.Find("WAVES", "#7"), std::optional(QByteArray("seven")));
            QCOMPARE(r.Find("#10", "x"), std::optional(QByteArray("numbered kind")));
            // An empty resource is found: the result holds an empty array, which differs from the
            // empty optional given for a missing name.
            QCOMPARE(r.Find("WAVES", "EMPTY"), std::optional(QByteArray()));
            // A name is not a number, nor the other way round; missing is missing.
            QVERIFY(!r.Find("WAVES", "7"));
            QVERIFY(!r.Find("10", "X"));
            QVERIFY(!r.Find("WAVES", "S2"));
            QVERIFY(!r.Find("WAVE", "S1"));
            // A trailing space counts as part of the name; it is not trimmed.
            QVERIFY(!r.Find("WAVES", "S1 "));
        }
    }

    // The library the build makes: every part there, each a clean recording.
    void voiceLibraryHoldsEveryPart()
    {
        const QByteArray image = readAll(TIRAVO_VOICE_LIBRARY);
        if (image.isEmpty())
            QSKIP("the mingw binutils made no Sound.dll in this build");
        TPeResources r;
        QVERIFY(r.Load(image));
        // Together with the loop below this rules out extras: 27 entries and 27 different names
        // found leave no room for another.
        QCOMPARE(r.Entries().size(), kVoiceParts.size());
        for (int n : kVoiceParts) {
            const QString name = QString("S%1").arg(n);
            const auto part = r.Find("WAVES", name);
            QVERIFY2(part, qPrintable(name));
            // Byte for byte the recording it was made from, header included.
            QCOMPARE(*part, readAll(QString(TIRAVO_VOICE_DIR "/s%1.wav").arg(n)));
            const TWaveInfo w = waveInfo(*part);
            QCOMPARE(w.Format, quint16(1));
            QCOMPARE(w.Channels, quint16(1));
            QCOMPARE(w.Bits, quint16(16));
            QCOMPARE(w.Rate, quint32(22050));
            QVERIFY2(w.seconds() > 0.25 && w.seconds() < 1.5, qPrintable(name));
            int peak = 0;
            // Steps through 16-bit samples; the bound i + 1 keeps the second byte of the last read
            // inside the data.
            for (qsizetype i = 0; i + 1 < w.Samples.size(); i += 2)
                peak = qMax(peak, qAbs(int(get<qint16>(w.Samples, i))));
            // The lower bound rejects a quiet recording, the upper one a recording that reaches
            // the limit of 16 bits, 32767, where it may be clipped.
            QVERIFY2(peak > 16000 && peak < 32700, qPrintable(QString("%1 peak %2").arg(name).arg(peak)));
        }
        // Near misses: zero, a number with a leading zero, and 47, for which the list has only 40
        // and 7.
        QVERIFY(!r.Find("WAVES", "S0"));
        QVERIFY(!r.Find("WAVES", "S07"));
        QVERIFY(!r.Find("WAVES", "S47"));
    }

    // Crosses each kind of damage with both formats. "loads" is what Load must return, "findsS1"
    // whether S1 is still found afterwards.
    void damagedImagesAreSafe_data()
    {
        QTest::addColumn<bool>("pe32plus");
        QTest::addColumn<std::function<void(pe::TImage &)>>("damage");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("findsS1");

        using D = std::function<void(pe::TImage &)>;
        // Makes a damage that overwrites two bytes at a fixed offset. Values are little-endian:
        // 0x4D5A at offset 0 puts "ZM" where "MZ" stood.
        auto u16
            = [](qint64 at, quint16 v) { return D([=](pe::TImage &i) { put<quint16>(i.Bytes, at, v); }); };
        const struct {
            const char *name;
            // Works in two steps: it takes the intact image to read offsets from, and returns the
            // function that later changes the test's own copy.
            std::function<D(const pe::TImage &)> damage;
            bool loads, finds;
        } cases[] = {
            { "intact", [](const pe::TImage &) { return D([](pe::TImage &) {}); }, true, true },
            { "empty", [](const pe::TImage &) { return D([](pe::TImage &i) { i.Bytes.clear(); }); }, false,
                false },
            { "text",
                [](const pe::TImage &) { return D([](pe::TImage &i) { i.Bytes = "MZ, but only text"; }); },
                false, false },
            { "no MZ", [&](const pe::TImage &) { return u16(0, 0x4D5A); }, false, false },
            { "PE header past the end",
                [](const pe::TImage &) {
                    // Leaves two bytes of file at the header's offset, too few for the four-byte
                    // signature.
                    return D([](pe::TImage &i) { put<quint32>(i.Bytes, 0x3C, quint32(i.Bytes.size() - 2)); });
                },
                false, false },
            { "PE header offset huge",
                [](const pe::TImage &) {
                    // Close to the top of 32 bits, so adding a header size to it in quint32 would
                    // wrap to a small offset that looks valid.
                    return D([](pe::TImage &i) { put<quint32>(i.Bytes, 0x3C, 0xFFFFFFF0u); });
                },
                false, false },
            { "no PE signature", [&](const pe::TImage &) { return u16(0x80, 0x454E); }, false, false },
            { "unknown optional header", [&](const pe::TImage &i) { return u16(i.OptionalOffset, 0x107); },
                false, false },
            { "optional header shorter than its directories",
                [&](const pe::TImage &i) { return u16(i.PeOffset + 4 + 16, 96); }, false, false },
            { "two data directories only",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) {
                        const bool plus = get<quint16>(i.Bytes, i.OptionalOffset) == 0x20B;
                        // The count of data directories stands 108 bytes into the optional header
                        // in PE32+ and 92 in PE32. Resources are the third directory, so a count
                        // of 2 leaves them out.
                        put<quint32>(i.Bytes, i.OptionalOffset + (plus ? 108 : 92), 2);
                    });
                },
                false, false },
            { "no resource directory",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) {
                        const bool plus = get<quint16>(i.Bytes, i.OptionalOffset) == 0x20B;
                        // The directories start right after their count, 8 bytes each, so the
                        // third begins at +16: 128 bytes into a PE32+ optional header, 112 into a
                        // PE32 one.
                        put<quint32>(i.Bytes, i.OptionalOffset + (plus ? 112 : 96) + 16, 0);
                    });
                },
                false, false },
            { "resource directory outside every section",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) {
                        const bool plus = get<quint16>(i.Bytes, i.OptionalOffset) == 0x20B;
                        put<quint32>(i.Bytes, i.OptionalOffset + (plus ? 112 : 96) + 16, 0x9000);
                    });
                },
                false, false },
            { "65535 sections", [&](const pe::TImage &i) { return u16(i.PeOffset + 4 + 2, 0xFFFF); }, true,
                true },
            { "section data past the end of the file",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) {
                        // Moves the section's raw data to the last 16 bytes of the file, less than
                        // the 24 that one directory with one entry takes. The headers stay intact,
                        // so Load succeeds and only the search fails.
                        put<quint32>(i.Bytes, i.SectionTable + 20, quint32(i.Bytes.size() - 16));
                    });
                },
                true, false },
            { "section mapped shorter than the tree",
                [](const pe::TImage &) {
                    // Sets the virtual size to 40 bytes, while the three directory levels with one
                    // entry each need 72.
                    return D([](pe::TImage &i) { put<quint32>(i.Bytes, i.SectionTable + 8, 40); });
                },
                true, false },
            { "root claims 131070 entries",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) {
                        // The counts of named and numbered entries are separate 16-bit fields,
                        // 65535 each here. The real entry still comes first, so S1 must be found
                        // despite the false total.
                        put<quint16>(i.Bytes, i.Tree + 12, 0xFFFF);
                        put<quint16>(i.Bytes, i.Tree + 14, 0xFFFF);
                    });
                },
                true, true },
            { "kind directory is the root",
                [](const pe::TImage &) {
                    // The high bit marks an offset to a directory, and the offset is 0, the root.
                    // The name level then sees the root's only entry, WAVES, and no S1.
                    return D([](pe::TImage &i) { put<quint32>(i.Bytes, i.Tree + 16 + 4, 0x80000000u); });
                },
                true, false },
            { "name directory points at itself",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) {
                        // Directory offsets inside the tree count from its start, while NameDirs
                        // holds file offsets.
                        const qint64 dir = i.NameDirs[0] - i.Tree;
                        put<quint32>(i.Bytes, i.NameDirs[0] + 16 + 4, 0x80000000u | quint32(dir));
                    });
                },
                true, false },
            { "language entry is a directory",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) {
                        // Keeps the offset and sets only the directory bit, so a data entry is
                        // offered where a third-level directory already ended the path.
                        const quint32 v = get<quint32>(i.Bytes, i.LangDirs[0] + 16 + 4);
                        put<quint32>(i.Bytes, i.LangDirs[0] + 16 + 4, v | 0x80000000u);
                    });
                },
                true, false },
            { "data entry past the tree",
                [](const pe::TImage &) {
                    // The high bit is clear, so this reads as a data entry, but one far beyond the
                    // tree.
                    return D(
                        [](pe::TImage &i) { put<quint32>(i.Bytes, i.LangDirs[0] + 16 + 4, 0x7FFFFFF0u); });
                },
                true, false },
            { "name longer than the tree", [&](const pe::TImage &i) { return u16(i.Strings[1], 0xFFFF); },
                true, false },
            { "data address past the section",
                [](const pe::TImage &) {
                    return D(
                        [](pe::TImage &i) { put<quint32>(i.Bytes, i.DataEntries[0], 0x1000 + 0x10000); });
                },
                true, false },
            { "data address in the headers",
                [](const pe::TImage &) {
                    return D([](pe::TImage &i) { put<quint32>(i.Bytes, i.DataEntries[0], 0x40); });
                },
                true, false },
            { "data size huge",
                [](const pe::TImage &) {
                    // Added to the address in 32 bits this size would wrap, giving an end just
                    // before the start.
                    return D([](pe::TImage &i) { put<quint32>(i.Bytes, i.DataEntries[0] + 4, 0xFFFFFFFFu); });
                },
                true, false },
        };
        for (bool plus : { true, false }) {
            // Serves only for its offsets. The test builds its image anew with the same call, so
            // baseImage must give the same layout each time.
            const pe::TImage image = baseImage(plus);
            for (const auto &c : cases)
                QTest::addRow("%s %s", plus ? "PE32+" : "PE32", c.name)
                    << plus << c.damage(image) << c.loads << c.finds;
        }
    }

    void damagedImagesAreSafe()
    {
        QFETCH(bool, pe32plus);
        QFETCH(std::function<void(pe::TImage &)>, damage);
        QFETCH(bool, loads);
        QFETCH(bool, findsS1);
        pe::TImage image = baseImage(pe32plus);
        damage(image);
        TPeResources r;
        QCOMPARE(r.Load(image.Bytes), loads);
        QCOMPARE(r.Find("WAVES", "S1").has_value(), findsS1);
        if (findsS1)
            QCOMPARE(*r.Find("WAVES", "S1"), tone(0x30, 10));
        // The argument caps the listing, which matters for the root that claims 131070 entries.
        QVERIFY(r.Entries(1000).size() <= 1000);
        QVERIFY(!r.Find("WAVES", "S2"));
    }

    // Cut anywhere, the image yields its one resource exactly when the cut
    // leaves all of it, and nothing is read past the cut.
    void everyTruncationIsSafe()
    {
        for (bool plus : { true, false }) {
            const pe::TImage image = baseImage(plus);
            // Turns the data's virtual address into a file offset: the section is mapped at 0x1000
            // and stored at 0x200, so address 0x1100 would lie at 0x300 in the file.
            const qint64 dataStart = 0x200 + get<quint32>(image.Bytes, image.DataEntries[0]) - 0x1000;
            const qint64 dataEnd = dataStart + get<quint32>(image.Bytes, image.DataEntries[0] + 4);
            // Runs up to and including the full size, so the uncut image is tried as well.
            for (qsizetype cut = 0; cut <= image.Bytes.size(); ++cut) {
                TPeResources r;
                // The result is left unchecked because short cuts may fail to load; Find must then
                // give nothing.
                r.Load(image.Bytes.left(cut));
                QCOMPARE(r.Find("WAVES", "S1").has_value(), cut >= dataEnd);
                r.Entries();
            }
        }
    }

    // A tree whose root lists thousands of entries that all lead back to the
    // root: a search and a listing still end soon.
    void sharedDirectoriesStayBounded()
    {
        pe::TImage image = pe::build({}, true);
        const int n = 8000;
        const quint32 treeSize = 16 + 8 * n;
        // Rounds up to the 512-byte file alignment: 16 + 8 * 8000 = 64016 becomes 64512.
        const quint32 raw = (treeSize + 0x1FF) & ~0x1FFu;
        image.Bytes = image.Bytes.left(0x200) + QByteArray(raw, '\0');
        put<quint32>(image.Bytes, image.SectionTable + 8, treeSize);
        put<quint32>(image.Bytes, image.SectionTable + 16, raw);
        // Only the count of numbered entries is set; the count of named ones stays zero from the
        // fill.
        put<quint16>(image.Bytes, image.Tree + 14, n);
        for (int k = 0; k < n; ++k) {
            put<quint32>(image.Bytes, image.Tree + 16 + 8 * k, 1); // number 1
            put<quint32>(image.Bytes, image.Tree + 16 + 8 * k + 4, 0x80000000u); // the root again
        }
        TPeResources r;
        QVERIFY(r.Load(image.Bytes));
        QElapsedTimer t;
        t.start();
        // Every entry matches at every level, yet none leads to data. A search that went back to
        // try each match would make 8000 * 8000 * 8000 steps.
        QVERIFY(!r.Find("#1", "#1"));
        QVERIFY(!r.Find("WAVES", "S1"));
        // No entry is ever produced, so a cap on results alone would not end this walk; the visits
        // themselves must be bounded.
        QVERIFY(r.Entries(100).isEmpty());
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString("%1 ms").arg(t.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TstPeResources)
#include "tst_peresources.moc"
