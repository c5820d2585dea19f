#pragma once
// The controls of the game page, built into the three panels of the page: the
// tour buttons, the drawn-number board, the notice strip, the ticket list and
// the number field in the middle, the move counter and history on the right.
#include <QColor>
#include <QObject>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QWidget;
class TScrollText;

struct TGameControls {
    QWidget *BiletPanel = nullptr;
    QLabel *Label5 = nullptr;
    QButtonGroup *TourButtons = nullptr; // ids 1 to 6
    QTableWidget *InfoStringGrid = nullptr;
    QStackedWidget *VivatNotebook = nullptr;
    TScrollText *SP1 = nullptr;
    QTableView *IgraListView = nullptr;
    QLineEdit *VvodEdit = nullptr;
    QPushButton *VvodBtn = nullptr;
    QLabel *HodPanel = nullptr;
    QListWidget *HodListBox = nullptr;

    // Owner: the page, which gets the button group.
    void Build(QWidget *GamePanel, QWidget *InfoPanel, QWidget *Panel333, QObject *Owner);
    QAbstractButton *TourButton(int Tag) const;

private:
    // The parts of the page, each returned for the middle column.
    QWidget *BuildTourBar(QWidget *InfoPanel, QObject *Owner);
    QWidget *BuildDrawnBoard(QWidget *InfoPanel);
    QWidget *BuildNotices(QWidget *InfoPanel);
    QWidget *BuildNumberField(QWidget *InfoPanel);
    void BuildHistory(QWidget *Panel333);
};

// The font colour of a tour's button, and of the moves drawn in that tour.
QColor TourColor(int Tour);
