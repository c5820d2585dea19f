#pragma once
// Documents laid out page by page for paper and PDF. A document knows its
// pages once it is laid out for a paper size and paints any one of them on
// demand, so a print run of any length holds one page at a time. Everything is
// measured in the ticket pictures' pixels, 1/96 inch.
#include <QFont>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;

// The paper's margin on every side: half an inch, 48 of our units.
inline constexpr double PrintMargin = 48;
inline constexpr double PrintHeaderHeight = 30;
inline constexpr double PrintFooterHeight = 22;

// The scalable face of the program's Arial stand-in, Pixels high.
QFont PrintFont(double Pixels, bool Bold = false);

class TPrintDoc {
public:
    virtual ~TPrintDoc() = default;
    // The first line of every page's header and the PDF's title.
    virtual QString Title() const = 0;
    // Lays the pages out for a printable area of Area; the number of pages (at least 1).
    virtual int Layout(const QSizeF &Area) = 0;
    // Page Index (from 0) within the frame: Content is the room below the header.
    virtual void PaintContent(QPainter &P, int Index, const QRectF &Content) const = 0;
    // What the header says on its right, for page Index.
    virtual QString HeaderNote(int Index) const;

    // The room left for the content on a printable area of Area.
    static QRectF ContentRect(const QSizeF &Area);
};

// A whole page: the header (title, note, rule), the content and "Страница i из n".
void PaintPrintPage(QPainter &P, const TPrintDoc &Doc, int Index, int Count, const QSizeF &Area);

// Called after every page: Done of Total pages; false stops the run.
using TPrintProgress = std::function<bool(int Done, int Total)>;
enum class TPrintResult { Done, Cancelled, Failed };

// Lays Doc out for the device's page and paints it there page by page.
// Cancelled when Progress said stop; Failed (Error saying why) when the device
// would not take the pages.
TPrintResult PrintPages(
    QPagedPaintDevice &Device, TPrintDoc &Doc, const TPrintProgress &Progress = {}, QString *Error = nullptr);

// Doc as a PDF file of that paper, portrait, with our margins. The file takes
// the place of any file of that name only when it is whole and on the disk; a
// cancelled or failed run leaves the old file as it was and no scratch file.
TPrintResult WritePdf(const QString &Path, TPrintDoc &Doc, QPageSize::PageSizeId Paper = QPageSize::A4,
    const TPrintProgress &Progress = {}, QString *Error = nullptr);

// The paper sizes the print window offers.
QPageSize::PageSizeId PaperOf(int Index); // 0 A4, 1 Letter
