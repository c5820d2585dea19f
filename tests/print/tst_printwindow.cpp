// The print window: the forms a draw offers, a PDF saved from it, a draw file
// that cannot be read, and the statistics window's kind of chart printed.
#include "../shell/ShellFixture.h"
#include "PrintFixture.h"
#include "print/PrintFrm.h"
#include "shell/MessageBox.h"
#include "storage/ArchiveStore.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QTemporaryDir>
#include <QValueAxis>

class TstPrintWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &Name) const { return dir.filePath(Name); }

private slots:
    void formsOfADraw();
    void unreadableDraw_data();
    void unreadableDraw();
    void pdfFromTheWindow();
    void archivedDraw();
    void chartOfTheWindow();
};

void TstPrintWindow::formsOfADraw()
{
    const QString draw = path("forms.dat");
    pfx::writeDraw(draw, LotteryVL, pfx::tickets(3, LotteryVL));
    QStringList names;
    for (const TPrintForm &f : DrawPrintForms(draw, LotteryVL))
        names << f.Name;
    QCOMPARE(names, QStringList({ "Билеты тиража", "Список билетов" }));
    // A game still going: its results from the game, not the file.
    TDrawResults going;
    going.Lottery = LotteryVL;
    going.Moves = { { 33, 1 } };
    const QList<TPrintForm> live = DrawPrintForms(draw, LotteryVL, nullptr, &going);
    QCOMPARE(live.size(), 3);
    QVERIFY(live[1].Make(6)->Title().startsWith("Проверка билетов: "));
    // After a game the draw file holds its results: the check comes in between.
    TDrawResults r;
    r.Lottery = LotteryVL;
    r.Moves = { { 5, 1 }, { 17, 1 } };
    {
        TDataFile f(draw);
        QVERIFY(WriteDrawResults(f, r));
    }
    const QList<TPrintForm> forms = DrawPrintForms(draw, LotteryVL);
    QCOMPARE(forms.size(), 3);
    QCOMPARE(forms[1].Name, QString("Проверка билетов и итоги игры"));
    QVERIFY(forms[1].PerPage && !forms[2].PerPage);
    TPrintFrm frm(forms);
    frm.FormBox()->setCurrentIndex(2);
    QVERIFY(!frm.PerPageBox()->isEnabled());
    frm.FormBox()->setCurrentIndex(1);
    QVERIFY(frm.PerPageBox()->isEnabled());
    frm.PerPageBox()->setCurrentText("4");
    std::unique_ptr<TPrintDoc> doc = frm.MakeDoc();
    QVERIFY(doc->Title().startsWith("Проверка билетов: Ваше лото, тираж 12 (ВЛ-12)"));
}

void TstPrintWindow::unreadableDraw_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<QString>("why");
    QTest::newRow("no file") << QByteArray() << "Файла тиража";
    QTest::newRow("not a draw file") << QByteArray(300, 'x') << "Invalid file format.";
}

// A draw that cannot be read prints nothing and says why; nothing is written.
void TstPrintWindow::unreadableDraw()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    const QString draw = path("bad.dat");
    QFile::remove(draw);
    if (!bytes.isNull()) {
        QFile f(draw);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString error;
    QVERIFY(DrawPrintForms(draw, LotterySL, &error).isEmpty());
    QVERIFY2(error.contains(why), qPrintable(error));
    TMessageRecorder boxes;
    ShowPrintFrm(nullptr, {}, error);
    QCOMPARE(boxes.Requests.size(), 1);
    QCOMPARE(boxes.Requests[0].Text, error);
    if (!bytes.isNull()) {
        QFile f(draw);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
}

void TstPrintWindow::pdfFromTheWindow()
{
    const QString draw = path("window.dat");
    pfx::writeDraw(draw, LotterySL, pfx::tickets(10, LotterySL));
    TPrintFrm frm(DrawPrintForms(draw, LotterySL));
    frm.FormBox()->setCurrentIndex(0);
    frm.PerPageBox()->setCurrentText("4");
    frm.PaperBox()->setCurrentIndex(1);
    QString offered;
    TPrintFrm::AskPdfName = [&](const QString &Suggested) {
        offered = Suggested;
        return path("bilety"); // the extension is added
    };
    TMessageRecorder boxes;
    frm.PdfBtnClick();
    TPrintFrm::AskPdfName = {};
    QVERIFY(offered.endsWith("/SLoto-354-bilety.pdf"));
    QCOMPARE(frm.LastResult(), TPrintResult::Done);
    const QString pdf = path("bilety.pdf");
    QCOMPARE(pfx::pageCount(pdf), 3);
    QVERIFY(pfx::run("pdfinfo", { pdf }).contains("612 x 792 pts (letter)"));
    QVERIFY(pfx::pageText(pdf, 3).contains("Билеты 0354009 – 0354010"));
    QCOMPARE(boxes.Requests.size(), 1);
    QCOMPARE(boxes.Requests[0].Text, QString("Файл \"%1\" записан.").arg(pdf));
    // The next window of the run starts from these choices.
    TPrintFrm again(DrawPrintForms(draw, LotterySL));
    QCOMPARE(again.PerPageBox()->currentText(), QString("4"));
    QCOMPARE(again.Paper(), QPageSize::Letter);
    again.PerPageBox()->setCurrentText("6");
    again.PaperBox()->setCurrentIndex(0);
}

// A draw of the archive prints as it was kept, its check too; an entry that
// is not there, or an archive that is no archive, says why.
void TstPrintWindow::archivedDraw()
{
    const QString draw = path("kept.dat"), archive = path("tiravo.dat");
    pfx::writeDraw(draw, LotterySL, pfx::tickets(5, LotterySL));
    TDrawResults r;
    r.Lottery = LotterySL;
    r.Ended = true;
    r.Moves = { { 7, 1 }, { 8, 1 } };
    r.Total = "0";
    {
        TDataFile f(draw);
        QVERIFY(WriteDrawResults(f, r));
    }
    const QString entry = DrawEntryName(LotterySL, "354", "18.09.2005");
    TArchiveStore(archive).AddFile(entry, draw);
    QString error;
    const QList<TPrintForm> forms = ArchivedDrawPrintForms(archive, entry, &error);
    QCOMPARE(forms.size(), 3);
    QCOMPARE(forms[1].FileName, QString("354_18_09_2005_sl-itogi.pdf"));
    const QString pdf = path("kept.pdf");
    std::unique_ptr<TPrintDoc> check = forms[1].Make(6);
    QCOMPARE(WritePdf(pdf, *check), TPrintResult::Done);
    QCOMPARE(pfx::pageCount(pdf), 2);
    QVERIFY(pfx::pageText(pdf, 2).simplified().contains("Итого: 0 руб."));

    QVERIFY(ArchivedDrawPrintForms(archive, DrawEntryName(LotterySL, "355", "25.09.2005"), &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QFile bad(path("bad.zip"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(500, 'z'));
    bad.close();
    error.clear();
    QVERIFY(ArchivedDrawPrintForms(bad.fileName(), entry, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

// A chart of Qt's own, as the statistics window shows it, goes to paper as
// text and lines: its title and axis labels are found in the PDF's text.
void TstPrintWindow::chartOfTheWindow()
{
    auto *set = new QBarSet("Выпадал");
    QStringList numbers;
    for (int n = 1; n <= 10; ++n) {
        *set << (n * 7) % 11;
        numbers << QString::number(n);
    }
    auto *series = new QBarSeries;
    series->append(set);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle("Частота номеров");
    auto *x = new QBarCategoryAxis;
    x->append(numbers);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(0, 12);
    y->setTitleText("Тиражей");
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    QChartView view(chart);
    view.resize(640, 420);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const TPrintForm form = ChartPrintForm("Статистика", "Статистика тиражей: Суперлото", "Тиражи 100 - 109",
        &view, { "Номер", "Выпадал" }, { { "1", "7" }, { "2", "3" } });
    const QFont titleFont = chart->titleFont();
    std::unique_ptr<TPrintDoc> doc = form.Make(6);
    const QString pdf = path("chart.pdf");
    QCOMPARE(WritePdf(pdf, *doc), TPrintResult::Done);
    QCOMPARE(pfx::pageCount(pdf), 1);
    const QString text = pfx::pageText(pdf, 1);
    for (const char *t :
        { "Статистика тиражей: Суперлото", "Тиражи 100 - 109", "Частота номеров", "Тиражей", "10" })
        QVERIFY2(text.contains(QString::fromUtf8(t)), qPrintable(text));
    QVERIFY(QRegularExpression("Номер\\s+Выпадал\\s+1\\s+7\\s+2\\s+3").match(text).hasMatch());
    // Lines, not a picture of the chart; its texts in a face the file carries,
    // while the window keeps its own.
    QVERIFY(!pfx::run("pdfimages", { "-list", pdf }).contains(" image "));
    const QString fonts = QString::fromUtf8(pfx::run("pdffonts", { pdf }));
    QVERIFY2(fonts.contains("LiberationSans") && !fonts.contains("SansSerif", Qt::CaseInsensitive)
            && !fonts.contains("Sans Serif", Qt::CaseInsensitive),
        qPrintable(fonts));
    QCOMPARE(chart->titleFont(), titleFont);
}

TIRAVO_TEST_MAIN(TstPrintWindow)
#include "tst_printwindow.moc"
