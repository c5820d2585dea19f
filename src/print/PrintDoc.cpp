/*
 * Prints a document page by page on any paged device, and writes it to a PDF file. PrintPages asks
 * the document for its page count, then has PaintPrintPage draw header, footer and clipped content
 * in units of 1/96 inch, whatever the device's resolution. WritePdf runs PrintPages on a scratch
 * file and puts that in the target's place only after all of it has succeeded. Error is set for a
 * failure, not for a cancelled run.
 */
#include "print/PrintDoc.h"

#include "shell/ShellFonts.h"
#include "storage/DrawFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

// The size is in pixels because the painter is already scaled to 1/96 inch; points would bring in
// the device's resolution a second time. Rounding stops at 1, as Qt takes no pixel size of 0.
QFont PrintFont(double Pixels, bool Bold)
{
    LoadBundledFonts();
    QFont f(ArialFamily);
    f.setPixelSize(qMax(1, qRound(Pixels)));
    f.setBold(Bold);
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString TPrintDoc::HeaderNote(int) const
{
    return {};
}

// The height is kept at 1 or more, so a very small page still gives a valid rectangle.
QRectF TPrintDoc::ContentRect(const QSizeF &Area)
{
    return QRectF(
        0, PrintHeaderHeight, Area.width(), qMax(1.0, Area.height() - PrintHeaderHeight - PrintFooterHeight));
}

void PaintPrintPage(QPainter &P, const TPrintDoc &Doc, int Index, int Count, const QSizeF &Area)
{
    P.save();
    P.setPen(Qt::black);
    const QRectF head(0, 0, Area.width(), PrintHeaderHeight - 8);
    const QString note = Doc.HeaderNote(Index);
    P.setFont(PrintFont(12));
    // Measured with the font just set, plus a gap of 12. On a width of 700, a note 88 wide takes
    // 100 and the title is cut to 600.
    const double noteWidth = note.isEmpty() ? 0 : P.fontMetrics().horizontalAdvance(note) + 12;
    P.drawText(head.adjusted(head.width() - noteWidth, 0, 0, 0), Qt::AlignRight | Qt::AlignBottom, note);
    P.setFont(PrintFont(13, true));
    P.drawText(head.adjusted(0, 0, -noteWidth, 0), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
        P.fontMetrics().elidedText(Doc.Title(), Qt::ElideRight, int(head.width() - noteWidth)));
    P.setPen(QPen(Qt::black, 1));
    P.drawLine(QPointF(0, PrintHeaderHeight - 5), QPointF(Area.width(), PrintHeaderHeight - 5));
    P.setFont(PrintFont(11));
    P.drawText(QRectF(0, Area.height() - PrintFooterHeight + 6, Area.width(), PrintFooterHeight - 6),
        Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Страница %1 из %2").arg(Index + 1).arg(Count));
    P.restore();
    // A second save, so that the clip and whatever PaintContent changes end with this page.
    P.save();
    const QRectF content = TPrintDoc::ContentRect(Area);
    // One unit more on each side keeps lines drawn along the content's edge at full width.
    P.setClipRect(content.adjusted(-1, -1, 1, 1));
    Doc.PaintContent(P, Index, content);
    P.restore();
}

TPrintResult PrintPages(
    QPagedPaintDevice &Device, TPrintDoc &Doc, const TPrintProgress &Progress, QString *Error)
{
    // Our unit on the device: 1/96 inch.
    const double scale = Device.logicalDpiX() / 96.0;
    // At 1200 dpi the scale is 12.5, and a width of 9000 dots becomes 720 units.
    const QSizeF area(Device.width() / scale, Device.height() / scale);
    const int count = Doc.Layout(area);
    QPainter p;
    if (!p.begin(&Device)) {
        if (Error)
            *Error = QStringLiteral("Печать не началась: принтер или файл недоступен.");
        return TPrintResult::Failed;
    }
    // The ticket pictures as they are: lossy compression blurs their fine print.
    p.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    for (int i = 0; i < count; ++i) {
        // Beginning the painter opens the first page; a new page before it would leave a blank
        // sheet.
        if (i > 0 && !Device.newPage()) {
            p.end();
            if (Error)
                *Error = QStringLiteral("Страница %1 не напечатана.").arg(i + 1);
            return TPrintResult::Failed;
        }
        // The scale of the last page is still set. Without the reset it would multiply: 12.5 would
        // become 156.25 on page two.
        p.resetTransform();
        p.scale(scale, scale);
        PaintPrintPage(p, Doc, i, count, area);
        if (Progress && !Progress(i + 1, count)) {
            p.end();
            return TPrintResult::Cancelled;
        }
    }
    // The output is completed only here, so success can't be reported earlier.
    if (!p.end()) {
        if (Error)
            *Error = QStringLiteral("Печать не закончена: принтер или файл недоступен.");
        return TPrintResult::Failed;
    }
    return TPrintResult::Done;
}

namespace {
// Syncing works on the file, not on the handle that wrote it, so opening it again for reading is
// enough.
bool SyncFile(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0;
}
} // namespace

// Any index but 1 gives A4, negative ones too.
QPageSize::PageSizeId PaperOf(int Index)
{
    return Index == 1 ? QPageSize::Letter : QPageSize::A4;
}

TPrintResult WritePdf(const QString &Path, TPrintDoc &Doc, QPageSize::PageSizeId Paper,
    const TPrintProgress &Progress, QString *Error)
{
    const QFileInfo target(Path);
    const QString prefix = QStringLiteral(".") + target.completeBaseName() + QLatin1Char('-');
    // A run killed midway left its scratch file; one an hour old is no run's any more.
    const QDir folder = target.absoluteDir();
    // The scratch names begin with a dot, so without the Hidden filter they would not be listed.
    for (const QFileInfo &old :
        folder.entryInfoList({ prefix + QStringLiteral("??????.tmp") }, QDir::Files | QDir::Hidden))
        if (old.lastModified().secsTo(QDateTime::currentDateTime()) > 3600)
            QFile::remove(old.absoluteFilePath());
    QString why;
    // Made in the target's own folder, to stay on one file system with it; a rename across two
    // can't be atomic.
    const QString scratch = CreateUniqueFile(target.absolutePath(), prefix, QStringLiteral(".tmp"), &why);
    const auto fail = [&](const QString &Why) {
        if (Error)
            *Error = QStringLiteral("Файл \"%1\" не записан: %2.").arg(QDir::toNativeSeparators(Path), Why);
        return TPrintResult::Failed;
    };
    if (scratch.isEmpty())
        return fail(why);
    QFile file(scratch);
    TPrintResult result = TPrintResult::Failed;
    if (file.open(QIODevice::WriteOnly)) {
        QPdfWriter writer(&file);
        writer.setTitle(Doc.Title());
        writer.setCreator(QStringLiteral("Tiravo 2005"));
        // Margins go from 1/96 inch to points of 1/72 inch: 48 units make 36 points.
        writer.setPageLayout(QPageLayout(QPageSize(Paper), QPageLayout::Portrait,
            QMarginsF(PrintMargin, PrintMargin, PrintMargin, PrintMargin) * (72.0 / 96.0),
            QPageLayout::Point));
        result = PrintPages(writer, Doc, Progress, &why);
    } else {
        why = file.errorString();
    }
    // The whole file on the disk before it takes the old one's place. The
    // writer may have closed the file at its end already.
    const bool written = file.error() == QFileDevice::NoError;
    // Closing writes out what is still buffered and may reset the error state, so that state is
    // read both before and after.
    file.close();
    if (result == TPrintResult::Done
        && !(written && file.error() == QFileDevice::NoError && SyncFile(scratch))) {
        result = TPrintResult::Failed;
        why = QStringLiteral("ошибка записи");
    }
    if (result == TPrintResult::Done) {
        // Comes before the replacement, so the file is ready when it appears under Path.
        TakeModeOf(Path, scratch);
        if (ReplaceFileAtomically(scratch, Path))
            return TPrintResult::Done;
        why = QStringLiteral("файл не удалось поставить на место");
        result = TPrintResult::Failed;
    }
    // Failed and cancelled runs both end here and leave no scratch file behind.
    QFile::remove(scratch);
    if (result == TPrintResult::Cancelled)
        return result;
    return fail(why);
}
