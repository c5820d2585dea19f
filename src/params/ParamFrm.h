#pragma once
// The dialog "Параметры программы": the event sounds and spoken input, the two
// picture shortcuts of the ticket generator, where and how its pictures are
// saved, and the wheel step of the game page. It fills its controls from
// Settings when it is created and writes the store only on OK.
#include "params/HotKeyEdit.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGradPan;

class TParamFrm : public QDialog {
    Q_OBJECT
public:
    explicit TParamFrm(QWidget *Parent = nullptr);

    enum : int { SoundPage = 0, GeneratorPage = 1, OtherPage = 2 };
    enum : int { ChoiceDefault = 0, ChoiceOwn = 1, ChoiceOff = 2 };

    QTreeWidget *TreeView1;
    TGradPan *GradPan1;
    QLabel *HeaderLabel;
    QLabel *Image1;
    QStackedWidget *Notebook;
    // Index k - 1 for event k.
    std::array<QGroupBox *, 4> RadioGroup;
    std::array<QButtonGroup *, 4> RadioChoice;
    std::array<QLineEdit *, 4> FilenameEdit;
    std::array<QToolButton *, 4> FilenameBtn;
    std::array<QToolButton *, 4> SoundBtn;
    QGroupBox *VvodGroupBox;
    QCheckBox *VvodNewCheckBox;
    QCheckBox *VvodIgraCheckBox;
    THotKeyEdit *HotKey1;
    THotKeyEdit *HotKey2;
    QLineEdit *DirectoryEdit1;
    QToolButton *DirectoryBtn;
    QComboBox *ComboBox1;
    QSpinBox *RxSpinEdit1;
    QPushButton *OkBtn;
    QPushButton *ExitBtn;

    // The choice of event k (1 to 4): 0, 1 or 2.
    int Choice(int K) const;
    void SetChoice(int K, int Value); // as a click on that item

    void FormCreate();
    void FormShow();
    void NotebookPageChanged(int Page);
    void RadioGroupClick(int K);
    void FilenameBtnClick(int K);
    void DirectoryBtnClick();
    void SoundBtnClick(int K);
    void OkBtnClick();
    void ExitBtnClick();

    // The pickers, replaceable so that a test can answer them. Each gets the
    // dialog, the caption, the name in the box and (files only) the filter,
    // and gives the name picked, or an empty text when the user gave up.
    using TFilePicker = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    using TFolderPicker = std::function<QString(QWidget *, const QString &, const QString &)>;
    static TFilePicker PickFile;
    static TFolderPicker PickFolder;
    // Called with the dialog once it is shown and its modal loop runs, so a
    // test can work it and close it.
    static inline std::function<void(TParamFrm &)> OnShown;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    QWidget *BuildSoundPage();
    QWidget *BuildGeneratorPage();
    QWidget *BuildOtherPage();
    bool FShownOnce = false;
    std::array<int, 4> FShownChoice { -1, -1, -1, -1 }; // what each group's file box follows
};

// The filters of the four file boxes' pickers, in Qt's form.
QString SoundFileFilter(int K);
// The menu command: the dialog created, shown modally, freed.
void RunParamsDialog(QWidget *Parent = nullptr);
