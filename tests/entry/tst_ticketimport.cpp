// Reading many tickets from a text: the lines taken, the lines refused and
// why, the duplicates, the two encodings, and export -> import of a whole
// draw giving the same file byte for byte.
#include "../storage/StorageFixture.h"
#include "EntryFixture.h"
#include "entry/ImportFrm.h"
#include "entry/TicketImport.h"
#include "generator/Generator.h"
#include "shell/MessageBox.h"
#include "storage/Cp1251.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// A column of the current data row, read in place.
#define FETCHED(Type, name) (*static_cast<Type *>(QTest::qData(#name, ::qMetaTypeId<Type>())))

namespace {
// Thirty numbers in six rows of five. Many cases are cut from this text, so its numbers matter:
// "27" and "83" stand in it once each and get replaced, mid(2) drops the leading "3 ", and the
// expected first and last rows are written out by hand. A change here must be followed through
// those cases.
const QString Full
    = "3 15 27 41 52 | 6 18 33 64 80 | 1 22 45 71 90 | 9 14 36 57 88 | 2 29 48 66 75 | 7 19 30 54 83";
// The same numbers in the same order with no sign of where a row ends, so the reader has to find
// the rows by counting. Cutting at the last comma leaves 29 numbers, without the 83.
const QString FullPlain
    = "3,15,27,41,52,6,18,33,64,80,1,22,45,71,90,9,14,36,57,88,2,29,48,66,75,7,19,30,54,83";

// A file that cannot be opened gives an empty array, the same as an empty file, so a comparison of
// two results means something only when the draw was written before.
QByteArray fileBytes(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records written to a draw of Lottery with the given title and the tickets.
void makeDraw(int Lottery, const QList<TTicketRecord> &Recs)
{
    // The series record exists only for LotteryVL. The round trip compares whole files, so the
    // title must come out the same each time a draw is made.
    QList<TTitleRecord> title;
    if (Lottery == LotteryVL)
        title.append({ "Title", "SerTir", "ВЛ-354" });
    title.append({ "Title", "NomTir", "354" });
    title.append({ "Title", "DataTir", "18.09.2005" });
    // The file is replaced, not added to: calling this again with no tickets empties the draw,
    // which the round trip relies on. A failed QVERIFY here leaves only this helper, and the
    // calling test runs on with the failure recorded.
    QVERIFY(ReplaceWithTitleFile(DrawFilePath(Lottery), title));
    if (Recs.isEmpty())
        return;
    TDataFile f(DrawFilePath(Lottery));
    for (const TTicketRecord &r : Recs)
        QVERIFY(AddTicket(f, r));
}
} // namespace

// Each test either calls ParseTickets on a text and looks at the tickets and refusals it returns,
// or goes on to the draw file through AddImportedTickets or the preview opened by RunImport.
class TstTicketImport : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;

private slots:
    // Runs before every test function and every data row, so a draw file written by one row is not
    // there for the next.
    void init() { fx::freshProgPath(FDir); }

    // Only rows 1 and 6 of the grid are compared. A number lost or moved anywhere before the last
    // row would shift row 6, so the two ends are enough to show that the rows were split rightly.
    void goodLines_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nomer");
        QTest::addColumn<QString>("seria");
        QTest::addColumn<QString>("mig");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row6");
        // A stored row has nine places, one for each column, with 0 for an empty one. Of 3 15 27
        // 41 52 nothing falls in the thirties, so a 0 stands between 27 and 41, and three more
        // follow 52.
        const QString r1 = "3,15,27,0,41,52,0,0,0", r6 = "7,19,0,30,0,54,0,0,83";
        QTest::newRow("sl rows by bars") << 1 << "100001.1 " + Full << "100001.1"
                                         << ""
                                         << "" << r1 << r6;
        // Without bars the first word is the ticket number and the next thirty are cut into rows
        // by fives.
        QTest::newRow("sl commas") << 1 << "100001.1," + FullPlain << "100001.1"
                                   << ""
                                   << "" << r1 << r6;
        QTest::newRow("sl semicolons, quotes")
            << 1 << "\"100001.1\";" + QString(FullPlain).replace(',', ';') << "100001.1"
            << ""
            << "" << r1 << r6;
        QTest::newRow("sl six lines, CR LF")
            << 1 << "100001.1\r\n" + QString(Full).replace(" | ", "\r\n") + "\r\n"
            << "100001.1"
            << ""
            << "" << r1 << r6;
        // A blank line between the number and its rows does not end the ticket.
        QTest::newRow("sl six lines, blank between")
            << 1 << "100001.1\n\n" + QString(Full).replace(" | ", "\n") << "100001.1"
            << ""
            << "" << r1 << r6;
        QTest::newRow("vl series given") << 2 << "1234567;ВЛ-999;5;47;90;" + Full << "1234567"
                                         << "ВЛ-999"
                                         << "5,47,90" << r1 << r6;
        // control characters (a NUL from a damaged file) part words like blanks
        QTest::newRow("vl control characters")
            << 2 << QString("1234567;ВЛ-999") + QChar(0) + QChar(0x1f) + "5;47;90;" + Full << "1234567"
            << "ВЛ-999"
            << "5,47,90" << r1 << r6;
        // No series in the line, so the one handed to ParseTickets is used. The "05" keeps its
        // leading zero, since these numbers are held as text, and 0 is a valid value.
        QTest::newRow("vl series of the draw") << 2 << "1234567 05 0 90 " + FullPlain << "1234567"
                                               << "ВЛ-354"
                                               << "05,0,90" << r1 << r6;
        QTest::newRow("vl series first, №") << 2 << "ВЛ-999 №1234567 5,47,90 " + Full << "1234567"
                                            << "ВЛ-999"
                                            << "5,47,90" << r1 << r6;
        // After the number the first three values go to the mig, so "1 2 3 3 15" is 1,2,3 and then
        // a first row of 3 and 15. The five bars still mark six rows, four of them empty, and 7 83
        // lands in the last.
        QTest::newRow("vl part of a grid") << 2 << "1234567 1 2 3 3 15 | | | | | 7 83"
                                           << "1234567"
                                           << "ВЛ-354"
                                           << "1,2,3"
                                           << "3,15,0,0,0,0,0,0,0"
                                           << "7,0,0,0,0,0,0,0,83";
        QTest::newRow("vl fields, no series") << 2 << "1234567;5;47;90;" + Full << "1234567"
                                              << "ВЛ-354"
                                              << "5,47,90" << r1 << r6;
        QTest::newRow("vl fields, series first") << 2 << "ВЛ-999;1234567;5;47;90;" + Full << "1234567"
                                                 << "ВЛ-999"
                                                 << "5,47,90" << r1 << r6;
        // Every blank is replaced by U+00A0, which must part words just as a common blank does.
        QTest::newRow("non-breaking spaces")
            << 1 << "100001.1" + QString(QChar(0xa0)) + QString(Full).replace(' ', QChar(0xa0)) << "100001.1"
            << ""
            << "" << r1 << r6;
        // The comment line holds digits, commas and quotes that could pass for ticket data, and it
        // must leave neither a ticket nor a refusal.
        QTest::newRow("after the reader's comment line")
            << 1 << "# scans/a.jpg: билет 1 из 2, \"Суперлото\", слева 0, сверху 0\n100001.1; " + Full
            << "100001.1"
            << ""
            << "" << r1 << r6;
        // A dash stands for an empty row when the rows are on lines of their own, since a blank
        // line there would not count as a row.
        QTest::newRow("vl empty grid, six lines") << 2 << "1234567 1 2 3\n-\n-\n-\n-\n-\n-"
                                                  << "1234567"
                                                  << "ВЛ-354"
                                                  << "1,2,3"
                                                  << "0,0,0,0,0,0,0,0,0"
                                                  << "0,0,0,0,0,0,0,0,0";
    }
    void goodLines()
    {
        QFETCH(int, lottery);
        QFETCH(QString, text);
        const TImportResult r = ParseTickets(lottery, "ВЛ-354", text);
        // value(0) gives a default refusal when the list is empty, where an index would be out of
        // range.
        QVERIFY2(r.Refused.isEmpty(), qPrintable(r.Refused.value(0).Reason));
        QCOMPARE(r.Tickets.size(), 1);
        // The comparison is made on the record built for the file, not on the parsed fields, so
        // the placing of numbers into columns is tested along with the reading.
        const TTicketRecord rec = MakeTicketRecord(lottery, r.Tickets[0].Seria, r.Tickets[0].Fields);
        QCOMPARE(FieldText(rec.Nomer), FETCHED(QString, nomer));
        QCOMPARE(FieldText(rec.Seria), FETCHED(QString, seria));
        QCOMPARE(FieldText(rec.Mig), FETCHED(QString, mig));
        QCOMPARE(FieldText(rec.Rows[0]), FETCHED(QString, row1));
        QCOMPARE(FieldText(rec.Rows[5]), FETCHED(QString, row6));
    }

    // Every reason a line is refused for, with the line it names.
    void refusedLines_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no number") << 1 << "\n| " + Full.mid(2) << 2 << "Укажите номер билета !";
        // What the ticket reader marked as unsure waits for the player's check.
        QTest::newRow("a number read unsurely")
            << 1 << "# a.jpg: билет 1 из 1\n100001.1; " + QString(Full).replace("27", "27?") << 2
            << "\"27?\" прочитано с картинки неуверенно: сверьте с билетом и уберите \"?\"";
        QTest::newRow("vl series read unsurely")
            << 2 << "1234567; ВЛ-35?; 5; 47; 90; " + Full << 1
            << "\"ВЛ-35?\" прочитано с картинки неуверенно: сверьте с билетом и уберите \"?\"";
        QTest::newRow("number with letters")
            << 1 << "A100001 " + Full << 1 << "Номер билета - только цифры и точка, не длиннее 8 знаков !";
        // The limit depends on the lottery: 8 characters for the first, which "100001.1" just
        // fills, and 7 for the second.
        QTest::newRow("vl number too long") << 2 << "12345678 1 2 3 " + Full << 1
                                            << "Номер билета - только цифры и точка, не длиннее 7 знаков !";
        // In this lottery a short ticket is refused. The other one takes it, provided bars or
        // lines show the rows.
        QTest::newRow("29 numbers") << 1 << "1 " + FullPlain.left(FullPlain.lastIndexOf(',')) << 1
                                    << "Заполните полностью билет !";
        QTest::newRow("number alone") << 1 << "\n\n100001.1\n" << 3 << "Заполните полностью билет !";
        // The bar closes the header, so the numbers after it are never taken for the missing mig.
        // The next case has one value before the bar and lacks the second.
        QTest::newRow("no first mig")
            << 2 << "1234567 ВЛ-1 | " + Full << 1 << "Укажите первое число мига удачи !";
        QTest::newRow("no second mig")
            << 2 << "1234567 5 | " + Full << 1 << "Укажите второе число мига удачи !";
        QTest::newRow("no third mig")
            << 2 << "1234567;ВЛ-354;1;2" << 1 << "Укажите третье число мига удачи !";
        QTest::newRow("mig 95") << 2 << "1234567 5 95 1 " + Full << 1
                                << "Число мига удачи 95 - не от 0 до 90 !";
        QTest::newRow("91") << 1 << "1 " + QString(Full).replace("83", "91") << 1
                            << "\"91\" - не число от 1 до 90 !";
        QTest::newRow("a word") << 1 << "1 " + QString(Full).replace("83", "x") << 1
                                << "\"x\" - не число от 1 до 90 !";
        // With 27 turned into 16, row 1 holds 15 and 16, which both belong in its second column.
        QTest::newRow("one column twice")
            << 1 << "1 " + QString(Full).replace("27", "16") << 1 << "15 и 16 в одном столбце (ряд 1)";
        // Two 15s in one row share a column as well, yet the reason expected is the repetition, so
        // that check has to win over the column check.
        QTest::newRow("twice in a row")
            << 1 << "1 " + QString(Full).replace("27", "15") << 1 << "15 стоит дважды";
        // 80 already stands in row 2 and now ends row 6, so the search for repeats has to cover
        // the whole ticket.
        QTest::newRow("twice in the ticket")
            << 1 << "1 " + QString(Full).replace("83", "80") << 1 << "80 стоит дважды";
        // Row 1 gains 63 and row 6 loses 83, so the total is still 30 and only the count within
        // the row can refuse it.
        QTest::newRow("six in a row")
            << 1
            << "1 3 15 27 41 52 63 | 6 18 33 64 80 | 1 22 45 71 90 | 9 14 36 57 88 | "
               "2 29 48 66 75 | 7 19 30 54"
            << 1 << "в ряду 1 больше 5 чисел";
        QTest::newRow("five rows") << 1 << "1 " + Full.left(Full.lastIndexOf('|')) << 1
                                   << "Рядов в билете 5, а не 6";
        QTest::newRow("31 numbers") << 1 << "1 " + FullPlain + ",63" << 1 << "В билете 31 чисел, больше 30";
        // With bars 29 numbers would be a valid ticket here. Without them nobody can tell which
        // row is short, so the full 30 are demanded.
        QTest::newRow("vl 29 without bars")
            << 2 << "1234567 1 2 3 " + FullPlain.left(FullPlain.lastIndexOf(',')) << 1
            << "Без \"|\" между рядами в билете должно быть 30 чисел, а не 29";
        QTest::newRow("four row lines")
            << 1 << "x\n100001.1\n3 15 27 41 52\n6 18 33 64 80\n1 22 45 71 90\n9 14 36 57 88" << 2
            << "За строкой номера - 4 строк рядов вместо 6";
        // fields between semicolons: a field of the header never borrows from the grid
        QTest::newRow("number field empty")
            << 1 << "; " + FullPlain.mid(2).replace(',', ' ') << 1 << "Укажите номер билета !";
        QTest::newRow("mig not a number, fields")
            << 2 << "2000007; -1; 3; 7; " + Full << 1 << "Число мига удачи -1 - не от 0 до 90 !";
        // The third field begins with 3, a number that would do for the mig, but it belongs to the
        // grid, so the third value is reported missing.
        QTest::newRow("two mig, fields")
            << 2 << "2000011; 16; 3; " + Full << 1 << "Укажите третье число мига удачи !";
        QTest::newRow("series and two mig, fields")
            << 2 << "2000011;ВЛ-1;16;3;" + Full << 1 << "Укажите третье число мига удачи !";
        // "ВЛ-123456789" has 12 characters, two over the limit.
        QTest::newRow("long series") << 2 << "1234567 ВЛ-123456789 1 2 3 " + Full << 1
                                     << "Серия \"ВЛ-123456789\" длиннее 10 знаков";
    }
    void refusedLines()
    {
        QFETCH(int, lottery);
        QFETCH(QString, text);
        QFETCH(int, line);
        const TImportResult r = ParseTickets(lottery, "ВЛ-354", text);
        QCOMPARE(r.Tickets.size(), 0);
        QVERIFY(!r.Refused.isEmpty());
        // Some texts hold an earlier bad line as well, so the last refusal is the one the data row
        // describes.
        const TImportRefusal &last = r.Refused.last();
        QCOMPARE(last.Line, line);
        QCOMPARE(last.Reason, FETCHED(QString, reason));
    }

    // Files as they come: UTF-8 with CR LF, Windows-1251 with CR LF; the
    // header line of a table is refused, the rest is read.
    void files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("refusedLines");
        QTest::newRow("utf-8") << "sl_utf8.txt" << 1 << QStringList { "100001.1", "100002.3" }
                               << QList<int> { 9 };
        QTest::newRow("windows-1251")
            << "vl_cp1251.csv" << 2 << QStringList { "ВЛ-354  №1234567", "ВЛ-355  №7654321" }
            << QList<int> { 3 };
    }
    void files()
    {
        QFETCH(QString, file);
        QFETCH(int, lottery);
        // TIRAVO_TEST_DATA has to be a string literal, as it is joined to the path when the test
        // is compiled.
        const QString text = DecodeImportText(fileBytes(QStringLiteral(TIRAVO_TEST_DATA "/import/") + file));
        const TImportResult r = ParseTickets(lottery, "ВЛ-354", text);
        QStringList keys;
        for (const TImportTicket &t : r.Tickets)
            keys.append(t.Key);
        // Comparing the whole list tests the order too: tickets keep the order they have in the
        // file.
        QCOMPARE(keys, FETCHED(QStringList, keys));
        QList<int> refused;
        for (const TImportRefusal &x : r.Refused)
            refused.append(x.Line);
        QCOMPARE(refused, FETCHED(QList<int>, refusedLines));
    }

    void decoding()
    {
        const QString text = "ВЛ-354 №1";
        QCOMPARE(DecodeImportText(text.toUtf8()), text);
        QCOMPARE(DecodeImportText("\xEF\xBB\xBF" + text.toUtf8()), text);
        // In Windows-1251 the text starts with the bytes C2 CB. In UTF-8 a C2 must be followed by
        // a byte from 80 to BF, so these bytes cannot be UTF-8 and the two encodings are told
        // apart.
        QCOMPARE(DecodeImportText(Cp1251::fromUnicode(text)), text);
        QByteArray utf16("\xFF\xFE");
        // utf16() gives the units in the byte order of the machine, while the mark FF FE means low
        // byte first, so this test assumes a little-endian machine.
        utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QCOMPARE(DecodeImportText(utf16), text);
        // Without the mark: a ticket line is mostly digits and blanks.
        const QString line = "ВЛ-354 1234567 5 12 33 | 1 2 3 4 5\n";
        QByteArray le(reinterpret_cast<const char *>(line.utf16()), line.size() * 2), be;
        // Swaps the bytes of each unit: "1" is 31 00 in le and 00 31 in be. The empty QByteArray
        // in front makes the plus signs join bytes; without it the two chars would be added as
        // integers.
        for (qsizetype i = 0; i < le.size(); i += 2)
            be += QByteArray() + le[i + 1] + le[i];
        QCOMPARE(DecodeImportText(le), line);
        QCOMPARE(DecodeImportText(be), line);
    }

    void duplicates()
    {
        makeDraw(LotterySL, { fx::ticket("100001.1") });
        // All three lines and the stored ticket may share a grid without harm: it is the number
        // that makes a duplicate, as the second line shows.
        TImportResult r
            = ParseTickets(LotterySL, {}, "100001.1 " + Full + "\n100002.1 " + Full + "\n100002.1 " + Full);
        TDataFile f(DrawFilePath(LotterySL));
        MarkDuplicates(LotterySL, r, ReadAllTickets(f));
        QCOMPARE(r.Tickets.size(), 3);
        // Places in the draw and lines of the text both count from 1, so 0 in either field means
        // no match of that kind.
        QCOMPARE(r.Tickets[0].SameAsTicket, 1);
        QCOMPARE(r.Tickets[0].SameAsLine, 0);
        QVERIFY(!r.Tickets[1].Duplicate());
        // The first of two equal lines stays good and the later one points back to it.
        QCOMPARE(r.Tickets[2].SameAsLine, 2);
        // Both kinds are counted together: one ticket already in the draw and one repeated in the
        // text.
        QCOMPARE(r.Duplicates(), 2);
    }

    // The preview: Cancel writes nothing; OK adds the good tickets, the
    // duplicates left out unless asked for, after the draw's own.
    void preview_data()
    {
        QTest::addColumn<int>("answer"); // 0 cancel, 1 OK, 2 OK with the duplicates
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("cancel") << 0 << QStringList { "100001.1" };
        QTest::newRow("ok") << 1 << QStringList { "100001.1", "100002.1", "100003.1" };
        // The draw's own ticket comes first, then all four good lines in the order of the text, so
        // the second 100002.1 ends up after 100003.1.
        QTest::newRow("ok with duplicates")
            << 2 << QStringList { "100001.1", "100001.1", "100002.1", "100003.1", "100002.1" };
    }
    void preview()
    {
        QFETCH(int, answer);
        makeDraw(LotterySL, { fx::ticket("100001.1") });
        const QByteArray before = fileBytes(DrawFilePath(LotterySL));
        const QString text = "100001.1 " + Full + "\n100002.1 " + Full + "\nbad line\n100003.1 " + Full
            + "\n100002.1 " + Full;
        int shown = 0;
        // The hook is static and the lambda holds locals by reference, so it must be cleared
        // before this function ends. A failed check inside returns from the lambda only, before
        // the form is accepted or rejected.
        TImportFrm::OnShown = [&](TImportFrm &f) {
            ++shown;
            // Duplicates are listed even while they are being skipped, so the row count stays 4
            // and only the tab caption tells how many go in.
            QCOMPARE(f.AddView->model()->rowCount(), 4);
            QCOMPARE(f.RefusedView->model()->rowCount(), 1);
            QCOMPARE(f.RefusedView->model()->index(0, 0).data().toString(), QString("3"));
            QCOMPARE(f.AddView->model()->index(0, 3).data().toString(), QString("уже в тираже (N 1)"));
            QCOMPARE(f.AddView->model()->index(3, 3).data().toString(), QString("как в строке 2"));
            QVERIFY(f.SkipBox->isVisible());
            // the tab counts what OK adds
            const auto *tabs = f.findChild<QTabWidget *>("ImportTabs");
            QCOMPARE(tabs->tabText(0), QString("Будут добавлены (2)"));
            if (answer == 2) {
                f.SkipBox->setChecked(false);
                QCOMPARE(tabs->tabText(0), QString("Будут добавлены (4)"));
            }
            answer == 0 ? f.reject() : f.accept();
        };
        const int added = RunImport(LotterySL, text);
        TImportFrm::OnShown = nullptr;
        QCOMPARE(shown, 1);
        QStringList stored;
        {
            // The block closes the file before its bytes are read again below.
            TDataFile f(DrawFilePath(LotterySL));
            for (const TStoredTicket &t : ReadAllTickets(f))
                stored.append(FieldText(t.Rec.Nomer));
        }
        QCOMPARE(stored, FETCHED(QStringList, stored));
        // The draw held one ticket before, so the result has to be 0 after cancel, 2 after OK and
        // 4 with the duplicates.
        QCOMPARE(added, int(stored.size()) - 1);
        if (answer == 0)
            QCOMPARE(fileBytes(DrawFilePath(LotterySL)), before);
    }

    // A file of garbage: the first refused lines are listed with their text,
    // the rest only counted, and the preview says so; a line far longer than
    // any ticket is refused unread, and the tickets around it still come in.
    void manyRefused()
    {
        QString text;
        for (int i = 0; i < MaxListedRefusals + 500; ++i)
            text += "x\n";
        text += QString(MaxImportLineLength + 1, '7') + "\n100001.1 " + Full + "\n";
        const TImportResult r = ParseTickets(LotterySL, {}, text);
        QCOMPARE(r.Tickets.size(), 1);
        QCOMPARE(r.Tickets[0].Line, MaxListedRefusals + 502);
        // The count covers every refused line, 1500 short ones and the long one, while the list
        // stops at 1000. Code that needs the true number must use RefusedCount, not the size of
        // the list.
        QCOMPARE(r.RefusedCount, MaxListedRefusals + 501);
        QCOMPARE(r.Refused.size(), MaxListedRefusals);
        QCOMPARE(r.Refused.last().Line, MaxListedRefusals);
        // one copy of a reason shared by the lines it refused
        QVERIFY(r.Refused.first().Reason.constData() == r.Refused.last().Reason.constData());

        // In the text above the long line comes after the list is full, so its reason and text can
        // be seen only when it is read alone.
        const TImportResult longLine = ParseTickets(LotterySL, {}, QString(MaxImportLineLength + 1, '7'));
        QCOMPARE(longLine.RefusedCount, 1);
        QCOMPARE(longLine.Refused[0].Reason, QString("Строка длиннее 4096 знаков - это не билет"));
        // The line has 4097 characters and only its start is kept, so a huge line does not fill
        // the list.
        QVERIFY(longLine.Refused[0].Text.size() < 1100);

        makeDraw(LotterySL, {});
        TImportFrm::OnShown = [&](TImportFrm &f) {
            QCOMPARE(f.RefusedView->model()->rowCount(), MaxListedRefusals);
            QCOMPARE(f.Tabs->tabText(1), QString("Не приняты (1501)"));
            QVERIFY2(f.SummaryLab->text().contains("Не принято строк: 1501. В списке первые 1000 из них."),
                qPrintable(f.SummaryLab->text()));
            f.accept();
        };
        const int added = RunImport(LotterySL, text);
        TImportFrm::OnShown = nullptr;
        QCOMPARE(added, 1);
    }

    // A "Ваше лото" ticket short of 30 numbers is taken, as on the entry page,
    // but the preview says so.
    void partialMarked()
    {
        // Taking out " 83" leaves 29 numbers, and the bars still show that row 6 is the short one.
        const QString part = QString(Full).replace(" 83", "");
        TImportResult r
            = ParseTickets(LotteryVL, "ВЛ-354", "1234567 1 2 3 " + part + "\n1234568 1 2 3 " + Full);
        QCOMPARE(r.Tickets.size(), 2);
        // The form is built without being shown, as only its model is read. The result is moved
        // into it, so r must not be used after this line.
        TImportFrm f(LotteryVL, std::move(r));
        QCOMPARE(f.AddView->model()->index(0, 3).data().toString(), QString("неполный билет"));
        QCOMPARE(f.AddView->model()->index(1, 3).data().toString(), QString());
    }

    // A disk that fills up during the one write: none of the tickets is in,
    // the file is as it was, and the next import goes on after the draw's own.
    void fullDisk()
    {
        makeDraw(LotterySL, { fx::ticket("100001.1") });
        const QByteArray before = fileBytes(DrawFilePath(LotterySL));
        QString text;
        // Gives 100002.1 to 100099.1, the number padded to two digits: 98 tickets that all differ
        // from the one in the draw.
        for (int i = 2; i <= 99; ++i)
            text += QString("1000%1.1 ").arg(i, 2, 10, QLatin1Char('0')) + Full + "\n";
        const TImportResult r = ParseTickets(LotterySL, {}, text);
        QCOMPARE(r.Tickets.size(), 98);
        {
            // Leaves room for 3090 bytes of growth, so the write starts well and breaks off
            // partway. Declared before the data file, the limit outlasts it and still holds while
            // the file is being closed.
            fx::TFileSizeLimit limit(before.size() + 10 * (80 + 229));
            TDataFile f(DrawFilePath(LotterySL));
            QString why;
            QVERIFY(!AddImportedTickets(LotterySL, f, r.Tickets, nullptr, &why));
            QVERIFY2(why.contains("нет места"), qPrintable(why)); // the player is told the disk is full
        }
        QCOMPARE(fileBytes(DrawFilePath(LotterySL)), before);
        // The failed write must clean up its temporary file as well.
        QCOMPARE(
            QDir(QFileInfo(DrawFilePath(LotterySL)).absolutePath()).entryList({ "Temp-*" }), QStringList());
        TDataFile f(DrawFilePath(LotterySL));
        int first = 0;
        // The limit is gone by now. The first new ticket must get number 2, which shows that the
        // failed attempt used up no numbers.
        QVERIFY(AddImportedTickets(LotterySL, f, r.Tickets.mid(0, 2), &first));
        QCOMPARE(first, 2);
        QCOMPARE(ReadAllTickets(f).size(), 3);
    }

    // Whatever a file holds, reading it ends with tickets and refusals, never
    // a crash: bytes of every kind, lines of numbers, bars and words mixed.
    void garbage()
    {
        // A fixed seed gives the same texts on every run, so a failure can be repeated.
        QRandomGenerator random(14);
        const QStringList pieces { "1", "15", "90", "91", "0", "05", "100001.1", "ВЛ-354", "|", " ", ",", ";",
            "\n", "\r\n", "\r", "\"", "№", "-", "x", "12345678901234567890", "\t" };
        for (int round = 0; round < 300; ++round) {
            // From 0 to 399 bytes, so empty input comes up too. The array starts uninitialized and
            // the loop below fills every byte.
            QByteArray bytes(random.bounded(400), Qt::Uninitialized);
            for (char &b : bytes)
                b = char(random.bounded(256));
            QString text;
            for (int i = random.bounded(300); i > 0; --i)
                text += pieces[random.bounded(int(pieces.size()))];
            // Raw bytes try the decoding, while the mixed pieces come much closer to real tickets
            // and reach deeper into the parser.
            for (const QString &t : { DecodeImportText(bytes), text }) {
                for (int lottery : { 1, 2 }) {
                    const TImportResult r = ParseTickets(lottery, "ВЛ-354", t);
                    // Whatever the parser accepts must also pass TicketFault, so a ticket cannot
                    // get in by import with a fault that this check knows.
                    for (const TImportTicket &k : r.Tickets)
                        QVERIFY(TicketFault(lottery, k.Fields).isEmpty());
                    for (const TImportRefusal &x : r.Refused)
                        QVERIFY(!x.Reason.isEmpty() && x.Line >= 1 && x.LastLine >= x.Line);
                }
            }
        }
    }

    // A draw of 10,000 tickets exported and imported into the same draw made
    // anew gives the same file, byte for byte.
    void roundTrip_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::newRow("Суперлото") << 1;
        QTest::newRow("Ваше лото") << 2;
    }
    void roundTrip()
    {
        QFETCH(int, lottery);
        TGenRandom random(354);
        QList<TTicketRecord> recs;
        for (int i = 0; i < 10000; ++i) {
            TTicketFields t;
            // 1000000 to 1009999 stay within the 7 digits allowed and never repeat.
            t.Nomer = lottery == LotteryVL ? QString::number(1000000 + i) : NewTicketNo(random, i);
            t.Grid = GenerateTicket(random, false);
            if (lottery == LotteryVL) {
                // The values run over 0 to 90, 1 to 90 and 90 down to 1; for i = 90 they are 90, 1
                // and 90. All lie in the allowed range, and 0 is among them.
                t.Mig
                    = { QString::number(i % 91), QString::number(1 + i % 90), QString::number(90 - i % 90) };
                // Clears up to three leading columns of one row: i = 3 clears columns 0 to 2 of
                // row 3, and i = 4 clears none. Full and partial tickets are thus mixed in one
                // file.
                for (int c = 0; c < i % 4; ++c)
                    t.Grid[i % 6][c] = 0; // typed in part
            }
            recs.append(MakeTicketRecord(lottery, "ВЛ-354", t));
        }
        makeDraw(lottery, recs);
        const QByteArray before = fileBytes(DrawFilePath(lottery));
        QByteArray text;
        {
            TDataFile f(DrawFilePath(lottery));
            text = ExportTickets(lottery, ReadAllTickets(f));
        }
        // The same title again with no tickets, so whatever the file holds at the end beyond the
        // title came from the exported text.
        makeDraw(lottery, {});
        const TImportResult r = ParseTickets(lottery, "ВЛ-354", DecodeImportText(text));
        QVERIFY2(r.Refused.isEmpty(), qPrintable(r.Refused.value(0).Reason + ": " + r.Refused.value(0).Text));
        QCOMPARE(r.Tickets.size(), 10000);
        {
            TDataFile f(DrawFilePath(lottery));
            int first = 0;
            QVERIFY(AddImportedTickets(lottery, f, r.Tickets, &first));
            // The draw is empty, so numbering must start at 1 for the keys to match those of the
            // first file.
            QCOMPARE(first, 1);
        }
        QCOMPARE(fileBytes(DrawFilePath(lottery)), before);
    }
};

// The preview is made of widgets, so the test needs a full application object, not just a core
// one. The moc file is included because the class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TstTicketImport)
#include "tst_ticketimport.moc"
