#pragma once
// The ticket generator window: random "Суперлото" tickets on the picture of a
// printed ticket, saved one by one ("Ручной") or many at once
// ("Автоматический") into the current draw; the picture can be copied to the
// clipboard or to a file by the two shortcuts of the settings.
#include "generator/Generator.h"

#include <QDialog>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

class QAction;
struct TCurrentDraws;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class TScrollText;
class TTaskbarNotifier;
class TGenPicture;
class TTicketPreview;

class TGenTFrm : public QDialog {
    Q_OBJECT
public:
    explicit TGenTFrm(QWidget *Parent = nullptr);
    ~TGenTFrm() override;

    static constexpr int ClientWidth = 542, ClientHeight = 238;
    static constexpr int PictureWidth = 452, PictureHeight = 210;

    // Handlers.
    void FormShow();
    void GenerBtnClick();
    void SaveBtnClick();
    void ListBox1Click(int Row);
    void BitBtn1Click();
    void PageControl1Change();
    void N11Click(int Tag);
    // Which numbers the next tickets prefer: 0 any, 1 the often drawn, 2 the rarely drawn.
    void PreferBoxChange();
    QComboBox *PreferBox() const { return FPreferBox; }
    // The lottery whose draw the window works on ("LotteryBox"): the other
    // draw's tickets, picture and list at once.
    void SetLottery(int Lottery);

    // The picture commands.
    void SetShortCut(int Index, const QString &KeyText);
    void CopyPictureToClipboard();
    void SavePictureToFile(const QString &FileName, int FileType);
    // The picture panel as it shows now, PictureWidth by PictureHeight.
    QImage Picture() const;

    // The hourglass begun before the window was made; the first show ends it.
    void SetWaitCursorPending() { FWaitCursor = true; }
    bool WaitCursorPending() const { return FWaitCursor; }

    TGenerator &Model() { return FModel; }
    TGenPicture &GenPicture() { return *FPicture; }
    // The "Ваше лото" ticket: the entry page's picture, over the other.
    TTicketPreview &Preview() { return *FPreview; }

protected:
    void showEvent(QShowEvent *) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildManualPage(QWidget *Page);
    void BuildAutoPage(QWidget *Page);
    void ShowModel(); // the picture and the buttons follow the model
    void ShowVLModel();
    void BuildVLPicture(); // for the model's lottery: shown, or hidden and freed

    TGenerator FModel;
    QTabWidget *FPageControl1 = nullptr;
    QWidget *FTabRucn = nullptr, *FTabAuto = nullptr;
    QFrame *FGPanel1 = nullptr;
    std::unique_ptr<TGenPicture> FPicture;
    QWidget *FPictureHost = nullptr; // the preview's own coordinates, shifted onto GPanel1
    std::unique_ptr<TTicketPreview> FPreview;
    QLabel *FVsegoLab = nullptr;
    QListWidget *FListBox1 = nullptr;
    QPushButton *FGenerBtn = nullptr, *FSaveBtn = nullptr, *FBitBtn1 = nullptr;
    QSpinBox *FRxSpinEdit1 = nullptr;
    QComboBox *FPreferBox = nullptr;
    QLabel *FPreferLab = nullptr;
    TScrollText *FSecretPanel1 = nullptr;
    QMenu *FPopupMenu1 = nullptr;
    QComboBox *FLotteryBox = nullptr;
    QAction *FN11 = nullptr, *FN21 = nullptr;
    TTaskbarNotifier *FMessager = nullptr;
    bool FShown = false;
    bool FOpened = false; // the draw file read
    bool FWaitCursor = false;
};

// "Сервис" / "Генератор билетов": the window shown modally over Parent; the
// "Суперлото" menu is brought in line with the draw file when it closes.
void GenerItemClick(QWidget *Parent, const TCurrentDraws &Draws);
