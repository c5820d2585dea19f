/*
 * Reads tickets off a picture, lets the player check them against it and passes the accepted ones
 * on to be written. ImportFromPictureFile finds and loads a picture; ImportFromPicture has it read
 * on a worker thread by ReadWithProgress and opens TPictureCheckFrm. In that window FTickets is
 * the master copy: edits go into it, then ShowSummary calls Judge, which turns the ticked tickets
 * into text lines and runs them through the text import's parser. Chosen takes its tickets from
 * that last verdict, so a change that skips ShowSummary would not reach the result.
 */
#include "entry/PictureImportFrm.h"

#include "entry/ImportFrm.h"
#include "reader/ReaderPart.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

namespace {

// The colour of a cell the reader was not sure of, and of one that cannot
// stand in its column; each with its text colour, so a dark theme keeps them
// readable.
const QColor DoubtBack(0xff, 0xe0, 0x6a), WrongBack(0xf4, 0xa0, 0xa0), PlainBack(Qt::white);

QString LotteryName(int Lottery)
{
    return Lottery == LotteryVL ? QStringLiteral("Ваше лото") : QStringLiteral("Суперлото");
}

// The reader is a part of its own, loaded with the first picture; the check
// window shows only tickets it has read.
bool Uncertain(const TReadTicket &T)
{
    const TReaderPart *reader = ReaderPart();
    return reader && reader->Uncertain(T);
}

// The ticket in the text import's form (ReadTicketLine).
QString TicketLine(const TReadTicket &T)
{
    const TReaderPart *reader = ReaderPart();
    return reader ? reader->TicketLine(T) : QString();
}

// Index counts from 0, the text from 1: index 0, number 123 and status "как билет 2" give "1. №
// 123 - как билет 2". Doubt hides the status, as such a ticket has to be checked first.
QString ItemText(int Index, const TReadTicket &T, const QString &Status)
{
    QString text = QStringLiteral("%1. ").arg(Index + 1);
    text += T.Nomer.isEmpty() ? QStringLiteral("без номера") : QStringLiteral("№ ") + T.Nomer;
    if (Uncertain(T))
        text += QStringLiteral("  (проверить)");
    else if (!Status.isEmpty())
        text += QStringLiteral(" - ") + Status;
    return text;
}

} // namespace

// The order matters: widgets first, then the stored tickets, then the connections, and the first
// selection after them. Connecting earlier would run slots on a half-built window, and Judge needs
// FSeria and FStored, which are read once here and serve every later verdict.
TPictureCheckFrm::TPictureCheckFrm(
    int Lottery, QList<TReadTicket> Tickets, const QString &Source, QWidget *Parent)
    : QDialog(Parent)
    , FLottery(Lottery)
    , FTickets(std::move(Tickets))
{
    setObjectName(QStringLiteral("PictureCheckFrm"));
    setWindowTitle(QStringLiteral("Билеты с картинки - ") + LotteryName(Lottery));
    auto *col = new QVBoxLayout(this);
    SummaryLab = new QLabel(this);
    SummaryLab->setObjectName(QStringLiteral("SummaryLab"));
    SummaryLab->setWordWrap(true);
    SummaryLab->setToolTip(Source);
    col->addWidget(SummaryLab);

    auto *row = new QHBoxLayout;
    BuildTicketList();
    row->addWidget(TicketList);

    row->addLayout(BuildTicketPanel(), 1);
    col->addLayout(row, 1);

    col->addLayout(BuildBottomRow());
    {
        TDataFile file(DrawFilePath(Lottery));
        FSeria = Lottery == LotteryVL ? DrawSeries(file) : QString();
        FStored = ReadAllTickets(file);
    }

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(TicketList, &QListWidget::currentRowChanged, this, &TPictureCheckFrm::ShowTicket);
    connect(TicketList, &QListWidget::itemChanged, this, &TPictureCheckFrm::ShowSummary);
    connect(GridTable, &QTableWidget::cellChanged, this, &TPictureCheckFrm::CellEdited);
    connect(CheckedBtn, &QPushButton::clicked, this, &TPictureCheckFrm::MarkChecked);
    connect(SkipBox, &QCheckBox::toggled, this, &TPictureCheckFrm::ShowSummary);
    for (QLineEdit *e : { NomerEdit, SeriaEdit, MigEdit[0], MigEdit[1], MigEdit[2] })
        if (e)
            connect(e, &QLineEdit::textEdited, this, &TPictureCheckFrm::FieldEdited);
    // Selecting the first row calls ShowTicket, which sets FCurrent and fills the panel.
    TicketList->setCurrentRow(0);
    ShowSummary();
}

// The tickets read, each with its box (tickets of the other lottery shown
// but not to be added).
void TPictureCheckFrm::BuildTicketList()
{
    TicketList = new QListWidget(this);
    TicketList->setObjectName(QStringLiteral("TicketList"));
    TicketList->setFixedWidth(190);
    for (int i = 0; i < FTickets.size(); ++i) {
        auto *item = new QListWidgetItem(ItemText(i, FTickets[i], QString()), TicketList);
        const bool own = FTickets[i].Lottery == FLottery;
        // A ticket of the other lottery gets no checkable flag, so the player cannot tick it; Kept
        // tests the lottery as well.
        item->setFlags(own ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable)
                           : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        item->setCheckState(own ? Qt::Checked : Qt::Unchecked);
        if (!own)
            item->setText(item->text()
                + QStringLiteral(" - билет лотереи \"%1\"").arg(LotteryName(FTickets[i].Lottery)));
    }
}

// The chosen ticket's crop, its fields, its grid and "Всё верно".
QLayout *TPictureCheckFrm::BuildTicketPanel()
{
    auto *right = new QVBoxLayout;
    CropLab = new QLabel(this);
    CropLab->setObjectName(QStringLiteral("CropLab"));
    CropLab->setFixedSize(452, 228);
    CropLab->setAlignment(Qt::AlignCenter);
    CropLab->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    right->addWidget(CropLab);

    right->addLayout(BuildFieldsRow());

    GridTable = new QTableWidget(6, 9, this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->setAccessibleName(QStringLiteral("Числа билета"));
    GridTable->horizontalHeader()->hide();
    GridTable->verticalHeader()->hide();
    GridTable->horizontalHeader()->setDefaultSectionSize(48);
    GridTable->verticalHeader()->setDefaultSectionSize(24);
    // 436 by 148 pixels: room for 9 columns of 48 and 6 rows of 24, so the scroll bars can stay
    // off.
    GridTable->setFixedSize(9 * 48 + 4, 6 * 24 + 4);
    GridTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) {
            // Each cell gets its item now, because Paint, ShowTicket and CellEdited use item()
            // without a null test.
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            GridTable->setItem(r, c, item);
        }
    right->addWidget(GridTable);

    auto *hint = new QLabel(
        QStringLiteral("Жёлтым отмечено то, в чём программа не уверена: сверьте с картинкой и исправьте."),
        this);
    hint->setWordWrap(true);
    right->addWidget(hint);
    CheckedBtn = new QPushButton(QStringLiteral("&Всё верно"), this);
    CheckedBtn->setObjectName(QStringLiteral("CheckedBtn"));
    CheckedBtn->setToolTip(QStringLiteral("Билет сверен с картинкой: снять все отметки"));
    // Keeps Enter in a field from pressing this button and clearing the doubts by accident.
    CheckedBtn->setAutoDefault(false);
    auto *btnRow = new QHBoxLayout;
    btnRow->addWidget(CheckedBtn);
    btnRow->addStretch(1);
    right->addLayout(btnRow);
    return right;
}

// Номер, and for "Ваше лото" the series and the three "Миг удачи" numbers.
QLayout *TPictureCheckFrm::BuildFieldsRow()
{
    auto *fields = new QHBoxLayout;
    auto *nomerLab = new QLabel(QStringLiteral("&Номер:"), this);
    NomerEdit = new QLineEdit(this);
    NomerEdit->setObjectName(QStringLiteral("NomerEdit"));
    NomerEdit->setMaxLength(FLottery == LotteryVL ? 7 : 8);
    nomerLab->setBuddy(NomerEdit);
    fields->addWidget(nomerLab);
    fields->addWidget(NomerEdit);
    if (FLottery == LotteryVL) {
        auto *seriaLab = new QLabel(QStringLiteral("&Серия:"), this);
        SeriaEdit = new QLineEdit(this);
        SeriaEdit->setObjectName(QStringLiteral("SeriaEdit"));
        SeriaEdit->setMaxLength(10);
        seriaLab->setBuddy(SeriaEdit);
        fields->addWidget(seriaLab);
        fields->addWidget(SeriaEdit);
        auto *migLab = new QLabel(QStringLiteral("&Миг удачи:"), this);
        fields->addWidget(migLab);
        for (int k = 0; k < 3; ++k) {
            MigEdit[k] = new QLineEdit(this);
            MigEdit[k]->setObjectName(QStringLiteral("Mig%1Edit").arg(k + 1));
            MigEdit[k]->setMaxLength(2);
            MigEdit[k]->setFixedWidth(32);
            MigEdit[k]->setAccessibleName(QStringLiteral("Миг удачи %1").arg(k + 1));
            fields->addWidget(MigEdit[k]);
        }
        migLab->setBuddy(MigEdit[0]);
    }
    fields->addStretch(1);
    return fields;
}

QLayout *TPictureCheckFrm::BuildBottomRow()
{
    SkipBox = new QCheckBox(QStringLiteral("Не добавлять &повторы"), this);
    SkipBox->setObjectName(QStringLiteral("SkipBox"));
    SkipBox->setChecked(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(SkipBox);
    bottom->addStretch(1);
    bottom->addWidget(Buttons);
    return bottom;
}

// True for a ticked ticket of this window's lottery. item is null for an index outside the list,
// and that test comes first so that FTickets is not indexed then.
bool TPictureCheckFrm::Kept(int Index) const
{
    const QListWidgetItem *item = TicketList->item(Index);
    return item && item->checkState() == Qt::Checked && FTickets[Index].Lottery == FLottery;
}

QString TPictureCheckFrm::ImportText() const
{
    QStringList lines;
    for (int i = 0; i < FTickets.size(); ++i)
        if (Kept(i))
            lines.append(ReaderPart()->TicketLine(FTickets[i]));
    return lines.join(QLatin1Char('\n'));
}

// Colours one cell of the ticket FCurrent, which must be a valid index. Changing an item makes
// GridTable emit cellChanged, so callers hold FFilling true around the call, or CellEdited would
// run again.
void TPictureCheckFrm::Paint(int Row, int Col)
{
    const TReadTicket &t = FTickets[FCurrent];
    QTableWidgetItem *item = GridTable->item(Row, Col);
    const int n = t.Grid[size_t(Row)][size_t(Col)];
    // 0 is an empty cell and cannot be misplaced. A misplaced number takes the wrong colour even
    // if it is doubtful too.
    const bool wrong = n != 0 && GridColumnOf(n) != Col;
    item->setBackground(wrong ? WrongBack : t.Doubt[size_t(Row)][size_t(Col)] ? DoubtBack : PlainBack);
    item->setForeground(Qt::black);
    item->setToolTip(wrong ? QStringLiteral("%1 не стоит в этом столбце").arg(n) : QString());
}

// Fills the panel from FTickets; an index of -1, sent when no row is current, leaves the panel as
// it is.
void TPictureCheckFrm::ShowTicket(int Index)
{
    if (Index < 0 || Index >= FTickets.size())
        return;
    // Set before the fill, since Paint reads the ticket through FCurrent.
    FCurrent = Index;
    const TReadTicket &t = FTickets[Index];
    // Filling the grid emits cellChanged; with this flag set, CellEdited ignores it and does not
    // take the program's own text for the player's.
    FFilling = true;
    CropLab->setPixmap(QPixmap::fromImage(t.Crop));
    auto mark = [](QLineEdit *E, const QString &Text, bool Doubt) {
        if (!E)
            return;
        E->setText(Text);
        QPalette pal = E->palette();
        pal.setColor(QPalette::Base, Doubt ? DoubtBack : PlainBack);
        pal.setColor(QPalette::Text, Qt::black);
        E->setPalette(pal);
    };
    mark(NomerEdit, t.Nomer, t.NomerDoubt);
    mark(SeriaEdit, t.Seria, t.SeriaDoubt);
    for (int k = 0; k < 3; ++k)
        mark(MigEdit[k], t.Mig[size_t(k)], t.MigDoubt[size_t(k)]);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c) {
            const int n = t.Grid[size_t(r)][size_t(c)];
            GridTable->item(r, c)->setText(n ? QString::number(n) : QString());
            Paint(r, c);
        }
    const bool own = t.Lottery == FLottery;
    GridTable->setEnabled(own);
    for (QLineEdit *e : { NomerEdit, SeriaEdit, MigEdit[0], MigEdit[1], MigEdit[2] })
        if (e)
            e->setEnabled(own);
    CheckedBtn->setEnabled(own && Uncertain(t));
    FFilling = false;
}

void TPictureCheckFrm::CellEdited(int Row, int Col)
{
    if (FFilling || FCurrent < 0)
        return;
    TReadTicket &t = FTickets[FCurrent];
    const QString text = GridTable->item(Row, Col)->text().trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    // What the player typed is what he checked: a blank empties the cell.
    t.Grid[size_t(Row)][size_t(Col)] = text.isEmpty() ? 0 : ok && n >= 1 && n <= 90 ? n : 0;
    // Typing settles a blank or a number that belongs in this column. "abc" is stored as 0 with
    // the doubt on, so the cell is emptied and turns yellow; a number of another column, from 1 to
    // 90, is stored, keeps the doubt and shows in the wrong colour.
    t.Doubt[size_t(Row)][size_t(Col)] = !text.isEmpty() && (!ok || GridColumnOf(n) != Col);
    // The clearing and the repaint below would otherwise call this slot again.
    FFilling = true;
    if (!text.isEmpty() && !(ok && n >= 1 && n <= 90))
        GridTable->item(Row, Col)->setText(QString());
    Paint(Row, Col);
    FFilling = false;
    CheckedBtn->setEnabled(Uncertain(t));
    ShowSummary();
}

// Works only as a slot of a line edit, since sender() tells which field was edited. textEdited
// comes from typing and not from setText, so the fill in ShowTicket does not get here. An edit
// removes the field's doubt whatever was typed; the value itself is left to the parser that Judge
// calls.
void TPictureCheckFrm::FieldEdited()
{
    if (FFilling || FCurrent < 0)
        return;
    TReadTicket &t = FTickets[FCurrent];
    auto *e = qobject_cast<QLineEdit *>(sender());
    if (e == NomerEdit) {
        t.Nomer = e->text().trimmed();
        t.NomerDoubt = false;
    } else if (e == SeriaEdit) {
        t.Seria = e->text().trimmed();
        t.SeriaDoubt = false;
    } else {
        for (int k = 0; k < 3; ++k)
            if (e == MigEdit[k]) {
                t.Mig[size_t(k)] = e->text().trimmed();
                t.MigDoubt[size_t(k)] = false;
            }
    }
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, PlainBack);
    e->setPalette(pal);
    CheckedBtn->setEnabled(Uncertain(t));
    ShowSummary();
}

// Clears the doubt flags of the current ticket but leaves its values, so a number in a wrong
// column keeps its colour.
void TPictureCheckFrm::MarkChecked()
{
    if (FCurrent < 0)
        return;
    TReadTicket &t = FTickets[FCurrent];
    t.Doubt = {};
    t.NomerDoubt = t.SeriaDoubt = false;
    t.MigDoubt = {};
    // Repaints from the cleared flags and switches CheckedBtn off; ShowSummary then judges the
    // ticket anew and sets the state of OK, which the focus step at the end relies on.
    ShowTicket(FCurrent);
    ShowSummary();
    // The button just pressed is off now: the next key goes to the next
    // ticket to check, or to OK when none is left (never to "Отмена").
    for (int i = 0; i < FTickets.size(); ++i)
        if (Kept(i) && Uncertain(FTickets[i])) {
            // The search starts at the top, so it can go back: with tickets 1 and 5 ticked and
            // doubtful, checking ticket 3 leads to 1. The row change calls ShowTicket.
            TicketList->setCurrentRow(i);
            TicketList->setFocus();
            return;
        }
    if (QPushButton *ok = Buttons->button(QDialogButtonBox::Ok); ok->isEnabled())
        ok->setFocus();
}

// Reads the verdict of the last Judge call, not the list's boxes: tickets that were not ticked are
// already missing from it.
QList<TImportTicket> TPictureCheckFrm::Chosen() const
{
    QList<TImportTicket> out;
    for (const TImportTicket &t : FVerdict.Tickets)
        if (!(SkipBox->isChecked() && t.Duplicate()))
            out.append(t);
    return out;
}

void TPictureCheckFrm::Judge()
{
    // The kept tickets as the text import reads them, each its own line:
    // the same checks and duplicate rules as a file of tickets.
    QStringList lines;
    QList<int> ticketOf; // line - 1 -> ticket
    for (int i = 0; i < FTickets.size(); ++i)
        if (Kept(i)) {
            lines.append(TicketLine(FTickets[i]));
            ticketOf.append(i);
        }
    FVerdict = ParseTickets(FLottery, FSeria, lines.join(QLatin1Char('\n')));
    MarkDuplicates(FLottery, FVerdict, FStored);
    // One empty status per ticket, so old remarks vanish and tickets that are not kept have none.
    FStatus = QStringList(QList<QString>(FTickets.size()));
    // Gives -1 for a line outside the list; both loops below skip a ticket or refusal with such a
    // line.
    auto ticket = [&](int Line) { return Line >= 1 && Line <= ticketOf.size() ? ticketOf[Line - 1] : -1; };
    for (const TImportTicket &t : FVerdict.Tickets) {
        const int i = ticket(t.Line);
        if (i < 0)
            continue;
        // A match in the draw is named in preference to one within the picture.
        if (t.SameAsTicket)
            FStatus[i] = QStringLiteral("уже в тираже (N %1)").arg(t.SameAsTicket);
        else if (t.SameAsLine)
            FStatus[i] = QStringLiteral("как билет %1").arg(ticket(t.SameAsLine) + 1);
    }
    for (const TImportRefusal &r : FVerdict.Refused)
        if (const int i = ticket(r.Line); i >= 0)
            FStatus[i] = QStringLiteral("не принят: ") + r.Reason;
}

// Refreshes what is derived from FTickets: the verdict, the list's texts, the counts and the state
// of OK. Judge must run first, because the texts and counts read FStatus and FVerdict.
void TPictureCheckFrm::ShowSummary()
{
    Judge();
    int doubtful = 0, refused = 0;
    {
        // setText emits itemChanged, which is connected to this very method; without the blocker
        // it would call itself without end.
        const QSignalBlocker quiet(TicketList);
        for (int i = 0; i < FTickets.size(); ++i) {
            const bool own = FTickets[i].Lottery == FLottery;
            QString text = ItemText(i, FTickets[i], own ? FStatus[i] : QString());
            if (!own)
                text += QStringLiteral(" - билет лотереи \"%1\"").arg(LotteryName(FTickets[i].Lottery));
            TicketList->item(i)->setText(text);
            if (!Kept(i))
                continue;
            doubtful += Uncertain(FTickets[i]);
            // Doubtful tickets are counted apart, so none is counted twice. The prefix must match
            // the one Judge writes into FStatus.
            refused += !Uncertain(FTickets[i]) && FStatus[i].startsWith(QStringLiteral("не принят"));
        }
    }
    const int dups = FVerdict.Duplicates(), adds = int(Chosen().size());
    QString text
        = QStringLiteral("Прочитано билетов: %1, будут добавлены: %2.").arg(FTickets.size()).arg(adds);
    if (doubtful > 0)
        text += QStringLiteral(" Проверьте отмеченное в %1 из них: без проверки билет не добавляется.")
                    .arg(doubtful);
    if (dups > 0)
        text += QStringLiteral(" Повторов: %1%2.")
                    .arg(dups)
                    .arg(SkipBox->isChecked() ? QStringLiteral(", не добавляются") : QString());
    if (refused > 0)
        text += QStringLiteral(" Не приняты: %1 (причина в списке).").arg(refused);
    SummaryLab->setText(text);
    SkipBox->setVisible(dups > 0);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(adds > 0);
}

void TPictureCheckFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Deferred so that the hook runs inside the loop of exec and can close the window.
    if (OnShown)
        QTimer::singleShot(0, this, [this] { OnShown(*this); });
}

// The reading runs on a worker thread while a local event loop keeps the window responsive. The
// worker's function refers to this function's locals, so there must be no return between start()
// and wait().
TReadResult ReadWithProgress(const QImage &Picture, QWidget *Parent)
{
    // Shared by both threads, hence atomic: the worker writes percent and reads cancel. result
    // needs no lock, as this thread leaves it alone while the worker runs.
    std::atomic<int> percent { 0 };
    std::atomic<bool> cancel { false };
    TReadResult result;
    const TReaderPart *reader = ReaderPart(&result.Error);
    if (!reader)
        return result;
    QThread *worker = QThread::create([&] {
        // The progress callback is meant to run on the worker, so it touches no widget; returning
        // false asks the reader to stop.
        result = reader->Read(Picture, [&](int P) {
            percent = P;
            return !cancel;
        });
    });
    QProgressDialog progress(
        QStringLiteral("Чтение билетов с картинки..."), QStringLiteral("Отмена"), 0, 100, Parent);
    progress.setObjectName(QStringLiteral("ReadProgress"));
    progress.setWindowTitle(QStringLiteral("Билеты с картинки"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // At 100 the dialog would otherwise reset and hide itself while the worker may still be
    // finishing.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] { cancel = true; });
    QTimer tick;
    // Widgets may be touched on this thread alone, so a timer fetches percent every 50 ms.
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled())
            cancel = true;
        else
            progress.setValue(percent);
    });
    tick.start(50);
    worker->start();
    // finished reaches loop as a queued event, so one sent before exec starts is not lost; the
    // test covers a worker that is already through.
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    delete worker;
    // Cancelling counts even when the reading had completed by then, so the caller drops a full
    // result too.
    if (cancel)
        result.Cancelled = true;
    return result;
}

namespace {
bool DrawExists(int Lottery)
{
    if (QFileInfo::exists(DrawFilePath(Lottery)))
        return true;
    ErrorBox(QStringLiteral("Тиража \"%1\" нет: сначала создайте новый тираж !").arg(LotteryName(Lottery)));
    return false;
}

// The reader's part, or null once the player was told why it is missing.
const TReaderPart *ReaderOrSay()
{
    QString why;
    const TReaderPart *reader = ReaderPart(&why);
    if (!reader)
        ErrorBox(why);
    return reader;
}
} // namespace

// Name serves only the messages and the window's tooltip. A picture with a fault is turned away
// before the slow reading starts; a cancelled reading returns 0 in silence, and one that found no
// tickets shows result.Error.
int ImportFromPicture(
    int Lottery, const QImage &Picture, const QString &Name, QWidget *Parent, TTaskbarNotifier *Messager)
{
    if (!DrawExists(Lottery))
        return 0;
    const TReaderPart *reader = ReaderOrSay();
    if (!reader)
        return 0;
    const QString fault = reader->PictureFault(Picture);
    if (!fault.isEmpty()) {
        ErrorBox(QStringLiteral("%1: %2").arg(Name, fault));
        return 0;
    }
    const TReadResult result = ReadWithProgress(Picture, Parent);
    if (result.Cancelled)
        return 0;
    if (result.Tickets.isEmpty()) {
        ErrorBox(QStringLiteral("%1: %2").arg(Name, result.Error));
        return 0;
    }
    // The check is the preview: what OK there takes is written at once.
    QList<TImportTicket> chosen;
    {
        TPictureCheckFrm check(Lottery, result.Tickets, Name, Parent);
        if (check.exec() != QDialog::Accepted)
            return 0;
        chosen = check.Chosen();
    }
    return WriteImport(Lottery, chosen, Messager);
}

// An empty Path means that the player is asked. The reader is fetched after the name is known, so
// cancelling the dialog does not bring it in.
int ImportFromPictureFile(int Lottery, const QString &Path, QWidget *Parent, TTaskbarNotifier *Messager)
{
    if (!DrawExists(Lottery))
        return 0;
    QString path = Path;
    if (path.isEmpty()) {
        if (AskPictureFileName) {
            path = AskPictureFileName();
        } else {
            QStringList patterns;
            for (const QByteArray &f : QImageReader::supportedImageFormats())
                patterns.append(QStringLiteral("*.") + QString::fromLatin1(f));
            path = QFileDialog::getOpenFileName(Parent, QStringLiteral("Билеты с картинки"), QDir::homePath(),
                QStringLiteral("Картинки (%1);;Все файлы (*)").arg(patterns.join(QLatin1Char(' '))));
        }
    }
    if (path.isEmpty())
        return 0;
    const TReaderPart *reader = ReaderOrSay();
    if (!reader)
        return 0;
    QString why;
    const QImage picture = reader->LoadPicture(path, &why);
    const QString name = QDir::toNativeSeparators(QFileInfo(path).fileName());
    if (picture.isNull()) {
        ErrorBox(QStringLiteral("%1: %2").arg(name, why));
        return 0;
    }
    return ImportFromPicture(Lottery, picture, name, Parent, Messager);
}
