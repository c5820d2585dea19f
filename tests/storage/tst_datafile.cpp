/*
 * Checks how records are stored in a data file by writing them through TDataFile and comparing
 * what it reads back, and often the raw bytes on disk, with records that the fx helpers build by
 * hand. A record is an 80-byte header followed by its data, and several tests depend on those
 * offsets. Damaged, cut-off and duplicate records are placed on disk with fx::writeAll before the
 * file is opened. TDataImage, which reads the whole file into memory, must agree with TDataFile on
 * where records end and what counts as damage. The tests share one path and one process-wide
 * scrambling key, so a test that changes the key has to put it back.
 */
#include "StorageFixture.h"
#include "storage/Cp1251.h"
#include "storage/DataFile.h"
#include "storage/DataImage.h"
#include "storage/SystemError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The temporary folder lives as long as the object and is shared
// by the tests, so only the file inside it is renewed.
class TstDataFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

private Q_SLOTS:
    // Qt Test calls this before each test function, and again before each data row. Removing the
    // file keeps records from one row from being found by the next.
    void init()
    {
        path = dir.filePath(QStringLiteral("t.dat"));
        QFile::remove(path);
    }

    // Pins down what a lookup gives when there is no record: -1 from the reads that return a size,
    // the caller's default from ReadString, and an emptied list from ReadKeys and ReadStrings. A
    // caller's buffer or byte array stays untouched, while old list entries do not survive.
    void emptyFile()
    {
        TDataFile f(path);
        TDataHeader h;
        QVERIFY(!f.FindRecord("Title", "NomTir", h));
        QVERIFY(!f.RecordExists("Title", "$test"));
        QStringList keys { "junk" };
        f.ReadKeys("Title", keys);
        QVERIFY(keys.isEmpty());
        char buf[4] = { 1, 2, 3, 4 };
        QCOMPARE(f.ReadBuffer("Title", "NomTir", buf, 4), -1);
        QCOMPARE(buf[0], char(1));
        QByteArray s("keep");
        QCOMPARE(f.ReadStream("Title", "NomTir", s), -1);
        QCOMPARE(s, QByteArray("keep"));
        QCOMPARE(f.ReadString("Title", "NomTir", "Пусто"), QString("Пусто"));
        QStringList lines { "junk" };
        f.ReadStrings("Title", "NomTir", lines);
        QVERIFY(lines.isEmpty());
        // Deleting a record that is not there is no error and adds nothing to the file.
        f.DeleteRecord("Title", "NomTir");
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // The whole stored form, byte for byte, against a record built by hand.
    void writeStringIsByteExact()
    {
        {
            TDataFile f(path);
            f.WriteString("Title", "NomTir", "77");
        }
        const QByteArray bytes = fx::readAll(path);
        // 80 header bytes, two digits and the terminating zero that WriteString adds make 83.
        QCOMPARE(bytes.size(), 83);
        QCOMPARE(bytes.at(0), char(0x12));
        QCOMPARE(bytes.at(80), '7');
        QCOMPARE(bytes, fx::record("Title", "NomTir", QByteArray("77", 3)));
    }

    // Records of every length up to several key periods and more, with keys
    // long and short: the stored bytes are the record scrambled byte by byte.
    void scrambledAsStored_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("size");
        // The last key is 701 bytes long, and its closing z differs from the run of q before it,
        // so a wrong position at the end of the key would change the stored bytes.
        for (const QByteArray &key : { DataFileKey(), QByteArray("k"), QByteArray(700, 'q') + "z" })
            for (int size : { 1, 28, 29, 30, 229, 522, 523, 524, 1046, 1047, 5000 })
                QTest::addRow("key %d, %d bytes", int(key.size()), size) << key << size;
    }
    void scrambledAsStored()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, size);
        const QByteArray saved = DataFileKey();
        SetDataFileKey(key);
        QByteArray data(size, '\0');
        // The i / 256 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte
        // 256 is 1792 + 1, which is 1 in its low eight bits. Data taken from the wrong block would
        // therefore not compare equal.
        for (int i = 0; i < size; ++i)
            data[i] = char(i * 7 + i / 256);
        const QByteArray stored = fx::record("S", "K", data); // with that key
        QByteArray back;
        {
            TDataFile f(path);
            f.WriteBuffer("S", "K", data.constData(), size);
            f.ReadStream("S", "K", back);
        }
        // The key goes back before the comparisons, because a failing QCOMPARE returns from the
        // function at once and would leave the test key set for the tests that follow.
        SetDataFileKey(saved);
        QCOMPARE(back, data);
        QCOMPARE(fx::readAll(path), stored);
    }

    void cyrillicTextIsStoredAs1251()
    {
        {
            TDataFile f(path);
            f.WriteString("Title", "SerTir", "ВЛ-354");
            QCOMPARE(f.ReadString("Title", "SerTir", ""), QString("ВЛ-354"));
        }
        // Six characters become six bytes plus a zero, so 7. The data is scrambled here as a block
        // of its own and still matches, which shows that the coding starts afresh after the header
        // instead of running on from byte 80.
        QCOMPARE(fx::readAll(path).mid(80), fx::scramble(QByteArray("\xC2\xCB-354", 7)));
    }

    void rewriteMovesRecordToEnd()
    {
        TDataFile f(path);
        // The second A replaces the first: its old record goes and the new one is added after C,
        // so the order of keys is that of the last writes.
        for (const char *k : { "A", "B", "C", "A" })
            f.WriteString("S", k, k);
        QStringList keys;
        f.ReadKeys("S", keys);
        QCOMPARE(keys, QStringList({ "B", "C", "A" }));
    }

    void namesIgnoreCase_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("asked");
        QTest::newRow("capitals") << "Title/NomTir"
                                  << "TITLE/NOMTIR";
        QTest::newRow("small") << "Title/NomTir"
                               << "title/nomtir";
        QTest::newRow("cyrillic") << "Билет/Ключ"
                                  << "БИЛЕТ/кЛЮЧ";
        QTest::newRow("yo") << "Ёлка/ё"
                            << "ёлка/Ё";
        // Outside the code page, yet the same name once case-folded (long s).
        QTest::newRow("long s") << "Section/Kiss"
                                << "ſection/KIſſ";
    }
    // Each row holds section and key joined by a slash, split again here. The last check adds a 2
    // to the key, so a match on only the beginning of a name would fail.
    void namesIgnoreCase()
    {
        QFETCH(QString, written);
        QFETCH(QString, asked);
        TDataFile f(path);
        f.WriteString(written.section('/', 0, 0), written.section('/', 1), "x");
        QVERIFY(f.RecordExists(asked.section('/', 0, 0), asked.section('/', 1)));
        QVERIFY(!f.RecordExists(asked.section('/', 0, 0), asked.section('/', 1) + "2"));
    }

    void nameLengthLimit()
    {
        const QString key36(36, QChar('k'));
        {
            TDataFile f(path);
            f.WriteString("S", key36, "v");
            QCOMPARE(f.ReadString("S", key36, "none"), QString("v"));
            const QByteArray before = fx::readAll(path);
            // A key of 37 characters is refused before anything is written, not shortened to 36.
            // Shortened, it would be the same name as key36 and would replace that record. Merely
            // asking for such a key raises no error and finds nothing.
            QVERIFY_THROWS_EXCEPTION(EDataFileError, f.WriteString("S", key36 + "k", "w"));
            QCOMPARE(fx::readAll(path), before);
            QVERIFY(!f.RecordExists("S", key36 + "k"));
        }
        // 36 characters fill the field: no terminating zero before DataSize.
        const QByteArray h = fx::scramble(fx::readAll(path).left(80));
        QCOMPARE(h.mid(40, 36), QByteArray(36, 'k'));
    }

    void readStringData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no zero: all bytes") << QByteArray("abc") << "abc";
        QTest::newRow("empty string written") << QByteArray("", 1) << "";
        QTest::newRow("no data at all") << QByteArray() << "";
        QTest::newRow("stops at first zero") << QByteArray("ab\0cd", 5) << "ab";
    }
    // The default is for a missing record only. A record that exists with no data, or with a
    // single zero byte, reads as an empty string and not as DEFAULT.
    void readStringData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        TDataFile f(path);
        f.WriteBuffer("S", "K", data.constData(), int(data.size()));
        QCOMPARE(f.ReadString("S", "K", "DEFAULT"), expected);
    }

    void readStrings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb") << QStringList { "a", "b" };
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << QStringList { "a", "b", "c" };
        QTest::newRow("break at end adds nothing") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
        QTest::newRow("blank line kept") << QByteArray("a\r\n\r\nb") << QStringList { "a", "", "b" };
        // The 9 bytes are a, CR, LF, b, zero, c, CR, LF, d. Reading stops at the zero, so c and d
        // never become lines.
        QTest::newRow("ends at zero") << QByteArray("a\r\nb\0c\r\nd", 9) << QStringList { "a", "b" };
        QTest::newRow("empty") << QByteArray() << QStringList {};
    }
    void readStrings()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, lines);
        TDataFile f(path);
        f.WriteBuffer("S", "K", data.constData(), int(data.size()));
        QStringList got { "junk" };
        f.ReadStrings("S", "K", got);
        QCOMPARE(got, lines);
    }

    // The key $test stands for the first record of a section, whatever its real key, so it tells
    // whether the section has any records. A record in another section does not count, as the
    // check after writing Title shows.
    void testKeyMatchesFirstOfSection()
    {
        TDataFile f(path);
        QVERIFY(!f.RecordExists("Bilet", "$test"));
        f.WriteString("Title", "NomTir", "1");
        QVERIFY(!f.RecordExists("Bilet", "$test"));
        f.WriteString("Bilet", "B1", "first");
        f.WriteString("Bilet", "B2", "second");
        QVERIFY(f.RecordExists("Bilet", "$test"));
        QCOMPARE(f.ReadString("Bilet", "$test", ""), QString("first"));
        QVERIFY(!f.RecordExists("Bilet", "$TEST")); // compared with case
    }

    void firstMatchWins()
    {
        // The two records have the same name apart from case. They are put on disk by hand because
        // WriteString would have replaced the first with the second.
        fx::writeAll(
            path, fx::record("S", "K", QByteArray("one", 4)) + fx::record("s", "k", QByteArray("two", 4)));
        TDataFile f(path);
        QCOMPARE(f.ReadString("S", "K", ""), QString("one"));
        QStringList keys;
        f.ReadKeys("S", keys);
        QCOMPARE(keys, QStringList({ "K", "k" }));
        // Only the first match is removed, so the duplicate behind it comes into view.
        f.DeleteRecord("S", "K");
        QCOMPARE(f.ReadString("S", "K", ""), QString("two"));
    }

    // Deleting closes the gap by moving the later records forward: without the 85 bytes of A, B
    // starts at 0 and C at 83. Their scrambled bytes can move as they are, since the coding does
    // not depend on the position in the file.
    void deleteMovesTailUnchanged()
    {
        const QByteArray a = fx::record("S", "A", QByteArray("aaaa", 5));
        const QByteArray b = fx::record("S", "B", QByteArray("bb", 3));
        const QByteArray c = fx::record("T", "C", QByteArray(300, 'c'));
        fx::writeAll(path, a + b + c);
        {
            TDataFile f(path);
            f.DeleteRecord("S", "A");
            QCOMPARE(f.ReadString("T", "C", ""), QString(300, 'c'));
        }
        QCOMPARE(fx::readAll(path), b + c);
        {
            TDataFile f(path);
            f.DeleteRecord("T", "C"); // the last one: only cut
            f.DeleteRecord("T", "none");
        }
        QCOMPARE(fx::readAll(path), b);
    }

    void readBufferKeepsToCallersSize()
    {
        TDataFile f(path);
        const QByteArray data(229, 'x');
        f.WriteBuffer("Bilet", "B1", data.constData(), 229);
        char buf[20];
        std::memset(buf, '#', sizeof buf);
        // The result is the number of bytes copied, 10, and not the stored size of 229. The #
        // marks after the tenth byte show that nothing was written past the size the caller gave.
        QCOMPARE(f.ReadBuffer("Bilet", "B1", buf, 10), 10);
        QCOMPARE(QByteArray(buf, 20), QByteArray(10, 'x') + QByteArray(10, '#'));
    }

    // Every operation that scans meets the damage and leaves the file as it was.
    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = fx::record("Title", "NomTir", QByteArray("1", 2));
        // No good record stands before or after this one, yet the file counts as damaged and not
        // as empty.
        QTest::newRow("wrong magic first") << fx::record("Title", "NomTir", QByteArray("1", 2), 275);
        // Damage with whole records after it is no tail a power cut left.
        QTest::newRow("wrong magic after good") << good + fx::record("Bilet", "B1", "x", 0x1234) + good;
        QTest::newRow("negative size") << good + fx::record("Bilet", "B1", "x", 274, -2) + good;
    }
    void damagedFile()
    {
        QFETCH(QByteArray, bytes);
        fx::writeAll(path, bytes);
        // Each operation that names a key asks for B9, which none of the rows contains, so the
        // search cannot stop early and has to reach the bad record. WriteString is among them
        // because it looks for an old record to replace before it adds the new one.
        const std::function<void(TDataFile &)> ops[] = {
            [](TDataFile &f) { f.RecordExists("Bilet", "B9"); },
            [](TDataFile &f) {
                QStringList l;
                f.ReadKeys("Bilet", l);
            },
            [](TDataFile &f) {
                char b[8];
                f.ReadBuffer("Bilet", "B9", b, 8);
            },
            [](TDataFile &f) { f.ReadString("Bilet", "B9", ""); },
            [](TDataFile &f) {
                QStringList l;
                f.ReadStrings("Bilet", "B9", l);
            },
            [](TDataFile &f) { f.DeleteRecord("Bilet", "B9"); },
            [](TDataFile &f) { f.WriteString("Bilet", "B9", "new"); },
            [](TDataFile &f) { f.ForEachRecord([](const TDataFile::Record &) { return true; }); },
        };
        // All the operations run on one open file, so an error in one must neither spoil the
        // object nor keep the next from meeting the damage again.
        TDataFile f(path);
        for (const auto &op : ops) {
            try {
                op(f);
                QFAIL("no error raised");
            } catch (const EDataFileError &e) {
                // The text stays; the damaged file is named on its own line.
                QCOMPARE(e.message(), "Invalid file format.\n\r" + QDir::toNativeSeparators(path));
            }
        }
        QCOMPARE(fx::readAll(path), bytes);
        // The file read whole into memory meets the same damage.
        try {
            TDataImage::Read(path).ForEachHeader([](const TDataHeader &, qint64) { return true; });
            QFAIL("no error raised in memory");
        } catch (const EDataFileError &e) {
            QCOMPARE(e.message(), "Invalid file format.\n\r" + QDir::toNativeSeparators(path));
        }
    }

    void damageAfterTheRecordSoughtIsNotSeen()
    {
        // The second record has the wrong magic 1, but the search ends at the first match and
        // never gets to it. A lookup that succeeds therefore says nothing about the rest of the
        // file.
        fx::writeAll(path, fx::record("Title", "NomTir", QByteArray("5", 2)) + fx::record("X", "Y", "", 1));
        TDataFile f(path);
        QCOMPARE(f.ReadString("Title", "NomTir", ""), QString("5"));
    }

    // A crash in the middle of a write leaves the last record cut, in its
    // header or in its data: the whole records before it stay readable, and
    // the next write puts its record where the cut one began.
    void cutOffRecordIsEndOfFile_data()
    {
        QTest::addColumn<QByteArray>("cut");
        // One byte short of the 80-byte header.
        QTest::newRow("cut in the header") << fx::record("Bilet", "B1", "x").left(79);
        // The whole record would be 309 bytes; cut to 200, it keeps its header and 120 of its 229
        // data bytes.
        QTest::newRow("cut in the data") << fx::record("Bilet", "B1", QByteArray(229, 'x')).left(200);
        // The header promises 4 bytes of data where only 3 follow.
        QTest::newRow("size past end") << fx::record("Bilet", "B1", "xyz", 274, 4);
        // The record starts at byte 82, so its end would lie at 82 + 80 + 0x7fffffff, which no
        // signed 32-bit number can hold. Positions have to be reckoned in 64 bits, or the sum
        // could wrap and seem to lie inside the file.
        QTest::newRow("huge size") << fx::record("Bilet", "B1", "x", 274, 0x7fffffff);
        // What a power cut may leave: blocks of zeros or of stray bytes past the last record.
        QTest::newRow("zero-filled tail") << QByteArray(8192, '\0');
        // 54 bytes repeated 70 times make 3780, far more than a header, so it is not shortness
        // that ends the records here.
        QTest::newRow("garbage tail")
            << QByteArray("<html>blocks of another file, never overwritten</html>").repeated(70);
    }
    void cutOffRecordIsEndOfFile()
    {
        QFETCH(QByteArray, cut);
        const QByteArray good = fx::record("Title", "NomTir", QByteArray("5", 2));
        fx::writeAll(path, good + cut);
        // In memory the records end at the same place.
        const TDataImage image = TDataImage::Read(path);
        int records = 0;
        // The callback returns the new count, which is never zero and so converts to true, the
        // value that lets the walk go on.
        image.ForEachHeader([&](const TDataHeader &, qint64) { return ++records; });
        QCOMPARE(records, 1);
        QByteArray title;
        QVERIFY(image.Find("title", "NOMTIR", &title));
        QCOMPARE(title, QByteArray("5", 2));
        TDataFile f(path);
        QStringList keys;
        f.ReadKeys("Bilet", keys);
        QVERIFY(keys.isEmpty());
        QCOMPARE(f.ReadString("Title", "NomTir", ""), QString("5"));
        // A new record goes where the fragment began, so it can be read again.
        f.WriteString("Bilet", "B1", "t");
        QCOMPARE(f.ReadString("Bilet", "B1", ""), QString("t"));
        // The new record takes 82 bytes, less than any of these tails, so the write must also cut
        // off what remains of the tail behind it.
        QCOMPARE(fx::readAll(path), good + fx::record("Bilet", "B1", QByteArray("t", 2)));
    }

    // A subclass's own coding is what goes to disk, headers included.
    void overriddenCodingIsUsed()
    {
        class TPlainFile : public TDataFile {
        public:
            using TDataFile::TDataFile;
            // Doing nothing here leaves text plain in both directions, which shows that writing
            // goes through Decode as well as reading. Byte 4 is the first letter of the section
            // name and byte 80 the first of the data.
            void Decode(char *, qint64) override { }
        };
        {
            TPlainFile f(path);
            f.WriteString("S", "K", "plain");
            QCOMPARE(f.ReadString("S", "K", ""), QString("plain"));
        }
        QCOMPARE(fx::readAll(path).mid(4, 1), QByteArray("S"));
        QCOMPARE(fx::readAll(path).mid(80), QByteArray("plain", 6));
    }

    void emptyKeyLeavesDataPlain()
    {
        const QByteArray key = DataFileKey();
        SetDataFileKey(QByteArray());
        {
            TDataFile f(path);
            f.WriteString("S", "K", "plain");
            QCOMPARE(f.ReadString("S", "K", ""), QString("plain"));
        }
        SetDataFileKey(key);
        const QByteArray bytes = fx::readAll(path);
        QCOMPARE(bytes.size(), 86);
        // The magic 274 is 0x112, stored low byte first as 12 01 00 00, with the section name
        // right after it.
        QCOMPARE(bytes.mid(0, 6), QByteArray("\x12\x01\0\0S\0", 6));
        QCOMPARE(bytes.mid(40, 2), QByteArray("K\0", 2));
        // DataSize at byte 76 is 6: the five letters and the terminating zero.
        QCOMPARE(bytes.mid(76), QByteArray("\x06\0\0\0plain\0", 10));
    }

    // A write cut short by a full disk takes back what got out and keeps the
    // record it was to replace: the file stays as it was, the failure reported.
    void shortWriteLeavesFileAsItWas()
    {
        {
            TDataFile f(path);
            f.WriteString("Title", "NomTir", "354");
            f.WriteString("Bilet", "B1", "first");
        }
        const QByteArray before = fx::readAll(path);
        const QByteArray ticket(229, 'x');
        {
            TDataFile f(path);
            {
                // The two records take 84 and 86 bytes, so the limit is 270. The new header ends
                // at 250 and only 20 bytes of data would fit after it. The limit is lifted when
                // this object goes out of scope, which lets the same write succeed below.
                fx::TFileSizeLimit full(
                    static_cast<rlim_t>(before.size() + 100)); // the header fits, the data not
                // A failed write returns 0, unlike the -1 that a read gives for a missing record.
                QCOMPARE(f.WriteBuffer("Bilet", "B2", ticket.constData(), 229), 0);
                // The old record may be removed only once the new one is completely written; in
                // the other order this failure would lose 354.
                QVERIFY(!f.WriteString("Title", "NomTir", QString(200, 'n')));
            }
            QCOMPARE(fx::readAll(path), before);
            QCOMPARE(f.WriteBuffer("Bilet", "B2", ticket.constData(), 229), 229);
        }
        TDataFile f(path);
        QCOMPARE(f.ReadString("Title", "NomTir", ""), QString("354"));
        QCOMPARE(f.ReadString("Bilet", "B1", ""), QString("first"));
        QByteArray got;
        QCOMPARE(f.ReadStream("Bilet", "B2", got), 229);
        QCOMPARE(got, ticket);
    }

    // Two openers of one file: what one writes, the other sees and keeps.
    void secondOpenerSeesChanges()
    {
        TDataFile a(path), b(path);
        a.WriteString("S", "K1", "old");
        QCOMPARE(b.ReadString("S", "K1", ""), QString("old"));
        QStringList keys;
        // This scan comes before the next two writes by the other opener, so anything b kept from
        // it would be out of date by the time it adds K3 and reads again.
        b.ReadKeys("S", keys);
        a.WriteString("S", "K2", "two");
        a.WriteString("S", "K1", "new"); // same size: only the contents change
        b.WriteString("S", "K3", "three");
        QCOMPARE(b.ReadString("S", "K1", ""), QString("new"));
        b.ReadKeys("S", keys);
        // Rewriting K1 moved it behind K2, and K3 from the second opener follows both.
        QCOMPARE(keys, (QStringList { "K2", "K1", "K3" }));
    }

    void createFailsOnFolder() { QVERIFY_THROWS_EXCEPTION(EDataFileError, TDataFile(dir.path())); }

    // The platform's errors reach the player in Russian, a full disk as such.
    void platformErrorsInRussian_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");
        // It is the folder that is missing here. A missing file in an existing folder is no error:
        // other tests open a path that init has just cleared and write to it.
        QTest::newRow("missing folder") << "missing/t.dat"
                                        << "нет такого файла или папки";
        QTest::newRow("a folder") << ""
                                  << "это папка, а не файл";
    }
    void platformErrorsInRussian()
    {
        QFETCH(QString, where);
        QFETCH(QString, text);
        const QString file = where.isEmpty() ? dir.path() : dir.filePath(where);
        try {
            TDataFile f(file);
            QFAIL("opened");
        } catch (const EDataFileError &e) {
            // Both values go into one arg call, so a percent sign with a digit in the path would
            // not be taken for a place to fill in.
            QCOMPARE(e.message(),
                QString("Не удаётся открыть файл \"%1\": %2.").arg(QDir::toNativeSeparators(file), text));
        }
    }

    void fullDiskSaidAsSuch()
    {
        // Writes to /dev/full fail with ENOSPC on Linux. The file is opened unbuffered so that the
        // error comes from write itself; with a buffer, the byte would be accepted first and fail
        // only at a flush.
        QFile full("/dev/full");
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("needs /dev/full");
        QCOMPARE(full.write("x", 1), qint64(-1));
        QCOMPARE(FileErrorText(full), DiskFullText);
        fx::writeAll(path, fx::record("A", "B", "c"));
        {
            // The file already holds 81 bytes, so appending under a limit of 10 fails at the first
            // byte. The system reports this as a file too large, not as a full disk, and the text
            // must still speak of missing space.
            fx::TFileSizeLimit limit(10);
            QFile big(path);
            QVERIFY(big.open(QIODevice::Append | QIODevice::Unbuffered));
            QCOMPARE(big.write(QByteArray(100, 'x')), qint64(-1));
            QVERIFY(FileErrorText(big).contains("нет места"));
        }
        QCOMPARE(SystemErrorText(ENOSPC), DiskFullText);
    }
};

// No window system is needed, so the tests also run without a display. The moc output is included
// after the class because Q_OBJECT is used in a source file; without it the class's meta-object
// code would be missing at link time.
QTEST_GUILESS_MAIN(TstDataFile)
#include "tst_datafile.moc"
