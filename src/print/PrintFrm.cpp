/*
 * Makes lists of printable forms from a draw file, an archived draw or a chart, and offers them in
 * a dialog that previews, prints or saves them as PDF. A form carries a factory, not a document:
 * each button calls MakeDoc for a fresh one and hands it to RunPrint or WritePdf, both of which
 * report to the same kind of progress window. The forms of one draw share the data read from its
 * file. The last choices of tickets a page and paper are kept for the life of the process, and
 * settable hooks can take the place of the dialogs.
 */
#include "print/PrintFrm.h"

#include "print/PrintSource.h"
#include "print/StatsSheet.h"
#include "print/TicketListSheet.h"
#include "print/TicketSheet.h"
#include "shell/MessageBox.h"
#include "shell/ShellFonts.h"
#include "storage/ArchiveStore.h"
#include "storage/DataFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

QList<TPrintForm> DrawPrintForms(
    const QString &DrawPath, int Lottery, QString *Error, const TDrawResults *Results)
{
    // The factories below each hold a share of this source, so it lives as long as any form made
    // from it and the file is read only once.
    auto source = std::make_shared<TPrintSource>();
    if (!ReadPrintSource(DrawPath, Lottery, source.get(), Error))
        return {};
    // Results from the caller are put in before the list is built, since HasResults decides
    // whether the check is offered.
    if (Results) {
        source->HasResults = true;
        source->Results = *Results;
    }
    // Each character other than a Latin letter or digit becomes an underscore, so a NomTir of
    // "12/3" gives "VLoto-12_3". The copy is needed because replace changes the string it is
    // called on.
    const QString base = (Lottery == LotteryVL ? QStringLiteral("VLoto-") : QStringLiteral("SLoto-"))
        + QString(source->Draw.NomTir)
              .replace(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")), QStringLiteral("_"));
    QList<TPrintForm> forms;
    forms << TPrintForm { QStringLiteral("Билеты тиража"), true, base + QStringLiteral("-bilety.pdf"),
        [source](
            int PerPage) { return std::make_unique<TTicketSheet>(source->Draw, source->Tickets, PerPage); } };
    if (source->HasResults)
        forms << TPrintForm { QStringLiteral("Проверка билетов и итоги игры"), true,
            base + QStringLiteral("-itogi.pdf"), [source](int PerPage) {
                // The same sheet class as the first form; the call to SetResults is the only
                // difference between the two.
                auto doc = std::make_unique<TTicketSheet>(source->Draw, source->Tickets, PerPage);
                doc->SetResults(source->Results);
                return doc;
            } };
    forms << TPrintForm { QStringLiteral("Список билетов"), false, base + QStringLiteral("-spisok.pdf"),
        [source](int) { return std::make_unique<TTicketListSheet>(source->Draw, source->Tickets); } };
    return forms;
}

QList<TPrintForm> ArchivedDrawPrintForms(const QString &ArchivePath, const QString &Entry, QString *Error)
{
    const int lottery = EntryLottery(Entry);
    // The folder and the copy in it are deleted when this function returns, on failure too.
    QTemporaryDir scratch;
    const auto fail = [&](const QString &Why) {
        if (Error)
            *Error = Why;
        return QList<TPrintForm>();
    };
    if (lottery == 0 || !scratch.isValid())
        return fail(QStringLiteral("Тираж \"%1\" не прочитан из архива.").arg(Entry));
    const QString path = scratch.filePath(QStringLiteral("draw.dat"));
    // Both kinds of exception end as an Error text and an empty list, so callers handle one sort
    // of failure.
    try {
        TArchiveStore(ArchivePath).LoadInto(Entry, path);
    } catch (const EArchiveError &e) {
        return fail(e.message());
    } catch (const EDataFileError &e) {
        return fail(e.message());
    }
    // The forms hold what they print: the scratch copy may go.
    QList<TPrintForm> forms = DrawPrintForms(path, lottery, Error);
    // A run of other characters shrinks to one underscore here. The loop then keeps only the part
    // of each name from its last hyphen, so "SLoto-354-spisok.pdf" becomes the entry's base plus
    // "-spisok.pdf". After a failed read the list is empty and Error is already set.
    const QString base
        = QString(Entry).replace(QRegularExpression(QStringLiteral("[^0-9A-Za-z]+")), QStringLiteral("_"));
    for (TPrintForm &f : forms)
        f.FileName = base + f.FileName.mid(f.FileName.lastIndexOf(QLatin1Char('-')));
    return forms;
}

namespace {
// The scalable face in place of a bitmap one, made smaller where it is wider,
// so that Text keeps the room the chart gave it.
QFont PaperFontOf(const QFont &Font, const QString &Text)
{
    QFont f = Font;
    if (f.family() == WindowFontFamily || f.family() == TahomaFamily || f.family() == TahomaBoldStandIn)
        f.setFamily(ArialFamily);
    f.setHintingPreference(QFont::PreferNoHinting);
    // A text can have several lines, and the widest one in each font decides the comparison.
    double was = 0, now = 0;
    for (const QString &line : Text.split(QLatin1Char('\n'))) {
        was = std::max(was, QFontMetricsF(Font).horizontalAdvance(line));
        now = std::max(now, QFontMetricsF(f).horizontalAdvance(line));
    }
    // A text 100 wide that grew to 120 gets the factor 100 / 120 * 0.98, about 0.817, so 12 pixels
    // become 9. The 0.98 leaves a little room to spare.
    if (now > was && was > 0) {
        const double k = was / now * 0.98;
        // A font sized in pixels reports a point size of -1, so this picks the unit the font
        // really uses. The pixel size must stay at least 1.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * k);
        else
            f.setPixelSize(std::max(1, int(f.pixelSize() * k)));
    }
    return f;
}
} // namespace

TPrintForm ChartPrintForm(const QString &Name, const QString &Title, const QString &Info, QGraphicsView *View,
    const QStringList &Header, const QList<QStringList> &Rows)
{
    // The pointer turns null when the view is destroyed; the chart's place then stays blank.
    QPointer<QGraphicsView> view(View);
    const auto chart = [view](QPainter &P, const QRectF &Target) {
        if (!view || !view->scene())
            return;
        // The window's bitmap faces cannot go into a PDF as text: for the
        // print the chart's texts take the scalable face, then get theirs back.
        QList<std::pair<QGraphicsTextItem *, QFont>> texts;
        QList<std::pair<QGraphicsSimpleTextItem *, QFont>> simple;
        // These are the items of the live scene, so each font is noted before it is replaced and
        // must be put back after the painting.
        for (QGraphicsItem *item : view->scene()->items()) {
            if (auto *t = qgraphicsitem_cast<QGraphicsTextItem *>(item)) {
                texts.append({ t, t->font() });
                t->setFont(PaperFontOf(t->font(), t->toPlainText()));
            } else if (auto *s = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item)) {
                simple.append({ s, s->font() });
                s->setFont(PaperFontOf(s->font(), s->text()));
            }
        }
        // Takes just the part of the scene now visible in the window and scales it into Target
        // without distortion. It has to run between the change of fonts and their return.
        view->render(&P, Target, view->viewport()->rect(), Qt::KeepAspectRatio);
        for (const auto &[t, f] : texts)
            t->setFont(f);
        for (const auto &[s, f] : simple)
            s->setFont(f);
    };
    // Everything is captured by value, because the factory runs after this function's arguments
    // are gone and may run more than once.
    return TPrintForm { Name, false, QStringLiteral("statistika.pdf"),
        [=](int) { return std::make_unique<TStatsSheet>(Title, Info, chart, Header, Rows); } };
}

// The layout is in points, 72 to the inch, so the margin of 48 units becomes 48 * 72 / 96 = 36
// points.
void SetPrinterPaper(QPrinter &Printer, QPageSize::PageSizeId Paper)
{
    Printer.setPageLayout(QPageLayout(QPageSize(Paper), QPageLayout::Portrait,
        QMarginsF(PrintMargin, PrintMargin, PrintMargin, PrintMargin) * (72.0 / 96.0), QPageLayout::Point));
}

namespace {
// The progress of a run, page by page, with "Отмена"; shown when the run lasts.
class TPrintProgressFrm {
public:
    // The range of 0 to 1 is only a beginning; the callback puts in the real total with the first
    // page it reports.
    TPrintProgressFrm(const QString &Caption, QWidget *Parent)
        : FFrm(QStringLiteral("Подготовка страниц..."), QStringLiteral("Отмена"), 0, 1, Parent)
    {
        FFrm.setObjectName(QStringLiteral("PrintProgress"));
        FFrm.setWindowTitle(Caption);
        FFrm.setWindowModality(Qt::WindowModal);
        FFrm.setMinimumDuration(400);
        FFrm.setMinimumWidth(340);
        // With these on, the dialog would reset and hide itself as soon as its value reached the
        // maximum.
        FFrm.setAutoClose(false);
        FFrm.setAutoReset(false);
    }
    TPrintProgress Callback()
    {
        // The callback keeps a pointer to this object and must not be used after it is gone; the
        // callers hold the object as a local for the whole run.
        return [this](int Done, int Total) {
            // The range grows before the value is set, so that Done falls within it.
            if (FFrm.maximum() != Total)
                FFrm.setMaximum(Total);
            FFrm.setLabelText(QStringLiteral("Страница %1 из %2").arg(Done).arg(Total));
            FFrm.setValue(Done);
            // The run occupies the GUI thread, so a click on "Отмена" is delivered here, before
            // the flag is read. Returning false makes the page loop stop.
            QApplication::processEvents();
            return !FFrm.wasCanceled();
        };
    }

private:
    QProgressDialog FFrm;
};
} // namespace

TPrintResult RunPrint(QPrinter &Printer, TPrintDoc &Doc, QWidget *Parent, QString *Error)
{
    TPrintProgressFrm progress(QStringLiteral("Печать"), Parent);
    const TPrintResult r = PrintPages(Printer, Doc, progress.Callback(), Error);
    // A cancelled job is dropped rather than left to print the pages painted so far. A failure
    // only passes the result and Error on.
    if (r == TPrintResult::Cancelled)
        Printer.abort();
    return r;
}

namespace {
// Positions in the combo boxes, not the values: 0 and 0 mean 6 tickets a page and A4.
int LastPerPage = 0, LastPaper = 0;

// The job's name in the queue, also the file name the printer dialog offers:
// the title without the full stop of "2005г." before the ".pdf".
QString JobName(const TPrintDoc &Doc)
{
    QString name = Doc.Title();
    // The loop takes off several full stops in a row as well.
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}
} // namespace

TPrintFrm::TPrintFrm(const QList<TPrintForm> &Forms, QWidget *Parent)
    : QDialog(Parent)
    , FForms(Forms)
{
    setObjectName(QStringLiteral("PrintFrm"));
    setWindowTitle(QStringLiteral("Печать"));
    auto *form = new QFormLayout;
    FFormBox = new QComboBox(this);
    FFormBox->setObjectName(QStringLiteral("FormBox"));
    // Filled in the order of FForms, because the box's index is later used directly as an index
    // into that list.
    for (const TPrintForm &f : FForms)
        FFormBox->addItem(f.Name);
    FPerPageBox = new QComboBox(this);
    FPerPageBox->setObjectName(QStringLiteral("PerPageBox"));
    FPerPageBox->addItems({ QStringLiteral("6"), QStringLiteral("4") });
    FPerPageBox->setCurrentIndex(LastPerPage);
    FPaperBox = new QComboBox(this);
    FPaperBox->setObjectName(QStringLiteral("PaperBox"));
    // The order must match PaperOf, which takes 0 for A4 and 1 for Letter.
    FPaperBox->addItems({ QStringLiteral("A4"), QStringLiteral("Letter") });
    FPaperBox->setCurrentIndex(LastPaper);
    // The next print window of this run starts from the same choices.
    connect(FPerPageBox, &QComboBox::currentIndexChanged, this, [](int I) { LastPerPage = qMax(0, I); });
    // A box without a selection reports -1, which is kept as 0.
    connect(FPaperBox, &QComboBox::currentIndexChanged, this, [](int I) { LastPaper = qMax(0, I); });
    const auto row = [&](const QString &Text, QWidget *Field) {
        auto *label = new QLabel(Text, this);
        // The buddy is what lets the label's "&" shortcut move the focus to its field.
        label->setBuddy(Field);
        form->addRow(label, Field);
    };
    row(QStringLiteral("&Что печатать:"), FFormBox);
    row(QStringLiteral("&Билетов на странице:"), FPerPageBox);
    row(QStringLiteral("Б&умага:"), FPaperBox);
    auto *buttons = new QDialogButtonBox(this);
    const auto button = [&](const QString &Name, const QString &Text, void (TPrintFrm::*Click)()) {
        // A button of ActionRole does not close the dialog, so the player can preview first and
        // then print or save.
        auto *b = buttons->addButton(Text, QDialogButtonBox::ActionRole);
        b->setObjectName(Name);
        connect(b, &QPushButton::clicked, this, Click);
        return b;
    };
    button(QStringLiteral("PreviewBtn"), QStringLiteral("&Просмотр..."), &TPrintFrm::PreviewBtnClick)
        ->setDefault(true);
    button(QStringLiteral("PrintBtn"), QStringLiteral("П&ечать..."), &TPrintFrm::PrintBtnClick);
    button(QStringLiteral("PdfBtn"), QStringLiteral("В &PDF..."), &TPrintFrm::PdfBtnClick);
    auto *close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(buttons);
    connect(FFormBox, &QComboBox::currentIndexChanged, this, &TPrintFrm::FormBoxChange);
    // The first form became current while the box was being filled, before the signal was
    // connected, so the state of FPerPageBox is set by hand once.
    FormBoxChange();
    // The choice first; Enter shows the preview.
    FFormBox->setFocus();
}

void TPrintFrm::FormBoxChange()
{
    const int i = FFormBox->currentIndex();
    FPerPageBox->setEnabled(i >= 0 && i < FForms.size() && FForms[i].PerPage);
}

// Gives a new document at each call, or null when no form is selected or it has no factory; the
// button handlers then return without a word.
std::unique_ptr<TPrintDoc> TPrintFrm::MakeDoc() const
{
    const int i = FFormBox->currentIndex();
    if (i < 0 || i >= FForms.size() || !FForms[i].Make)
        return nullptr;
    return FForms[i].Make(FPerPageBox->currentText().toInt());
}

QPageSize::PageSizeId TPrintFrm::Paper() const
{
    return PaperOf(FPaperBox->currentIndex());
}

void TPrintFrm::PreviewBtnClick()
{
    std::unique_ptr<TPrintDoc> doc = MakeDoc();
    if (!doc)
        return;
    QPrinter printer(QPrinter::HighResolution);
    SetPrinterPaper(printer, Paper());
    printer.setDocName(JobName(*doc));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Просмотр: ") + doc->Title());
    preview.resize(900, 760);
    // The preview asks for the pages again whenever it needs them anew, for example after a change
    // of page setup, so one document may be laid out several times and FLast holds the outcome of
    // the latest. The references stay valid because exec returns before the locals go.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *P) {
        QString error;
        FLast = RunPrint(*P, *doc, &preview, &error);
        if (FLast == TPrintResult::Failed)
            ErrorBox(error);
    });
    preview.exec();
}

void TPrintFrm::PrintBtnClick()
{
    std::unique_ptr<TPrintDoc> doc = MakeDoc();
    if (!doc)
        return;
    QPrinter printer(QPrinter::HighResolution);
    SetPrinterPaper(printer, Paper());
    printer.setDocName(JobName(*doc));
    // The hook or the dialog sets up this same printer object. Declining either returns before
    // FLast is touched, so LastResult still tells of the run before.
    if (AskPrinter) {
        if (!AskPrinter(printer))
            return;
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Печать"));
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    QString error;
    FLast = RunPrint(printer, *doc, this, &error);
    if (FLast == TPrintResult::Failed)
        ErrorBox(error);
}

void TPrintFrm::PdfBtnClick()
{
    std::unique_ptr<TPrintDoc> doc = MakeDoc();
    if (!doc)
        return;
    // A document was made from this same selection, so i is a valid index into FForms.
    const int i = FFormBox->currentIndex();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder serves when there is no documents folder or it does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString suggested = folder + QLatin1Char('/') + FForms[i].FileName;
    QString path = AskPdfName ? AskPdfName(suggested)
                              : QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в PDF"),
                                  suggested, QStringLiteral("Документ PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // "spisok" becomes "spisok.pdf", while a name that already has a suffix keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QString error;
    {
        // The inner block closes the progress window before a message box appears.
        TPrintProgressFrm progress(QStringLiteral("Сохранение в PDF"), this);
        FLast = WritePdf(path, *doc, Paper(), progress.Callback(), &error);
    }
    // A cancelled run shows no box, since the player ended it.
    if (FLast == TPrintResult::Failed)
        ErrorBox(error);
    else if (FLast == TPrintResult::Done)
        InfoBox(QStringLiteral("Печать"),
            QStringLiteral("Файл \"%1\" записан.").arg(QDir::toNativeSeparators(path)));
}

void ShowPrintFrm(QWidget *Parent, const QList<TPrintForm> &Forms, const QString &Error)
{
    // The hook comes first and so receives empty lists and their errors too.
    if (PrintFrmShown) {
        PrintFrmShown(Parent, Forms, Error);
        return;
    }
    if (Forms.isEmpty()) {
        ErrorBox(Error.isEmpty() ? QStringLiteral("Печатать нечего.") : Error);
        return;
    }
    TPrintFrm frm(Forms, Parent);
    frm.exec();
}

void ShowDrawPrintFrm(QWidget *Parent, const QString &DrawPath, int Lottery, const TDrawResults *Results)
{
    QString error;
    // A failed read gives an empty list, and ShowPrintFrm shows the error.
    const QList<TPrintForm> forms = DrawPrintForms(DrawPath, Lottery, &error, Results);
    ShowPrintFrm(Parent, forms, error);
}
