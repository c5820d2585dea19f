// Tickets read from pictures the program made itself (clean, turned, in
// perspective, on a photo's background, four on a sheet, in a shadow),
// pictures refused with their reason, and the text the reader writes as the
// import takes it. The application is a window system's (offscreen): the
// reader draws the face's digits to compare.
#include "entry/TicketImport.h"
#include "reader/ReadTicketsText.h"
#include "reader/TicketReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <thread>

namespace {

QString fixture(const QString &Name)
{
    return QStringLiteral(TIRAVO_TEST_DATA "/reader/") + Name;
}

QStringList truthLines(const QString &Picture)
{
    QFile f(Picture.left(Picture.lastIndexOf(u'.')) + QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QByteArray fileBytes(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 crc32(const QByteArray &Bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : Bytes) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A small PNG whose header claims Width x Height pixels.
QByteArray pngClaiming(quint32 Width, quint32 Height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    // The IHDR chunk follows the 8-byte signature: length, "IHDR", data, CRC.
    auto put = [&](int At, quint32 V) {
        for (int i = 0; i < 4; ++i)
            png[At + i] = char((V >> (24 - 8 * i)) & 0xFF);
    };
    put(16, Width);
    put(20, Height);
    put(29, crc32(png.mid(12, 17)));
    return png;
}

} // namespace

class TstTicketReader : public QObject {
    Q_OBJECT
    std::unique_ptr<TTicketReader> reader;

private Q_SLOTS:
    void initTestCase()
    {
        reader = std::make_unique<TTicketReader>();
        QString why;
        QVERIFY2(reader->Ready(&why), qPrintable(why));
    }

    // Every ticket of the picture, in the sheet's order, read exactly and sure.
    void readsFixturesExactly_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("lottery");
        QTest::newRow("Суперлото, the entry page's picture") << "sl_entry.png" << int(LotterySL);
        QTest::newRow("Суперлото, the generator's picture") << "sl_generator.png" << int(LotterySL);
        QTest::newRow("Суперлото, scanned in perspective") << "sl_skewed.jpg" << int(LotterySL);
        QTest::newRow("Ваше лото, the entry page's picture") << "vl_entry.png" << int(LotteryVL);
        QTest::newRow("Ваше лото, turned on a photo's background") << "vl_photo.jpg" << int(LotteryVL);
        QTest::newRow("Ваше лото, four on a scanned sheet") << "vl_sheet.jpg" << int(LotteryVL);
        // The recogniser makes nothing of this series line at its first size.
        QTest::newRow("Ваше лото, the entry page's picture, its series line")
            << "vl_entry_line.png" << int(LotteryVL);
        // Found a little off by its features: only the face lined up to the
        // pixel reads its right-hand columns.
        QTest::newRow("Ваше лото, askew on a scanned sheet") << "vl_sheet_askew.jpg" << int(LotteryVL);
        // A shadow pulls a face lined up by its plain light aside.
        QTest::newRow("Суперлото, in a shadow") << "sl_uneven.jpg" << int(LotterySL);
        QTest::newRow("Ваше лото, in a shadow") << "vl_uneven.jpg" << int(LotteryVL);
    }
    void readsFixturesExactly()
    {
        QFETCH(QString, picture);
        QFETCH(int, lottery);
        const QStringList truth = truthLines(fixture(picture));
        QVERIFY(!truth.isEmpty());
        QString why;
        const QImage image = LoadTicketPicture(fixture(picture), &why);
        QVERIFY2(!image.isNull(), qPrintable(why));
        const TReadResult result = reader->Read(image);
        QCOMPARE(result.Tickets.size(), truth.size());
        for (qsizetype i = 0; i < truth.size(); ++i) {
            const TReadTicket &t = result.Tickets[i];
            QCOMPARE(t.Lottery, lottery);
            QCOMPARE(ReadTicketLine(t), truth[i]);
            QVERIFY(!t.Uncertain());
            // The crop is the ticket straightened at its printed size.
            QCOMPARE(t.Crop.width(), 450);
            QVERIFY(image.rect().contains(t.Box));
        }
    }

    // Nothing that cannot be a picture of tickets is decoded, and nothing
    // crashes: a reason instead.
    void refusesBadPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray png = fileBytes(fixture("sl_entry.png"));
        const QByteArray jpeg = fileBytes(fixture("vl_photo.jpg"));
        QTest::newRow("empty") << QByteArray() << "Это не картинка";
        QTest::newRow("text") << QByteArray("1000001; ВЛ-77; 16; 3; 7; 5 18 34 42 59") << "Это не картинка";
        QTest::newRow("PNG cut short") << png.left(png.size() / 3) << "Картинка повреждена";
        QTest::newRow("PNG header only") << png.left(40) << "Картинка повреждена";
        QTest::newRow("JPEG header only") << jpeg.left(600) << "Картинка повреждена";
        QTest::newRow("PNG of 60000 x 60000")
            << pngClaiming(60000, 60000) << "Картинка слишком велика: 60000 x 60000";
        QTest::newRow("PNG of 2^31 x 1") << pngClaiming(0x7FFFFFFF, 1) << "Картинка";
        QByteArray small;
        QBuffer buffer(&small);
        buffer.open(QIODevice::WriteOnly);
        QImage(40, 20, QImage::Format_RGB32).save(&buffer, "PNG");
        QTest::newRow("40 x 20") << small << "Картинка слишком мала";
    }
    void refusesBadPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString why;
        QVERIFY(DecodeTicketPicture(bytes, &why).isNull());
        QVERIFY2(why.startsWith(reason), qPrintable(why));

        // The same bytes in a file, and on the command line.
        QTemporaryDir dir;
        const QString path = dir.filePath("picture.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QVERIFY(LoadTicketPicture(path, &why).isNull());
        QVERIFY2(why.startsWith(reason), qPrintable(why));
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(ReadTicketsMain({ path }, o, e), 1);
        QVERIFY(out.isEmpty());
        QVERIFY2(err.contains(reason), qPrintable(err));
    }

    void refusesHugeDecodedPicture()
    {
        // A pasted image is already decoded: only its size is checked.
        const QImage huge(6000, 5001, QImage::Format_RGB32);
        QVERIFY(!huge.isNull());
        const TReadResult r = reader->Read(huge);
        QVERIFY(r.Tickets.isEmpty());
        QVERIFY2(r.Error.startsWith("Картинка слишком велика"), qPrintable(r.Error));
    }

    // A picture without a ticket: a photo of a table, a page of numbers.
    void pictureWithoutTicket()
    {
        QImage page(900, 700, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((x / 7 + y / 5) % 11 == 0)
                    page.setPixel(x, y, qRgb(40, 60, 90));
        const TReadResult r = reader->Read(page);
        QVERIFY(r.Tickets.isEmpty());
        QCOMPARE(r.Error, QString("На картинке не найдено ни одного билета."));

        QTemporaryDir dir;
        const QString path = dir.filePath("table.png");
        QVERIFY(page.save(path));
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(ReadTicketsMain({ path }, o, e), 1);
        QVERIFY(err.contains("table.png: На картинке не найдено ни одного билета."));
    }

    // The share done goes up to 100; false from the callback stops the work,
    // and a reader on a thread of its own reads as on the main one.
    void progressAndCancel()
    {
        const QImage sheet = LoadTicketPicture(fixture("vl_sheet.jpg"), nullptr);
        QList<int> seen;
        TReadResult r;
        std::thread worker([&] {
            TTicketReader own;
            r = own.Read(sheet, [&](int Percent) {
                seen.append(Percent);
                return true;
            });
        });
        worker.join();
        QCOMPARE(r.Tickets.size(), 4);
        QVERIFY(!r.Cancelled);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), 100);

        int calls = 0;
        r = reader->Read(sheet, [&](int Percent) { return ++calls < 2 || Percent < 30; });
        QVERIFY(r.Cancelled);
        QVERIFY(r.Tickets.size() < 4);
    }

    // Whatever the reader is not sure of ends in "?", and the import refuses
    // the line until the mark is gone; a sure line imports as it stands.
    void textFormImports_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("doubt"); // cell r,c or a field
        QTest::addColumn<QString>("marked");
        QTest::newRow("sure") << int(LotterySL) << ""
                              << "";
        QTest::newRow("a cell") << int(LotterySL) << "cell"
                                << "29?";
        QTest::newRow("the number") << int(LotterySL) << "nomer"
                                    << "181979.3?";
        QTest::newRow("Ваше лото, sure") << int(LotteryVL) << ""
                                         << "";
        QTest::newRow("Ваше лото, a Миг") << int(LotteryVL) << "mig"
                                          << "; 7?;";
        QTest::newRow("Ваше лото, a Миг not read") << int(LotteryVL) << "mig empty"
                                                   << "; ?;";
    }
    void textFormImports()
    {
        QFETCH(int, lottery);
        QFETCH(QString, doubt);
        QFETCH(QString, marked);
        TReadTicket t;
        t.Lottery = lottery;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                t.Grid[size_t(r)][size_t(2 * c)] = 2 * c * 10 + r + (c == 0 ? 1 : 0);
        t.Grid[0][2] = 29;
        t.Nomer = lottery == LotteryVL ? "1000001" : "181979.3";
        if (lottery == LotteryVL) {
            t.Seria = "ВЛ-77";
            t.Mig = { "16", "3", "7" };
        }
        if (doubt == "cell")
            t.Doubt[0][2] = true;
        else if (doubt == "nomer")
            t.NomerDoubt = true;
        else if (doubt.startsWith("mig")) {
            t.MigDoubt[2] = true;
            if (doubt == "mig empty")
                t.Mig[2].clear();
        }
        const QString line = ReadTicketLine(t);
        QVERIFY2(line.contains(marked), qPrintable(line));
        const QString comment = ReadTicketComment("scans/a.jpg", 2, 4, t);
        QVERIFY(comment.startsWith("# scans/a.jpg: билет 2 из 4"));
        QCOMPARE(comment.contains("?"), !doubt.isEmpty());

        const TImportResult r = ParseTickets(lottery, "ВЛ-77", line);
        if (doubt.isEmpty()) {
            QCOMPARE(r.Tickets.size(), 1);
            QCOMPARE(r.Tickets[0].Fields.Grid, t.Grid);
            QCOMPARE(r.Tickets[0].Fields.Nomer, t.Nomer);
            if (lottery == LotteryVL) {
                QCOMPARE(r.Tickets[0].Seria, t.Seria);
                QCOMPARE(r.Tickets[0].Fields.Mig, t.Mig);
            }
        } else {
            QVERIFY(r.Tickets.isEmpty());
            QCOMPARE(r.Refused.size(), 1);
        }
    }

    // The command line: every ticket after its comment, exit 0 when every
    // picture gave one; a missing picture is named on standard error.
    void commandLine()
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(ReadTicketsMain({ fixture("sl_entry.png"), fixture("vl_sheet.jpg") }, o, e), 0);
        o.flush();
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10);
        QVERIFY(lines[0].startsWith("# " + fixture("sl_entry.png") + ": билет 1 из 1, \"Суперлото\""));
        QCOMPARE(lines[1], truthLines(fixture("sl_entry.png"))[0]);
        QVERIFY(lines[8].startsWith("# " + fixture("vl_sheet.jpg") + ": билет 4 из 4, \"Ваше лото\""));
        QCOMPARE(lines[9], truthLines(fixture("vl_sheet.jpg"))[3]);
        QVERIFY(err.isEmpty());

        out.clear();
        QCOMPARE(ReadTicketsMain({ fixture("vl_entry.png"), fixture("missing.png") }, o, e), 1);
        QVERIFY2(err.contains("missing.png: Нет такого файла."), qPrintable(err));
        QCOMPARE(ReadTicketsMain({}, o, e), 2);
    }
};

QTEST_MAIN(TstTicketReader)
#include "tst_ticketreader.moc"
