#pragma once
// Tickets from a picture: the picture is read off the GUI thread (a progress
// bar and "Отмена"), then one window is the import's preview: every ticket
// read beside its crop of the picture, the cells the reader was not sure of
// marked and editable, and what the import makes of each as it stands (to be
// added, already in the draw, refused and why). OK adds through the same
// all-or-none write and duplicate rules as a text file; a ticket still marked
// is not added until checked.
#include "entry/TicketImport.h"
#include "reader/TicketReader.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TTaskbarNotifier;

class TPictureCheckFrm : public QDialog {
    Q_OBJECT
public:
    TPictureCheckFrm(
        int Lottery, QList<TReadTicket> Tickets, const QString &Source, QWidget *Parent = nullptr);

    // The tickets kept, as the player left them, in the import's text form.
    QString ImportText() const;
    const QList<TReadTicket> &Tickets() const { return FTickets; }
    bool Kept(int Index) const;
    // What OK adds: the kept tickets the import takes, the repeats only when
    // "Не добавлять повторы" is cleared.
    QList<TImportTicket> Chosen() const;

    QLabel *SummaryLab = nullptr;
    QListWidget *TicketList = nullptr;
    QLabel *CropLab = nullptr;
    QLineEdit *NomerEdit = nullptr;
    QLineEdit *SeriaEdit = nullptr;
    QLineEdit *MigEdit[3] = {};
    QTableWidget *GridTable = nullptr;
    QPushButton *CheckedBtn = nullptr;
    QCheckBox *SkipBox = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    // Called with the window once its modal loop runs (tests answer it here).
    static inline std::function<void(TPictureCheckFrm &)> OnShown;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BuildTicketList();
    QLayout *BuildTicketPanel();
    QLayout *BuildFieldsRow();
    QLayout *BuildBottomRow();
    void ShowTicket(int Index);
    void CellEdited(int Row, int Col);
    void FieldEdited();
    void MarkChecked();
    void ShowSummary();
    void Judge();
    void Paint(int Row, int Col);

    int FLottery;
    QList<TReadTicket> FTickets;
    // The draw's series and tickets, for what the import makes of each.
    QString FSeria;
    QList<TStoredTicket> FStored;
    TImportResult FVerdict;
    QStringList FStatus; // a ticket's verdict, as its list item tells it
    int FCurrent = -1;
    bool FFilling = false;
};

// Reads the picture and lets the player check what was read; the number of
// tickets added (0 when cancelled, nothing read or nothing added). Name is
// how the picture is named in messages.
// What was added shows on Messager (nothing shows when it is null).
int ImportFromPicture(int Lottery, const QImage &Picture, const QString &Name, QWidget *Parent = nullptr,
    TTaskbarNotifier *Messager = nullptr);
// The same from a picture file (one the player picks when Path is empty).
int ImportFromPictureFile(int Lottery, const QString &Path = QString(), QWidget *Parent = nullptr,
    TTaskbarNotifier *Messager = nullptr);

// The file dialog for a picture: the name chosen, empty when cancelled. Tests answer here.
inline std::function<QString()> AskPictureFileName;

// Reads Picture on a thread of its own while a progress bar with "Отмена"
// shows; Cancelled set when the player stopped it.
TReadResult ReadWithProgress(const QImage &Picture, QWidget *Parent);
