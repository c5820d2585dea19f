#pragma once
// "Печать": the player picks the form, the tickets a page and the paper, then
// looks at the preview, prints, or saves a PDF file. Long runs show their
// progress with "Отмена"; the pages are made one at a time.
#include "print/PrintDoc.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

struct TDrawResults;
class QComboBox;
class QGraphicsView;
class QPrinter;

// One form the window offers and how its document is made for the tickets a
// page chosen (4 or 6; a form without ticket pictures ignores it).
struct TPrintForm {
    QString Name;
    bool PerPage = false; // the tickets-a-page choice applies
    QString FileName; // offered for the PDF, without folder
    std::function<std::unique_ptr<TPrintDoc>(int PerPage)> Make;
};

// The forms of a draw file: its tickets, their list and, when the draw holds
// the results of a game, the check. Results, when given, stand in place of the
// file's (a game still going has none stored yet). Empty, with Error, when the
// file cannot be read.
QList<TPrintForm> DrawPrintForms(
    const QString &DrawPath, int Lottery, QString *Error = nullptr, const TDrawResults *Results = nullptr);

// A chart as View shows it (painted from its scene, so its lines and texts
// stay vectors and text) above its table. View must outlive the form.
TPrintForm ChartPrintForm(const QString &Name, const QString &Title, const QString &Info, QGraphicsView *View,
    const QStringList &Header, const QList<QStringList> &Rows);

// The forms of the draw Entry of the archive at ArchivePath, read through a
// scratch copy that goes again at once. Empty, with Error, when the entry
// cannot be had or read.
QList<TPrintForm> ArchivedDrawPrintForms(
    const QString &ArchivePath, const QString &Entry, QString *Error = nullptr);

class TPrintFrm : public QDialog {
    Q_OBJECT
public:
    TPrintFrm(const QList<TPrintForm> &Forms, QWidget *Parent = nullptr);

    void PreviewBtnClick();
    void PrintBtnClick();
    void PdfBtnClick();
    void FormBoxChange();

    QComboBox *FormBox() const { return FFormBox; }
    QComboBox *PerPageBox() const { return FPerPageBox; }
    QComboBox *PaperBox() const { return FPaperBox; }
    // The document of the choices as they stand.
    std::unique_ptr<TPrintDoc> MakeDoc() const;
    QPageSize::PageSizeId Paper() const;

    // Tests answer the file and printer questions here: the PDF's path (empty:
    // cancelled), and the printer set up (false: cancelled).
    static inline std::function<QString(const QString &Suggested)> AskPdfName;
    static inline std::function<bool(QPrinter &Printer)> AskPrinter;
    // What the last run came to.
    TPrintResult LastResult() const { return FLast; }

private:
    QList<TPrintForm> FForms;
    QComboBox *FFormBox = nullptr, *FPerPageBox = nullptr, *FPaperBox = nullptr;
    TPrintResult FLast = TPrintResult::Cancelled;
};

// Doc on Printer page by page, with a progress window over Parent that has "Отмена".
TPrintResult RunPrint(QPrinter &Printer, TPrintDoc &Doc, QWidget *Parent, QString *Error = nullptr);
// The printer's pages as ours: the paper chosen, portrait, our margins.
void SetPrinterPaper(QPrinter &Printer, QPageSize::PageSizeId Paper);

// The window over Parent, modal; when there is nothing to print, a box says Error instead.
void ShowPrintFrm(QWidget *Parent, const QList<TPrintForm> &Forms, const QString &Error = {});
// "Печать" of a draw file: its forms in the window, or a box saying why there are none.
void ShowDrawPrintFrm(
    QWidget *Parent, const QString &DrawPath, int Lottery, const TDrawResults *Results = nullptr);
// Tests of the windows that offer "Печать" take the window's forms here, in
// place of the window.
inline std::function<void(QWidget *Parent, const QList<TPrintForm> &Forms, const QString &Error)>
    PrintFrmShown;
