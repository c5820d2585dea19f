/*
 * Exercises the storage of one lottery draw against real files in a temporary folder. Small
 * helpers make predictable tickets and a draw file of titles followed by tickets B1, B2 and so on;
 * a test then runs one storage operation and checks what is on disk. The rewriting tests compare
 * raw bytes, either with a copy taken beforehand or with an expected file written separately, so a
 * change of order, key or padding shows up. Because such comparisons read the file directly, the
 * writing TDataFile is kept in an inner block or helper and ends first.
 */
#include "StorageFixture.h"
#include "shell/MyConst.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Makes a ticket that passes for real and is fully determined by its arguments, so a test can
// build it a second time and compare bytes. The seed shifts only the first column, which is enough
// to tell tickets of one draw apart.
TTicketRecord ticket(const QString &nomer, int seed = 0)
{
    TTicketRecord r;
    // Zeroing the whole record fixes the bytes behind each text as well; without it two tickets
    // with equal fields could differ when compared as raw bytes.
    std::memset(&r, 0, sizeof r);
    SetFieldText(r.Nomer, nomer);
    TTicketGrid g {};
    // With seed 0 the first row becomes 1,10,20,30,40 and the sixth 6,15,25,35,45. The remainder
    // by 9 keeps the first column within 1 to 9, and six rows in sequence cannot repeat a value
    // there. The last four columns stay zero, so a row has five numbers.
    for (int row = 0; row < 6; ++row)
        for (int c = 0; c < 5; ++c)
            g[row][c] = c == 0 ? 1 + (row + seed) % 9 : c * 10 + row;
    SetTicketGrid(r, g);
    return r;
}
QByteArray bytesOf(const TTicketRecord &r)
{
    // Copies the record exactly as it lies in memory, which is also the form the tests hand to
    // WriteBuffer, so the struct's size and field offsets are part of the file format.
    return QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
}
// Scratch files a rewrite left in a folder: none may outlive it.
QStringList scratchFiles(const QString &folder)
{
    // Two name patterns are looked for: the prefixed names with a varying middle, and the fixed
    // name Temp.dat. The expected.dat that some tests write matches neither and does not disturb
    // the result.
    return QDir(folder).entryList({ TempFilePrefix + "*" + TempFileSuffix, "Temp.dat" }, QDir::Files);
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The temporary folder lives as long as this object,
// so init has to empty it between runs.
class TstDrawFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // A test that changes this must do so before makeDraw, since the path is worked out anew from
    // it at each call. init sets it back.
    int drawLottery = LotteryVL; // whose draw file the tests write
    QString drawPath() const { return DrawFilePath(drawLottery); }

    // Ticket i gets the number 100000 + i and the seed i, so ticket 3 is always 100003 and can be
    // rebuilt with ticket("100003", 3). Tests rely on that to form their expected bytes.
    void makeDraw(int tickets, bool withTitle = true)
    {
        TDataFile f(drawPath());
        if (withTitle) {
            f.WriteString("Title", "SerTir", "ВЛ-354");
            f.WriteString("Title", "NomTir", "354");
            f.WriteString("Title", "DataTir", "18.09.2005");
        }
        for (int i = 1; i <= tickets; ++i)
            QVERIFY(AddTicket(f, ticket(QString::number(100000 + i), i)));
    }

private Q_SLOTS:
    // Runs before each test and each data row, so no row sees files left by an earlier one.
    void init()
    {
        ProgPath = dir.path() + "/";
        drawLottery = LotteryVL;
        // removeRecursively deletes the folder itself along with its contents, hence the mkpath
        // that follows; without it the next file could not be created.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    // Pins the byte offsets of the record, because files already on disk depend on them: the
    // series at 0, the number at 11, Mig at 32 and the sixth row at 198, which is the record's 229
    // bytes less one row of 31.
    void recordLayout()
    {
        TTicketRecord r = ticket("12345678901234567890");
        SetFieldText(r.Seria, QString("ВЛ-354"));
        SetFieldText(r.Mig, QString("5,47,90"));
        const QByteArray b = bytesOf(r);
        // The two Cyrillic letters take one byte each in the record, so the text is six bytes and
        // a closing zero. The explicit length keeps that zero in the comparison.
        QCOMPARE(b.mid(0, 7), QByteArray("\xC2\xCB-354\0", 7));
        QCOMPARE(b.mid(11, 21), QByteArray("12345678901234567890\0", 21)); // zero in the 21st byte
        QCOMPARE(b.mid(32, 8), QByteArray("5,47,90\0", 8));
        QCOMPARE(FieldText(r.Rows[0], 31), QString("1,10,20,30,40,0,0,0,0"));
        QCOMPARE(b.mid(198, 22), QByteArray("6,15,25,35,45,0,0,0,0\0", 22));
        SetFieldText(r.Nomer, QString(25, '9')); // too long: cut, zero kept
        QCOMPARE(FieldText(r.Nomer), QString(20, '9'));
    }

    // The valid rows show the rule for columns: 1 to 9 in the first, 10 to 19 in the second, and
    // so on, with 80 to 90 together in the ninth. A row may hold at most five numbers and may be
    // empty.
    void rowText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("valid");
        QTest::newRow("example") << "3,0,25,0,47,0,61,0,85" << 5 << true;
        QTest::newRow("empty row") << "0,0,0,0,0,0,0,0,0" << 0 << true;
        // 80 stands in the eighth column here, where only the seventies belong, so the grid is
        // refused although there are just three numbers.
        QTest::newRow("80 and 90 share a column") << "9,0,0,0,0,0,0,80,90" << 3 << false;
        QTest::newRow("90 in the last column") << "9,0,0,0,0,0,0,0,90" << 2 << true;
        QTest::newRow("10 in the second") << "0,10,0,0,0,0,0,0,0" << 1 << true;
        QTest::newRow("9 out of place") << "0,9,0,0,0,0,0,0,0" << 1 << false;
        QTest::newRow("six in a row") << "1,10,20,30,40,50,0,0,0" << 6 << false;
        QTest::newRow("over 90") << "0,0,0,0,0,0,0,0,91" << 1 << false;
    }
    void rowText()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, valid);
        const TTicketRow row = ParseRowText(text);
        // Text must survive parsing and printing even when the row breaks the rules; judging it is
        // left to CheckGrid.
        QCOMPARE(MakeRowText(row), text);
        // The other five rows stay zero, so the count and the verdict come from this row alone.
        TTicketGrid g {};
        g[2] = row;
        QCOMPARE(GridCount(g), count);
        QCOMPARE(CheckGrid(g), valid);
    }

    // Each of the two rows is valid by itself, with 10 in its proper column; only a check across
    // rows can find the repeat. The reason given back must name the repeated number.
    void noNumberTwice()
    {
        TTicketGrid g {};
        g[0] = ParseRowText("1,10,0,0,0,0,0,0,0");
        g[5] = ParseRowText("0,10,0,0,0,0,0,0,0");
        QString why;
        QVERIFY(!CheckGrid(g, &why));
        QVERIFY(why.contains("10"));
    }

    void newDrawTitles_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("Суперлото") << int(LotterySL) << QStringList { "NomTir=354", "DataTir=18.09.2005" };
        QTest::newRow("Ваше лото") << int(LotteryVL)
                                   << QStringList { "SerTir=ВЛ-354", "NomTir=354", "DataTir=18.09.2005" };
    }
    void newDrawTitles()
    {
        // The order of the titles counts as well as their values, and SerTir is expected for only
        // one of the two lotteries.
        QFETCH(int, lottery);
        QFETCH(QStringList, records);
        // Set before makeDraw so that the old draw and its replacement share one path.
        drawLottery = lottery;
        makeDraw(2); // an old draw that the new one replaces
        QList<TTitleRecord> recs;
        // Splits "NomTir=354" at the first equals sign into the key NomTir and the value 354.
        for (const QString &r : records)
            recs.append({ "Title", r.section('=', 0, 0), r.section('=', 1) });
        QVERIFY(ReplaceWithTitleFile(drawPath(), recs));
        QStringList got;
        TDataFile f(drawPath());
        // Collects every record in file order, so a ticket left over from the old draw would
        // appear as an extra entry and fail the comparison. Returning true asks for the next
        // record.
        f.ForEachRecord([&](const TDataFile::Record &r) {
            got.append(r.Key + "=" + f.ReadString(r.Section, r.Key, "?"));
            return true;
        });
        QCOMPARE(got, records);
        QCOMPARE(scratchFiles(dir.path()), QStringList());
    }

    void ticketKeys()
    {
        // The next key is one past the highest number in use, not the count plus one: with B1 and
        // B3 left, the count would lead to B3 and clash with a ticket that exists. An empty file
        // starts at B1.
        TDataFile f(drawPath());
        QCOMPARE(NextTicketKey(f), QString("B1"));
        for (int i = 0; i < 3; ++i)
            AddTicket(f, ticket("1"));
        QCOMPARE(NextTicketKey(f), QString("B4"));
        f.DeleteRecord("Bilet", "B2"); // a gap: the next key must not be B3 again
        QCOMPARE(NextTicketKey(f), QString("B4"));
    }

    // The file after deleting ticket 2 of 4 is exactly the one written anew
    // with the titles and the three remaining tickets.
    void deleteSecondOfFour()
    {
        makeDraw(4);
        // An unfinished copy of another rewrite is not this one's to take or touch.
        const QString other = dir.filePath("Temp-AAAAAA.tmp");
        fx::writeAll(other, fx::record("Bilet", "B1", "stale"));
        TDrawTitle title;
        QVERIFY(RewriteDrawFile(drawPath(), 2, &title));
        // Only the foreign file remains, which shows both that the rewrite removed its own scratch
        // file and that it did not clear away others by pattern.
        QCOMPARE(scratchFiles(dir.path()), QStringList { "Temp-AAAAAA.tmp" });
        QCOMPARE(fx::readAll(other), fx::record("Bilet", "B1", "stale"));
        QVERIFY(title.Read);
        QCOMPARE(title.NomTir, QString("354"));
        QCOMPARE(title.DataTir, QString("18.09.2005"));

        const QString expected = dir.filePath("expected.dat");
        {
            // SerTir is absent on purpose: makeDraw writes it, but a rewrite carries over just
            // NomTir and DataTir, in this order.
            TDataFile e(expected);
            e.WriteString("Title", "NomTir", "354");
            e.WriteString("Title", "DataTir", "18.09.2005");
            // The tickets behind the deleted one move up a key: old 1 stays B1, 3 becomes B2 and 4
            // becomes B3. Their contents are unchanged.
            for (int old : { 1, 3, 4 })
                e.WriteBuffer("Bilet", TicketKey(old == 1 ? 1 : old - 1),
                    bytesOf(ticket(QString::number(100000 + old), old)).constData(), 229);
        }
        QCOMPARE(fx::readAll(drawPath()), fx::readAll(expected));
    }

    // A draw without titles gains both during a rewrite, each holding the word "Пусто". The empty
    // default passed to ReadString tells that stored word from a missing record.
    void deleteWithoutTitle()
    {
        makeDraw(2, false);
        QVERIFY(RewriteDrawFile(drawPath(), 1));
        TDataFile f(drawPath());
        QCOMPARE(f.ReadString("Title", "NomTir", ""), QString("Пусто"));
        QCOMPARE(f.ReadString("Title", "DataTir", ""), QString("Пусто"));
        QCOMPARE(ReadAllTickets(f).size(), 1);
        // The remaining ticket is the former second one, so the deletion went by position and not
        // by what was easiest to drop.
        QCOMPARE(FieldText(ReadAllTickets(f).at(0).Rec.Nomer), QString("100002"));
    }

    // The list's one-pass labels: the same tickets, order and fields as the
    // whole records, however the file was put together.
    void ticketLabelsAsWholeRecords_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("in order") << QStringList { "B1", "B2", "B3" } << QList<int> { 229, 229, 229 };
        QTest::newRow("out of order, a key twice, not a key")
            << QStringList { "B3", "B1", "B3", "Bx", "B2" } << QList<int> { 229, 229, 229, 229, 229 };
        // The series and number fill the first 32 bytes. A size of 20 ends inside the number, 0
        // has neither field, 33 just covers both, and 300 is longer than the 229-byte record.
        QTest::newRow("short and long records")
            << QStringList { "B1", "B2", "B3", "B4" } << QList<int> { 20, 0, 300, 33 };
    }
    void ticketLabelsAsWholeRecords()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, sizes);
        {
            TDataFile f(drawPath());
            f.WriteString("Title", "NomTir", "354");
            for (qsizetype i = 0; i < keys.size(); ++i) {
                TTicketRecord r = ticket(QString::number(100000 + i), int(i));
                SetFieldText(r.Seria, QString("ВЛ-%1").arg(i));
                // A number without a closing zero makes any reader that stops at a zero, or writes
                // one into the last byte, differ from the whole record.
                std::memset(r.Nomer, '7', sizeof r.Nomer); // all 21 bytes, no zero
                r.Nomer[0] = char('1' + i);
                QByteArray data = bytesOf(r);
                // Cuts the record short or lengthens it; only the 300-byte case grows, by 71 bytes
                // of 'z' that must not reach a label.
                data.resize(sizes[i], 'z');
                f.AppendBuffer("Bilet", keys[i], data.constData(), int(data.size()));
            }
        }
        TDataFile f(drawPath());
        const QList<TStoredTicket> whole = ReadAllTickets(f);
        const QString next = NextTicketKey(f);
        // A second opener keeps the two ways of reading apart: whatever f remembers from its pass
        // cannot help g, so the next key compared at the end comes from g's own reading.
        TDataFile g(drawPath());
        const QList<TTicketLabel> labels = ReadTicketLabels(g);
        QCOMPARE(labels.size(), whole.size());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QCOMPARE(labels[i].Number, whole[i].Number);
            // Compared at full field width rather than as text, so bytes after a zero count too.
            QCOMPARE(QByteArray(labels[i].Seria, 11), QByteArray(whole[i].Rec.Seria, 11));
            QCOMPARE(QByteArray(labels[i].Nomer, 21), QByteArray(whole[i].Rec.Nomer, 21));
        }
        QCOMPARE(NextTicketKey(g), next);
    }

    void deleteTheOnlyTicket()
    {
        makeDraw(1);
        // An empty draw is still a draw: the file remains with its titles.
        QVERIFY(RewriteDrawFile(drawPath(), 1));
        TDataFile f(drawPath());
        QVERIFY(ReadAllTickets(f).isEmpty());
        QVERIFY(f.RecordExists("Title", "NomTir"));
    }

    // A corrected ticket takes the place and key of the old one; the others
    // and the order stay. A number that no ticket has writes nothing.
    void replaceTicket_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("done");
        QTest::newRow("first") << 1 << true;
        QTest::newRow("middle") << 2 << true;
        QTest::newRow("last") << 3 << true;
        QTest::newRow("none of that number") << 4 << false;
        QTest::newRow("zero") << 0 << false;
    }
    void replaceTicket()
    {
        QFETCH(int, number);
        QFETCH(bool, done);
        makeDraw(3);
        const QByteArray before = fx::readAll(drawPath());
        const TTicketRecord corrected = ticket("0354127", 7);
        TDrawTitle title;
        // Numbers count from 1, so both 0 and 4 miss in a draw of three, and the call answers
        // false.
        QCOMPARE(ReplaceTicket(drawPath(), number, corrected, &title), done);
        QCOMPARE(scratchFiles(dir.path()), QStringList());
        if (!done) {
            QCOMPARE(fx::readAll(drawPath()), before);
            return;
        }
        QCOMPARE(title.NomTir, QString("354"));
        const QString expected = dir.filePath("expected.dat");
        {
            TDataFile e(expected);
            e.WriteString("Title", "NomTir", "354");
            e.WriteString("Title", "DataTir", "18.09.2005");
            // Unlike a deletion, a replacement renumbers nothing: ticket i stays under key Bi and
            // only the chosen one has new contents.
            for (int i = 1; i <= 3; ++i)
                e.WriteBuffer("Bilet", TicketKey(i),
                    bytesOf(i == number ? corrected : ticket(QString::number(100000 + i), i)).constData(),
                    229);
        }
        QCOMPARE(fx::readAll(drawPath()), fx::readAll(expected));
    }

    // When the new file cannot take the old one's place, the old one stays whole.
    void failedReplacementKeepsOldFile()
    {
        struct stat a, b;
        // A rename cannot cross file systems, which is what makes the last step fail here. The
        // test is skipped when /dev/shm does not exist or lies on the same device as the temporary
        // folder, as the rename would then succeed.
        if (::stat("/dev/shm", &b) != 0 || ::stat(dir.path().toLocal8Bit(), &a) != 0 || a.st_dev == b.st_dev)
            QSKIP("needs a second file system at /dev/shm");
        makeDraw(3);
        const QByteArray before = fx::readAll(drawPath());
        // /dev/shm is shared with other programs, so the list is compared before and after instead
        // of being expected empty.
        const QStringList had = scratchFiles("/dev/shm");
        QVERIFY(!RewriteDrawFile(drawPath(), 2, nullptr, "/dev/shm")); // another device: the rename fails
        QCOMPARE(fx::readAll(drawPath()), before);
        QCOMPARE(scratchFiles("/dev/shm"), had);
    }

    void damagedSourceIsReportedAndKept()
    {
        fx::writeAll(drawPath(), fx::record("Title", "NomTir", "1", 999));
        const QByteArray before = fx::readAll(drawPath());
        // Damage in the source raises an exception, while a failed rename or scratch file only
        // returns false; callers have to handle both. The scratch file must be gone even when the
        // exception leaves the function.
        QVERIFY_THROWS_EXCEPTION(EDataFileError, RewriteDrawFile(drawPath(), 1));
        QCOMPARE(fx::readAll(drawPath()), before);
        QCOMPARE(scratchFiles(dir.path()), QStringList());
    }

    // A scratch file that cannot be made stops the rewrite before it reads
    // anything: the title is not taken over and the draw stays.
    void noScratchFileKeepsTitle()
    {
        makeDraw(2);
        TDrawTitle title;
        // The folder "missing" is never created, so the scratch file cannot be opened there.
        QVERIFY(!RewriteDrawFile(drawPath(), 1, &title, dir.filePath("missing")));
        QVERIFY(!title.Read);
        TDataFile f(drawPath());
        QCOMPARE(ReadAllTickets(f).size(), 2);
    }

    // A crash in the middle of writing the last ticket: at every byte where
    // it can be cut, the title and all whole tickets stay, the draw can be
    // read, added to and rewritten, and the next save cuts the piece away.
    void cutLastTicketCostsOnlyThatTicket()
    {
        makeDraw(3);
        const QByteArray whole = fx::readAll(drawPath());
        // A record is an 80-byte header and its data, so the last ticket takes 309 bytes. The loop
        // starts one byte into it and stops one byte short of its end, trying 308 cuts through
        // header and data alike.
        const int start = whole.size() - (80 + 229);
        const TTicketRecord third = ticket("100003", 3);
        for (int cut = start + 1; cut < whole.size(); ++cut) {
            fx::writeAll(drawPath(), whole.left(cut));
            {
                TDataFile f(drawPath());
                QCOMPARE(f.ReadString("Title", "NomTir", ""), QString("354"));
                QStringList keys;
                f.ReadKeys("Bilet", keys);
                // The extra parentheses are needed because the macro would otherwise split its
                // arguments at the comma inside the braces.
                QCOMPARE(keys, (QStringList { "B1", "B2" }));
                QCOMPARE(ReadAllTickets(f).size(), 2);
                QCOMPARE(NextTicketKey(f), QString("B3"));
                QVERIFY(AddTicket(f, third));
            }
            QCOMPARE(fx::readAll(drawPath()), whole); // the same ticket again: the same file
            // AddTicket has just made the file whole again, so it is cut once more to let the
            // rewrite meet the damage itself.
            fx::writeAll(drawPath(), whole.left(cut));
            // No ticket has the number 0, so this rewrite deletes nothing and simply copies the
            // whole tickets.
            QVERIFY(RewriteDrawFile(drawPath(), 0));
            TDataFile f(drawPath());
            QCOMPARE(ReadAllTickets(f).size(), 2);
            QVERIFY(f.RecordExists("Title", "DataTir"));
        }
    }

    // Adding remembers where the file ends and which key is next, but never
    // trusts that once the file changed under it: replaced by another file,
    // grown or shrunk by another opener.
    void addAfterTheFileChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("replaced by a rewrite") << "rewrite";
        QTest::newRow("ticket deleted by another opener") << "delete";
        QTest::newRow("cut by another program") << "cut";
    }
    void addAfterTheFileChanged()
    {
        QFETCH(QString, change);
        makeDraw(3);
        TDataFile f(drawPath());
        // The file now ends in B4, and f stays open with what it knows while the file changes
        // behind it.
        QVERIFY(AddTicket(f, ticket("4")));
        if (change == "rewrite") {
            QVERIFY(RewriteDrawFile(drawPath(), 2)); // B1..B3 left
        } else if (change == "delete") {
            TDataFile other(drawPath());
            other.DeleteRecord("Bilet", "B4");
        } else {
            const QByteArray bytes = fx::readAll(drawPath());
            // 309 bytes are exactly one ticket record, 80 of header and 229 of data, so B4
            // disappears cleanly.
            fx::writeAll(drawPath(), bytes.left(bytes.size() - 309));
        }
        TDataFile again(drawPath());
        // All three changes leave B1 to B3. An answer from stale memory would be B5, and adding at
        // the remembered end would put the ticket in the wrong place.
        QCOMPARE(NextTicketKey(again), QString("B4"));
        QVERIFY(AddTicket(again, ticket("5")));
        const QList<TStoredTicket> all = ReadAllTickets(again);
        QCOMPARE(all.size(), 4);
        QCOMPARE(FieldText(all.last().Rec.Nomer), QString("5"));
    }

    // The disk fills up while the new file is written: the old draw stays
    // byte for byte, no temporary file is left, and the failure is reported.
    void fullDiskKeepsTheDraw_data()
    {
        QTest::addColumn<bool>("newDraw");
        QTest::addColumn<int>("room");
        QTest::newRow("new draw, no room at all") << true << 0;
        // The first title takes 87 bytes: an 80-byte header, six characters and a zero. A limit of
        // 100 therefore falls 13 bytes into the second.
        QTest::newRow("new draw, cut in its second title") << true << 100;
        QTest::newRow("deletion, cut in the titles") << false << 50;
        // The two titles take 84 and 91 bytes and the first kept ticket 309, together 484, so 600
        // falls inside the second kept ticket.
        QTest::newRow("deletion, cut among the tickets") << false << 600;
    }
    void fullDiskKeepsTheDraw()
    {
        QFETCH(bool, newDraw);
        QFETCH(int, room);
        makeDraw(4);
        const QByteArray before = fx::readAll(drawPath());
        QList<TTitleRecord> titles;
        for (const QString &r : QStringList { "SerTir=ВЛ-400", "NomTir=400", "DataTir=01.01.2027" })
            titles.append({ QStringLiteral("Title"), r.section('=', 0, 0), r.section('=', 1) });
        bool ok = true;
        {
            // The limit object ends with this block, before the files are read back and checked.
            fx::TFileSizeLimit full(static_cast<rlim_t>(room));
            ok = newDraw ? ReplaceWithTitleFile(drawPath(), titles) : RewriteDrawFile(drawPath(), 2);
        }
        QVERIFY(!ok);
        QCOMPARE(fx::readAll(drawPath()), before);
        QCOMPARE(scratchFiles(dir.path()), QStringList());
    }

    // One pass gives what B1..Bn read one by one give, and tolerates damage.
    void readAllTickets()
    {
        const QByteArray t1 = bytesOf(ticket("1")), t2 = bytesOf(ticket("2")), t3 = bytesOf(ticket("3"));
        // The file is deliberately untidy: B2 comes before b1, a title lies between tickets, one
        // key differs in case, B2 occurs twice, and B02 is not accepted as a ticket key. Three
        // tickets must result, ordered by number.
        fx::writeAll(drawPath(),
            fx::record("Bilet", "B2", t2) + fx::record("Title", "NomTir", "5") + fx::record("bilet", "b1", t1)
                + fx::record("Bilet", "B2", t3) + fx::record("Bilet", "B02", t3)
                + fx::record("Bilet", "B3", t3));
        TDataFile f(drawPath());
        const QList<TStoredTicket> all = ReadAllTickets(f);
        QCOMPARE(all.size(), 3);
        for (const TStoredTicket &st : all) {
            TTicketRecord one;
            QCOMPARE(f.ReadBuffer("Bilet", TicketKey(st.Number), &one, sizeof one), 229);
            QCOMPARE(bytesOf(st.Rec), bytesOf(one));
        }
        QCOMPARE(FieldText(all[1].Rec.Nomer), QString("2")); // first B2 wins

        // Deleting "B1" also finds the record stored as "b1". The tickets left keep their numbers
        // 2 and 3; reading does not renumber them.
        f.DeleteRecord("Bilet", "B1"); // a gap at the start: the rest still shows
        const QList<TStoredTicket> rest = ReadAllTickets(f);
        QCOMPARE(rest.size(), 2);
        QCOMPARE(rest[0].Number, 2);
        QCOMPARE(rest[1].Number, 3);
    }

    // LotterySL spells out the month and keeps the day's leading zero; LotteryVL shortens the year
    // to two digits. Text that is not a full, valid date comes back unchanged, including the word
    // a rewrite stores for a missing date.
    void formatDrawDate_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty SL") << int(LotterySL) << "Пусто"
                                  << "Пусто";
        QTest::newRow("empty VL") << int(LotteryVL) << "Пусто"
                                  << "Пусто";
        QTest::newRow("SL") << int(LotterySL) << "01.01.2006"
                            << "01 января 2006г.,";
        QTest::newRow("SL september") << int(LotterySL) << "18.09.2005"
                                      << "18 сентября 2005г.,";
        QTest::newRow("SL december") << int(LotterySL) << "31.12.2026"
                                     << "31 декабря 2026г.,";
        QTest::newRow("VL") << int(LotteryVL) << "01.01.2006"
                            << "01.01.06";
        QTest::newRow("month 13 as stored") << int(LotterySL) << "01.13.2006"
                                            << "01.13.2006";
        QTest::newRow("short as stored") << int(LotterySL) << "1.1.06"
                                         << "1.1.06";
        QTest::newRow("empty text") << int(LotteryVL) << ""
                                    << "";
    }
    void formatDrawDate()
    {
        QFETCH(int, lottery);
        QFETCH(QString, date);
        QFETCH(QString, text);
        QCOMPARE(FormatDrawDate(lottery, date), text);
    }
};

// The tests need no window system, so the main function made here sets up only a core application.
QTEST_GUILESS_MAIN(TstDrawFile)
#include "tst_drawfile.moc"
