/*
 * Brings tickets into the current draw from a file or the clipboard, and writes the draw's tickets
 * out to a file. Text from either source ends in RunImport, which parses it, marks repeats against
 * the stored tickets, shows TImportFrm over the result and writes what was chosen there; a
 * clipboard picture goes to the picture import instead. The window owns the parse result, and its
 * two table models look into it. RunImport opens the draw file once to read before the preview and
 * once to write after it, so its TDataFile does not live while the player decides. MakeImportBar
 * ties these calls to buttons.
 */
#include "entry/ImportFrm.h"

#include "entry/PictureImportFrm.h"
#include "print/PrintFrm.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/TaskbarNotifier.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A ticket may span several lines: 5 and 11 give "5-11", while 5 and 5 give "5".
QString Lines(int First, int Last)
{
    return First == Last ? QString::number(First) : QStringLiteral("%1-%2").arg(First).arg(Last);
}

// Zeros are empty cells and are left out, so a row of 0, 12, 0, 45 reads "12 45"; a row with no
// numbers still keeps its place between the bars.
QString Numbers(const TTicketGrid &Grid)
{
    QStringList rows;
    for (const TTicketRow &row : Grid) {
        QStringList n;
        for (int v : row)
            if (v)
                n.append(QString::number(v));
        rows.append(n.join(QLatin1Char(' ')));
    }
    return rows.join(QStringLiteral(" | "));
}

// The lines to be added: line, ticket, its numbers, whether it repeats one.
class TAddModel : public QAbstractTableModel {
public:
    // Keeps a reference to the list, not a copy: the list must outlive the model's use and stay
    // unchanged while shown, since no change signal is sent. TImportFrm passes the list in its own
    // FResult, which it does not alter after construction.
    TAddModel(const QList<TImportTicket> &Tickets, QObject *Parent)
        : QAbstractTableModel(Parent)
        , FTickets(Tickets)
    {
    }
    int rowCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : int(FTickets.size()); }
    int columnCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : 4; }
    QVariant headerData(int S, Qt::Orientation O, int Role) const override
    {
        static const char *const names[] = { "Строка", "Билет", "Числа", "Повтор" };
        if (O == Qt::Horizontal && Role == Qt::DisplayRole && S >= 0 && S < 4)
            return QString::fromUtf8(names[S]);
        return QAbstractTableModel::headerData(S, O, Role);
    }
    // Answers three roles: the text colour, which marks the whole row of a repeat, a tooltip for
    // the numbers column, and the text itself. Other roles get an empty value, which leaves the
    // view to its defaults.
    QVariant data(const QModelIndex &I, int Role) const override
    {
        if (!I.isValid() || I.row() >= FTickets.size())
            return {};
        const TImportTicket &t = FTickets[I.row()];
        if (Role == Qt::ForegroundRole && t.Duplicate())
            return QColor(0xa0, 0x40, 0x00);
        if (Role == Qt::ToolTipRole && I.column() == 2)
            return Numbers(t.Fields.Grid);
        if (Role != Qt::DisplayRole)
            return {};
        switch (I.column()) {
        case 0:
            return Lines(t.Line, t.LastLine);
        case 1:
            return t.Key;
        case 2: {
            // An empty first number stands for a ticket without this part; the grid then starts
            // the cell directly.
            QString mig = t.Fields.Mig[0].isEmpty()
                ? QString()
                : QStringLiteral("Миг %1,%2,%3  ").arg(t.Fields.Mig[0], t.Fields.Mig[1], t.Fields.Mig[2]);
            return mig + Numbers(t.Fields.Grid);
        }
        default: {
            // The two repeat notes exclude each other, the stored ticket coming first; the note on
            // a short ticket may follow either, as in "как в строке 3, неполный билет".
            QStringList notes;
            if (t.SameAsTicket)
                notes.append(QStringLiteral("уже в тираже (N %1)").arg(t.SameAsTicket));
            else if (t.SameAsLine)
                notes.append(QStringLiteral("как в строке %1").arg(t.SameAsLine));
            // The entry page saves it too, but the player should see it was not a slip.
            if (GridCount(t.Fields.Grid) < 30)
                notes.append(QStringLiteral("неполный билет"));
            return notes.join(QStringLiteral(", "));
        }
        }
    }

private:
    const QList<TImportTicket> &FTickets;
};

class TRefusedModel : public QAbstractTableModel {
public:
    TRefusedModel(const QList<TImportRefusal> &Refused, QObject *Parent)
        : QAbstractTableModel(Parent)
        , FRefused(Refused)
    {
    }
    int rowCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : int(FRefused.size()); }
    int columnCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : 3; }
    QVariant headerData(int S, Qt::Orientation O, int Role) const override
    {
        static const char *const names[] = { "Строка", "Причина", "Текст строки" };
        if (O == Qt::Horizontal && Role == Qt::DisplayRole && S >= 0 && S < 3)
            return QString::fromUtf8(names[S]);
        return QAbstractTableModel::headerData(S, O, Role);
    }
    QVariant data(const QModelIndex &I, int Role) const override
    {
        if (!I.isValid() || I.row() >= FRefused.size())
            return {};
        // A refused line can be very long: the cell takes its first 200 characters and the tooltip
        // its first 1000.
        const TImportRefusal &r = FRefused[I.row()];
        if (Role == Qt::ToolTipRole && I.column() == 2)
            return r.Text.left(1000);
        if (Role != Qt::DisplayRole)
            return {};
        switch (I.column()) {
        case 0:
            return Lines(r.Line, r.LastLine);
        case 1:
            return r.Reason;
        default:
            return r.Text.left(200);
        }
    }

private:
    const QList<TImportRefusal> &FRefused;
};

// setModel takes no ownership, so the view belongs to Parent but the model does not belong to the
// view: the caller must give the model a parent of its own.
QTableView *MakeView(QAbstractTableModel *Model, QWidget *Parent, const char *Name)
{
    auto *v = new QTableView(Parent);
    v->setObjectName(QLatin1String(Name));
    v->setModel(Model);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(18);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    v->horizontalHeader()->setStretchLastSection(true);
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return v;
}

QString LotteryName(int Lottery)
{
    return Lottery == LotteryVL ? QStringLiteral("Ваше лото") : QStringLiteral("Суперлото");
}

bool DrawExists(int Lottery)
{
    if (QFileInfo::exists(DrawFilePath(Lottery)))
        return true;
    ErrorBox(QStringLiteral("Тиража \"%1\" нет: сначала создайте новый тираж !").arg(LotteryName(Lottery)));
    return false;
}

// Suggested is a file name (export) or empty (import); the dialog opens in
// the folder the last import or export went to, home the first time.
QString AskFile(QWidget *Parent, bool Save, const QString &Suggested)
{
    const QString kind = Save ? QStringLiteral("Export") : QStringLiteral("Import");
    // An empty Suggested leaves the bare folder, so the open dialog starts there with no file
    // named.
    const QString start = QDir(LastFolder(kind, QDir::homePath())).filePath(Suggested);
    QString name;
    if (AskImportFileName) {
        name = AskImportFileName(Save, start);
    } else {
        const QString filter = QStringLiteral("Билеты (*.txt *.csv);;Все файлы (*)");
        name = Save ? QFileDialog::getSaveFileName(Parent, QStringLiteral("Экспорт билетов"), start, filter)
                    : QFileDialog::getOpenFileName(Parent, QStringLiteral("Импорт билетов"), start, filter);
    }
    KeepLastFolder(kind, name);
    return name;
}

} // namespace

// ShowSummary uses SummaryLab, Tabs, AddView, SkipBox and Buttons, so its first call has to come
// after the last of them is built.
TImportFrm::TImportFrm(int Lottery, TImportResult Result, QWidget *Parent)
    : QDialog(Parent)
    , FLottery(Lottery)
    , FResult(std::move(Result))
{
    setObjectName(QStringLiteral("ImportFrm"));
    setWindowTitle(QStringLiteral("Импорт билетов - ") + LotteryName(Lottery));
    resize(880, 460);
    auto *col = new QVBoxLayout(this);
    SummaryLab = new QLabel(this);
    SummaryLab->setObjectName(QStringLiteral("SummaryLab"));
    SummaryLab->setWordWrap(true);
    col->addWidget(SummaryLab);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("ImportTabs"));
    AddView = MakeView(new TAddModel(FResult.Tickets, this), Tabs, "AddView");
    AddView->setColumnWidth(0, 60);
    AddView->setColumnWidth(1, 130);
    AddView->setColumnWidth(2, 520);
    RefusedView = MakeView(new TRefusedModel(FResult.Refused, this), Tabs, "RefusedView");
    RefusedView->setColumnWidth(0, 60);
    RefusedView->setColumnWidth(1, 380);
    Tabs->addTab(AddView, QString()); // its count follows the choice of repeats
    Tabs->addTab(RefusedView, QStringLiteral("Не приняты (%1)").arg(FResult.RefusedCount));
    // With nothing to add, the window opens on the reasons for refusal rather than on an empty
    // table.
    if (FResult.Tickets.isEmpty() && !FResult.Refused.isEmpty())
        Tabs->setCurrentWidget(RefusedView);
    col->addWidget(Tabs, 1);

    SkipBox = new QCheckBox(QStringLiteral("&Не добавлять повторы"), this);
    SkipBox->setObjectName(QStringLiteral("SkipBox"));
    // Ticked before the connect below: afterwards, toggled would run ShowSummary while Buttons is
    // still null.
    SkipBox->setChecked(true);
    // Hidden when there are no repeats; it stays ticked then, which changes nothing as there is no
    // repeat to skip.
    SkipBox->setVisible(FResult.Duplicates() > 0);
    connect(SkipBox, &QCheckBox::toggled, this, &TImportFrm::ShowSummary);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("О&тмена"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addWidget(SkipBox);
    row->addStretch(1);
    row->addWidget(Buttons);
    col->addLayout(row);
    ShowSummary();
}

// Keeps the order of the parsed list and returns copies, so the result stays usable after the
// window is destroyed. RunImport depends on that.
QList<TImportTicket> TImportFrm::Chosen() const
{
    QList<TImportTicket> out;
    out.reserve(FResult.Tickets.size());
    const bool skip = SkipBox->isChecked();
    for (const TImportTicket &t : FResult.Tickets)
        if (!(skip && t.Duplicate()))
            out.append(t);
    return out;
}

// Its count must agree with Chosen: 10 good tickets, 3 of them repeats, give 7 while SkipBox is
// ticked and 10 when it is cleared. Runs from the constructor and on each toggle of the box.
void TImportFrm::ShowSummary()
{
    const int dups = FResult.Duplicates();
    const int adds = int(FResult.Tickets.size()) - (SkipBox->isChecked() ? dups : 0);
    Tabs->setTabText(Tabs->indexOf(AddView), QStringLiteral("Будут добавлены (%1)").arg(adds));
    QString text = QStringLiteral("Будет добавлено билетов: %1.").arg(adds);
    if (dups > 0)
        text += QStringLiteral(" Повторов: %1 (отмечены в списке%2).")
                    .arg(dups)
                    .arg(SkipBox->isChecked() ? QStringLiteral(", не добавляются") : QString());
    text += QStringLiteral(" Не принято строк: %1.").arg(FResult.RefusedCount);
    // The list may hold fewer entries than were refused: with a RefusedCount of 700 and 500
    // entries kept, the text says that the first 500 are listed.
    if (FResult.RefusedCount > FResult.Refused.size())
        text += QStringLiteral(" В списке первые %1 из них.").arg(FResult.Refused.size());
    if (!FResult.Refused.isEmpty())
        text += FLottery == LotteryVL
            ? QStringLiteral(
                "\nБилет - одна строка: номер, серия (можно не указывать), три числа мига удачи и "
                "числа билета через пробел, запятую или точку с запятой, ряды через \"|\".")
            : QStringLiteral("\nБилет - одна строка: номер и 30 чисел через пробел, запятую или точку с "
                             "запятой, ряды через \"|\"; или номер, а под ним 6 строк по 5 чисел.");
    SummaryLab->setText(text);
    // With 3 tickets that are all repeats, OK stays off until SkipBox is cleared.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(adds > 0);
}

void TImportFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A zero timer fires once control is back in an event loop, which under exec is the modal
    // loop; a direct call here would run before that loop has started and could be ended.
    if (OnShown)
        QTimer::singleShot(0, this, [this] { OnShown(*this); });
}

// Text is taken by value so that it can be dropped once parsed. Nothing is written unless the
// preview is accepted, and every early return gives 0.
int RunImport(int Lottery, QString Text, QWidget *Parent, TTaskbarNotifier *Messager)
{
    if (!DrawExists(Lottery))
        return 0;
    TImportResult result;
    {
        // The series is read only for LotteryVL. The same TDataFile also supplies the stored
        // tickets that MarkDuplicates compares with, and it goes out of scope before the window
        // opens.
        TDataFile file(DrawFilePath(Lottery));
        result = ParseTickets(Lottery, Lottery == LotteryVL ? DrawSeries(file) : QString(), Text);
        Text = QString(); // read: the preview holds the tickets, not the text
        MarkDuplicates(Lottery, result, ReadAllTickets(file));
    }
    // Refused lines alone still open the preview, so that the player sees the reasons; this
    // message is for input that gave neither tickets nor refusals.
    if (result.Tickets.isEmpty() && result.Refused.isEmpty()) {
        ErrorBox(QStringLiteral("Нет ни одного билета для импорта !"));
        return 0;
    }
    QList<TImportTicket> chosen;
    {
        // result is moved from here and must not be read again. The block destroys the window
        // before the write starts.
        TImportFrm preview(Lottery, std::move(result), Parent);
        if (preview.exec() != QDialog::Accepted)
            return 0;
        chosen = preview.Chosen();
    }
    if (chosen.isEmpty())
        return 0;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TDataFile file(DrawFilePath(Lottery));
        QString why;
        const bool ok = AddImportedTickets(Lottery, file, chosen, nullptr, &why);
        // Restored before the error box, which would otherwise come up under a wait cursor.
        QApplication::restoreOverrideCursor();
        if (!ok) {
            // One arg call fills both places at once, so a path that contains "%2" is not taken
            // for the second place.
            ErrorBox(QStringLiteral("Невозможно выполнить операцию с файлом данных !\n\rБилеты не добавлены "
                                    "в файл \"%1\": %2.")
                         .arg(QDir::toNativeSeparators(DrawFilePath(Lottery)), why));
            return 0;
        }
    }
    if (TTaskbarNotifier *m = Messager)
        m->ShowNotifier(QStringLiteral("Добавлено билетов - %1.").arg(chosen.size()));
    return int(chosen.size());
}

int ImportFromFile(int Lottery, QWidget *Parent, TTaskbarNotifier *Messager)
{
    // Asked before the dialog opens, so that the player does not pick a file in vain;
    // ImportFromPath asks again because it can be called on its own.
    if (!DrawExists(Lottery))
        return 0;
    const QString name = AskFile(Parent, false, QString());
    if (name.isEmpty())
        return 0;
    return ImportFromPath(Lottery, name, Parent, Messager);
}

int ImportFromPath(int Lottery, const QString &name, QWidget *Parent, TTaskbarNotifier *Messager)
{
    if (!DrawExists(Lottery))
        return 0;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        ErrorBox(QStringLiteral("Не удаётся прочитать файл \"%1\" !").arg(QDir::toNativeSeparators(name)));
        return 0;
    }
    // A ticket line is some 110 bytes: what is far beyond any draw is no ticket list.
    if (f.size() > MaxImportFileSize) {
        // The size is rounded up: 1048577 bytes, one more than 1 MB, is shown as 2 MB.
        ErrorBox(
            QStringLiteral("Файл \"%1\" слишком велик для списка билетов: %2 МБ, а можно не больше %3 МБ "
                           "(это около 300 000 билетов).")
                .arg(QDir::toNativeSeparators(name))
                .arg((f.size() + 1024 * 1024 - 1) / (1024 * 1024))
                .arg(MaxImportFileSize / (1024 * 1024)));
        return 0;
    }
    QString text = DecodeImportText(f.readAll()); // the bytes go once decoded
    f.close();
    return RunImport(Lottery, std::move(text), Parent, Messager);
}

int ImportFromClipboard(int Lottery, QWidget *Parent, TTaskbarNotifier *Messager)
{
    const QString text = QGuiApplication::clipboard()->text();
    // A picture copied there (a screenshot, a photo): its tickets are read.
    if (text.trimmed().isEmpty()) {
        // Text wins when the clipboard holds both text and a picture; text of blanks alone counts
        // as none. data may be null, hence the test before hasImage.
        if (const QMimeData *data = QGuiApplication::clipboard()->mimeData(); data && data->hasImage())
            return ImportFromPicture(Lottery, qvariant_cast<QImage>(data->imageData()),
                QStringLiteral("Картинка из буфера обмена"), Parent, Messager);
        ErrorBox(QStringLiteral("В буфере обмена нет текста !"));
        return 0;
    }
    return RunImport(Lottery, text, Parent, Messager);
}

bool ExportToFile(int Lottery, QWidget *Parent, TTaskbarNotifier *Messager)
{
    if (!DrawExists(Lottery))
        return false;
    QByteArray text;
    QString nomTir;
    {
        // The title gives the file name and the tickets its content. Both are read before the save
        // dialog, so an empty draw is reported without asking for a name first.
        TDataFile file(DrawFilePath(Lottery));
        nomTir = ReadDrawTitle(file).NomTir;
        const QList<TStoredTicket> tickets = ReadAllTickets(file);
        if (tickets.isEmpty()) {
            ErrorBox(QStringLiteral("Введите билеты !"));
            return false;
        }
        text = ExportTickets(Lottery, tickets);
    }
    const QString suggested = (Lottery == LotteryVL ? QStringLiteral("VLoto_") : QStringLiteral("SLoto_"))
        + nomTir + QStringLiteral(".csv");
    const QString name = AskFile(Parent, true, suggested);
    if (name.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit: after a failed open,
    // a short write or a failed commit, a file already there stays as it was.
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        ErrorBox(QStringLiteral("Не удаётся записать файл \"%1\": %2")
                     .arg(QDir::toNativeSeparators(name), out.errorString()));
        return false;
    }
    if (TTaskbarNotifier *m = Messager)
        m->ShowNotifier(QStringLiteral("Билеты тиража записаны\n\rв файл."));
    return true;
}

// Lottery, Messager and Done are copied into the handlers, which run long after this call has
// returned; Messager is a bare pointer and must outlive the bar. The bar is the context of the
// connections, so they end with it.
QWidget *MakeImportBar(
    QWidget *Parent, std::function<int()> Lottery, TTaskbarNotifier *Messager, std::function<void()> Done)
{
    auto *bar = new QWidget(Parent);
    bar->setObjectName(QStringLiteral("ImportPanel"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto *import = new QPushButton(QStringLiteral("&Импорт билетов"), bar);
    import->setObjectName(QStringLiteral("ImportBtn"));
    import->setToolTip(QStringLiteral("Добавить билеты из файла, из буфера обмена или с картинки"));
    import->setCursor(HandCursor());
    auto *menu = new QMenu(import);
    menu->setObjectName(QStringLiteral("ImportMenu"));
    QAction *fromFile = menu->addAction(QStringLiteral("Из &файла..."));
    fromFile->setObjectName(QStringLiteral("ImportFileItem"));
    QAction *fromClip = menu->addAction(QStringLiteral("Из &буфера обмена"));
    fromClip->setObjectName(QStringLiteral("ImportClipItem"));
    QAction *fromPicture = menu->addAction(QStringLiteral("С &картинки..."));
    fromPicture->setObjectName(QStringLiteral("ImportPictureItem"));
    import->setMenu(menu);
    auto *exportBtn = new QPushButton(QStringLiteral("&Экспорт билетов"), bar);
    exportBtn->setObjectName(QStringLiteral("ExportBtn"));
    exportBtn->setToolTip(QStringLiteral("Записать билеты тиража в файл"));
    exportBtn->setCursor(HandCursor());
    auto *printBtn = new QPushButton(QStringLiteral("П&ечать..."), bar);
    printBtn->setObjectName(QStringLiteral("PrintBtn"));
    printBtn->setToolTip(QStringLiteral("Напечатать билеты тиража или сохранить их в PDF"));
    printBtn->setCursor(HandCursor());
    import->setMinimumWidth(import->sizeHint().width() + 12); // room for the menu's arrow
    for (QPushButton *b : { import, exportBtn, printBtn }) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the keyboard path goes from the numbers to OK
        row->addWidget(b);
    }
    // bar->window() is asked at the click, since the bar may be placed in another window after it
    // is built. Done runs whatever count the import returns.
    QObject::connect(fromFile, &QAction::triggered, bar, [bar, Lottery, Messager, Done] {
        ImportFromFile(Lottery(), bar->window(), Messager);
        if (Done)
            Done();
    });
    QObject::connect(fromClip, &QAction::triggered, bar, [bar, Lottery, Messager, Done] {
        ImportFromClipboard(Lottery(), bar->window(), Messager);
        if (Done)
            Done();
    });
    QObject::connect(fromPicture, &QAction::triggered, bar, [bar, Lottery, Messager, Done] {
        ImportFromPictureFile(Lottery(), QString(), bar->window(), Messager);
        if (Done)
            Done();
    });
    QObject::connect(exportBtn, &QPushButton::clicked, bar,
        [bar, Lottery, Messager] { ExportToFile(Lottery(), bar->window(), Messager); });
    QObject::connect(printBtn, &QPushButton::clicked, bar, [bar, Lottery] {
        // Asked once, so that the path and the number passed on name the same lottery.
        const int lottery = Lottery();
        ShowDrawPrintFrm(bar->window(), DrawFilePath(lottery), lottery);
    });
    return bar;
}
