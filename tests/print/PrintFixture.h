#pragma once
// Draw files of generated tickets, and the PDF read back with poppler's tools:
// its page count, the words of a page with their places, a page as a picture.
#include "generator/TicketGen.h"
#include "print/PrintSource.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"
#include "storage/DrawResults.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>

namespace pfx {

// Runs a tool to its end; its standard output, or a null array when it failed.
inline QByteArray run(const QString &Program, const QStringList &Args)
{
    QProcess p;
    p.start(Program, Args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QByteArray out = p.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

inline int pageCount(const QString &Pdf)
{
    const QString info = QString::fromUtf8(run("pdfinfo", { Pdf }));
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (from 1), its lines as they stand on the paper.
inline QString pageText(const QString &Pdf, int Page)
{
    const QString p = QString::number(Page);
    return QString::fromUtf8(run("pdftotext", { "-layout", "-f", p, "-l", p, Pdf, "-" }));
}

struct Word {
    QString Text;
    QRectF Box; // in 1/96 inch from the page's top left corner
};

inline QList<Word> pageWords(const QString &Pdf, int Page)
{
    const QString p = QString::number(Page);
    const QString html = QString::fromUtf8(run("pdftotext", { "-bbox", "-f", p, "-l", p, Pdf, "-" }));
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<Word> out;
    const double k = 96.0 / 72.0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.append({ m.captured(5),
            QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k)) });
    }
    return out;
}

// Page (from 1) rendered four times finer than the screen and brought down
// to 96 dots an inch by averaging: a picture as sharp as the screen's, not
// shifted by the renderer's half-pixel sampling. Only Rect (in 1/96 inch) of it.
inline QImage pageImage(const QString &Pdf, int Page, const QRect &Rect, const QString &Prefix)
{
    const QString p = QString::number(Page);
    if (run("pdftoppm", { "-f", p, "-l", p, "-r", "384", "-png", "-singlefile", Pdf, Prefix }).isNull())
        return {};
    const QImage fine(Prefix + ".png");
    if (fine.isNull())
        return {};
    return fine.copy(QRect(Rect.topLeft() * 4, Rect.size() * 4))
        .scaled(Rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Tickets numbered from First ("0354001", ...), random grids of the rules from
// Seed; "Ваше лото" ones with a series and "Миг удачи" numbers.
// Mean grey difference of two pictures of one size: they differ only where
// the two faces draw a digit differently.
inline double meanDifference(const QImage &A, const QImage &B)
{
    double sum = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            sum += std::abs(qGray(A.pixel(x, y)) - qGray(B.pixel(x, y)));
    return sum / (A.width() * A.height());
}

inline QList<TTicketRecord> tickets(int Count, int Lottery, quint32 Seed = 7, int First = 354001)
{
    TGenRandom r(Seed);
    QList<TTicketRecord> out;
    for (int i = 0; i < Count; ++i) {
        TTicketRecord rec {};
        SetFieldText(rec.Nomer, QString::number(First + i).rightJustified(7, '0'));
        if (Lottery == LotteryVL) {
            SetFieldText(rec.Seria, "ВЛ-12");
            SetFieldText(
                rec.Mig, QString("%1,%2,%3").arg(1 + i % 90).arg(1 + (i + 30) % 90).arg(1 + (i + 60) % 90));
        }
        SetTicketGrid(rec, GenerateTicket(r, false));
        out.append(rec);
    }
    return out;
}

// A draw file at Path: draw 354 of 18.09.2005 ("Ваше лото": 12, series ВЛ-12)
// and the tickets.
inline void writeDraw(const QString &Path, int Lottery, const QList<TTicketRecord> &Tickets)
{
    TDataFile f(Path);
    const bool vl = Lottery == LotteryVL;
    QVERIFY(f.WriteString("Title", "NomTir", vl ? "12" : "354"));
    QVERIFY(f.WriteString("Title", "DataTir", "18.09.2005"));
    if (vl)
        QVERIFY(f.WriteString("Title", "SerTir", "ВЛ-12"));
    QVERIFY(AddTickets(f, Tickets));
}

inline TPrintSource source(const QString &Path, int Lottery)
{
    TPrintSource s;
    QString error;
    if (!ReadPrintSource(Path, Lottery, &s, &error))
        qWarning() << error;
    return s;
}

} // namespace pfx
