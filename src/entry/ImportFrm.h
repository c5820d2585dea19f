#pragma once
// The preview of an import: what will be added, every line refused and why,
// the duplicates marked. Nothing is written until OK; the window itself writes
// nothing either: RunImport does, with what the window chose.
#include "entry/TicketImport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QTabWidget;
class QTableView;
class QWidget;
class TTaskbarNotifier;

class TImportFrm : public QDialog {
    Q_OBJECT
public:
    TImportFrm(int Lottery, TImportResult Result, QWidget *Parent = nullptr);

    // The tickets OK adds: every good one, the duplicates only when the box
    // "Не добавлять повторы" is cleared.
    QList<TImportTicket> Chosen() const;
    const TImportResult &Result() const { return FResult; }

    QLabel *SummaryLab = nullptr;
    QTabWidget *Tabs = nullptr;
    QTableView *AddView = nullptr;
    QTableView *RefusedView = nullptr;
    QCheckBox *SkipBox = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    // Called with the window once its modal loop runs (tests answer it here).
    static inline std::function<void(TImportFrm &)> OnShown;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void ShowSummary();
    int FLottery;
    TImportResult FResult;
};

// Reads Text as tickets of the current draw of Lottery, shows the preview and,
// on OK, adds the chosen tickets in one write. The number of tickets added
// (0 when cancelled or nothing could be added). What was added shows on
// Messager (nothing shows when it is null).
int RunImport(int Lottery, QString Text, QWidget *Parent = nullptr, TTaskbarNotifier *Messager = nullptr);
// The same from a file the player picks, or from the clipboard's text.
int ImportFromFile(int Lottery, QWidget *Parent = nullptr, TTaskbarNotifier *Messager = nullptr);
int ImportFromClipboard(int Lottery, QWidget *Parent = nullptr, TTaskbarNotifier *Messager = nullptr);
// The same from the file Name (one dropped on a page).
int ImportFromPath(
    int Lottery, const QString &Name, QWidget *Parent = nullptr, TTaskbarNotifier *Messager = nullptr);
// Writes the tickets of the current draw of Lottery into a file the player
// picks; false when nothing was written.
bool ExportToFile(int Lottery, QWidget *Parent = nullptr, TTaskbarNotifier *Messager = nullptr);

// The file dialogs: the name chosen, empty when cancelled; Suggested holds the
// folder they open in (and for an export the file name). Tests answer here.
inline std::function<QString(bool Save, const QString &Suggested)> AskImportFileName;

// "Импорт билетов" (from a file or the clipboard) and "Экспорт билетов", set
// beside the entry page's list, for the draw of the lottery Lottery() names
// when a button is pressed. Done runs after an import, added or not.
QWidget *MakeImportBar(
    QWidget *Parent, std::function<int()> Lottery, TTaskbarNotifier *Messager, std::function<void()> Done);
