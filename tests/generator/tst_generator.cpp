// The generator's work on a real draw file in a folder of its own: what it
// reads, what a save writes, the automatic run, showing a saved ticket, and
// damaged or vanished files.
#include "../shell/ShellFixture.h"

#include "generator/Generator.h"

#include <QRegularExpression>

namespace {
// Section that holds the ticket records. Within it the keys run B1, B2 and so on, one binary
// TTicketRecord under each.
const QString Bilet = QStringLiteral("Bilet");

// Reads through a TDataFile of its own, so the tests compare what is in the file and not what the
// generator holds in memory. For an absent key it records a failure but still returns a zeroed
// record, because qFail does not end the calling test.
TTicketRecord ReadTicket(const QString &Key)
{
    TDataFile f(DrawFilePath(LotterySL));
    TTicketRecord rec {};
    if (f.ReadBuffer(Bilet, Key, &rec, int(sizeof rec)) < 0)
        QTest::qFail("no such ticket", __FILE__, __LINE__);
    return rec;
}

// Gives the keys in the order ReadKeys delivers them; the tests compare that order as well as the
// count.
QStringList Keys()
{
    TDataFile f(DrawFilePath(LotterySL));
    QStringList keys;
    f.ReadKeys(Bilet, keys);
    return keys;
}

// A draw of Count tickets under the title NomTir / 18.09.2005.
void WriteDraw(const QString &NomTir, int Count)
{
    TDataFile f(DrawFilePath(LotterySL));
    f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), NomTir);
    f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
    // Numbers start at 1, so a draw of 10 holds 551 to 5510. None of them has the dotted form of a
    // generated number, which keeps the two kinds apart in the tests.
    for (int i = 1; i <= Count; ++i) {
        TTicketRecord rec {};
        SetFieldText(rec.Nomer, QStringLiteral("55%1").arg(i));
        QVERIFY(AddTicket(f, rec));
    }
}

// Matches a generated number such as 100001.2. The part before the dot is captured because it can
// be predicted; the digit after it may be 1, 2 or 3, so only its range is tested.
const QRegularExpression OfferedForm(QStringLiteral("^(\\d+)\\.[123]$"));
} // namespace

class TstGenerator : public QObject {
    Q_OBJECT
private slots:
    void openingWithoutDrawFile();
    // Qt Test pairs this by its _data suffix with seriesText, which then runs once for each row.
    void seriesText_data();
    void seriesText();
    void saveAppendsTheShownTicket();
    void saveKeepsAnExistingTitle();
    void autoGenerateAppendsAfterTheDraw();
    void selectShowsASavedTicketOnly();
    void selectOfAVanishedRecord();
    void keysWithAGapAreNeverOverwritten();
    void damagedFileIsReported();
    void failedSaveKeepsTheTicket();
};

void TstGenerator::openingWithoutDrawFile()
{
    // The folder object comes first in each test, before a draw file is written or a generator
    // opened, so that the test works on files of its own.
    TShellFolder folder;
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QVERIFY(QFile::exists(DrawFilePath(LotterySL)));
    // Open creates the file but puts nothing in it. The title values checked below are therefore
    // defaults held in memory, not something read back.
    QCOMPARE(QFileInfo(DrawFilePath(LotterySL)).size(), 0);
    QCOMPARE(g.TicketCount(), 0);
    QCOMPARE(g.NomTir(), QStringLiteral("77"));
    QCOMPARE(g.SerText(), QStringLiteral("Серия 077"));
    QCOMPARE(g.EfirText(), QStringLiteral("Эфир-01 января 2006г.,18:05"));
    const auto m = OfferedForm.match(g.OfferedNo());
    QVERIFY2(m.hasMatch(), qPrintable(g.OfferedNo()));
    // The leading part is 100001 plus the number of tickets in the draw, here 100001 + 0.
    QCOMPARE(m.captured(1), QStringLiteral("100001"));
    QCOMPARE(g.NomText(), QStringLiteral("N ") + g.OfferedNo());
    QVERIFY(!g.CanSave());
}

void TstGenerator::seriesText_data()
{
    QTest::addColumn<QString>("nomTir");
    QTest::addColumn<QString>("series");
    // The series is the draw number padded with zeros to three digits: 5 becomes 005, while 1234
    // is longer and must not be cut.
    QTest::newRow("one digit") << "5"
                               << "Серия 005";
    QTest::newRow("three digits") << "123"
                                  << "Серия 123";
    QTest::newRow("four digits") << "1234"
                                 << "Серия 1234";
}

void TstGenerator::seriesText()
{
    QFETCH(QString, nomTir);
    QFETCH(QString, series);
    TShellFolder folder;
    // A count of 0 writes the title alone, which is enough for Open to take the number and the
    // date from the file instead of the defaults.
    WriteDraw(nomTir, 0);
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QCOMPARE(g.SerText(), series);
    QCOMPARE(g.EfirText(), QStringLiteral("Эфир-18 сентября 2005г.,18:05"));
}

void TstGenerator::saveAppendsTheShownTicket()
{
    TShellFolder folder;
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QVERIFY(!g.Save()); // nothing generated yet
    QVERIFY(Keys().isEmpty());
    g.Generate();
    QVERIFY(g.CanSave());
    // Grid and number are copied before Save, since a successful save clears the shown ticket and
    // moves on to the next number.
    const TTicketGrid grid = g.Shown();
    const QString no = g.OfferedNo();
    QVERIFY(g.Save());

    QCOMPARE(Keys(), QStringList { QStringLiteral("B1") });
    const TTicketRecord rec = ReadTicket(QStringLiteral("B1"));
    QCOMPARE(FieldText(rec.Nomer), no);
    QCOMPARE(TicketGrid(rec), grid);
    // A generated ticket fills the number and the grid only; these two text fields stay empty.
    QCOMPARE(FieldText(rec.Seria), QString());
    QCOMPARE(FieldText(rec.Mig), QString());
    TDataFile f(DrawFilePath(LotterySL));
    // The file had no title until now, so the first save must write the default one along with the
    // ticket.
    QCOMPARE(
        f.ReadString(QStringLiteral("Title"), QStringLiteral("NomTir"), QString()), QStringLiteral("77"));
    QCOMPARE(f.ReadString(QStringLiteral("Title"), QStringLiteral("DataTir"), QString()),
        QStringLiteral("01.01.2006"));

    // The picture goes back to the empty ticket with the next number.
    QVERIFY(!g.CanSave());
    QCOMPARE(GridCount(g.Shown()), 0);
    // The list in memory grows with the save, without a second Open.
    QCOMPARE(g.TicketNumbers(), QStringList { no });
    const auto m = OfferedForm.match(g.OfferedNo());
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1), QStringLiteral("100002"));
    QVERIFY(!g.Save()); // the same ticket never twice
    QCOMPARE(Keys().size(), 1);
}

void TstGenerator::saveKeepsAnExistingTitle()
{
    TShellFolder folder;
    // The draw already has a title and the ticket B1, so this save may add B2 and must leave the
    // rest alone.
    WriteDraw(QStringLiteral("354"), 1);
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QCOMPARE(g.TicketNumbers(), QStringList { QStringLiteral("551") });
    g.Generate();
    QVERIFY(g.Save());
    TDataFile f(DrawFilePath(LotterySL));
    QCOMPARE(
        f.ReadString(QStringLiteral("Title"), QStringLiteral("NomTir"), QString()), QStringLiteral("354"));
    QCOMPARE(f.ReadString(QStringLiteral("Title"), QStringLiteral("DataTir"), QString()),
        QStringLiteral("18.09.2005"));
    QCOMPARE(FieldText(ReadTicket(QStringLiteral("B1")).Nomer), QStringLiteral("551"));
    // The list counts from 0 and the keys from 1, so entry 1 belongs to B2.
    QCOMPARE(FieldText(ReadTicket(QStringLiteral("B2")).Nomer), g.TicketNumbers().at(1));
}

void TstGenerator::autoGenerateAppendsAfterTheDraw()
{
    TShellFolder folder;
    // Ten tickets push the new keys to B11 and beyond. Sorted as plain text, B10 would come before
    // B2, and the comparison by position in the loop below would fail.
    WriteDraw(QStringLiteral("12"), 10);
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QCOMPARE(g.AutoGenerate(3), 3);
    QCOMPARE(g.TicketCount(), 13);
    const QStringList keys = Keys();
    QCOMPARE(keys.size(), 13);
    for (int k = 11; k <= 13; ++k) {
        const TTicketRecord rec = ReadTicket(TicketKey(k));
        QString why;
        QVERIFY2(CheckGrid(TicketGrid(rec), &why), qPrintable(why));
        QCOMPARE(GridCount(TicketGrid(rec)), 30);
        // For k = 11 the number starts with 100001 + 11 - 1 = 100011, so the numbering carries on
        // from the ten tickets already there, although their own numbers look different.
        QVERIFY(FieldText(rec.Nomer).startsWith(QString::number(100001 + k - 1) + QLatin1Char('.')));
        QCOMPARE(g.TicketNumbers().at(k - 1), FieldText(rec.Nomer));
    }
    QVERIFY(!g.CanSave());
    // With 13 tickets in the draw the next number offered is 100001 + 13 = 100014.
    QVERIFY(g.OfferedNo().startsWith(QStringLiteral("100014.")));
}

void TstGenerator::selectShowsASavedTicketOnly()
{
    TShellFolder folder;
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QCOMPARE(g.AutoGenerate(2), 2);
    const TTicketRecord first = ReadTicket(QStringLiteral("B1"));
    g.Select(0);
    QCOMPARE(g.Shown(), TicketGrid(first));
    QCOMPARE(g.NomText(), QStringLiteral("N ") + FieldText(first.Nomer));
    // A ticket shown from the list is already in the file, so it must not be saved again; the key
    // count below confirms that Save added nothing.
    QVERIFY(!g.CanSave());
    QVERIFY(!g.Save());
    QCOMPARE(Keys().size(), 2);
    // Out of the list: an empty ticket, nothing read.
    g.Select(7);
    QCOMPARE(GridCount(g.Shown()), 0);
}

void TstGenerator::selectOfAVanishedRecord()
{
    TShellFolder folder;
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QCOMPARE(g.AutoGenerate(2), 2);
    // The record is deleted through a separate TDataFile, so the generator's list still has two
    // entries. Selecting the second must cope with a record that is gone: empty grid, and no
    // number after the N.
    TDataFile(DrawFilePath(LotterySL)).DeleteRecord(Bilet, QStringLiteral("B2"));
    g.Select(1);
    QCOMPARE(g.NomText(), QStringLiteral("N "));
    QCOMPARE(GridCount(g.Shown()), 0);
}

void TstGenerator::keysWithAGapAreNeverOverwritten()
{
    TShellFolder folder;
    {
        TDataFile f(DrawFilePath(LotterySL));
        // The records are written under chosen keys with WriteBuffer, as AddTicket takes no key
        // and could not leave the gap at B2. Each ticket's number repeats its key, so an
        // overwritten or mixed-up record shows at once.
        for (const char *key : { "B1", "B3" }) {
            TTicketRecord rec {};
            SetFieldText(rec.Nomer, QLatin1String(key));
            SetFieldText(rec.Rows[0], QStringLiteral("1,0,0,0,0,0,0,0,0"));
            f.WriteBuffer(Bilet, QLatin1String(key), &rec, int(sizeof rec));
        }
    }
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    QCOMPARE(g.TicketNumbers(), (QStringList { QStringLiteral("B1"), QStringLiteral("B3") }));
    // Position 1 in the list must lead to B3. Working the key out as position + 1 would look for
    // B2, which does not exist.
    g.Select(1);
    QCOMPARE(g.ShownNo(), QStringLiteral("B3"));
    QCOMPARE(g.Shown()[0][0], 1);
    g.Generate();
    QVERIFY(g.Save());
    QCOMPARE(FieldText(ReadTicket(QStringLiteral("B3")).Nomer), QStringLiteral("B3"));
    // The new key follows the highest one in use, 3 + 1 = 4. Counting the records would give 2 + 1
    // = 3 and overwrite B3.
    QCOMPARE(FieldText(ReadTicket(QStringLiteral("B4")).Nomer), g.TicketNumbers().at(2));
    g.Select(2);
    QCOMPARE(g.ShownNo(), g.TicketNumbers().at(2));
}

void TstGenerator::damagedFileIsReported()
{
    TShellFolder folder;
    WriteDraw(QStringLiteral("7"), 2);
    // The bytes are read before the damage, but only their count is used. The comparison at the
    // end relies on Damage leaving the length of the file unchanged.
    const QByteArray before = [] {
        QFile f(DrawFilePath(LotterySL));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TShellFolder::Damage(LotterySL);
    TGenerator g(DrawFilePath(LotterySL));
    // Open lets the error out to its caller instead of falling back to an empty draw with default
    // values.
    QVERIFY_THROWS_EXCEPTION(EDataFileError, g.Open());
    QFile f(DrawFilePath(LotterySL));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.size(), before.size()); // nothing appended
}

void TstGenerator::failedSaveKeepsTheTicket()
{
    TShellFolder folder;
    TGenerator g(DrawFilePath(LotterySL));
    g.Open();
    g.Generate();
    const TTicketGrid grid = g.Shown();
    // The draw file has turned into a folder: it cannot be opened.
    QVERIFY(QFile::remove(DrawFilePath(LotterySL)));
    // A folder under the same name makes the open fail, where a merely missing file would just be
    // created again.
    QVERIFY(QDir().mkdir(DrawFilePath(LotterySL)));
    QVERIFY_THROWS_EXCEPTION(EDataFileError, g.Save());
    // After the exception the ticket is still on show and can be saved again, and the list has not
    // counted it.
    QVERIFY(g.CanSave());
    QCOMPARE(g.Shown(), grid);
    QCOMPARE(g.TicketCount(), 0);
}

// The .moc file has to be included after this because the Q_OBJECT class is defined in this source
// and not in a header.
TIRAVO_TEST_MAIN(TstGenerator)
#include "tst_generator.moc"
