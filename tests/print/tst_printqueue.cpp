// A sheet printed from the print window through the real print path: the
// scheduler's queue with the PDF printer, whose file is read back.
#include "../shell/ShellFixture.h"
#include "PrintFixture.h"
#include "print/PrintFrm.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace {
// Where the PDF printer puts its files for us: its setting "Out", ${HOME} and
// ${USER} read as the names say.
QString PdfPrinterFolder()
{
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly))
        for (const QByteArray &line : conf.readAll().split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.startsWith("Out ") || l.startsWith("Out\t"))
                out = QString::fromUtf8(l.mid(4).trimmed());
        }
    const QString user
        = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", QStringLiteral("root")));
    return out.replace(QStringLiteral("${HOME}"), QDir::homePath()).replace(QStringLiteral("${USER}"), user);
}
} // namespace

class TstPrintQueue : public QObject {
    Q_OBJECT
private slots:
    void printsThroughQueue();
};

void TstPrintQueue::printsThroughQueue()
{
    const QString queue = qEnvironmentVariable("TIRAVO_PRINT_QUEUE", QStringLiteral("Tiravo-PDF"));
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        QSKIP(qPrintable(
            QStringLiteral("no print queue \"%1\" (scripts/print-queue.sh starts the scheduler and "
                           "adds it): the real print path is not tried")
                .arg(queue)));
    TShellFolder folder;
    pfx::writeDraw(DrawFilePath(LotterySL), LotterySL, pfx::tickets(8, LotterySL));
    QString error;
    const QList<TPrintForm> forms = DrawPrintForms(DrawFilePath(LotterySL), LotterySL, &error);
    QVERIFY2(!forms.isEmpty(), qPrintable(error));
    TPrintFrm frm(forms);
    frm.FormBox()->setCurrentIndex(0);
    frm.PerPageBox()->setCurrentText("4");
    const QString job = QStringLiteral("tiravo-print-test-%1-%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QDateTime::currentMSecsSinceEpoch());
    TPrintFrm::AskPrinter = [&](QPrinter &P) {
        P.setPrinterName(queue);
        P.setDocName(job);
        return true;
    };
    frm.PrintBtnClick();
    TPrintFrm::AskPrinter = {};
    QCOMPARE(frm.LastResult(), TPrintResult::Done);

    // The printer writes its file when the job has gone through the queue.
    const QDir out(PdfPrinterFolder());
    QString pdf;
    QElapsedTimer waited;
    waited.start();
    while (pdf.isEmpty() && waited.elapsed() < 60000) {
        const QStringList found = out.entryList({ job + "*.pdf" }, QDir::Files);
        if (!found.isEmpty() && pfx::pageCount(out.filePath(found.first())) > 0)
            pdf = out.filePath(found.first());
        else
            QTest::qWait(250);
    }
    QVERIFY2(!pdf.isEmpty(), qPrintable("no " + job + ".pdf in " + out.path()));
    QCOMPARE(pfx::pageCount(pdf), 2);
    // The printer's file has been through its own converter (its texts are
    // glyph pictures then): each page must look as the same sheet written
    // straight to PDF.
    QTemporaryDir tmp;
    const QString direct = tmp.filePath("direct.pdf");
    std::unique_ptr<TPrintDoc> doc = frm.MakeDoc();
    QCOMPARE(WritePdf(direct, *doc, QPageSize::A4), TPrintResult::Done);
    const QRect page(0, 0, 790, 1120);
    for (int p = 1; p <= 2; ++p) {
        const QImage a = pfx::pageImage(pdf, p, page, tmp.filePath("a")),
                     b = pfx::pageImage(direct, p, page, tmp.filePath("b"));
        QVERIFY(!a.isNull() && !b.isNull());
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        qInfo() << "page" << p << "mean difference" << sum / (a.width() * a.height());
        QVERIFY(sum / (a.width() * a.height()) < 4);
    }
    QFile::remove(pdf);
}

TIRAVO_TEST_MAIN(TstPrintQueue)
#include "tst_printqueue.moc"
