#include "../entry/EntryFixture.h"
#include "face/CellPos.h"
#include "face/Pictures.h"
#include "face/TicketPreview.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
const QString Pusto = QString::fromUtf8("Пусто");

int labelsNamed(QWidget *panel, const QString &name)
{
    int n = 0;
    for (QLabel *l : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        n += l->objectName() == name;
    return n;
}

int lightest(const QImage &img, const QRect &r, bool darkest)
{
    int best = darkest ? 255 : 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const int l = QColor(img.pixel(x, y)).lightness();
            best = darkest ? qMin(best, l) : qMax(best, l);
        }
    return best;
}
int darkestIn(const QImage &img, const QRect &r)
{
    return lightest(img, r, true);
}
// A picture as it shows on white paper (the marks are drawn over a ticket).
QImage onPaper(const QImage &Picture)
{
    QImage out(Picture.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QImage picture = Picture;
    picture.setDevicePixelRatio(1);
    QPainter(&out).drawImage(0, 0, picture);
    return out;
}

} // namespace

class TstTicketPreview : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<QWidget> panel;
    std::unique_ptr<TTicketPreview> preview;
    QWidget *sp2 = nullptr;
    QWidget *prov = nullptr;

    // The draw of 354, 18.09.2005, series ВЛ-354, in both files.
    void build(int lottery)
    {
        fx::writeTitle(lottery, { "354", "18.09.2005", lottery == LotteryVL ? "ВЛ-354" : "" });
        if (lottery == LotteryVL)
            preview->BuildVLTemplate();
        else
            preview->BuildSLTemplate();
    }

    void fillTicket()
    {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 9; ++c)
                preview->PlaceDigitLabel(r, c, QString::number(c * 10 + r + 1));
        preview->Nom1EditExit("12345678");
        preview->GroupBox2Exit("1234567", { "5", "47", "90" });
    }

private Q_SLOTS:
    void initTestCase() { fx::loadFonts(); }

    void init()
    {
        fx::freshProgPath(dir);
        panel = std::make_unique<QWidget>();
        panel->resize(600, 500);
        sp2 = new QWidget(panel.get());
        sp2->setObjectName("SP2");
        sp2->setGeometry(35, 0, 450, 20);
        prov = new QWidget(panel.get());
        prov->setObjectName("ProvPanel");
        prov->setGeometry(35, 0, 450, 60);
        preview = std::make_unique<TTicketPreview>(panel.get());
    }

    void cleanup()
    {
        preview.reset();
        panel.reset();
    }

    // Where each label lies and how it looks. A width of 0 marks a label sized to
    // its text.
    void labelLayout_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("centred");
        const QString ms = "MS Sans Serif", arial = "Liberation Sans";
        QTest::newRow("SL ShablonImage")
            << 1 << "ShablonImage" << QRect(35, 25, 450, 212) << "" << 0 << false;
        QTest::newRow("SL TiragLab") << 1 << "TiragLab" << QRect(285, 77, 44, 13) << ms << 11 << true;
        QTest::newRow("SL SeriaLab") << 1 << "SeriaLab" << QRect(263, 136, 90, 13) << ms << 11 << true;
        QTest::newRow("SL DataLab") << 1 << "DataLab" << QRect(233, 167, 150, 13) << arial << 9 << true;
        QTest::newRow("SL Prov1Lab") << 1 << "Prov1Lab" << QRect(241, 180, 130, 13) << arial << 9 << true;
        QTest::newRow("SL Prov2Lab") << 1 << "Prov2Lab" << QRect(241, 192, 130, 13) << arial << 9 << true;
        QTest::newRow("SL NomerLab") << 1 << "NomerLab" << QRect(263, 149, 90, 13) << ms << 11 << true;
        QTest::newRow("SL DigitLab_2_4")
            << 1 << "DigitLab_2_4" << QRect(146, 123, 14, 13) << ms << 11 << true;
        QTest::newRow("VL ShablonImage")
            << 2 << "ShablonImage" << QRect(35, 25, 450, 226) << "" << 0 << false;
        QTest::newRow("VL TiragLab") << 2 << "TiragLab" << QRect(56, 157, 22, 14) << arial << 11 << true;
        QTest::newRow("VL DataLab") << 2 << "DataLab" << QRect(115, 101, 0, 0) << arial << 11 << false;
        QTest::newRow("VL SerLabGor") << 2 << "SerLabGor" << QRect(78, 123, 0, 0) << arial << 11 << false;
        QTest::newRow("VL Mig1Lab") << 2 << "Mig1Lab" << QRect(368, 220, 20, 19) << arial << 16 << true;
        QTest::newRow("VL Mig2Lab") << 2 << "Mig2Lab" << QRect(407, 220, 20, 19) << arial << 16 << true;
        QTest::newRow("VL Mig3Lab") << 2 << "Mig3Lab" << QRect(446, 220, 20, 19) << arial << 16 << true;
        QTest::newRow("VL DigitLab_0_8") << 2 << "DigitLab_0_8" << QRect(459, 40, 14, 13) << ms << 11 << true;
    }

    void labelLayout()
    {
        QFETCH(int, lottery);
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, centred);
        build(lottery);
        fillTicket();
        QCOMPARE(labelsNamed(panel.get(), name), 1);
        QLabel *label = preview->FindLabel(name);
        QVERIFY(label);
        QVERIFY(label->isVisibleTo(panel.get()));
        if (rect.width() == 0) {
            QCOMPARE(label->pos(), rect.topLeft());
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(
                label->width() >= textWidth && label->width() <= textWidth + 2, qPrintable(label->text()));
        } else {
            QCOMPARE(label->geometry(), rect);
        }
        if (pixels == 0) {
            QVERIFY(!label->pixmap().isNull());
            QCOMPARE(label->pixmap().size(), rect.size());
            return;
        }
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().pixelSize(), pixels);
        QVERIFY(label->font().bold());
        QCOMPARE(label->alignment(), (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!label->autoFillBackground());
    }

    // The texts the title of the draw file gives; an empty title field is not
    // in the file at all.
    void titleTexts_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("nomTir");
        QTest::addColumn<QString>("dataTir");
        QTest::addColumn<QString>("serTir");
        QTest::addColumn<QStringList>("expected"); // name=text
        QTest::newRow("SL draw 7") << 1 << "7"
                                   << "01.02.2006"
                                   << ""
                                   << QStringList { "TiragLab=7", "SeriaLab=Серия 007",
                                          "DataLab=Эфир-01 февраля 2006г.,18:05",
                                          "Prov1Lab=Первый Национальный", "Prov2Lab=телеканал" };
        QTest::newRow("SL no title") << 1 << ""
                                     << ""
                                     << ""
                                     << QStringList { "TiragLab=Пусто", "SeriaLab=Серия Пусто",
                                            "DataLab=Эфир-Пусто18:05" };
        QTest::newRow("SL draw 1234")
            << 1 << "1234"
            << "18.09.2005"
            << "" << QStringList { "SeriaLab=Серия 1234", "DataLab=Эфир-18 сентября 2005г.,18:05" };
        QTest::newRow("VL draw 354") << 2 << "354"
                                     << "18.09.2005"
                                     << "ВЛ-354"
                                     << QStringList { "TiragLab=354", "DataLab=18.09.05",
                                            "SerLabGor=ВЛ-354 №1234567", "Mig1Lab=5", "Mig3Lab=90" };
        QTest::newRow("VL series from draw")
            << 2 << "355"
            << "01.10.2005"
            << "" << QStringList { "TiragLab=355", "DataLab=01.10.05", "SerLabGor=ВЛ-355 №1234567" };
        QTest::newRow("VL no title") << 2 << ""
                                     << ""
                                     << ""
                                     << QStringList { "TiragLab=Пусто", "DataLab=Пусто",
                                            "SerLabGor=Пусто №1234567" };
        // A title is text, never markup (an image tag would make the label load a file).
        QTest::newRow("VL markup in the title")
            << 2 << "<img src=/dev/zero>"
            << "18.09.2005"
            << "<b>ВЛ</b>" << QStringList { "TiragLab=<img src=/dev/zero>", "SerLabGor=<b>ВЛ</b> №1234567" };
    }

    void titleTexts()
    {
        QFETCH(int, lottery);
        QFETCH(QString, nomTir);
        QFETCH(QString, dataTir);
        QFETCH(QString, serTir);
        QFETCH(QStringList, expected);
        fx::writeTitle(lottery, { nomTir, dataTir, serTir });
        if (lottery == LotteryVL)
            preview->BuildVLTemplate();
        else
            preview->BuildSLTemplate();
        QCOMPARE(preview->NomTir(), nomTir.isEmpty() ? Pusto : nomTir);
        QCOMPARE(preview->DataTir(), dataTir.isEmpty() ? Pusto : dataTir);
        preview->GroupBox2Exit("1234567", { "5", "47", "90" });
        for (const QString &e : expected) {
            const QString name = e.section('=', 0, 0);
            QLabel *label = preview->FindLabel(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), e.section('=', 1));
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    // A number lands at its cell's place on the picture; a second number in the
    // same cell replaces the first, leaving one label there.
    void digitLabels_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("SL 45 in row 3") << 1 << 2 << 4 << QPoint(111 + 35, 98 + 25);
        QTest::newRow("SL 35 in row 4") << 1 << 3 << 3 << QPoint(92 + 35, 116 + 25);
        QTest::newRow("SL first cell") << 1 << 0 << 0 << QPoint(71, 82);
        QTest::newRow("SL last cell") << 1 << 5 << 8 << QPoint(221, 183);
        QTest::newRow("VL 90 in row 1") << 2 << 0 << 8 << QPoint(459, 40);
        QTest::newRow("VL last row first column") << 2 << 5 << 0 << QPoint(247, 174);
    }

    void digitLabels()
    {
        QFETCH(int, lottery);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QPoint, pos);
        build(lottery);
        const QString name = QString("DigitLab_%1_%2").arg(row).arg(col);
        preview->PlaceDigitLabel(row, col, "45");
        preview->PlaceDigitLabel(row, col, "47");
        QCOMPARE(labelsNamed(panel.get(), name), 1);
        QLabel *label = preview->FindLabel(name);
        QCOMPARE(label->text(), QString("47"));
        QCOMPARE(label->geometry(), QRect(pos, QSize(14, 13)));
        preview->FreeDigitLabel(row, col);
        QVERIFY(!preview->FindLabel(name));
        preview->FreeDigitLabel(row, col); // already gone: nothing happens
    }

    void missingLabelsDoNothing()
    {
        // Nothing built yet.
        preview->FreeDigitLabel(0, 0);
        preview->FreeTemplate();
        preview->ClearTicket();
        QVERIFY(panel->findChildren<QLabel *>().isEmpty());

        build(LotterySL);
        preview->Nom1EditExit("");
        QVERIFY(!preview->FindLabel("NomerLab"));
        preview->Nom1EditExit("100001.2");
        preview->Nom1EditExit("");
        QCOMPARE(preview->FindLabel("NomerLab")->text(), QString("N 100001.2"));
        // Cells off the grid are no cells.
        const int before = int(panel->findChildren<QLabel *>().size());
        preview->PlaceDigitLabel(6, 0, "1");
        preview->PlaceDigitLabel(0, 9, "1");
        preview->PlaceDigitLabel(-1, 0, "1");
        QCOMPARE(int(panel->findChildren<QLabel *>().size()), before);

        // The other lottery's fields do not write on this picture.
        preview->GroupBox2Exit("1234567", { "5", "47", "90" });
        QVERIFY(!preview->FindLabel("SerLabGor"));
        QVERIFY(!preview->FindLabel("Mig1Lab"));

        build(LotteryVL);
        preview->Nom1EditExit("12345678");
        QVERIFY(!preview->FindLabel("NomerLab"));
        preview->GroupBox2Exit("", { "", "7", "" });
        QVERIFY(!preview->FindLabel("SerLabGor"));
        QVERIFY(!preview->FindLabel("Mig1Lab"));
        QCOMPARE(preview->FindLabel("Mig2Lab")->text(), QString("7"));
        preview->GroupBox2Exit("", { "", "", "" });
        QCOMPARE(preview->FindLabel("Mig2Lab")->text(), QString("7"));
        preview->GroupBox2Exit("12", { "", "8", "" });
        QCOMPARE(preview->FindLabel("SerLabGor")->text(), QString("ВЛ-354 №12"));
        const int narrow = preview->FindLabel("SerLabGor")->width();
        preview->GroupBox2Exit("1234567", { "", "", "" });
        QVERIFY(preview->FindLabel("SerLabGor")->width() > narrow); // stays sized to its text
        QCOMPARE(labelsNamed(panel.get(), "Mig2Lab"), 1);
    }

    void freeTemplateLeavesNothing_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::newRow("SL") << 1;
        QTest::newRow("VL") << 2;
    }

    void freeTemplateLeavesNothing()
    {
        QFETCH(int, lottery);
        build(lottery);
        build(lottery); // a template already there is replaced, not doubled
        QCOMPARE(labelsNamed(panel.get(), "ShablonImage"), 1);
        fillTicket();
        QCOMPARE(preview->Lottery(), lottery);
        preview->FreeTemplate();
        QVERIFY(panel->findChildren<QLabel *>().isEmpty());
        QCOMPARE(preview->Lottery(), int(LotteryNone));
        // The page's own controls stay.
        QCOMPARE(panel->findChild<QWidget *>("SP2"), sp2);
        QCOMPARE(panel->findChild<QWidget *>("ProvPanel"), prov);
    }

    // After a save the ticket's labels stay, blank, and the numbers go.
    void clearTicket_data() { freeTemplateLeavesNothing_data(); }
    void clearTicket()
    {
        QFETCH(int, lottery);
        build(lottery);
        fillTicket();
        preview->ClearTicket();
        const QStringList blank = lottery == LotterySL
            ? QStringList { "NomerLab" }
            : QStringList { "SerLabGor", "Mig1Lab", "Mig2Lab", "Mig3Lab" };
        for (const QString &name : blank) {
            QVERIFY2(preview->FindLabel(name), qPrintable(name));
            QCOMPARE(preview->FindLabel(name)->text(), QString());
        }
        QVERIFY(!preview->FindLabel("TiragLab")->text().isEmpty());
        for (QLabel *l : panel->findChildren<QLabel *>())
            QVERIFY2(!l->objectName().startsWith("DigitLab_"), qPrintable(l->objectName()));
        // The next ticket reuses the blank labels.
        preview->Nom1EditExit("7");
        preview->GroupBox2Exit("7", { "1", "2", "3" });
        QCOMPARE(labelsNamed(panel.get(), blank.first()), 1);
        QVERIFY(preview->FindLabel(blank.first())->text().endsWith("7"));
    }

    void bannerBelowPicture_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("bannerTop");
        QTest::newRow("SL") << 1 << 212 + 50;
        QTest::newRow("VL") << 2 << 226 + 50;
    }

    void bannerBelowPicture()
    {
        QFETCH(int, lottery);
        QFETCH(int, bannerTop);
        build(lottery);
        QCOMPARE(sp2->pos(), QPoint(35, bannerTop));
        QCOMPARE(prov->pos(), QPoint(35, bannerTop + 30));
    }

    void picturesByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("BILET") << "BILET" << QSize(450, 212);
        QTest::newRow("BILET2") << "BILET2" << QSize(450, 226);
        QTest::newRow("KREST") << "KREST" << QSize(16, 16);
        for (int t = 1; t <= 5; ++t)
            QTest::newRow(qPrintable(QString("WIN%1").arg(t))) << QString("WIN%1").arg(t) << QSize(24, 24);
        QTest::newRow("DELBILET") << "DELBILET" << QSize(14, 14);
        QTest::newRow("SAY2") << "SAY2" << QSize(32, 32);
        QTest::newRow("SAY3") << "SAY3" << QSize(32, 32);
    }

    void picturesByName()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(ResPicture(name).size(), size);
        QVERIFY(ResPicture("NOSUCH").isNull());
    }

    // On a screen at 2x the tickets and the game's marks come painted at twice
    // the pixels: the same size on screen, the same picture, but sharper than
    // the 1x one enlarged. Everything else, and every picture at 1x, stays as
    // it was.
    void picturesAtTwice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sharper");
        QTest::newRow("BILET") << "BILET" << true;
        QTest::newRow("BILET2") << "BILET2" << true;
        QTest::newRow("KREST") << "KREST" << true;
        QTest::newRow("WIN1") << "WIN1" << true;
        QTest::newRow("WIN3") << "WIN3" << true;
        QTest::newRow("WIN5") << "WIN5" << true;
        QTest::newRow("DELBILET") << "DELBILET" << false;
    }
    void picturesAtTwice()
    {
        QFETCH(QString, name);
        QFETCH(bool, sharper);
        const QImage plain = ResPicture(name).toImage();
        QCOMPARE(ResPicture(name, 1).toImage(), plain);
        const QPixmap twice = ResPicture(name, 2);
        QCOMPARE(twice.deviceIndependentSize().toSize(), plain.size());
        if (!sharper) {
            QCOMPARE(twice.toImage(), plain);
            return;
        }
        QCOMPARE(twice.size(), plain.size() * 2);
        const QImage big = onPaper(twice.toImage());
        const QImage small = big.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage enlarged
            = onPaper(plain).scaled(big.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // the mean difference per channel to the 1x picture, and the edges' strength
        qint64 diff = 0, edgesBig = 0, edgesEnlarged = 0;
        const QImage one = onPaper(plain);
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                diff += qAbs(qGray(one.pixel(x, y)) - qGray(small.pixel(x, y)));
        for (int y = 0; y < big.height(); ++y)
            for (int x = 1; x < big.width(); ++x) {
                edgesBig += qAbs(qGray(big.pixel(x, y)) - qGray(big.pixel(x - 1, y)));
                edgesEnlarged += qAbs(qGray(enlarged.pixel(x, y)) - qGray(enlarged.pixel(x - 1, y)));
            }
        const double meanDiff = double(diff) / (one.width() * one.height());
        QVERIFY2(meanDiff < 8, qPrintable(QString::number(meanDiff)));
        QVERIFY2(
            edgesBig > edgesEnlarged * 1.2, qPrintable(QString("%1 %2").arg(edgesBig).arg(edgesEnlarged)));

        if (!name.startsWith("BILET"))
            return;
        // the preview lays it at its usual size whatever the screen
        build(name == "BILET2" ? LotteryVL : LotterySL);
        const QLabel *image = preview->FindLabel("ShablonImage");
        QVERIFY(image);
        QCOMPARE(image->size(), plain.size());
    }

    // Every cell of the printed grid holds a number label and the cross laid
    // over it (16 x 16 from the label's corner) on clean paper, and a line of the
    // grid runs between every two neighbouring numbers.
    void cellsHoldTheirNumbers_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("BILET") << "BILET";
        QTest::newRow("BILET2") << "BILET2";
    }

    void cellsHoldTheirNumbers()
    {
        QFETCH(QString, picture);
        const QImage img = ResPicture(picture).toImage();
        const TCellTable &cells = picture == "BILET" ? SLCellPos : VLCellPos;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 9; ++c) {
                const TCellPos p = cells[r][c];
                const QRect cross(p.X, p.Y, 16, 16);
                QVERIFY2(img.rect().contains(cross), qPrintable(QString("cell %1,%2").arg(r).arg(c)));
                QVERIFY2(darkestIn(img, cross) >= 240, qPrintable(QString("cell %1,%2").arg(r).arg(c)));
                if (c < 8) {
                    const QRect gap(p.X + 14, p.Y + 6, cells[r][c + 1].X - p.X - 14, 1);
                    QVERIFY2(
                        darkestIn(img, gap) < 200, qPrintable(QString("after cell %1,%2").arg(r).arg(c)));
                }
                if (r < 5) {
                    const QRect gap(p.X + 7, p.Y + 13, 1, cells[r + 1][c].Y - p.Y - 13);
                    QVERIFY2(
                        darkestIn(img, gap) < 200, qPrintable(QString("below cell %1,%2").arg(r).arg(c)));
                }
            }
        }
    }

    // Where the entry page and the game board write on a picture (the extent of
    // a typical text in each label), the paper is light enough to read it.
    void fieldsUnderLabels_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QRect>("text");
        // "Суперлото", entry page (picture coordinates) and game board.
        QTest::newRow("SL draw") << "BILET" << QRect(250, 52, 44, 13);
        QTest::newRow("SL game draw") << "BILET" << QRect(261, 51, 21, 13);
        QTest::newRow("SL series") << "BILET" << QRect(246, 111, 54, 13);
        QTest::newRow("SL game series") << "BILET" << QRect(243, 110, 54, 13);
        QTest::newRow("SL number") << "BILET" << QRect(236, 124, 74, 13);
        QTest::newRow("SL game number") << "BILET" << QRect(233, 123, 74, 13);
        QTest::newRow("SL date") << "BILET" << QRect(206, 142, 135, 11);
        QTest::newRow("SL channel") << "BILET" << QRect(218, 155, 108, 11);
        QTest::newRow("SL channel 2") << "BILET" << QRect(246, 167, 52, 11);
        QTest::newRow("SL game channel") << "BILET" << QRect(219, 153, 108, 11);
        QTest::newRow("SL game channel 2") << "BILET" << QRect(247, 165, 52, 11);
        QTest::newRow("SL game place") << "BILET" << QRect(11, 187, 26, 16);
        // "Ваше лото".
        QTest::newRow("VL draw") << "BILET2" << QRect(21, 132, 22, 14);
        QTest::newRow("VL date") << "BILET2" << QRect(78, 76, 46, 13);
        QTest::newRow("VL series and number") << "BILET2" << QRect(43, 98, 110, 13);
        QTest::newRow("VL mig 1") << "BILET2" << QRect(334, 197, 18, 14);
        QTest::newRow("VL mig 2") << "BILET2" << QRect(373, 197, 18, 14);
        QTest::newRow("VL mig 3") << "BILET2" << QRect(412, 197, 18, 14);
        QTest::newRow("VL game place") << "BILET2" << QRect(130, 200, 20, 13);
    }

    void fieldsUnderLabels()
    {
        QFETCH(QString, picture);
        QFETCH(QRect, text);
        const QImage img = ResPicture(picture).toImage();
        QVERIFY(img.rect().contains(text));
        QVERIFY(darkestIn(img, text) >= 200);
    }
};

QTEST_MAIN(TstTicketPreview)
#include "tst_ticketpreview.moc"
