/*
 * Shows the program's settings on three pages, lets the user change them and writes them back on
 * OK. The constructor builds the widgets and connects them, then FormCreate loads the stored
 * values; the first showing selects the sound page. The tree and the notebook follow each other,
 * and one page index serves the tree nodes, the pages and the header texts. Edits live only in the
 * widgets until OkBtnClick has checked them, stored them and reloaded the shared Settings, so
 * Cancel has nothing to undo.
 */
#include "params/ParamFrm.h"
#include "shell/FixedDialog.h"
#include "widgets/ShownHook.h"

#include "params/ParamArt.h"
#include "settings/Settings.h"
#include "settings/ShortCut.h"
#include "settings/Sound.h"
#include "shell/GradPan.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "shell/ShellFonts.h"
#include "storage/DataFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Entry K - 1 belongs to sound K, here and in kBuiltInSounds, and the same order holds for the
// group boxes, the file names and the Zvuk1 to Zvuk4 settings.
const char *const kGroupCaptions[4]
    = { " Номер есть в билете ", " Номер отсутствует в билете ", " Стоп игра ", " Ошибка при вводе " };
const char *const kBuiltInSounds[4] = { "ZVON", "MIMA", "HAPPY", "ERROR" };
// Indexed by page number, so the order must stay that of the tree nodes and of the pages in the
// notebook.
const char *const kHeaderTexts[3] = { " Звуковое сопровождение", " Генератор билетов", " Прочее" };

QString Number(qlonglong N)
{
    return QString::number(N);
}

QString Flag(bool On)
{
    return On ? QStringLiteral("1") : QStringLiteral("0");
}

bool VoiceLibraryPresent()
{
    // Only checks that a regular file is there; the library is not loaded, so a damaged one still
    // counts as present.
    return QFileInfo(VoiceLibraryPath()).isFile();
}

} // namespace

// --- TParamFrm ---

TParamFrm::TFilePicker TParamFrm::PickFile
    = [](QWidget *Parent, const QString &Caption, const QString &Current, const QString &Filter) {
          return QFileDialog::getOpenFileName(Parent, Caption, Current, Filter);
      };

// Both pickers are variables holding a default, so another function can stand in for the system
// dialog. An empty picker acts like a cancelled dialog: the button handlers then change nothing.
TParamFrm::TFolderPicker TParamFrm::PickFolder
    = [](QWidget *Parent, const QString &Caption, const QString &Current) {
          return QFileDialog::getExistingDirectory(Parent, Caption, Current);
      };

QString SoundFileFilter(int K)
{
    // Only the first sound is narrowed to wav files. The filter guides the file dialog alone; a
    // name typed into the box does not pass through it.
    return K == 1 ? QStringLiteral("Звуковые файлы (*.wav)") : QStringLiteral("Все файлы (*)");
}

TParamFrm::TParamFrm(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("ParamFrm"));
    MakeFixedDialog(this, QStringLiteral("Параметры программы"), QSize(487, 453));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(8, 8, 137, 397);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setItemsExpandable(false);
    TreeView1->setIndentation(4);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setMouseTracking(true); // hot tracking
    TreeView1->setStyleSheet(
        QStringLiteral("QTreeView::item { padding: 3px 0px; }"
                       "QTreeView::item:hover { color: #0000ff; text-decoration: underline; }"));
    // The position of a node is its page index, so a new node needs its page and header text at
    // the same place.
    for (const char *node : { "Звук", "Генератор билетв", "Прочее" })
        new QTreeWidgetItem(TreeView1, { QString::fromUtf8(node) });

    GradPan1 = new TGradPan(this);
    GradPan1->setObjectName(QStringLiteral("GradPan1"));
    GradPan1->setGeometry(153, 8, 326, 40);
    GradPan1->SetColors(QColor(128, 128, 128), QColor(192, 192, 192));
    HeaderLabel = new TReliefLabel(GradPan1);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    HeaderLabel->setGeometry(4, 0, 276, 40);
    QFont headerFont(ArialFamily);
    headerFont.setPixelSize(16);
    headerFont.setBold(true);
    HeaderLabel->setFont(headerFont);
    Image1 = new QLabel(GradPan1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The 32-pixel picture starts at 290 and ends at 322, which leaves 4 pixels on the right as
    // well as above and below it. The header text ends at 280, so the two do not overlap.
    Image1->setGeometry(326 - 36, 4, 32, 32);

    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    // The page area ends at 52 + 353 = 405, level with the bottom of the tree (8 + 397).
    Notebook->setGeometry(153, 52, 326, 353);
    // The order of these three calls gives the pages their indices, which must agree with
    // SoundPage and the other page constants.
    Notebook->addWidget(BuildSoundPage());
    Notebook->addWidget(BuildGeneratorPage());
    Notebook->addWidget(BuildOtherPage());

    OkBtn = new QPushButton(QStringLiteral("&OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(316, 418, 75, 25);
    OkBtn->setDefault(true);
    ExitBtn = new QPushButton(QStringLiteral("О&тмена"), this);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    ExitBtn->setGeometry(400, 418, 75, 25);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *Current) { // TreeView1Changing, TreeView1GetImageIndex
            // Every node's icon is set again, because the node that was current has to lose its
            // arrow as well.
            for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = TreeView1->topLevelItem(i);
                item->setIcon(0, TreePicture(item == Current ? 0 : 1));
            }
            // Current is null when the tree has no current item; the page then stays as it is.
            if (Current)
                Notebook->setCurrentIndex(TreeView1->indexOfTopLevelItem(Current));
        });
    // The tree and the notebook set each other without looping: the notebook sends no signal when
    // its index stays the same, and NotebookPageChanged leaves a node alone that is already
    // current.
    connect(Notebook, &QStackedWidget::currentChanged, this, &TParamFrm::NotebookPageChanged);
    connect(OkBtn, &QPushButton::clicked, this, &TParamFrm::OkBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &TParamFrm::ExitBtnClick); // Esc rejects too

    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // Must come last: it fills widgets on all three pages and relies on the connections above,
    // such as the one that copies a file name into its hint.
    FormCreate();
}

QWidget *TParamFrm::BuildSoundPage()
{
    auto *page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("SoundPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // k runs from 1 to match the object names and the handlers' argument, while the member arrays
    // start at 0; hence k - 1 throughout.
    for (int k = 1; k <= 4; ++k) {
        auto *group = new QGroupBox(QString::fromUtf8(kGroupCaptions[k - 1]), page);
        group->setObjectName(QStringLiteral("RadioGroup%1").arg(k));
        RadioGroup[k - 1] = group;
        auto *rows = new QVBoxLayout(group);
        rows->setContentsMargins(8, 4, 8, 6);
        rows->setSpacing(4);

        auto *choices = new QHBoxLayout;
        auto *buttons = new QButtonGroup(group);
        buttons->setObjectName(QStringLiteral("RadioChoice%1").arg(k));
        RadioChoice[k - 1] = buttons;
        int item = 0;
        for (const char *caption : { "По умолчанию", "Свой", "Отключить" }) {
            auto *radio = new QRadioButton(QString::fromUtf8(caption), group);
            radio->setObjectName(QStringLiteral("RadioGroup%1Item%2").arg(k).arg(item));
            // The button ids 0, 1 and 2 are the values stored in the settings and compared with
            // ChoiceDefault, ChoiceOwn and ChoiceOff. Reordering the captions would change the
            // meaning of settings already saved.
            buttons->addButton(radio, item++);
            choices->addWidget(radio);
        }
        choices->addStretch(1);
        rows->addLayout(choices);
        // idClicked comes only from the user's clicks, not from setChecked, so SetChoice has to
        // call RadioGroupClick itself. k is captured by value, which keeps each group's own number
        // after the loop moves on.
        connect(buttons, &QButtonGroup::idClicked, this, [this, k] { RadioGroupClick(k); });

        auto *fileRow = new QHBoxLayout;
        fileRow->setSpacing(2);
        FilenameEdit[k - 1] = new QLineEdit(group);
        FilenameEdit[k - 1]->setObjectName(QStringLiteral("FilenameEdit%1").arg(k));
        // The limit holds for typed text and for setText alike; a longer name would be cut without
        // a word, which is why FilenameBtnClick checks the length before it sets one.
        FilenameEdit[k - 1]->setMaxLength(NameZvukWidth);
        FilenameBtn[k - 1] = NewToolButton(QStringLiteral("FilenameBtn%1").arg(k), group);
        FilenameBtn[k - 1]->setText(QStringLiteral("..."));
        FilenameBtn[k - 1]->setToolTip(QStringLiteral("Выбрать звуковой файл"));
        SoundBtn[k - 1] = NewToolButton(QStringLiteral("Sound%1Btn").arg(k), group);
        SoundBtn[k - 1]->setProperty("tag", k);
        SoundBtn[k - 1]->setIcon(PlayPicture());
        SoundBtn[k - 1]->setToolTip(QStringLiteral("Прослушать"));
        fileRow->addWidget(FilenameEdit[k - 1], 1);
        fileRow->addWidget(FilenameBtn[k - 1]);
        fileRow->addSpacing(6);
        fileRow->addWidget(SoundBtn[k - 1]);
        rows->addLayout(fileRow);
        // A long name shows its end; the whole of it is in the hint.
        connect(FilenameEdit[k - 1], &QLineEdit::textChanged, FilenameEdit[k - 1],
            [edit = FilenameEdit[k - 1]](const QString &Text) { edit->setToolTip(Text); });
        connect(FilenameBtn[k - 1], &QToolButton::clicked, this, [this, k] { FilenameBtnClick(k); });
        connect(SoundBtn[k - 1], &QToolButton::clicked, this, [this, k] { SoundBtnClick(k); });
        column->addWidget(group);
    }

    VvodGroupBox = new QGroupBox(QStringLiteral(" Озвучка ввода "), page);
    VvodGroupBox->setObjectName(QStringLiteral("VvodGroupBox"));
    VvodGroupBox->setToolTip(QStringLiteral("Дублирование голосом введенного числа .\n"
                                            "Необходимо наличие библиотеки \"%1\"")
                                 .arg(QLatin1String(VoiceLibraryName)));
    auto *checks = new QHBoxLayout(VvodGroupBox);
    checks->setContentsMargins(8, 4, 8, 6);
    VvodNewCheckBox = new QCheckBox(QStringLiteral("Ввод &нового билета"), VvodGroupBox);
    VvodNewCheckBox->setObjectName(QStringLiteral("VvodNewCheckBox"));
    VvodIgraCheckBox = new QCheckBox(QStringLiteral("Ввод в &игре при проверке"), VvodGroupBox);
    VvodIgraCheckBox->setObjectName(QStringLiteral("VvodIgraCheckBox"));
    checks->addWidget(VvodNewCheckBox);
    checks->addWidget(VvodIgraCheckBox);
    checks->addStretch(1);
    column->addWidget(VvodGroupBox);
    column->addStretch(1);
    return page;
}

QWidget *TParamFrm::BuildGeneratorPage()
{
    auto *page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("GeneratorPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);

    auto *hotKeys = new QGroupBox(QStringLiteral(" Горячие клавиши "), page);
    hotKeys->setObjectName(QStringLiteral("GroupBox1"));
    auto *inner = new QVBoxLayout(hotKeys);
    inner->setContentsMargins(8, 6, 8, 8);
    inner->setSpacing(8);

    auto *buffer = new QGroupBox(QStringLiteral(" Копирование картинки в буфер обмена "), hotKeys);
    buffer->setObjectName(QStringLiteral("GroupBox2"));
    auto *bufferRows = new QVBoxLayout(buffer);
    bufferRows->setContentsMargins(8, 6, 8, 8);
    HotKey1 = new THotKeyEdit(buffer);
    HotKey1->setObjectName(QStringLiteral("HotKey1"));
    bufferRows->addWidget(HotKey1);
    inner->addWidget(buffer);

    auto *disk = new QGroupBox(QStringLiteral(" Копирование картинки на жесткий диск "), hotKeys);
    disk->setObjectName(QStringLiteral("GroupBox3"));
    auto *diskRows = new QVBoxLayout(disk);
    diskRows->setContentsMargins(8, 6, 8, 8);
    diskRows->setSpacing(4);
    HotKey2 = new THotKeyEdit(disk);
    HotKey2->setObjectName(QStringLiteral("HotKey2"));
    diskRows->addWidget(HotKey2);
    diskRows->addSpacing(6);
    auto *pathLabel = new QLabel(QStringLiteral("Путь для сохранения"), disk);
    pathLabel->setObjectName(QStringLiteral("Label1"));
    diskRows->addWidget(pathLabel);
    auto *pathRow = new QHBoxLayout;
    pathRow->setSpacing(2);
    DirectoryEdit1 = new QLineEdit(disk);
    DirectoryEdit1->setObjectName(QStringLiteral("DirectoryEdit1"));
    DirectoryEdit1->setReadOnly(true); // picked through the button only
    connect(DirectoryEdit1, &QLineEdit::textChanged, DirectoryEdit1,
        [this](const QString &Text) { DirectoryEdit1->setToolTip(Text); });
    DirectoryBtn = NewToolButton(QStringLiteral("DirectoryBtn"), disk);
    DirectoryBtn->setText(QStringLiteral("..."));
    DirectoryBtn->setToolTip(QStringLiteral("Выбрать папку"));
    pathRow->addWidget(DirectoryEdit1, 1);
    pathRow->addWidget(DirectoryBtn);
    diskRows->addLayout(pathRow);
    diskRows->addSpacing(6);
    auto *typeLabel = new QLabel(QStringLiteral("Формат файла"), disk);
    typeLabel->setObjectName(QStringLiteral("Label2"));
    diskRows->addWidget(typeLabel);
    ComboBox1 = new QComboBox(disk);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The index is what gets stored as TypeFile: 0 for Bmp, 1 for Jpg, 2 for Png. New formats
    // belong at the end, and the range check in FormCreate has to grow with them.
    ComboBox1->addItems({ QStringLiteral("Bmp"), QStringLiteral("Jpg"), QStringLiteral("Png") });
    ComboBox1->setFixedWidth(90);
    diskRows->addWidget(ComboBox1);
    inner->addWidget(disk);

    column->addWidget(hotKeys);
    column->addStretch(1);
    connect(DirectoryBtn, &QToolButton::clicked, this, &TParamFrm::DirectoryBtnClick);
    return page;
}

QWidget *TParamFrm::BuildOtherPage()
{
    auto *page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("OtherPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 8, 4, 0);
    auto *label = new QLabel(
        QStringLiteral("Скорость прокрутки  колесом мышки окна с билетами во время игры "), page);
    label->setObjectName(QStringLiteral("Label3"));
    label->setWordWrap(true);
    column->addWidget(label);
    RxSpinEdit1 = new QSpinBox(page);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    // The step is kept as a 16-bit number: a value outside would load back as
    // the default.
    RxSpinEdit1->setRange(0, 0xFFFF);
    RxSpinEdit1->setFixedWidth(90);
    column->addWidget(RxSpinEdit1);
    column->addStretch(1);
    return page;
}

int TParamFrm::Choice(int K) const
{
    // Gives -1 while no button of the group is checked, which matches none of the three choices.
    return RadioChoice[K - 1]->checkedId();
}

void TParamFrm::SetChoice(int K, int Value)
{
    // A value without a button gives null here, and the group keeps its present choice.
    if (QAbstractButton *b = RadioChoice[K - 1]->button(Value)) {
        b->setChecked(true);
        RadioGroupClick(K);
    }
}

void TParamFrm::FormCreate()
{
    // Reads the stored values afresh, so the dialog starts from what is saved and not from an
    // older copy in memory.
    LoadSettings();
    const quint16 choices[4] = { Settings.Zvuk1, Settings.Zvuk2, Settings.Zvuk3, Settings.Zvuk4 };
    for (int k = 1; k <= 4; ++k) {
        // A stored choice outside 0..2 plays nothing: it shows as "Отключить".
        SetChoice(k, choices[k - 1] <= ChoiceOff ? int(choices[k - 1]) : int(ChoiceOff));
    }

    // Without the library both boxes are disabled and unticked whatever the settings say, and
    // pressing OK then stores 0 for both.
    const bool voice = VoiceLibraryPresent();
    VvodNewCheckBox->setEnabled(voice);
    VvodIgraCheckBox->setEnabled(voice);
    VvodNewCheckBox->setChecked(voice && Settings.Zvuk5);
    VvodIgraCheckBox->setChecked(voice && Settings.Zvuk6);

    // The names go in after the choices, because SetChoice runs RadioGroupClick, which clears the
    // file name when the choice changes. The other way round, loaded names could be lost.
    const QString names[4]
        = { Settings.NameZvuk1, Settings.NameZvuk2, Settings.NameZvuk3, Settings.NameZvuk4 };
    for (int k = 1; k <= 4; ++k)
        FilenameEdit[k - 1]->setText(names[k - 1]);

    HotKey1->SetHotKey(TextToShortCut(Settings.HotBufKey));
    HotKey2->SetHotKey(TextToShortCut(Settings.HotDiskKey));
    DirectoryEdit1->setText(Settings.PathSave);
    // A type the program does not know saves as JPEG, the default.
    ComboBox1->setCurrentIndex(Settings.TypeFile <= 2 ? Settings.TypeFile : 1);
    RxSpinEdit1->setValue(Settings.Delta);
}

void TParamFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A dialog gets a show event each time it is shown, but the start page is chosen only the
    // first time. The flag is set before the calls, so a show event arriving during them does not
    // start them again.
    if (!FShownOnce) {
        FShownOnce = true;
        FormShow();
        RunShownHook(this, OnShown);
    }
}

void TParamFrm::FormShow()
{
    TreeView1->setCurrentItem(TreeView1->topLevelItem(SoundPage));
    Notebook->setCurrentIndex(SoundPage);
    // Called directly because the notebook already stands on its first page and so sends no
    // currentChanged; without this the header could stay empty.
    NotebookPageChanged(SoundPage);
    TreeView1->setFocus();
}

void TParamFrm::NotebookPageChanged(int Page)
{
    // The notebook reports -1 when it has no page, and the index goes straight into kHeaderTexts
    // below.
    if (Page < 0 || Page > OtherPage)
        return;
    Image1->setPixmap(HeaderPicture(Page));
    HeaderLabel->setText(QString::fromUtf8(kHeaderTexts[Page]));
    // Brings the tree along when the page was changed from code, as OkBtnClick does when a file
    // name is missing.
    if (QTreeWidgetItem *item = TreeView1->topLevelItem(Page); item && TreeView1->currentItem() != item)
        TreeView1->setCurrentItem(item);
}

void TParamFrm::RadioGroupClick(int K)
{
    // A change of choice drops the file name, "Свой" included; a click on the
    // choice already made changes nothing.
    QLineEdit *file = FilenameEdit[K - 1];
    const int choice = Choice(K);
    // Going from "Свой" to "Отключить" and back therefore leaves an empty name, while a second
    // click on "Свой" keeps it. The remembered choice is updated only after this comparison, or no
    // change would ever be noticed.
    if (choice != FShownChoice[K - 1])
        file->clear();
    FShownChoice[K - 1] = choice;
    file->setEnabled(choice == ChoiceOwn);
    FilenameBtn[K - 1]->setEnabled(choice == ChoiceOwn);
    // There is nothing to listen to when the sound is off or no choice is made.
    SoundBtn[K - 1]->setEnabled(choice == ChoiceDefault || choice == ChoiceOwn);
}

void TParamFrm::FilenameBtnClick(int K)
{
    QLineEdit *file = FilenameEdit[K - 1];
    const QString picked = PickFile
        ? PickFile(this, QStringLiteral("Звуковой файл"), file->text(), SoundFileFilter(K))
        : QString();
    if (picked.isEmpty())
        return;
    // Qt returns paths with forward slashes; they are shown and stored in the system's own form.
    const QString name = QDir::toNativeSeparators(picked);
    if (name.size() > NameZvukWidth) {
        // It would be cut when the settings are read back.
        ErrorBox(QStringLiteral("Слишком длинное имя файла (больше %1 знаков) !").arg(NameZvukWidth));
        return;
    }
    file->setText(name);
}

void TParamFrm::DirectoryBtnClick()
{
    const QString picked = PickFolder
        ? PickFolder(this, QStringLiteral("Путь для сохранения"), DirectoryEdit1->text())
        : QString();
    if (picked.isEmpty())
        return;
    const QString name = QDir::toNativeSeparators(picked);
    // This box has no maximum length of its own, so a path that is too long is refused here and
    // the old one stays.
    if (name.size() > PathSaveWidth) {
        ErrorBox(QStringLiteral("Слишком длинный путь (больше %1 знаков) !").arg(PathSaveWidth));
        return;
    }
    DirectoryEdit1->setText(name);
}

void TParamFrm::SoundBtnClick(int K)
{
    // Plays what the dialog shows at the moment, so a sound can be tried before it is saved.
    switch (Choice(K)) {
    case ChoiceDefault:
        PlayResSound(QLatin1String(kBuiltInSounds[K - 1]));
        break;
    case ChoiceOwn: {
        const QString name = FilenameEdit[K - 1]->text();
        // The file is looked for at each click, as it may have been typed by hand or removed since
        // it was picked.
        if (name.isEmpty() || !QFileInfo(name).isFile()) {
            ErrorBox(QStringLiteral("Звуковой файл недоступен!"));
            return;
        }
        PlayFileSound(name);
        break;
    }
    default:
        break;
    }
}

void TParamFrm::OkBtnClick()
{
    // All four sounds are checked before anything is written, so a missing name leaves the stored
    // settings untouched.
    for (int k = 1; k <= 4; ++k) {
        if (Choice(k) == ChoiceOwn && FilenameEdit[k - 1]->text().isEmpty()) {
            ErrorBox(QStringLiteral("Укажите звуковой файл"));
            // The page has to be in front before its field can take the focus, since OK may be
            // pressed from another page.
            Notebook->setCurrentIndex(SoundPage);
            FilenameEdit[k - 1]->setFocus();
            return;
        }
    }

    QSettings store(QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    store.beginGroup(QStringLiteral("Zvuk"));
    for (int k = 1; k <= 4; ++k)
        store.setValue(QStringLiteral("Zvuk%1").arg(k), Number(Choice(k)));
    // A disabled box is unticked and so stores "0".
    store.setValue(
        QStringLiteral("Zvuk5"), Flag(VvodNewCheckBox->isEnabled() && VvodNewCheckBox->isChecked()));
    store.setValue(
        QStringLiteral("Zvuk6"), Flag(VvodIgraCheckBox->isEnabled() && VvodIgraCheckBox->isChecked()));
    for (int k = 1; k <= 4; ++k)
        store.setValue(QStringLiteral("NameZvuk%1").arg(k), FilenameEdit[k - 1]->text());
    store.endGroup();

    store.beginGroup(QStringLiteral("HotKey"));
    // A box without a shortcut stores an empty text, which replaces any shortcut saved earlier.
    store.setValue(QStringLiteral("HotBufKey"), HotKey1->HotKeyText());
    store.setValue(QStringLiteral("HotDiskKey"), HotKey2->HotKeyText());
    store.endGroup();

    store.beginGroup(QStringLiteral("FileSave"));
    store.setValue(QStringLiteral("PathSave"), DirectoryEdit1->text());
    // A stored type above 2 was shown as Jpg, so OK replaces it with 1 even if the user never
    // touched the box.
    store.setValue(QStringLiteral("TypeFile"), Number(ComboBox1->currentIndex()));
    store.endGroup();

    store.beginGroup(QStringLiteral("Digit"));
    store.setValue(QStringLiteral("Delta"), Number(RxSpinEdit1->value()));
    store.endGroup();

    // The settings file is synced before it is renamed; its folder after.
    store.sync();
    // setValue only changes values in memory, so a write error shows in the status only after
    // sync. The folder is synced only if that went well, and either failure keeps the dialog open.
    if (store.status() != QSettings::NoError || !SyncFolderOf(store.fileName())) {
        // The dialog stays open with everything the user set.
        ErrorBox(QStringLiteral("Невозможно сохранить настройки."));
        return;
    }
    accept();
    // Settings still holds the old values until this reload, which brings in what was just stored.
    // accept only hides the dialog and sets its result, so the object is still there for this
    // call.
    LoadSettings();
}

void TParamFrm::ExitBtnClick()
{
    reject();
}

void RunParamsDialog(QWidget *Parent)
{
    TParamFrm dialog(Parent);
    // exec returns once the dialog is closed. Its result is dropped: the caller finds any changes
    // in Settings, which OkBtnClick has reloaded by then.
    dialog.exec();
}
