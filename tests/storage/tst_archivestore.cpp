// The archive store on real ZIP files in a temporary folder.
#include "../archive/ArchiveFixture.h"
#include "storage/ArchiveStore.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <sys/stat.h>

class TArchiveStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QString Folder() const { return FDir.path(); }
    QString ZipPath() const { return FDir.filePath(QStringLiteral("tiravo.dat")); }
    QString DrawPath() const { return FDir.filePath(QStringLiteral("SLoto.dat")); }

    // libzip's own view of an entry, for what the store must not decide alone.
    static zip_stat_t StatOf(const QString &Zip, const QString &Name)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        int code = 0;
        zip_t *z = zip_open(QFile::encodeName(Zip).constData(), ZIP_RDONLY, &code);
        if (z) {
            zip_stat(z, Name.toUtf8().constData(), 0, &st);
            zip_discard(z);
        }
        return st;
    }

    // A draw file of Lottery with a title, two tickets and, when asked, the
    // results of a game of ResultsLottery.
    QByteArray DrawWithResults(int Lottery, bool Results, int ResultsLottery = 0)
    {
        const QString path = FDir.filePath("results-draw.tmp");
        QFile::remove(path);
        {
            TDataFile f(path);
            f.WriteString("Title", "NomTir", "354");
            f.WriteString("Title", "DataTir", "18.09.2005");
            f.WriteString("Bilet", "B1", "ticket 1");
            f.WriteString("Bilet", "B2", "ticket 2");
            if (Results) {
                TDrawResults r;
                r.Lottery = ResultsLottery ? ResultsLottery : Lottery;
                r.Ended = true;
                r.Moves = { { 12, 1 }, { 45, 1 }, { 90, 2 } };
                WriteDrawResults(f, r);
            }
        }
        const QByteArray bytes = ReadAll(path);
        QFile::remove(path);
        return bytes;
    }

    // The mark of an entry as libzip hands it out of the central directory.
    static QByteArray MarkOf(const QString &Zip, const QString &Name)
    {
        int code = 0;
        zip_t *z = zip_open(QFile::encodeName(Zip).constData(), ZIP_RDONLY, &code);
        QByteArray mark;
        if (z) {
            const zip_int64_t i = zip_name_locate(z, Name.toUtf8().constData(), 0);
            zip_uint16_t size = 0;
            // One field of ours, never two stacked.
            const zip_uint8_t *m
                = i < 0 || zip_file_extra_fields_count_by_id(z, zip_uint64_t(i), 0x7254, ZIP_FL_CENTRAL) != 1
                ? nullptr
                : zip_file_extra_field_get_by_id(z, zip_uint64_t(i), 0x7254, 0, &size, ZIP_FL_CENTRAL);
            if (m)
                mark = QByteArray(reinterpret_cast<const char *>(m), size);
            zip_discard(z);
        }
        return mark;
    }

    static QStringList MarkedRows(const TArchiveStore &Store)
    {
        QStringList out;
        for (const TArchiveRow &r : ArchiveRows(Store))
            if (!r.Header)
                out << r.EntryName + (r.Results ? " итоги" : "");
        return out;
    }

private slots:
    void init()
    {
        for (const QString &f : FilesIn(Folder()))
            QFile::remove(FDir.filePath(f));
    }

    void entryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Суперлото") << "77_31.01.2006_.sl" << true << 1 << "Тираж 77 - <31.01.2006>";
        QTest::newRow("Ваше лото") << "15_04.02.2006_.vl" << true << 2 << "Тираж 15 - <04.02.2006>";
        QTest::newRow("runs of _ and a leading one")
            << "__77___31.01.2006_.sl" << true << 1 << "Тираж 77 - <31.01.2006>";
        QTest::newRow("capital extension") << "5_01.01.2006_.SL" << true << 1 << "Тираж 5 - <01.01.2006>";
        QTest::newRow("no title") << "Пусто_Пусто_.vl" << true << 2 << "Тираж Пусто - <Пусто>";
        QTest::newRow("other kind") << "readme.txt" << false << 0 << "";
        QTest::newRow("parent folder") << "../77_31.01.2006_.sl" << false << 1 << "";
        QTest::newRow("sub-folder") << "old/77_31.01.2006_.sl" << false << 1 << "";
        QTest::newRow("backslash") << "..\\77_31.01.2006_.sl" << false << 1 << "";
        QTest::newRow("drive") << "C:77_31.01.2006_.sl" << false << 1 << "";
        QTest::newRow("absolute") << "/etc/77_.sl" << false << 1 << "";
        QTest::newRow("hidden") << ".77_.sl" << false << 1 << "";
        QTest::newRow("extension alone") << ".sl" << false << 1 << "";
        QTest::newRow("control character") << "77\n_31.01.2006_.sl" << false << 1 << "";
        QTest::newRow("direction override") << QString::fromUtf8("77\u202e_.sl") << false << 1 << "";
        QTest::newRow("too long") << QString(300, QLatin1Char('7')) + "_.sl" << false << 1 << "";
    }
    void entryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, ours);
        QFETCH(int, lottery);
        QFETCH(QString, caption);
        QCOMPARE(IsDrawEntryName(name), ours);
        QCOMPARE(EntryLottery(name), lottery);
        if (ours)
            QCOMPARE(EntryCaption(name), caption);
    }

    void entryNameOfADraw()
    {
        QCOMPARE(DrawEntryName(LotterySL, "77", "31.01.2006"), QString("77_31.01.2006_.sl"));
        QCOMPARE(DrawEntryName(LotteryVL, "15", "04.02.2006"), QString("15_04.02.2006_.vl"));
    }

    // Saved entries are listed by lottery in the container's order; a save of
    // the same name replaces the entry in place, another date makes another.
    void addListReplace()
    {
        TArchiveStore store(ZipPath());
        QVERIFY(!store.Exists());
        QVERIFY(store.List(LotterySL).isEmpty());

        const QByteArray first = DrawFileBytes(Folder(), "77", "31.01.2006");
        store.Add("77_31.01.2006_.sl", first, QDateTime::currentDateTime());
        store.Add("15_04.02.2006_.vl", DrawFileBytes(Folder(), "15", "04.02.2006"), QDateTime());
        store.Add("123_07.02.2006_.sl", DrawFileBytes(Folder(), "123", "07.02.2006"), QDateTime());
        store.Add("77_07.02.2006_.sl", DrawFileBytes(Folder(), "77", "07.02.2006"), QDateTime());
        QVERIFY(store.Exists());
        QCOMPARE(store.List(LotterySL),
            QStringList({ "77_31.01.2006_.sl", "123_07.02.2006_.sl", "77_07.02.2006_.sl" }));
        QCOMPARE(store.List(LotteryVL), QStringList({ "15_04.02.2006_.vl" }));

        const QByteArray second = DrawFileBytes(Folder(), "77", "31.01.2006", 3);
        store.Add("77_31.01.2006_.sl", second, QDateTime());
        QCOMPARE(store.List(LotterySL),
            QStringList({ "77_31.01.2006_.sl", "123_07.02.2006_.sl", "77_07.02.2006_.sl" }));
        store.LoadInto("77_31.01.2006_.sl", DrawPath());
        QCOMPARE(ReadAll(DrawPath()), second);
    }

    // The entry is the file byte for byte, Deflate-compressed, with the
    // file's modification time (DOS time: two-second steps).
    void addFileKeepsBytesAndTime()
    {
        const QByteArray bytes = DrawFileBytes(Folder(), "77", "31.01.2006", 50);
        QVERIFY(WriteAll(DrawPath(), bytes));
        const QDateTime when(QDate(2006, 1, 31), QTime(21, 14, 36));
        {
            QFile f(DrawPath());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
        }
        TArchiveStore(ZipPath()).AddFile("77_31.01.2006_.sl", DrawPath());
        const zip_stat_t st = StatOf(ZipPath(), "77_31.01.2006_.sl");
        QCOMPARE(st.comp_method, zip_uint16_t(ZIP_CM_DEFLATE));
        QCOMPARE(st.size, zip_uint64_t(bytes.size()));
        QVERIFY(st.comp_size < st.size);
        QVERIFY(qAbs(qint64(st.mtime) - when.toSecsSinceEpoch()) <= 2);

        QVERIFY(QFile::remove(DrawPath()));
        TArchiveStore(ZipPath()).LoadInto("77_31.01.2006_.sl", DrawPath());
        QCOMPARE(ReadAll(DrawPath()), bytes);
        QCOMPARE(FilesIn(Folder()), QStringList({ "SLoto.dat", "tiravo.dat" }));
    }

    void addFileThatCannotBeRead()
    {
        QVERIFY_THROWS_EXCEPTION(
            EArchiveError, TArchiveStore(ZipPath()).AddFile("77_31.01.2006_.sl", FDir.filePath("none.dat")));
        QVERIFY(!QFileInfo::exists(ZipPath()));
    }

    void addRefusesNamesThatAreNoBareFile()
    {
        QVERIFY_THROWS_EXCEPTION(EArchiveError, TArchiveStore(ZipPath()).Add("../77_.sl", "x", QDateTime()));
        QVERIFY(!QFileInfo::exists(ZipPath()));
    }

    // A container in a folder that is not there cannot be written: the error
    // says so and nothing appears.
    void addWhereNoFolderIs()
    {
        TArchiveStore store(FDir.filePath("no-such-folder/tiravo.dat"));
        try {
            store.Add("77_31.01.2006_.sl", "data", QDateTime());
            QFAIL("no error");
        } catch (const EArchiveError &e) {
            QVERIFY2(e.message().contains("Не удаётся"), qPrintable(e.message()));
        }
        QVERIFY(!store.Exists());
    }

    // Names of other kinds, and names with a folder part, are never listed.
    void listShowsOnlyBareDrawNames()
    {
        QVERIFY(MakeZip(ZipPath(),
            { { "old/1_01.01.2006_.sl", "a" }, { "../2_01.01.2006_.sl", "b" }, { "readme.txt", "c" },
                { "3_01.01.2006_.vl", "d" }, { "4_01.01.2006_.sl", "e" }, { "C:5_01.01.2006_.sl", "f" } }));
        TArchiveStore store(ZipPath());
        QCOMPARE(store.List(LotterySL), QStringList({ "4_01.01.2006_.sl" }));
        QCOMPARE(store.List(LotteryVL), QStringList({ "3_01.01.2006_.vl" }));
        // Such an entry cannot be loaded or removed by its name either.
        QVERIFY(WriteAll(DrawPath(), "current"));
        QVERIFY_THROWS_EXCEPTION(EArchiveError, store.LoadInto("../2_01.01.2006_.sl", DrawPath()));
        QVERIFY(!store.Remove("old/1_01.01.2006_.sl"));
        QCOMPARE(ReadAll(DrawPath()), QByteArray("current"));
        QVERIFY(!QFileInfo::exists(FDir.filePath("../2_01.01.2006_.sl")));
    }

    // Whatever is wrong with the container or the entry, the current draw file
    // stays as it was, no temporary file is left and the message says why.
    void loadKeepsCurrentDrawOnBadInput_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a ZIP file") << 0 << "не является ZIP-архивом";
        QTest::newRow("container cut short") << 1 << "не является ZIP-архивом";
        QTest::newRow("wrong CRC") << 2 << "контрольная сумма";
        QTest::newRow("short text") << 3 << "не является файлом тиража";
        QTest::newRow("long text") << 8 << "не является файлом тиража";
        QTest::newRow("no such entry") << 4 << "не найден";
        QTest::newRow("too large") << 5 << "слишком велик";
        QTest::newRow("container gone") << 6 << "не найден";
        QTest::newRow("unknown compression") << 7 << "поврежден";
    }
    void loadKeepsCurrentDrawOnBadInput()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const QString name = "77_31.01.2006_.sl";
        const QByteArray draw = DrawFileBytes(Folder(), "77", "31.01.2006", 20);
        switch (kind) {
        case 0:
            QVERIFY(WriteAll(ZipPath(), "These are the notes of a player, not an archive.\n"));
            break;
        case 1:
            QVERIFY(MakeZip(ZipPath(), { { name, draw } }));
            QVERIFY(WriteAll(ZipPath(), ReadAll(ZipPath()).left(ReadAll(ZipPath()).size() - 30)));
            break;
        case 2: {
            QVERIFY(MakeZip(ZipPath(), { { name, draw, true } }));
            QByteArray zip = ReadAll(ZipPath());
            // Stored: the entry's bytes follow its 30-byte local header and name.
            const qsizetype at = 30 + name.size() + 100;
            QVERIFY(at < zip.size());
            zip[at] = char(zip[at] ^ 0x5a);
            QVERIFY(WriteAll(ZipPath(), zip));
            break;
        }
        case 3:
            QVERIFY(MakeZip(ZipPath(), { { name, "Hello, these are no records." } }));
            break;
        case 4:
            QVERIFY(MakeZip(ZipPath(), { { "12_31.01.2006_.sl", draw } }));
            break;
        case 5:
            QVERIFY(MakeZip(ZipPath(), { { name, QByteArray(MaxEntrySize + 1, '\0') } }));
            break;
        case 6:
            break;
        case 8:
            QVERIFY(MakeZip(ZipPath(),
                { { name, QByteArray("A letter, long enough for a record header. ").repeated(5) } }));
            break;
        case 7: {
            // Method 99 in both headers: no reader of ours knows it.
            QVERIFY(MakeZip(ZipPath(), { { name, draw, true } }));
            QByteArray zip = ReadAll(ZipPath());
            for (const QByteArray &sig : { QByteArray("PK\x03\x04", 4), QByteArray("PK\x01\x02", 4) }) {
                const qsizetype at = zip.indexOf(sig);
                QVERIFY(at >= 0);
                zip[at + (sig[2] == 3 ? 8 : 10)] = 99;
            }
            QVERIFY(WriteAll(ZipPath(), zip));
            break;
        }
        }
        const QByteArray current = DrawFileBytes(Folder(), "354", "18.09.2005", 4);
        QVERIFY(WriteAll(DrawPath(), current));
        const QStringList before = FilesIn(Folder());
        const QByteArray container = ReadAll(ZipPath());

        try {
            TArchiveStore(ZipPath()).LoadInto(name, DrawPath());
            QFAIL("no error");
        } catch (const EArchiveError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY2(e.message().contains("Текущий тираж оставлен без изменений"), qPrintable(e.message()));
        }
        QCOMPARE(ReadAll(DrawPath()), current);
        QCOMPARE(FilesIn(Folder()), before);
        QCOMPARE(ReadAll(ZipPath()), container);
    }

    // A draw without tickets, even one without a title (an empty data file),
    // comes back as it was stored.
    void emptyDrawsLoadBack_data()
    {
        QTest::addColumn<QByteArray>("draw");
        QTest::newRow("title only") << DrawFileBytes(Folder(), "354", "18.09.2005", 0);
        QTest::newRow("empty file") << QByteArray();
    }
    void emptyDrawsLoadBack()
    {
        QFETCH(QByteArray, draw);
        const QString name = "354_18.09.2005_.sl", saved = FDir.filePath("saved.dat");
        QVERIFY(WriteAll(saved, draw));
        TArchiveStore(ZipPath()).AddFile(name, saved);
        QVERIFY(WriteAll(DrawPath(), DrawFileBytes(Folder(), "77", "31.01.2006", 3)));
        TArchiveStore(ZipPath()).LoadInto(name, DrawPath());
        QCOMPARE(ReadAll(DrawPath()), draw);
    }

    // Whether the archive holds a file as it is, byte for byte.
    void holdsUnchanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("holds");
        QTest::newRow("as stored") << "" << true;
        QTest::newRow("one byte other") << "byte" << false;
        QTest::newRow("one byte more") << "longer" << false;
        QTest::newRow("another name") << "name" << false;
        QTest::newRow("no file") << "no file" << false;
        QTest::newRow("no archive") << "no archive" << false;
    }
    void holdsUnchanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, holds);
        const QByteArray draw = DrawFileBytes(Folder(), "354", "18.09.2005", 3);
        QVERIFY(WriteAll(DrawPath(), draw));
        TArchiveStore store(ZipPath());
        store.AddFile("354_18.09.2005_.sl", DrawPath());
        QByteArray now = draw;
        if (change == "byte")
            now[now.size() - 5] = char(now[now.size() - 5] ^ 1);
        if (change == "longer")
            now.append('\0');
        QVERIFY(WriteAll(DrawPath(), now));
        if (change == "no file")
            QVERIFY(QFile::remove(DrawPath()));
        if (change == "no archive")
            QVERIFY(QFile::remove(ZipPath()));
        const QString name = change == "name" ? "355_18.09.2005_.sl" : "354_18.09.2005_.sl";
        QCOMPARE(store.HoldsUnchanged(name, DrawPath()), holds);
    }

    // A file that is no sound ZIP archive is reported and never rewritten:
    // neither a save nor a deletion may turn it into an archive of ours.
    void damagedContainerIsNeverRewritten()
    {
        const QByteArray notes = "PK but not a zip: the player's own notes\n";
        QVERIFY(WriteAll(ZipPath(), notes));
        TArchiveStore store(ZipPath());
        QVERIFY_THROWS_EXCEPTION(EArchiveError, store.List(LotterySL));
        QVERIFY_THROWS_EXCEPTION(EArchiveError, store.Add("77_31.01.2006_.sl", "x", QDateTime()));
        QVERIFY_THROWS_EXCEPTION(EArchiveError, store.Remove("77_31.01.2006_.sl"));
        QVERIFY_THROWS_EXCEPTION(EArchiveError, ArchiveRows(store));
        QCOMPARE(ReadAll(ZipPath()), notes);
        QCOMPARE(FilesIn(Folder()), QStringList({ "tiravo.dat" }));
    }

    // Removing takes out exactly the one entry; the container goes with its
    // last entry.
    void remove()
    {
        TArchiveStore store(ZipPath());
        for (const char *n :
            { "12_01.01.2006_.sl", "123_01.01.2006_.sl", "12_08.01.2006_.sl", "15_04.02.2006_.vl" })
            store.Add(n, DrawFileBytes(Folder(), "x", "y"), QDateTime());
        QVERIFY(store.Remove("12_01.01.2006_.sl"));
        QCOMPARE(store.List(LotterySL), QStringList({ "123_01.01.2006_.sl", "12_08.01.2006_.sl" }));
        QVERIFY(!store.Remove("12_01.01.2006_.sl"));
        QVERIFY(store.Remove("15_04.02.2006_.vl"));
        QVERIFY(store.List(LotteryVL).isEmpty());
        QVERIFY(store.Remove("123_01.01.2006_.sl"));
        QVERIFY(store.Remove("12_08.01.2006_.sl"));
        QVERIFY(!store.Exists());
        QVERIFY(!store.Remove("12_08.01.2006_.sl"));
    }

    // Another tool stored one name twice: the first of them is listed,
    // loaded and saved over, and what is odd is told once.
    void duplicateNameFromAnotherTool()
    {
        const QByteArray first = DrawFileBytes(Folder(), "77", "31.01.2006", 1);
        const QByteArray second = DrawFileBytes(Folder(), "77", "31.01.2006", 2);
        QVERIFY(MakeZip(ZipPath(),
            { { "77_31.01.2006_.sl", first }, { "88_31.01.2006_.sl", second },
                { "15_04.02.2006_.vl", first } }));
        QByteArray bytes = ReadAll(ZipPath());
        QCOMPARE(bytes.count("88_31.01.2006_.sl"), 2); // local header and central directory
        bytes.replace("88_31.01.2006_.sl", "77_31.01.2006_.sl");
        QVERIFY(WriteAll(ZipPath(), bytes));

        TArchiveStore store(ZipPath());
        QCOMPARE(store.List(LotterySL), QStringList { "77_31.01.2006_.sl" });
        const QString notice = TakeArchiveNotice(ZipPath());
        QVERIFY2(notice.contains("77_31.01.2006_.sl"), qPrintable(notice));
        QCOMPARE(TakeArchiveNotice(ZipPath()), QString()); // once
        QCOMPARE(store.List(LotteryVL), QStringList { "15_04.02.2006_.vl" });

        store.LoadInto("77_31.01.2006_.sl", DrawPath());
        QCOMPARE(ReadAll(DrawPath()), first);
        const QByteArray third = DrawFileBytes(Folder(), "77", "31.01.2006", 3);
        store.Add("77_31.01.2006_.sl", third, QDateTime());
        QCOMPARE(store.List(LotterySL), QStringList { "77_31.01.2006_.sl" });
        store.LoadInto("77_31.01.2006_.sl", DrawPath());
        QCOMPARE(ReadAll(DrawPath()), third);
        QCOMPARE(TakeArchiveNotice(ZipPath()), QString());
    }

    // A loaded draw gets the mode its draw file had, or the usual one.
    void loadKeepsTheDrawFilesMode_data()
    {
        QTest::addColumn<int>("before"); // -1: no draw file
        QTest::addColumn<int>("after");
        QTest::newRow("no draw file") << -1 << 0644;
        QTest::newRow("usual") << 0644 << 0644;
        QTest::newRow("shared with the group") << 0664 << 0664;
        QTest::newRow("private") << 0600 << 0600;
    }
    void loadKeepsTheDrawFilesMode()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        const mode_t old = ::umask(022);
        TArchiveStore store(ZipPath());
        store.Add("77_31.01.2006_.sl", DrawFileBytes(Folder(), "77", "31.01.2006"), QDateTime());
        if (before >= 0) {
            QVERIFY(WriteAll(DrawPath(), "old"));
            QVERIFY(::chmod(QFile::encodeName(DrawPath()).constData(), mode_t(before)) == 0);
        }
        store.LoadInto("77_31.01.2006_.sl", DrawPath());
        ::umask(old);
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(DrawPath()).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), after);
        QCOMPARE(FilesIn(Folder()), QStringList({ "SLoto.dat", "tiravo.dat" }));
    }

    // The rows tell the draws that keep their results: from the mark a save
    // puts on the entry, and from the content itself where an older version
    // saved it without one or the mark does not fit the content.
    void rowsTellKeptResults_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("results");
        QTest::addColumn<bool>("marked");
        QTest::newRow("saved with results") << "saved" << true << true;
        QTest::newRow("saved without") << "saved" << false << true;
        QTest::newRow("older version, with results") << "older" << true << false;
        QTest::newRow("older version, without") << "older" << false << false;
        QTest::newRow("mark of other content") << "stale" << true << false;
        QTest::newRow("mark of a newer version") << "newer" << false << false;
    }
    void rowsTellKeptResults()
    {
        QFETCH(QString, made);
        QFETCH(bool, results);
        QFETCH(bool, marked);
        const QString name = "354_18.09.2005_.sl";
        const QByteArray draw = DrawWithResults(LotterySL, results);
        TArchiveStore store(ZipPath());
        if (made == "saved") {
            store.Add(name, draw, QDateTime());
        } else {
            QVERIFY(MakeZip(ZipPath(), { { name, draw } }));
            if (made != "older") {
                // Another tool's field where ours belongs: the CRC of other
                // bytes claiming no results, or a version this one does not know.
                zip_t *z = zip_open(QFile::encodeName(ZipPath()).constData(), 0, nullptr);
                QVERIFY(z);
                const zip_uint8_t stale[6] = { 1, 0, 1, 2, 3, 4 }, newer[6] = { 2, 1, 0, 0, 0, 0 };
                QCOMPARE(zip_file_extra_field_set(z, 0, 0x7254, ZIP_EXTRA_FIELD_NEW,
                             made == "stale" ? stale : newer, 6, ZIP_FL_CENTRAL),
                    0);
                QCOMPARE(zip_close(z), 0);
            }
        }
        ForgetArchiveResults();
        QCOMPARE(MarkedRows(store), QStringList { name + (results ? " итоги" : "") });
        QCOMPARE(MarkOf(ZipPath(), name).size() == 6 && MarkOf(ZipPath(), name)[0] == 1 && made != "stale",
            marked);
        store.LoadInto(name, DrawPath());
        QCOMPARE(ReadAll(DrawPath()), draw); // the content is the draw file byte for byte
    }

    // The marks stay with their entries when the container is rewritten
    // around them; a draw saved over gets the mark of its new content alone;
    // results of the other lottery, or a damaged draw, count as none.
    void marksFollowTheirEntries()
    {
        TArchiveStore store(ZipPath());
        store.Add("1_01.01.2006_.sl", DrawWithResults(LotterySL, true), QDateTime());
        store.Add("2_08.01.2006_.sl", DrawWithResults(LotterySL, false), QDateTime());
        store.Add("3_15.01.2006_.vl", DrawWithResults(LotteryVL, true), QDateTime());
        store.Add("4_22.01.2006_.vl", DrawWithResults(LotteryVL, true, LotterySL), QDateTime());
        QByteArray damaged = DrawWithResults(LotterySL, true);
        damaged.append(QByteArray(100, 'g'))
            .append(DrawFileBytes(Folder(), "x", "y")); // a record after garbage
        store.Add("5_29.01.2006_.sl", damaged, QDateTime());
        const QStringList all { "1_01.01.2006_.sl итоги", "2_08.01.2006_.sl", "5_29.01.2006_.sl",
            "3_15.01.2006_.vl итоги", "4_22.01.2006_.vl" };
        QCOMPARE(MarkedRows(store), all);

        QVERIFY(store.Remove("2_08.01.2006_.sl"));
        store.Add("6_05.02.2006_.vl", DrawWithResults(LotteryVL, false), QDateTime());
        store.Add("1_01.01.2006_.sl", DrawWithResults(LotterySL, false), QDateTime());
        store.Add("2_08.01.2006_.sl", DrawWithResults(LotterySL, true), QDateTime());
        const QStringList now { "1_01.01.2006_.sl", "5_29.01.2006_.sl", "2_08.01.2006_.sl итоги",
            "3_15.01.2006_.vl итоги", "4_22.01.2006_.vl", "6_05.02.2006_.vl" };
        QCOMPARE(MarkedRows(store), now);
        for (const char *n : { "1_01.01.2006_.sl", "3_15.01.2006_.vl", "5_29.01.2006_.sl" })
            QCOMPARE(MarkOf(ZipPath(), n).size(), 6);

        // Read without a single inflation: the marks alone give the same rows.
        ForgetArchiveResults();
        QCOMPARE(MarkedRows(store), now);

        // Another reader finds a sound archive with every draw in it.
        const QString unzip = QStandardPaths::findExecutable("unzip");
        if (unzip.isEmpty())
            QSKIP("needs unzip");
        QProcess p;
        p.start(unzip, { "-tq", ZipPath() });
        QVERIFY(p.waitForFinished());
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
    }

    // Entries an older version saved get their marks at the next save or
    // deletion; their content stays byte for byte, a damaged one as it was.
    void olderEntriesGetMarksAtTheNextChange_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("a save") << true;
        QTest::newRow("a deletion") << false;
    }
    void olderEntriesGetMarksAtTheNextChange()
    {
        QFETCH(bool, save);
        const QByteArray with = DrawWithResults(LotterySL, true), without = DrawWithResults(LotteryVL, false);
        QVERIFY(MakeZip(ZipPath(),
            { { "1_01.01.2006_.sl", with }, { "2_08.01.2006_.vl", without },
                { "3_15.01.2006_.sl", with, true }, { "4_22.01.2006_.sl", with } }));
        QByteArray zip = ReadAll(ZipPath());
        const qsizetype at = zip.indexOf("3_15.01.2006_.sl") + 16 + 200; // inside the stored entry
        zip[at] = char(zip[at] ^ 0x5a);
        QVERIFY(WriteAll(ZipPath(), zip));
        TArchiveStore store(ZipPath());
        if (save)
            store.Add("5_29.01.2006_.vl", without, QDateTime());
        else
            QVERIFY(store.Remove("4_22.01.2006_.sl"));
        QCOMPARE(MarkOf(ZipPath(), "1_01.01.2006_.sl").left(2), QByteArray("\x01\x01", 2));
        QCOMPARE(MarkOf(ZipPath(), "2_08.01.2006_.vl").left(2), QByteArray("\x01\x00", 2));
        QCOMPARE(MarkOf(ZipPath(), "3_15.01.2006_.sl"), QByteArray());
        store.LoadInto("1_01.01.2006_.sl", DrawPath());
        QCOMPARE(ReadAll(DrawPath()), with);
        store.LoadInto("2_08.01.2006_.vl", DrawPath());
        QCOMPARE(ReadAll(DrawPath()), without);
        QVERIFY_THROWS_EXCEPTION(EArchiveError, store.LoadInto("3_15.01.2006_.sl", DrawPath()));
    }

    // Rows of the archive window: a header per lottery that has entries.
    void rows()
    {
        TArchiveStore store(ZipPath());
        QVERIFY(ArchiveRows(store).isEmpty());
        store.Add("15_04.02.2006_.vl", "v", QDateTime());
        store.Add("77_31.01.2006_.sl", "s", QDateTime());
        store.Add("78_07.02.2006_.sl", "s", QDateTime());
        const QList<TArchiveRow> rows = ArchiveRows(store);
        QStringList shown;
        for (const TArchiveRow &r : rows)
            shown << QString("%1 %2 %3 %4").arg(r.Header).arg(r.Lottery).arg(r.Caption, r.EntryName);
        QCOMPARE(shown,
            QStringList({ "1 1 \"Суперлото\" ", "0 1 Тираж 77 - <31.01.2006> 77_31.01.2006_.sl",
                "0 1 Тираж 78 - <07.02.2006> 78_07.02.2006_.sl", "1 2 \"Ваше лото\" ",
                "0 2 Тираж 15 - <04.02.2006> 15_04.02.2006_.vl" }));
        QVERIFY(store.Remove("15_04.02.2006_.vl"));
        QCOMPARE(ArchiveRows(store).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TArchiveStoreTest)
#include "tst_archivestore.moc"
