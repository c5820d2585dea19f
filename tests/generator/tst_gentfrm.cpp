// The generator window over a real draw file: what it shows on opening, the
// manual and automatic pages, the picture on the clipboard and in files by the
// shortcuts of the settings, the hint line, and the main menu item.
#include "../shell/ShellFixture.h"

#include "app/MainFrm.h"
#include "generator/GenPicture.h"
#include "generator/GenT.h"
#include "generator/PictureExport.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/ShellFonts.h"
#include "shell/TaskbarNotifier.h"
#include "widgets/ScrollText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace {

// Section of the ticket records in the draw file, read here directly to check what the window has
// written.
const QString Bilet = QStringLiteral("Bilet");

QString LabelText(TGenTFrm &W, const char *Name)
{
    QLabel *l = W.GenPicture().FindLabel(QLatin1String(Name));
    return l ? l->text() : QStringLiteral("<none>");
}

// The numbers the picture shows, cell by cell (0: no label).
TTicketGrid ShownGrid(TGenTFrm &W)
{
    // Starts zeroed, so a cell without a label stays 0 and the result can be compared directly
    // with a stored grid.
    TTicketGrid g {};
    // The grid counts from 0 and the label names from 1: g[5][8] is read from GLabelcb_6_9.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            if (QLabel *l = W.GenPicture().FindLabel(TGenPicture::CellLabelName(r + 1, c + 1)))
                g[r][c] = l->text().toInt();
    return g;
}

// Opens the file anew on each call, so the keys are those on disk at that moment.
QStringList Keys()
{
    TDataFile f(DrawFilePath(LotterySL));
    QStringList keys;
    f.ReadKeys(Bilet, keys);
    return keys;
}

// A window shown as GenerItemClick shows it, without the modal loop.
struct TOpenWindow {
    TGenTFrm W;
    // The window must be active, not just visible, before the tests send it key presses, because
    // Qt fires window shortcuts only in the active window. The hot keys in Settings have to be set
    // before this object is built, since the window takes them over on opening.
    TOpenWindow()
    {
        W.show();
        QVERIFY(QTest::qWaitForWindowExposed(&W));
        W.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&W));
    }
    // Finds a child by its object name and gives null when there is none. Most callers use the
    // result unchecked, so renaming a widget in the window also means changing the name here.
    template <class T> T *Find(const char *Name) { return W.findChild<T *>(QLatin1String(Name)); }
    QPushButton *Button(const char *Name) { return Find<QPushButton>(Name); }
};

// Settings is shared by the whole program, so a change made in one test would still be there in
// the next. This puts all four values the picture shortcuts depend on back to a known state.
void DefaultShortCuts(const QString &Folder, int Type)
{
    Settings.HotBufKey = QStringLiteral("Ctrl+Shift+C");
    Settings.HotDiskKey = QStringLiteral("Ctrl+Shift+D");
    Settings.PathSave = Folder;
    Settings.TypeFile = quint16(Type);
}

} // namespace

class TstGenTFrm : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and every data row, which undoes changes such
    // as the cleared HotBufKey or the type 7 set further down.
    void init() { DefaultShortCuts(QDir::tempPath(), PictureJpeg); }
    void opensOnTheDrawWithItsDefaults();
    void pictureLabels_data();
    void pictureLabels();
    void tabsAndHintStrip();
    void diskShortCutIntoTheDefaultFolder();
    void generateThenSaveOnThePicture();
    void damagedDrawFile();
    void listClickShowsThatTicket();
    void automaticPage();
    void clipboardShortCut();
    void diskShortCut_data();
    void diskShortCut();
    void diskShortCutIntoAMissingFolder();
    void hintLineFollowsSettingsAndPage();
    void noContextMenu();
    void menuItemOpensWindowAndRefreshesMenu();
};

void TstGenTFrm::opensOnTheDrawWithItsDefaults()
{
    TShellFolder folder;
    TOpenWindow o;
    QCOMPARE(o.W.windowTitle(), QStringLiteral("Генератор билетов"));
    QCOMPARE(o.W.size(), QSize(542, 238));
    // Opening the window is enough to create the draw file; no ticket has to be saved first.
    QVERIFY(QFile::exists(DrawFilePath(LotterySL)));
    QCOMPARE(o.Find<QLabel>("VsegoLab")->text(), QStringLiteral("0"));
    QCOMPARE(LabelText(o.W, "GTirLab"), QStringLiteral("77"));
    QCOMPARE(LabelText(o.W, "GSerLab"), QStringLiteral("Серия 077"));
    QCOMPARE(LabelText(o.W, "GEfirLab"), QStringLiteral("Эфир-01 января 2006г.,18:05"));
    // Only the start is compared, as the digit after the dot differs from run to run.
    QVERIFY(LabelText(o.W, "GNomLab").startsWith(QStringLiteral("N 100001.")));
    QCOMPARE(GridCount(ShownGrid(o.W)), 0);
    QVERIFY(!o.Button("SaveBtn")->isEnabled());
    // The picture has the size of GPanel1, not of the whole window.
    QCOMPARE(o.W.Picture().size(), QSize(452, 210));
}

// The labels of the generator's own picture, where and how they stand on
// GPanel1 (the ticket's bitmap at 1, 1), the three air-date lines plain.
void TstGenTFrm::pictureLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    // The ticket's numbers, series and grid use the window font in bold at 11 pixels; the three
    // lines about the broadcast use Arial at 9 pixels.
    const QString ms = WindowFontFamily, arial = ArialFamily;
    QTest::newRow("GTirLab") << "GTirLab" << QRect(254, 53, 39, 13) << ms << 11 << true << "77";
    QTest::newRow("GSerLab") << "GSerLab" << QRect(227, 111, 90, 13) << ms << 11 << true << "Серия 077";
    // An empty text in this table means that the text is not compared. Here the number has a
    // changing last digit; in the cell rows below it is the position that matters.
    QTest::newRow("GNomLab") << "GNomLab" << QRect(227, 125, 90, 13) << ms << 11 << true << "";
    QTest::newRow("GEfirLab") << "GEfirLab" << QRect(206, 142, 130, 13) << arial << 9 << false
                              << "Эфир-01 января 2006г.,18:05";
    QTest::newRow("Label3") << "Label3" << QRect(206, 154, 130, 13) << arial << 9 << false
                            << "Первый Национальный";
    QTest::newRow("Label4") << "Label4" << QRect(206, 165, 130, 13) << arial << 9 << false << "телеканал";
    // first row, first column; last row, last column
    QTest::newRow("GLabelcb_1_1") << "GLabelcb_1_1" << QRect(37, 58, 14, 13) << ms << 11 << true << "";
    // The two corner cells pin both ends of the grid: 187 - 37 = 150 pixels over eight column
    // steps and 159 - 58 = 101 over five row steps. Neither divides evenly, so a fixed whole-pixel
    // step would miss the last cell.
    QTest::newRow("GLabelcb_6_9") << "GLabelcb_6_9" << QRect(187, 159, 14, 13) << ms << 11 << true << "";
}

void TstGenTFrm::pictureLabels()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    TShellFolder folder;
    TOpenWindow o;
    auto *panel = o.Find<QFrame>("GPanel1");
    QCOMPARE(panel->geometry(), QRect(1, 1, 452, 210));
    // The bitmap starts at 1 and is 212 high, so it reaches past the panel's height of 210. A
    // picture taken from the panel ends at the panel's edge.
    QCOMPARE(o.Find<QLabel>("Image1")->geometry(), QRect(1, 1, 450, 212));
    // a ticket whose corners are filled, so both corner labels exist
    TTicketGrid grid {};
    // 5 lands in the first cell and 90 in the last. FindLabel gives null for a cell without a
    // label, and an empty ticket might have none.
    grid[0][0] = 5;
    grid[5][8] = 90;
    o.W.GenPicture().ShowGrid(grid);
    QLabel *l = o.W.GenPicture().FindLabel(name);
    // Ends the row here if the label is missing, before the pointer is used below.
    QVERIFY(l);
    QCOMPARE(l->parentWidget(), panel);
    QCOMPARE(l->geometry(), box);
    QCOMPARE(l->font().family(), family);
    QCOMPARE(l->font().pixelSize(), pixels);
    QCOMPARE(l->font().bold(), bold);
    QCOMPARE(l->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    if (!text.isEmpty())
        QCOMPARE(l->text(), text);
    // the entry page's names are not the generator's
    for (const char *entry : { "TiragLab", "SeriaLab", "DataLab", "NomerLab", "DigitLab_0_0" })
        QVERIFY(!o.W.findChild<QLabel *>(QLatin1String(entry)));
}

void TstGenTFrm::tabsAndHintStrip()
{
    TShellFolder folder;
    TOpenWindow o;
    auto *tabs = o.Find<QTabWidget>("PageControl1");
    // Every tab has the same fixed width, which the strip to the right of the tabs counts on.
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->tabBar()->tabRect(i).width(), 100);
    auto *hint = o.Find<TScrollText>("SecretPanel1");
    // 336 wide unless the lottery's choice at the row's end needs the room
    auto *lottery = o.Find<QWidget>("LotteryBox");
    // The strip starts at 204 and keeps a gap of 4 before the lottery box. With the box at x =
    // 480, for example, the width is min(336, 480 - 4 - 204) = 272; from x = 544 on the full 336
    // fits.
    QCOMPARE(hint->geometry(), QRect(204, 2, std::min(336, lottery->x() - 4 - 204), 18));
    QVERIFY(hint->geometry().right() < lottery->x());
    QVERIFY(hint->geometry().left() >= tabs->tabBar()->tabRect(1).right());
    QCOMPARE(hint->edge(), QColor(Qt::white)); // the lowered letters
    // a click on a tab turns to its page
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QCOMPARE(tabs->currentIndex(), 0);
}

// The default folder, the user's pictures folder, missing on a new account:
// the first picture makes it.
void TstGenTFrm::diskShortCutIntoTheDefaultFolder()
{
    TShellFolder folder;
    QTemporaryDir home;
    // The old values are kept because the environment belongs to the whole process, and later
    // tests run in it too.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // Asked for only after HOME and XDG_CONFIG_HOME point into the temporary folder, so that the
    // path lies there and not in the real user's pictures.
    const QString pictures = DefaultPathSave();
    DefaultShortCuts(pictures, PicturePng);
    {
        // The window lives in this inner block so that it is gone before the environment is put
        // back.
        TOpenWindow o;
        QTest::mouseClick(o.Button("GenerBtn"), Qt::LeftButton);
        // Takes off the leading "N " and replaces the dot, so ticket 100001.2 is expected as
        // 100001_2.png.
        const QString no = LabelText(o.W, "GNomLab").mid(2).replace(QLatin1Char('.'), QLatin1Char('_'));
        // Neither opening the window nor generating a ticket may create the folder; that is left
        // to the first picture saved.
        QVERIFY(!QFileInfo::exists(pictures));
        TMessageRecorder answers;
        QTest::keyClick(&o.W, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        // Creating the missing default folder is normal and must not raise a message, unlike a
        // missing folder the user has chosen.
        QCOMPARE(answers.Requests.size(), 0);
        QVERIFY2(QFile::exists(QDir(pictures).filePath(no + ".png")), qPrintable(pictures));
    }
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

void TstGenTFrm::generateThenSaveOnThePicture()
{
    TShellFolder folder;
    TOpenWindow o;
    // Taken before anything is generated, to prove later that the numbers are really painted into
    // the picture and not only held by labels.
    const QImage empty = o.W.Picture();
    QTest::mouseClick(o.Button("GenerBtn"), Qt::LeftButton);
    const TTicketGrid shown = ShownGrid(o.W);
    QString why;
    QVERIFY2(CheckGrid(shown, &why), qPrintable(why));
    QCOMPARE(GridCount(shown), 30);
    QVERIFY(o.Button("SaveBtn")->isEnabled());
    QVERIFY(o.W.Picture() != empty); // the numbers are on the picture
    // Read before the save, because afterwards the label shows the next number.
    const QString no = LabelText(o.W, "GNomLab").mid(2);

    QTest::mouseClick(o.Button("SaveBtn"), Qt::LeftButton);
    QCOMPARE(Keys(), QStringList { QStringLiteral("B1") });
    // Opened only after the click, so that it reads the file with the new ticket in it.
    TDataFile f(DrawFilePath(LotterySL));
    TTicketRecord rec {};
    QVERIFY(f.ReadBuffer(Bilet, QStringLiteral("B1"), &rec, int(sizeof rec)) > 0);
    QCOMPARE(TicketGrid(rec), shown); // what the picture showed is what was saved
    QCOMPARE(FieldText(rec.Nomer), no);
    QCOMPARE(o.Find<QLabel>("VsegoLab")->text(), QStringLiteral("1"));
    QCOMPARE(o.Find<QListWidget>("ListBox1")->count(), 1);
    QCOMPARE(o.Find<QListWidget>("ListBox1")->item(0)->text(), no);
    // After the save the window returns to an empty ticket, and the save button stays off until
    // the next one is generated.
    QCOMPARE(GridCount(ShownGrid(o.W)), 0);
    QVERIFY(LabelText(o.W, "GNomLab").startsWith(QStringLiteral("N 100002.")));
    QVERIFY(!o.Button("SaveBtn")->isEnabled());
}

void TstGenTFrm::damagedDrawFile()
{
    TShellFolder folder;
    // A sound draw is written first and damaged afterwards, so there is a real file to lose.
    TShellFolder::WriteDraw(LotterySL, QStringLiteral("12"));
    TShellFolder::Damage(LotterySL);
    const qint64 size = QFileInfo(DrawFilePath(LotterySL)).size();
    // The recorder has to exist before the window, because the error message already comes up
    // while the window is opening.
    TMessageRecorder answers;
    TOpenWindow o;
    QCOMPARE(answers.Requests.size(), 1);
    QCOMPARE(answers.Requests[0].Icon, QMessageBox::Critical);
    // the damaged file is named on a line of its own
    QCOMPARE(answers.Requests[0].Text,
        "Invalid file format.\n\r" + QDir::toNativeSeparators(DrawFilePath(LotterySL)));
    // With the draw unread, each button that could lead to a write is off, so the damaged file
    // stays as it is; its size is compared at the end.
    for (const char *name : { "GenerBtn", "SaveBtn", "BitBtn1" })
        QVERIFY2(!o.Button(name)->isEnabled(), name);
    QCOMPARE(QFileInfo(DrawFilePath(LotterySL)).size(), size);
}

void TstGenTFrm::listClickShowsThatTicket()
{
    TShellFolder folder;
    // Declared outside the block because it is compared at the end, while the data file in the
    // block must be closed before the window opens the same path.
    TTicketGrid stored {};
    {
        TDataFile f(DrawFilePath(LotterySL));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("5"));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("01.02.2006"));
        TGenRandom r(1);
        stored = GenerateTicket(r, false);
        // Both tickets carry the same grid, so the number on the picture is what tells which of
        // them was shown.
        for (const char *no : { "0354127", "0354128" }) {
            TTicketRecord rec {};
            SetFieldText(rec.Nomer, QLatin1String(no));
            SetTicketGrid(rec, stored);
            QVERIFY(AddTicket(f, rec));
        }
    }
    TOpenWindow o;
    QCOMPARE(LabelText(o.W, "GSerLab"), QStringLiteral("Серия 005"));
    QCOMPARE(LabelText(o.W, "GEfirLab"), QStringLiteral("Эфир-01 февраля 2006г.,18:05"));
    // The offered number depends on how many tickets there are, 100001 + 2 = 100003, and not on
    // the numbers they carry.
    QVERIFY(LabelText(o.W, "GNomLab").startsWith(QStringLiteral("N 100003.")));
    auto *list = o.Find<QListWidget>("ListBox1");
    QCOMPARE(list->count(), 2);
    // Leaves an unsaved ticket on show, so the click on the list has something to replace. Save
    // must then go off, since the ticket on view is already in the draw.
    QTest::mouseClick(o.Button("GenerBtn"), Qt::LeftButton);
    const QRect second = list->visualItemRect(list->item(1));
    // The click goes to the viewport because item views take their mouse input there, and
    // visualItemRect is given in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(LabelText(o.W, "GNomLab"), QStringLiteral("N 0354128"));
    QCOMPARE(ShownGrid(o.W), stored);
    QVERIFY(!o.Button("SaveBtn")->isEnabled());
    QCOMPARE(LabelText(o.W, "GTirLab"), QStringLiteral("5"));
}

void TstGenTFrm::automaticPage()
{
    TShellFolder folder;
    TShellFolder::WriteDraw(LotterySL, QStringLiteral("12"));
    TOpenWindow o;
    o.Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto *spin = o.Find<QSpinBox>("RxSpinEdit1");
    // The box has to allow 0, otherwise the warning tested next could never come up.
    QCOMPARE(spin->minimum(), 0);
    TMessageRecorder answers;
    // A count of 0: a warning and nothing generated.
    spin->setValue(0);
    QTest::mouseClick(o.Button("BitBtn1"), Qt::LeftButton);
    QCOMPARE(answers.Requests.size(), 1);
    QCOMPARE(answers.Requests[0].Icon, QMessageBox::Warning);
    QCOMPARE(answers.Requests[0].Text, QStringLiteral("Укажите количество билетов для генерации !"));
    // Only the ticket written by the fixture is in the file; the refused run added nothing.
    QCOMPARE(Keys().size(), 1);

    spin->setValue(3);
    QTest::mouseClick(o.Button("BitBtn1"), Qt::LeftButton);
    QCOMPARE(answers.Requests.size(), 2);
    QCOMPARE(answers.Requests[1].Icon, QMessageBox::Information);
    QCOMPARE(answers.Requests[1].Caption, QString());
    QCOMPARE(answers.Requests[1].Text,
        QStringLiteral("Операция выполнена успешно.\n\r\n\rСгенерировано и внесено в тирж - 3 билетов.\n\r"));
    QCOMPARE(Keys(), (QStringList { "B1", "B2", "B3", "B4" }));
    QCOMPARE(o.Find<QLabel>("VsegoLab")->text(), QStringLiteral("4"));
    QCOMPARE(o.Find<QListWidget>("ListBox1")->count(), 4);
    // One ticket from the fixture and three new ones make four, so the next number starts with
    // 100001 + 4 = 100005.
    QVERIFY(LabelText(o.W, "GNomLab").startsWith(QStringLiteral("N 100005.")));
    QCOMPARE(GridCount(ShownGrid(o.W)), 0);
    QVERIFY(!o.Button("SaveBtn")->isEnabled());
    // No override cursor may be left over once the run has ended.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TstGenTFrm::clipboardShortCut()
{
    TShellFolder folder;
    TOpenWindow o;
    QTest::mouseClick(o.Button("GenerBtn"), Qt::LeftButton);
    // Cleared first, so that an image found afterwards can only come from the shortcut.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&o.W, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(452, 210));
    // The clipboard may hand the image back in another pixel format, and images of different
    // formats can compare as unequal, so both sides are brought to RGB32.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), o.W.Picture());
    auto *messager = o.Find<TTaskbarNotifier>("Messager");
    QCOMPARE(messager->Text(), QStringLiteral("Картинка билета скопирована\n\rв буфер обмена."));
    // Any state but Hidden will do, since the notifier need not have finished appearing by now.
    QVERIFY(messager->State() != TTaskbarNotifier::TState::Hidden);
}

void TstGenTFrm::diskShortCut_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extension");
    // The cast is needed because the column is declared as int, and Qt Test insists on the exact
    // type in each cell.
    QTest::newRow("bmp") << int(PictureBmp) << ".bmp";
    QTest::newRow("jpeg") << int(PictureJpeg) << ".jpg";
    QTest::newRow("png") << int(PicturePng) << ".png";
}

void TstGenTFrm::diskShortCut()
{
    QFETCH(int, type);
    QFETCH(QString, extension);
    TShellFolder folder;
    QTemporaryDir pictures;
    DefaultShortCuts(pictures.path(), type);
    TOpenWindow o;
    QTest::mouseClick(o.Button("GenerBtn"), Qt::LeftButton);
    const QString no = LabelText(o.W, "GNomLab").mid(2);
    const QString path
        = pictures.filePath(QString(no).replace(QLatin1Char('.'), QLatin1Char('_')) + extension);
    QTest::keyClick(&o.W, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QImage back(path);
    QCOMPARE(back.size(), QSize(452, 210));
    // JPEG loses detail, so its pixels cannot match the original; for that type only the size is
    // compared.
    if (type != PictureJpeg)
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), o.W.Picture());
    QCOMPARE(o.Find<TTaskbarNotifier>("Messager")->Text(),
        QStringLiteral("Картинка билета скопирована \n\rна жесткий диск."));
    // The same ticket again: the file is written anew, still one file.
    QFile::resize(path, 10);
    QTest::keyClick(&o.W, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!QImage(path).isNull());
    QCOMPARE(QDir(pictures.path()).entryList(QDir::Files).size(), 1);
}

void TstGenTFrm::diskShortCutIntoAMissingFolder()
{
    TShellFolder folder;
    QTemporaryDir pictures;
    // The folder gone is never created. A chosen folder that is missing is reported, not made.
    DefaultShortCuts(pictures.filePath(QStringLiteral("gone")), PicturePng);
    TOpenWindow o;
    TMessageRecorder answers;
    // No ticket has been generated: the shortcut also works on the empty ticket on show, so the
    // one message here is about the folder.
    QTest::keyClick(&o.W, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(answers.Requests.size(), 1);
    QCOMPARE(answers.Requests[0].Icon, QMessageBox::Critical);
    QVERIFY(answers.Requests[0].Text.contains(QStringLiteral("gone")));
    // The success notice must stay hidden when the file could not be written.
    QCOMPARE(o.Find<TTaskbarNotifier>("Messager")->State(), TTaskbarNotifier::TState::Hidden);
    // A type the settings should never hold: a message, no file.
    Settings.PathSave = pictures.path();
    // Folder and type are changed while the window is open. They are read at each key press,
    // unlike the hot keys, which are taken on opening.
    Settings.TypeFile = 7;
    QTest::keyClick(&o.W, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(answers.Requests.size(), 2);
    QVERIFY(QDir(pictures.path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(o.Find<TTaskbarNotifier>("Messager")->State(), TTaskbarNotifier::TState::Hidden);
}

void TstGenTFrm::hintLineFollowsSettingsAndPage()
{
    TShellFolder folder;
    // Cleared before the window opens, as its actions and hint text are set up from the settings
    // then.
    Settings.HotBufKey.clear();
    TOpenWindow o;
    auto *hint = o.Find<TScrollText>("SecretPanel1");
    // Only the disk part remains in the hint. It shows the modifiers as Shift+Ctrl although the
    // setting says Ctrl+Shift; as a QKeySequence both orders are equal, which is why the action
    // can be compared with the other spelling below.
    QCOMPARE(hint->lines(), QStringList { QStringLiteral("Копировать на жесткий диск - \"Shift+Ctrl+D\" ") });
    QVERIFY(hint->isActive());
    QVERIFY(o.Find<QAction>("N11")->shortcut().isEmpty());
    QCOMPARE(o.Find<QAction>("N21")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    // Without its shortcut the clipboard stays as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    QTest::keyClick(&o.W, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));

    o.Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    // The hint runs only on the manual page; turning to the automatic page stops it and coming
    // back starts it again.
    QVERIFY(!hint->isActive());
    o.Find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    QVERIFY(hint->isActive());
}

void TstGenTFrm::noContextMenu()
{
    TShellFolder folder;
    TOpenWindow o;
    QWidget *panel = o.Find<QWidget>("GPanel1");
    // The event is built by hand and sent straight to the panel. sendEvent returns only after it
    // has been handled, so the checks can follow at once.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), panel->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(panel, &e);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!o.Find<QWidget>("PopupMenu1")->isVisible());
}

void TstGenTFrm::menuItemOpensWindowAndRefreshesMenu()
{
    TShellFolder folder;
    TMainFrm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction *tirag = main.MenuItem(QStringLiteral("TiragSLItem"));
    // Without a draw file the menu has no draw to offer, so its item starts out hidden.
    QVERIFY(!tirag->isVisible());
    bool seen = false;
    // Must be set up before the trigger below, which blocks in the window's modal loop until the
    // window closes. The timer fires inside that loop and works the window from there.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<TGenTFrm *>(QApplication::activeModalWidget());
        // If no generator window is up, the function leaves with seen still false and the test
        // fails on that flag.
        if (!w)
            return;
        seen = true;
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the hourglass ended on showing
        w->Model().Generate();
        w->SaveBtnClick();
        // Ends the modal loop, which lets the trigger return and the checks after it run.
        w->close();
    });
    main.MenuItem(QStringLiteral("GenerItem"))->trigger();
    QVERIFY(seen);
    // Once the window has closed, the main window must have read the new draw: its item is visible
    // and carries the number, and its own draw object knows it too.
    QVERIFY(tirag->isVisible());
    // The ampersand marks the keyboard mnemonic in a menu text and is taken out before comparing.
    QCOMPARE(tirag->text().remove('&'), QStringLiteral("Тираж 77"));
    QCOMPARE(main.Draws().SL->NomTir(), QStringLiteral("77"));
}

TIRAVO_TEST_MAIN(TstGenTFrm)
#include "tst_gentfrm.moc"
