/*
 * Runs the page on which a ticket is typed, checked, read aloud and saved into the lottery's draw
 * file. FEntry holds the numbers and the current row, FPreview draws the ticket, FTicketList shows
 * the stored ones, and FLottery selects which set of fields is used. Typed or clicked numbers go
 * through Panel1Click into FEntry; OkBtnClick checks the fields and hands them to SaveTicket.
 * FEditNumber is the stored ticket being corrected, 0 for a new one. Dictation runs as a loop
 * inside a click handler and is steered by flags.
 */
#include "entry/EntryPage.h"

#include "access/Announcer.h"
#include "access/LargePrint.h"
#include "entry/EntrySpeech.h"
#include "entry/FieldChars.h"
#include "entry/ImportFrm.h"
#include "entry/PictureImportFrm.h"
#include "entry/StepMarker.h"
#include "entry/TicketCheck.h"
#include "entry/TicketList.h"
#include "face/Pictures.h"
#include "face/TicketPreview.h"
#include "platform/Audio.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellArt.h"
#include "shell/ShellFonts.h"
#include "widgets/ClickImage.h"
#include "widgets/KeyFilter.h"
#include "widgets/ScrollText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

const QString TEntryPage::BannerText
    = QStringLiteral("Билет заполнен. Можете сейчас его проверить и сохранить.");
const QString TEntryPage::DictationText
    = QStringLiteral("Если Вы желаете, чтобы  для проверки введенных чисел в билет программа\r\n"
                     "продиктовала голосом Вам эти числа, то кликните по пиктограмме справа.\r\n"
                     "Порядок чисел слева направо и сверху вниз построчно. Если готовы - вперед !");

// Panels is indexed by the number itself, from 1 to 90; 0 or 91 gives null instead of reading
// outside the range.
TNumberPanel *TEntryPage::NumberPanel(int Number) const
{
    return Number >= 1 && Number <= 90 ? Panels[Number] : nullptr;
}

// Opens the page for a lottery. FLottery comes first because ResetEntry and the file path depend
// on it, the template is built before ResetEntry reads the preview, and FTicketHeight is set
// before the list is placed. Without a ShowPage callback the page calls PageShown itself.
void TEntryPage::OpenPage(int Lottery)
{
    FDraws.Of(Lottery)->SetGameMode(false);
    FLottery = Lottery;
    FTicketList->SetLottery(Lottery);
    FTicketHeight = Lottery == LotterySL ? 212 : 226;
    if (Lottery == LotterySL)
        FPreview->BuildSLTemplate();
    else
        FPreview->BuildVLTemplate();
    ResetEntry();
    FTicketList->LoadTicketList();
    PlaceTicketList();
    if (ShowPage)
        ShowPage();
    else
        PageShown();
}

void TEntryPage::PageShown()
{
    // Whatever is not LotteryVL gets the SL fields, in keeping with the other branches on
    // FLottery.
    const bool sl = FLottery != LotteryVL;
    Notebook2->setCurrentIndex(sl ? 0 : 1);
    Notebook2->setFixedHeight(sl ? 27 : 88);
    (sl ? Nom1Edit : Nom2Edit)->setFocus();
}

void TEntryPage::PlaceTicketList()
{
    // Below the dictation panel's place, which follows the picture's height.
    // It ends above the import buttons at the panel's foot.
    const int top = FTicketHeight + 150;
    const int foot = FImportBar ? FImportBar->sizeHint().height() + 10 : 0;
    FTicketList->setGeometry(
        TTicketPreview::TemplateLeft, top, 450, std::max(0, FImgPanel->height() - top - 8 - foot));
}

void TEntryPage::ResetEntry()
{
    // Also empties the snapshot in FEditFields, so the page no longer counts as correcting a
    // stored ticket.
    SetEditNumber(0);
    ZapEdit->clear();
    if (FLottery == LotteryVL) {
        SerStaticText->setText(FPreview->SerTir());
        Nom2Edit->clear();
        for (QLineEdit *m : MigEdit)
            m->clear();
    } else {
        Nom1Edit->clear();
    }
    FEntry.Clear();
    SyncRow();
}

// FEntry decides the current row and the radio buttons follow it, so this is called after changes
// to FEntry. The button ids are the row numbers; a row without a button changes nothing.
void TEntryPage::SyncRow()
{
    if (QAbstractButton *b = RadioGroup1->button(FEntry.CurrentRow()))
        b->setChecked(true);
}

void TEntryPage::Panel1Click(int Number)
{
    // A click on a number can leave the focus in the text field, so its exit handler would not
    // have run. It is called by hand, and the preview takes the typed text before the number goes
    // in.
    if (FLottery == LotteryVL) {
        QWidget *f = QApplication::focusWidget();
        if (f == Nom2Edit || f == MigEdit[0] || f == MigEdit[1] || f == MigEdit[2])
            GroupBox2Exit();
    } else if (QApplication::focusWidget() == Nom1Edit) {
        Nom1EditExit();
    }
    FEntry.Panel1Click(Number);
    SyncRow();
}

void TEntryPage::VvodStringGridSelectCell(int Col, int Row)
{
    // An empty cell is ignored and does not even stop the dictation. The arguments come as column,
    // row, while FEntry takes row, column.
    if (FEntry.Cell(Row, Col) == 0)
        return;
    StopDictation();
    FEntry.ReleaseCell(Row, Col);
    SyncRow();
}

void TEntryPage::ZapEditKeyDown()
{
    const int n = ParseBoardNumber(ZapEdit->text());
    if (n > 0) {
        // One voice at a time: with a screen reader the sentence says the number.
        if (Settings.Zvuk5 && !ScreenReaderListening())
            SpeakNumber(QString::number(n), 1);
        // Taken before Panel1Click, which changes the entry: the spoken sentence needs the state
        // before and after. The number counts as taken only if the row had room and the number was
        // not selected yet.
        const TEntryBefore before = EntryBefore(FEntry, n);
        const bool taken = !FEntry.RowComplete(FEntry.CurrentRow()) && !before.Selected;
        Panel1Click(n);
        AnnouncerOf(ZapEdit)->Say(EntrySpeech(before, FEntry, n, taken));
    } else {
        PlayEventSound(4);
    }
    // Cleared and focused again after a bad number too, so the next one can be typed at once.
    ZapEdit->clear();
    ZapEdit->setFocus();
}

void TEntryPage::Mig1EditExit(QLineEdit *Sender)
{
    if (ValidMigText(Sender->text()))
        return;
    // The field is also the timer's context, so the call is dropped if the field is destroyed
    // before it runs.
    Sender->clear();
    // Back into the field once the focus change that left it is over.
    QTimer::singleShot(0, Sender, [Sender] { Sender->setFocus(); });
}

void TEntryPage::Nom1EditExit()
{
    FPreview->Nom1EditExit(Nom1Edit->text());
}

void TEntryPage::GroupBox2Exit()
{
    FPreview->GroupBox2Exit(Nom2Edit->text(), { MigEdit[0]->text(), MigEdit[1]->text(), MigEdit[2]->text() });
}

// Runs the exit handlers for the widget that lost the focus. Old is null when the focus came from
// no widget, and then there is nothing to finish.
void TEntryPage::FocusChanged(QWidget *Old, QWidget *Now)
{
    if (!Old)
        return;
    if (Old == Nom1Edit)
        Nom1EditExit();
    // Before the group's own exit below, so that an invalid text is already cleared when the
    // preview gets the three fields.
    for (QLineEdit *m : MigEdit)
        if (Old == m)
            Mig1EditExit(m);
    // Moving from one field of the group to another is not leaving it; losing the focus to no
    // widget at all is.
    if (GroupBox2->isAncestorOf(Old) && !(Now && GroupBox2->isAncestorOf(Now)))
        GroupBox2Exit();
}

// Takes the page as it stands, without checking it. For SL the Mig texts stay empty.
TTicketFields TEntryPage::Fields() const
{
    TTicketFields t;
    if (FLottery == LotteryVL) {
        t.Nomer = Nom2Edit->text();
        for (int i = 0; i < 3; ++i)
            t.Mig[i] = MigEdit[i]->text();
    } else {
        t.Nomer = Nom1Edit->text();
    }
    t.Grid = FEntry.Grid();
    return t;
}

// Checks, asks and saves, in that order. Each early return leaves the typed ticket on the page;
// the fields are emptied only after SaveTicket has succeeded.
void TEntryPage::OkBtnClick()
{
    TTicketField field = TTicketField::None;
    const QString fault = TicketFault(FLottery, Fields(), &field);
    if (!fault.isEmpty()) {
        ErrorBox(fault);
        const bool vl = FLottery == LotteryVL;
        // Any field other than Nomer and None is one of the three Mig fields, and its distance
        // from Mig1 is the index: Mig1 gives 0, the next one 1. The enumerators must therefore
        // stay consecutive.
        QWidget *focus = field == TTicketField::Nomer ? (vl ? Nom2Edit : Nom1Edit)
            : field == TTicketField::None             ? nullptr
                                                      : MigEdit[int(field) - int(TTicketField::Mig1)];
        if (focus)
            focus->setFocus();
        return;
    }
    const QString nomer = (FLottery == LotteryVL ? Nom2Edit : Nom1Edit)->text();
    // A choice left from an attempt that was cancelled or failed must not turn this save into a
    // replacement.
    FReplaceNumber = 0;
    if (FEditNumber != 0) {
        TMessageRequest q;
        q.Caption = QStringLiteral("ВНИМАНИЕ !");
        q.Text = QStringLiteral("Заменить билет - ") + FTicketList->LineText(FEditNumber)
            + QStringLiteral(" ?\n\rНет - сохранить как новый билет.");
        q.Icon = QMessageBox::Question;
        q.Buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        q.DefaultButton = QMessageBox::Cancel;
        const QMessageBox::StandardButton a = AskUser(q);
        if (a != QMessageBox::Yes && a != QMessageBox::No)
            return;
        // After a No it stays 0, and SaveTicket adds the ticket as a new one.
        if (a == QMessageBox::Yes)
            FReplaceNumber = FEditNumber;
    }
    // Takes FReplaceNumber as settled above, so this check has to come after the question about
    // replacing.
    if (FTicketList->HasTicketNumber(nomer, FReplaceNumber)
        && !ConfirmBox(
            QStringLiteral("Билет №") + nomer + QStringLiteral(" уже есть в тираже. Сохранить ещё один?"),
            2)) {
        // Most likely a slip in the number: the next digits replace it.
        QLineEdit *no = FLottery == LotteryVL ? Nom2Edit : Nom1Edit;
        no->setFocus();
        no->selectAll();
        return;
    }
    if (!SaveTicket())
        return;
    AnnouncerOf(OkBtn)->Say(QStringLiteral("Билет №") + nomer + QStringLiteral(" сохранён."));
    SetEditNumber(0);
    ClearEntry();
    FEntry.SetCurrentRow(0);
    SyncRow();
}

void TEntryPage::SetEditNumber(int Number)
{
    // The snapshot is the fields as they are at this moment, so a stored ticket must be fully on
    // the page before this is called. HasUnsavedTicket compares against it later.
    FEditNumber = Number;
    FEditFields = Number ? Fields() : TTicketFields();
    if (!EditCaption)
        return;
    EditCaption->setText(Number ? QStringLiteral("Исправление билета ") + FTicketList->LineText(Number)
                + QStringLiteral(":\n\"OK\" заменит сохранённый билет.")
                                : QString());
    EditCaption->setVisible(Number != 0);
}

// For a new ticket a number, one Mig text or one grid number is enough; what stands in ZapEdit
// does not count. A stored ticket that was changed and then changed back counts as saved.
bool TEntryPage::HasUnsavedTicket() const
{
    const TTicketFields t = Fields();
    if (FEditNumber != 0) // a stored ticket: unsaved are only its changes
        return t.Nomer != FEditFields.Nomer || t.Mig != FEditFields.Mig || t.Grid != FEditFields.Grid;
    if (!t.Nomer.isEmpty() || FEntry.Count() > 0)
        return true;
    for (const QString &m : t.Mig)
        if (!m.isEmpty())
            return true;
    return false;
}

// True when nothing is unsaved or the player agrees to lose it; every answer but Ok keeps him on
// the page.
bool TEntryPage::MayLeave(bool Closing)
{
    if (!HasUnsavedTicket())
        return true;
    // Staying, the player goes on typing where he was.
    QPointer<QWidget> typing = QApplication::focusWidget();
    // A widget of another window is not where the ticket was being typed; the number field gets
    // the focus instead. The guarded pointer does the same if the widget is gone once the box
    // closes.
    if (typing && typing->window() != Nom1Edit->window())
        typing = nullptr;
    TMessageRequest q;
    q.Caption = QStringLiteral("ВНИМАНИЕ !");
    q.Text = QStringLiteral("Введенный билет не сохранен.\n\r")
        + (Closing ? QStringLiteral("Закрыть программу без него?")
                   : QStringLiteral("Выйти в главное меню без него?"));
    q.Icon = QMessageBox::Question;
    q.Buttons = QMessageBox::Ok | QMessageBox::Cancel;
    q.DefaultButton = QMessageBox::Cancel;
    if (AskUser(q) == QMessageBox::Ok)
        return true;
    (typing ? typing.data() : (FLottery == LotteryVL ? Nom2Edit : Nom1Edit))->setFocus();
    return false;
}

void TEntryPage::VvodListViewDblClick(int Number)
{
    // A ticket being typed is not thrown away for a look at a stored one.
    if (HasUnsavedTicket()) {
        TMessageRequest q;
        q.Caption = QStringLiteral("ВНИМАНИЕ !");
        q.Text = QStringLiteral("Введенный билет не сохранен.\n\rПоказать вместо него билет - ")
            + FTicketList->LineText(Number) + QStringLiteral(" ?");
        q.Icon = QMessageBox::Question;
        q.Buttons = QMessageBox::Ok | QMessageBox::Cancel;
        q.DefaultButton = QMessageBox::Cancel;
        if (AskUser(q) != QMessageBox::Ok) {
            ZapEdit->setFocus(); // back to typing the ticket's numbers
            return;
        }
    }
    TTicketRecord rec;
    {
        TDataFile file(DrawFilePath(FLottery));
        // Read before anything on the page is cleared, so a ticket that can no longer be read
        // leaves the typed one untouched.
        if (file.ReadBuffer(QStringLiteral("Bilet"), TicketKey(Number), &rec, sizeof rec) < 0) {
            FTicketList->LoadTicketList(); // the file has changed meanwhile
            return;
        }
    }
    StopDictation();
    FEntry.Clear();
    FPreview->ClearTicket();
    FPreview->FreeDigitLabels();
    if (FLottery == LotteryVL) {
        Nom2Edit->setText(FieldText(rec.Nomer));
        // The three texts are stored joined by commas: "4,17,30" fills all three fields, while
        // "4,17" leaves the last one empty.
        const QStringList mig = FieldText(rec.Mig).split(QLatin1Char(','));
        for (int i = 0; i < 3; ++i)
            MigEdit[i]->setText(mig.value(i));
        // Setting text from code does not move the focus, so the exit handler is called here to
        // bring the preview up to date.
        GroupBox2Exit();
    } else {
        Nom1Edit->setText(FieldText(rec.Nomer));
        Nom1EditExit();
    }
    FEntry.Load(TicketGrid(rec));
    SyncRow();
    // Only after the fields and the grid are filled, or the ticket would count as changed straight
    // away.
    SetEditNumber(Number);
    FTicketList->SelectTicket(Number);
    (FLottery == LotteryVL ? Nom2Edit : Nom1Edit)->setFocus();
}

// Adds a ticket or replaces the one in FReplaceNumber, and changes the list only once the file has
// been written. False, with an error box already shown, means the page must keep the ticket.
bool TEntryPage::SaveTicket()
{
    TDataFile file(DrawFilePath(FLottery));
    const TTicketRecord rec = MakeTicketRecord(FLottery, FPreview->SerTir(), Fields());
    if (FReplaceNumber != 0) {
        // Built anew with the corrected ticket in its place, then put in place
        // of the old file in one step.
        if (!ReplaceTicket(DrawFilePath(FLottery), FReplaceNumber, rec)) {
            ErrorBox(QStringLiteral("Невозможно выполнить операцию с файлом данных !"));
            return false;
        }
        FTicketList->ReplaceTicketRow(FReplaceNumber, FieldText(rec.Seria), FieldText(rec.Nomer));
        FReplaceNumber = 0;
        return true;
    }
    // A write that fails keeps the ticket on the page instead of losing it.
    int number = 0;
    if (!AddTicket(file, rec, &number)) {
        ErrorBox(QStringLiteral("Невозможно выполнить операцию с файлом данных !"));
        return false;
    }
    // The file ends with the new ticket: the list takes its line instead of
    // reading every ticket again.
    FTicketList->AddTicketRow(number, FieldText(rec.Seria), FieldText(rec.Nomer));
    return true;
}

// Empties the page for the next ticket of the same lottery and puts the focus in the number field.
// ZapEdit, the edit number and the row buttons are left to the caller.
void TEntryPage::ClearEntry()
{
    // The emptied grid repaints once, not cell by cell.
    VvodStringGrid->setUpdatesEnabled(false);
    FEntry.Clear();
    VvodStringGrid->setUpdatesEnabled(true);
    FPreview->ClearTicket();
    if (FLottery == LotteryVL) {
        Nom2Edit->clear();
        for (QLineEdit *m : MigEdit)
            m->clear();
        Nom2Edit->setFocus();
    } else {
        Nom1Edit->clear();
        Nom1Edit->setFocus();
    }
}

void TEntryPage::LeavePage()
{
    StopDictation();
    FPreview->FreeTemplate();
}

void TEntryPage::Timer1Timer()
{
    // The banner and the dictation panel follow the entry from here on every tick, so code that
    // changes the entry need not touch them. The panel also needs the voice library file to exist.
    const bool complete = TicketComplete();
    SP2->setVisible(complete);
    SP2->setActive(complete);
    ProvPanel->setVisible(complete && QFileInfo::exists(VoiceLibraryPath()));
}

void TEntryPage::ShowSayState()
{
    SayImage->setPixmap(ResPicture(FSayRunning ? QStringLiteral("SAY3") : QStringLiteral("SAY2")));
    SayImage->setToolTip(
        FSayRunning ? QStringLiteral("Прекратить проверку") : QStringLiteral("Начать проверку"));
}

// Only lowers the flag and cuts the current pause short. The loop in SayImageClick ends by itself
// at its next check, so it may still be on the stack when this returns.
void TEntryPage::StopDictation()
{
    FSayRunning = false;
    if (SayImage)
        ShowSayState();
    if (FWaitLoop)
        FWaitLoop->quit();
}

void TEntryPage::AppClosing()
{
    // Set beside FSayRunning, so that another click on the picture while the program closes cannot
    // get the loop going again.
    FQuitting = true;
    StopDictation();
    TAudio::Stop();
}

// Starts or stops the reading. The loop runs within this call and lets events through, so the
// click that stops it arrives as a nested call of the same method.
void TEntryPage::SayImageClick()
{
    FSayRunning = !FSayRunning;
    ShowSayState();
    if (!FSayRunning) {
        if (FWaitLoop)
            FWaitLoop->quit();
        return;
    }
    // Happens when a stop and a new start both come before the loop has noticed the stop.
    // FSayRunning is true again by then, so the outer loop carries on; a second loop would run
    // inside it.
    if (FSayLoopActive)
        return; // the loop already running goes on
    FSayLoopActive = true;
    auto running = [this] { return FSayRunning && !FQuitting; };
    // Goes round the grid again and again until stopped. The flag is tested after each step that
    // lets events in, because a handler may have ended the dictation there.
    while (running()) {
        QApplication::processEvents();
        for (int r = 0; r < 6 && running(); ++r) {
            for (int c = 0; c < 9 && running(); ++c) {
                if (FEntry.Cell(r, c) == 0)
                    continue;
                QApplication::processEvents();
                if (!running())
                    break;
                // Read as the grid holds it now: the pause may have changed the cell.
                const int n = FEntry.Cell(r, c);
                if (n == 0)
                    continue;
                if (OnSpeak)
                    OnSpeak(n);
                SpeakNumber(QString::number(n), 2);
                if (!running())
                    break;
                Pause(500);
            }
        }
        if (FEntry.Count() == 0 && running())
            Pause(50); // nothing to say yet: wait without spinning
    }
    FSayLoopActive = false;
}

void TEntryPage::Pause(int Ms)
{
    QEventLoop wait;
    // Published so that StopDictation can end the wait early, and cleared on return because the
    // loop is a local object. The timer is bound to the loop, so after an early end it cannot fire
    // late.
    FWaitLoop = &wait;
    QTimer::singleShot(Ms, &wait, &QEventLoop::quit);
    wait.exec();
    FWaitLoop = nullptr;
}

void TEntryPage::SayImageMouseDown()
{
    // Counted from the stored place, not the current one, so repeated presses do not make the
    // panel creep.
    SayPanel->move(SayPanelPos + QPoint(1, 1));
}

void TEntryPage::SayImageMouseUp()
{
    SayPanel->move(SayPanelPos);
}

bool TEntryPage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == OkBtn && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkBtn->click();
            return true;
        }
    }
    if (Watched == FImgPanel && Event->type() == QEvent::Resize)
        PlaceTicketList();
    // A picture file dropped on the ticket's picture: its tickets are read.
    if (Watched == FImgPanel && (Event->type() == QEvent::DragEnter || Event->type() == QEvent::Drop)) {
        // Both kinds of event derive from QDropEvent, so one cast serves. Exactly one local file
        // is accepted; two files or a web address fall through unaccepted.
        auto *drop = static_cast<QDropEvent *>(Event);
        const QList<QUrl> urls = drop->mimeData() ? drop->mimeData()->urls() : QList<QUrl>();
        if (urls.size() != 1 || !urls[0].isLocalFile())
            return false;
        // The entering drag must be accepted as well, or Qt would not deliver the drop.
        drop->acceptProposedAction();
        if (Event->type() == QEvent::Drop) {
            // After the drop has ended: the reading and its windows are modal.
            const QString path = urls[0].toLocalFile();
            // The path is copied because the event is gone by the time this runs. The list is read
            // anew afterwards, as the import may have added tickets.
            QTimer::singleShot(0, this, [this, path] {
                ImportFromPictureFile(FLottery, path, FImgPanel->window(), FMessager);
                FTicketList->LoadTicketList();
            });
        }
        return true;
    }
    if (Watched == ZapEdit && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ZapEditKeyDown();
            return true; // taken here: the field never sees it, so it does not beep
        }
    }
    // The event's kind first: while the window is torn down the grid may be gone.
    if (Event->type() == QEvent::MouseMove && Watched == VvodStringGrid->viewport()) {
        const QPoint p = static_cast<QMouseEvent *>(Event)->position().toPoint();
        const int r = VvodStringGrid->rowAt(p.y()), c = VvodStringGrid->columnAt(p.x());
        // Outside the cells rowAt and columnAt give -1, which must not reach FEntry.
        const bool number = r >= 0 && c >= 0 && FEntry.Cell(r, c) != 0;
        VvodStringGrid->viewport()->setCursor(number ? HandCursor() : QCursor(Qt::PointingHandCursor));
    }
    return QObject::eventFilter(Watched, Event);
}
