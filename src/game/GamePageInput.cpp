// The pointer and the keys on the game page: the ticket list (a double click
// shows the ticket, F4 its prize), the history (a click or Delete takes a move
// back) and the wheel over the whole window, which scrolls the board.
#include "game/GamePage.h"

#include "game/GameBoard.h"
#include "game/GameListModel.h"
#include "game/Prize.h"
#include "settings/Settings.h"
#include "shell/FixedDialog.h"
#include "shell/MessageBox.h"
#include "shell/ShellArt.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>
#include <QWheelEvent>

void TGamePage::IgraListViewKeyDown(int Key)
{
    if (Key != Qt::Key_F4)
        return;
    const int row = C.IgraListView->currentIndex().row();
    if (!FMouseOverTicket || row < 0 || row >= Game().TicketCount()
        || !C.IgraListView->selectionModel()->isRowSelected(row, QModelIndex())) {
        WarningBox(QStringLiteral("Выберите билет для добавления суммы выйгрыша."));
        return;
    }
    const QString old = Game().Prize(row + 1);
    const QString prompt = QStringLiteral("Введите сумму выйгрыша для билета N ") + QString::number(row + 1);
    QString answer;
    if (AskPrize) {
        answer = AskPrize(prompt, old);
    } else {
        // An input box with no caption and the close button alone: left to
        // itself the title bar would carry the program's name and the buttons
        // of a main window.
        QInputDialog box(C.IgraListView->window(), FixedDialogFlags);
        box.setWindowTitle(FixedDialogCaption(QString()));
        box.setInputMode(QInputDialog::TextInput);
        box.setLabelText(prompt);
        box.setTextValue(old);
        box.setFixedSize(box.sizeHint()); // the hint lays the box out first
        DressAsFixedDialog(&box);
        answer = box.exec() == QDialog::Accepted ? box.textValue() : old;
    }
    if (!answer.isEmpty() && !ReadPrize(answer, nullptr)) {
        ErrorBox(QStringLiteral("Вводите только цифры !"));
        C.VvodEdit->setFocus();
        return;
    }
    FSession.SetPrize(row + 1, answer);
    TellJournalTrouble();
    FListModel->Refresh();
    C.VvodEdit->setFocus();
}

void TGamePage::IgraListViewDblClick()
{
    if (FBoard)
        FBoard->SetScrollPosition(std::max(0, C.IgraListView->currentIndex().row()) * Game().TicketHeight());
    C.VvodEdit->setFocus();
}

// One filter on the application sees the events of the list, the history and
// the whole window. The kind of event is looked at first and the watched object
// only compared, never used, until it is known to be one of ours: while the
// window is torn down its controls go before this page does.
bool TGamePage::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type type = Event->type();
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    if (Watched == FListViewport && FListViewport) {
        if (type == QEvent::MouseMove) {
            const bool over
                = C.IgraListView->indexAt(static_cast<QMouseEvent *>(Event)->position().toPoint()).isValid();
            const Qt::CursorShape shape = over ? Qt::PointingHandCursor : Qt::ArrowCursor;
            if (FListViewport->cursor().shape() != shape)
                FListViewport->setCursor(shape);
            FMouseOverTicket = over;
        } else if (type == QEvent::Leave) {
            FMouseOverTicket = false;
        }
    }
    if (type == QEvent::KeyPress && Watched == C.IgraListView && C.IgraListView
        && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_F4) {
        IgraListViewKeyDown(Qt::Key_F4);
        return true;
    }
    // The keyboard's way to what a click on the history does: Delete (or
    // Enter) takes back the move chosen with the arrows.
    if (type == QEvent::KeyPress && Watched == C.HodListBox && C.HodListBox) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem *item = C.HodListBox->currentItem())
                UndoMove(C.HodListBox->row(item), item->text());
            return true;
        }
    }
    if (Watched == FHistoryViewport && FHistoryViewport) {
        QListWidget *h = C.HodListBox;
        if (type == QEvent::MouseMove) {
            const QListWidgetItem *item = h->itemAt(static_cast<QMouseEvent *>(Event)->position().toPoint());
            if (item)
                h->setCurrentItem(const_cast<QListWidgetItem *>(item));
            else
                h->setCurrentRow(-1);
            FHistoryViewport->setCursor(item && !item->text().isEmpty() ? HandCursor() : QCursor());
            return true;
        }
        if (type == QEvent::Leave)
            h->setCurrentRow(-1); // no item stays marked once the pointer is gone
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            return true; // the pointer alone chooses the item
        if (type == QEvent::MouseButtonRelease) {
            auto *e = static_cast<QMouseEvent *>(Event);
            if (e->button() == Qt::LeftButton) {
                if (QListWidgetItem *item = h->itemAt(e->position().toPoint()))
                    UndoMove(h->row(item), item->text());
                // The next item moved up under the pointer: it is chosen by moving over it.
                h->setCurrentRow(-1);
                C.VvodEdit->setFocus();
            }
            return true;
        }
    }
    // The wheel anywhere over the window scrolls the board while it is shown.
    if (type == QEvent::Wheel && GamePanel && FBoard && GamePanel->isVisible()) {
        auto *w = qobject_cast<QWidget *>(Watched);
        if (w && w->window() == GamePanel->window())
            return FormMouseWheel(static_cast<QWheelEvent *>(Event)->angleDelta().y());
    }
    return false;
}

bool TGamePage::FormMouseWheel(int AngleDelta)
{
    // A classic wheel sends 120 a notch; finer wheels add up to whole notches.
    FWheelRest += AngleDelta;
    const int notches = FWheelRest / 120;
    FWheelRest -= notches * 120;
    if (notches != 0 && FBoard)
        FBoard->SetScrollPosition(FBoard->ScrollPosition() - notches * Settings.Delta);
    return true;
}
