// The ticket entry page through its real widgets, offscreen.
#include "EntryFixture.h"
#include "entry/EntryPage.h"
#include "entry/TicketList.h"
#include "face/TicketPreview.h"
#include "platform/Audio.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/ShellFonts.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

// Drives a real TEntryPage by mouse and keyboard and checks the outcome in three places: the
// page's own state, the widgets found by object name, and the draw file read back from disk.
// init() builds a new window, page and program folder before every test and every data row, and
// cleanup() takes them down, so no case may count on what an earlier one left. Most table-driven
// cases act through child(), type(), click() or the script language of run().
class TstEntryPage : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Owns panel01 and imgPanel as its child widgets; the two raw pointers below are valid only
    // between init() and cleanup(). The page works on these panels, so it has to be gone before
    // the window is.
    std::unique_ptr<QWidget> window;
    QWidget *panel01 = nullptr, *imgPanel = nullptr;
    // Built once for the whole test object, not anew in init(). The page receives pointers to
    // both; they are declared before it, so they outlive it even when the members are destroyed.
    TCurrentDraw drawSL { LotterySL }, drawVL { LotteryVL };
    std::unique_ptr<TEntryPage> page;

    // Searches the whole tree under the window. A wrong name gives a warning and a null pointer;
    // most callers use the result at once, so the warning is the last line to look for when a test
    // crashes after a widget was renamed.
    template <class T> T *child(const QString &name)
    {
        T *w = window->findChild<T *>(name);
        if (!w)
            qWarning("no child %s", qPrintable(name));
        return w;
    }
    // r counts from 0 and an empty cell reads as 0, the same form the draw file keeps a row in: a
    // row with only 9 in it is "9,0,0,0,0,0,0,0,0". That lets a grid row be compared directly with
    // the stored text.
    QString gridRow(int r)
    {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells.append(QString::number(page->Entry().Cell(r, c)));
        return cells.join(',');
    }
    // Walks the panels from 1 to 90, so the result is in ascending order whatever the order of the
    // clicks: "t45 t9 t90" gives "9,45,90". With nothing chosen it is an empty string, which
    // split() without SkipEmptyParts would count as one part.
    QString selected()
    {
        QStringList out;
        for (int n = 1; n <= 90; ++n)
            if (page->NumberPanel(n)->IsSelected())
                out.append(QString::number(n));
        return out.join(',');
    }
    void click(int n) { QTest::mouseClick(page->NumberPanel(n), Qt::LeftButton); }
    // Appends at the cursor and clears nothing. Callers that want to replace a text select it
    // first, and those that type a second ticket rely on the save having emptied the field.
    void type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Return is pressed even for an empty text; the "nothing" case of badTypedNumber depends on
    // that.
    void typeNumber(const QString &text)
    {
        QLineEdit *zap = child<QLineEdit>("ZapEdit");
        type(zap, text);
        QTest::keyClick(zap, Qt::Key_Return);
    }
    // Runs a small script: "c9" click panel 9, "t45" type 45 + Enter, "r2"
    // choose row 2 (from 1), "x3,1" click the cell of column 3 and row 1.
    // Stray input: "R9" right-click panel 9, "d9" press on 9 and let go on the
    // panel below, "X3,1" right-click a cell, "f" Tab into the grid, "k5" type
    // 5 into the grid, "aL" / "aR" an arrow key in the grid.
    void run(const QString &script)
    {
        auto *g = child<QTableWidget>("VvodStringGrid");
        // The argument is column first and counts from 1, while item() wants row first and counts
        // from 0: "3,1" becomes item(0, 2). The cell must have an item, empty or not, since its
        // rectangle is looked up through it.
        auto cellAt = [g](const QString &arg) {
            const int c = arg.section(',', 0, 0).toInt() - 1, r = arg.section(',', 1).toInt() - 1;
            return g->visualItemRect(g->item(r, c)).center();
        };
        // Steps run strictly in order, the first letter being the command and the rest its
        // argument. There is no default branch: an unknown letter is passed over silently, so a
        // typing slip in a script shows only as a wrong result.
        for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
            const QString arg = step.mid(1);
            switch (step[0].toLatin1()) {
            case 'c':
                click(arg.toInt());
                break;
            case 't':
                typeNumber(arg);
                break;
            case 'r':
                // The radio buttons are named from 0, the script counts rows from 1: "r2" clicks
                // RadioButton1.
                child<QRadioButton>(QString("RadioButton%1").arg(arg.toInt() - 1))->click();
                break;
            case 'x':
                // Item views take their mouse events on the viewport, and visualItemRect() is in
                // viewport coordinates, so the click must go there and not to the table itself.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(arg));
                break;
            case 'R':
                QTest::mouseClick(page->NumberPanel(arg.toInt()), Qt::RightButton);
                break;
            case 'd': {
                TNumberPanel *p = page->NumberPanel(arg.toInt());
                QTest::mousePress(p, Qt::LeftButton);
                // The position is relative to p, so 12 + height lies below its bottom edge. The
                // press and the release together must not count as a click on either panel.
                QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(12, 12 + p->height()));
                break;
            }
            case 'X':
                QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellAt(arg));
                break;
            case 'f':
                // Gives the grid the focus without a mouse click, because a click on a cell would
                // release the number in it.
                g->setFocus(Qt::TabFocusReason);
                break;
            case 'k':
                QTest::keyClicks(g, arg);
                break;
            case 'a':
                QTest::keyClick(g, arg == "L" ? Qt::Key_Left : Qt::Key_Right);
                break;
            }
        }
    }
    // Names no rows: it counts on an empty ticket with the first row current, and on the page
    // moving down after each fifth number. The values 2 * c * 10 + r + 1 fall in columns 1, 3, 5,
    // 7 and 9, up to 86 for the last one, the same grid that fx::ticket() stores.
    void fillTicket()
    {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                click(2 * c * 10 + r + 1); // 1,21,41,61,81 / 2,22,...
    }

private Q_SLOTS:
    // Runs once, before the first page is built. Qt Test runs none of the test functions when a
    // check fails in here, so missing fonts do not turn up as a crowd of unrelated failures.
    void initTestCase() { fx::loadFonts(); }

    // Qt Test calls this before each data row too, not just before each function. The folder, the
    // titles and the settings are put in order before the page is created, so the page starts from
    // known files and default settings.
    void init()
    {
        fx::freshProgPath(dir);
        // The empty third field means no SerTir is written for this lottery. saveThenList relies
        // on it: the stored series must be empty here and "ВЛ-354" for the other lottery.
        fx::writeTitle(LotterySL, { "354", "18.09.2005", {} });
        fx::writeTitle(LotteryVL, { "354", "18.09.2005", "ВЛ-354" });
        Settings = TSettings();
        window = std::make_unique<QWidget>();
        window->resize(757, 600);
        panel01 = new QWidget(window.get());
        // The panels split the window without overlap, 230 + 527 = 757 pixels wide, so widgets on
        // both can be reached by mouse events.
        panel01->setGeometry(0, 0, 230, 600);
        imgPanel = new QWidget(window.get());
        imgPanel->setObjectName("ImgPanel");
        imgPanel->setGeometry(230, 0, 527, 600);
        page = std::make_unique<TEntryPage>(TCurrentDraws { &drawSL, &drawVL }, nullptr, panel01, imgPanel);
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() gives a widget only while a window of the program is active.
        // Without this wait the focus checks would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Every test therefore starts on the LotterySL page; those for the other lottery call
        // BiletVLItemClick() themselves.
        page->BiletSLItemClick();
    }
    void cleanup()
    {
        // The page goes first, while the panels it was built on still exist. The audio state is
        // static and outlives both, so a sound still playing has to be stopped here or it would
        // reach into the next case.
        page.reset();
        window.reset();
        TAudio::Stop();
    }

    // row1 and row2 are the first two grid rows after the script, currentRow counts from 1, and
    // panels lists the chosen numbers in ascending order. The cases show the column rule: 1 to 9
    // go in the first column, 10 to 19 in the second, and so on by tens.
    void boardAndGrid_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QString>("panels");
        QTest::newRow("9 in the first column") << "c9"
                                               << "9,0,0,0,0,0,0,0,0"
                                               << "0,0,0,0,0,0,0,0,0" << 1 << "9";
        QTest::newRow("10 in the second") << "c10"
                                          << "0,10,0,0,0,0,0,0,0"
                                          << "0,0,0,0,0,0,0,0,0" << 1 << "10";
        // The last column takes eleven numbers, 80 to 90, since there is no tenth column for 90.
        // As a row holds one number per column, 90 pushes out 80, and the panel of 80 is no longer
        // chosen.
        QTest::newRow("90 takes 80's place") << "c80 c90"
                                             << "0,0,0,0,0,0,0,0,90"
                                             << "0,0,0,0,0,0,0,0,0" << 1 << "90";
        QTest::newRow("17 replaces 15") << "c15 c17"
                                        << "0,17,0,0,0,0,0,0,0"
                                        << "0,0,0,0,0,0,0,0,0" << 1 << "17";
        // Five numbers complete a row, and the fifth moves the current row down at once. So 55
        // lands in row 2, although its column in row 1 is still free.
        QTest::newRow("complete row moves on") << "c1 c10 c20 c30 c40 c55"
                                               << "1,10,20,30,40,0,0,0,0"
                                               << "0,0,0,0,0,55,0,0,0" << 2 << "1,10,20,30,40,55";
        // A number may stand on the ticket only once. With row 2 current, the click on 5 neither
        // moves it there nor takes it out of row 1, while 6 is placed as usual.
        QTest::newRow("placed number refused") << "c5 r2 c5 c6"
                                               << "5,0,0,0,0,0,0,0,0"
                                               << "6,0,0,0,0,0,0,0,0" << 2 << "5,6";
        QTest::newRow("release by its cell") << "c5 c15 x1,1"
                                             << "0,15,0,0,0,0,0,0,0"
                                             << "0,0,0,0,0,0,0,0,0" << 1 << "15";
        QTest::newRow("typed like clicks") << "t45 t9 t90"
                                           << "9,0,0,0,45,0,0,0,90"
                                           << "0,0,0,0,0,0,0,0,0" << 1 << "9,45,90";
        // After the fifth number the page is on row 2, so "r1" goes back to the full row. There 50
        // is turned away although its column is empty, and the page does not move on by itself.
        QTest::newRow("complete row refuses") << "c1 c10 c20 c30 c40 r1 c50"
                                              << "1,10,20,30,40,0,0,0,0"
                                              << "0,0,0,0,0,0,0,0,0" << 1 << "1,10,20,30,40";
        // Each step would show if it had an effect: 15 would replace 10, 20 would fill the third
        // column, the right click would release 1, and the keys would edit a cell. "f" comes
        // before them so the grid has the focus when they arrive.
        QTest::newRow("stray input places and releases nothing") << "c1 c10 R15 d20 X1,1 f k1 k10"
                                                                 << "1,10,0,0,0,0,0,0,0"
                                                                 << "0,0,0,0,0,0,0,0,0" << 1 << "1,10";
        // The click on the empty third cell releases nothing but makes it the current cell. The
        // left arrow then moves to column 2 and takes out the 10 there, just as a click on it
        // would.
        QTest::newRow("an arrow key releases the cell it reaches") << "c1 c10 x3,1 aL"
                                                                   << "1,0,0,0,0,0,0,0,0"
                                                                   << "0,0,0,0,0,0,0,0,0" << 1 << "1";
        // Releasing 10 leaves four numbers in row 1, and the next number, 11, goes into that row
        // and not into row 2. It is the fifth again, so the current row moves on to 2.
        QTest::newRow("released in a full current row goes back there")
            << "c1 c10 c20 c30 c40 r1 x2,1 c11"
            << "1,11,20,30,40,0,0,0,0"
            << "0,0,0,0,0,0,0,0,0" << 2 << "1,11,20,30,40";
    }
    void boardAndGrid()
    {
        QFETCH(QString, script);
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(int, currentRow);
        QFETCH(QString, panels);
        run(script);
        QCOMPARE(gridRow(0), row1);
        QCOMPARE(gridRow(1), row2);
        QCOMPARE(page->Entry().CurrentRow() + 1, currentRow);
        // Picks the button by its place among the group's children, so the buttons must have been
        // created in row order.
        QCOMPARE(
            child<QWidget>("RadioGroup1")->findChildren<QRadioButton *>()[currentRow - 1]->isChecked(), true);
        QCOMPARE(selected(), panels);
        // The picture shows exactly the grid: one label per filled cell, none elsewhere.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 9; ++c) {
                // The loops cover the whole grid, not just the two rows named in the data. A label
                // left behind after a release fails here, because for an empty cell the expected
                // text is empty.
                QLabel *l = page->Preview()->FindLabel(TTicketPreview::DigitLabelName(r, c));
                const int n = page->Entry().Cell(r, c);
                QCOMPARE(l ? l->text() : QString(), n ? QString::number(n) : QString());
                QCOMPARE(child<QTableWidget>("VvodStringGrid")->item(r, c)->text(),
                    n ? QString::number(n) : QString());
            }
        // Counts the labels instead of looking one up, as a lookup gives a single label and would
        // not show a second one on the same cell. The indexes in the name count from 0, like those
        // of Cell().
        QCOMPARE(imgPanel->findChildren<QLabel *>(QRegularExpression("^DigitLab_1_1$")).size(),
            page->Entry().Cell(1, 1) ? 1 : 0);
    }

    // After the sixth row there is nowhere to move on to, so the current row stays at index 5. The
    // full row refuses 90 even though 86 stands in the same column: the check for a full row comes
    // before any replacement.
    void lastRowStays()
    {
        fillTicket();
        QCOMPARE(page->Entry().CurrentRow(), 5);
        QVERIFY(page->TicketComplete());
        click(90);
        QVERIFY(!page->NumberPanel(90)->IsSelected());
        run("x1,6"); // a number of row 6 released: the row takes one again
        click(9);
        QCOMPARE(gridRow(5), QString("9,0,26,0,46,0,66,0,86"));
    }

    // The panel draws its own look; it must match, to the pixel, a label in the
    // board's font and colours: bold under the mouse, bold red in a box when chosen.
    void hoverLook()
    {
        TNumberPanel *p = page->NumberPanel(45);
        // Builds a plain QLabel with the same text, size and base palette, then compares the two
        // grabbed images. Because the palette starts from the panel's own, the background matches,
        // and only the font weight, the text colour and the frame can make a difference.
        const auto looksLike = [p](bool bold, bool chosen) {
            QLabel label(p->text());
            label.setAlignment(Qt::AlignCenter);
            label.setAutoFillBackground(true);
            label.setFont(WindowFont(bold));
            QPalette pal = p->palette();
            pal.setColor(QPalette::WindowText, chosen ? Qt::red : Qt::black);
            label.setPalette(pal);
            label.setFrameStyle(chosen ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
            label.resize(p->size());
            return p->grab().toImage() == label.grab().toImage();
        };
        QVERIFY(looksLike(false, false));
        // The enter and leave events are sent by hand, so the result does not depend on where a
        // real pointer is.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(p, &enter);
        QVERIFY(p->IsHovered());
        QVERIFY(looksLike(true, false));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(p, &leave);
        QVERIFY(looksLike(false, false));
        click(45);
        QVERIFY(p->IsSelected());
        QVERIFY(looksLike(true, true)); // with or without the mouse
        // Being chosen outweighs the mouse: the leave event ends the hover but must not take away
        // the bold red look or the box.
        QApplication::sendEvent(p, &leave);
        QVERIFY(looksLike(true, true));
        // Works on the panel alone, without the page. The mouse has already left, so the panel
        // must go straight back to the plain look and not to the bold one.
        p->SetSelected(false);
        QVERIFY(looksLike(false, false));
    }

    void spokenEcho_data()
    {
        QTest::addColumn<bool>("zvuk5");
        QTest::newRow("echo on") << true;
        QTest::newRow("echo off") << false;
    }
    void spokenEcho()
    {
        QFETCH(bool, zvuk5);
        // The voice library comes from the build and may be absent; the case is then skipped, not
        // failed. The copy must be called Sound.dll and lie in the program folder, which init()
        // has just emptied.
        if (!QFile::exists(TIRAVO_VOICE_LIBRARY))
            QSKIP("the build made no voice library");
        QVERIFY(QFile::copy(TIRAVO_VOICE_LIBRARY, ProgPath + "Sound.dll"));
        Settings.Zvuk5 = zvuk5;
        // Silences whatever still sounds, so that IsPlaying() below can only be about the number
        // typed next.
        TAudio::Stop();
        typeNumber("45");
        QCOMPARE(TAudio::IsPlaying(), zvuk5); // the last part still sounds: mode 1 does not wait
        // The echo is an extra: the number is placed whether it is spoken or not.
        QVERIFY(page->NumberPanel(45)->IsSelected());
    }

    // The valid range is 1 to 90, so 0 and 91 are the nearest values outside it. In "4." the point
    // must get through the field's filter: were it dropped on typing, a valid 4 would remain and
    // be placed.
    void badTypedNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("91") << "91";
        QTest::newRow("0") << "0";
        QTest::newRow("nothing") << "";
        QTest::newRow("a point") << "4.";
    }
    void badTypedNumber()
    {
        QFETCH(QString, text);
        TAudio::Stop();
        typeNumber(text);
        QCOMPARE(child<QLineEdit>("ZapEdit")->text(), QString());
        QCOMPARE(selected(), QString());
        QVERIFY(TAudio::IsPlaying()); // the built-in input-error sound
        // The focus stays in the field, so the player can type the next number without reaching
        // for the mouse.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("ZapEdit"));
    }

    void fieldsFilterAndLimit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("ticket number") << "Nom1Edit"
                                       << "100001.2a"
                                       << "100001.2";
        // The ninth digit is dropped as it is typed; the text is not cut afterwards.
        QTest::newRow("8 at most") << "Nom1Edit"
                                   << "123456789"
                                   << "12345678";
        // The x is dropped and takes up no room: 4 and 5 fill the two places, and 6 no longer
        // fits.
        QTest::newRow("typed number") << "ZapEdit"
                                      << "4x56"
                                      << "45";
    }
    void fieldsFilterAndLimit()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        auto *e = child<QLineEdit>(field);
        type(e, typed);
        QCOMPARE(e->text(), text);
    }

    // message is the single complaint expected, and focus the field it must lead to; an empty
    // focus means that the focus stays where it was. The rows show the order of the checks: the
    // ticket number first, then the three "mig" values from left to right, or the full ticket for
    // LotterySL.
    void okChecks_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<QString>("nomer");
        QTest::addColumn<QStringList>("mig");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("SL no number")
            << int(LotterySL) << "" << QStringList {} << 30 << "Укажите номер билета !"
            << "Nom1Edit";
        QTest::newRow("SL 29 numbers")
            << int(LotterySL) << "100001" << QStringList {} << 29 << "Заполните полностью билет !"
            << "";
        QTest::newRow("VL no number")
            << int(LotteryVL) << "" << QStringList { "1", "2", "3" } << 0 << "Укажите номер билета !"
            << "Nom2Edit";
        QTest::newRow("VL no first mig") << int(LotteryVL) << "12" << QStringList { "", "2", "3" } << 0
                                         << "Укажите первое число мига удачи !"
                                         << "Mig1Edit";
        QTest::newRow("VL no second mig") << int(LotteryVL) << "12" << QStringList { "1", "", "3" } << 0
                                          << "Укажите второе число мига удачи !"
                                          << "Mig2Edit";
        QTest::newRow("VL no third mig") << int(LotteryVL) << "12" << QStringList { "1", "2", "" } << 0
                                         << "Укажите третье число мига удачи !"
                                         << "Mig3Edit";
        // Two checks fail at once: the earlier one speaks.
        QTest::newRow("SL no number and 29 numbers")
            << int(LotterySL) << "" << QStringList {} << 29 << "Укажите номер билета !"
            << "Nom1Edit";
        QTest::newRow("VL no number and no mig")
            << int(LotteryVL) << "" << QStringList { "", "", "" } << 0 << "Укажите номер билета !"
            << "Nom2Edit";
        QTest::newRow("VL first and second mig missing")
            << int(LotteryVL) << "12" << QStringList { "", "", "3" } << 0
            << "Укажите первое число мига удачи !"
            << "Mig1Edit";
    }
    void okChecks()
    {
        QFETCH(int, lottery);
        QFETCH(QString, nomer);
        QFETCH(QStringList, mig);
        QFETCH(int, numbers);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (lottery == LotteryVL)
            page->BiletVLItemClick();
        type(child<QLineEdit>(lottery == LotterySL ? "Nom1Edit" : "Nom2Edit"), nomer);
        for (int i = 0; i < mig.size(); ++i)
            type(child<QLineEdit>(QString("Mig%1Edit").arg(i + 1)), mig[i]);
        fillTicket();
        // The ticket is always filled first, and any value below 30 then takes out just one
        // number. So the 0 in the LotteryVL rows also leaves 29 on the ticket, which does not
        // matter there, as another check speaks first.
        if (numbers < 30)
            run("x1,1");
        // Puts the focus on a field that no check leads to. click() on the button does not move
        // the focus, so finding it still on ZapEdit proves that the page left it alone.
        child<QLineEdit>("ZapEdit")->setFocus();
        // Has to exist before the click: the question or error comes up inside click(), and the
        // recorder takes it in place of the player.
        TMessageRecorder answers;
        child<QPushButton>("OkBtn")->click();
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(answers.Requests[0].Text, message);
        QCOMPARE(answers.Requests[0].Caption, QString("ОШИБКА !"));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus.isEmpty() ? QString("ZapEdit") : focus);
        TDataFile f(DrawFilePath(page->Lottery()));
        QVERIFY(!f.RecordExists("Bilet", "$test"));
    }

    // Tab from "OK" goes round every control of the page and comes back.
    void tabGoesRound_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::newRow("Суперлото") << int(LotterySL);
        QTest::newRow("Ваше лото") << int(LotteryVL);
    }
    void tabGoesRound()
    {
        QFETCH(int, lottery);
        if (lottery == LotteryVL)
            page->BiletVLItemClick();
        auto *ok = child<QPushButton>("OkBtn");
        ok->setFocus();
        QSet<QString> seen;
        int presses = 0;
        // Each Tab goes to whichever widget has the focus at that moment. The count ends the loop
        // when "OK" is never reached again, for instance because two fields pass the focus back
        // and forth; the comparison after the loop then fails.
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.insert(QApplication::focusWidget()->objectName());
        } while (QApplication::focusWidget() != ok && ++presses < 40);
        QCOMPARE(QApplication::focusWidget(), ok);
        QVERIFY(seen.contains("VvodStringGrid"));
        // Each lottery has its own input fields, so a field of the one on show must have been
        // visited.
        QVERIFY(seen.contains(lottery == LotteryVL ? "Mig3Edit" : "Nom1Edit"));
    }

    // Saved tickets go to the file and the list; the page is empty again.
    void saveThenList_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::newRow("Суперлото") << int(LotterySL);
        QTest::newRow("Ваше лото") << int(LotteryVL);
    }
    void saveThenList()
    {
        QFETCH(int, lottery);
        const bool vl = lottery == LotteryVL;
        if (vl)
            page->BiletVLItemClick();
        // The second round is a check as well: it types into the same fields without clearing
        // them, so anything left over from the first ticket would spoil its number or its grid.
        for (int t = 1; t <= 2; ++t) {
            if (vl) {
                QCOMPARE(child<QLabel>("SerStaticText")->text(), QString("ВЛ-354"));
                type(child<QLineEdit>("Nom2Edit"), QString("123456%1").arg(t));
                type(child<QLineEdit>("Mig1Edit"), "5");
                type(child<QLineEdit>("Mig2Edit"), "47");
                type(child<QLineEdit>("Mig3Edit"), "90");
                if (t == 1)
                    click(7); // a "Ваше лото" ticket is kept with what it holds
                else
                    fillTicket();
            } else {
                type(child<QLineEdit>("Nom1Edit"), QString("10000%1.2").arg(t));
                fillTicket();
            }
            // A new recorder for each round, so a message belongs to the save that raised it.
            TMessageRecorder answers;
            child<QPushButton>("OkBtn")->click();
            QVERIFY(answers.Requests.isEmpty());
            QCOMPARE(selected(), QString());
            QCOMPARE(page->Entry().CurrentRow(), 0);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(vl ? "Nom2Edit" : "Nom1Edit"));
            QVERIFY(imgPanel->findChildren<QLabel *>(QRegularExpression("^DigitLab_")).isEmpty());
        }
        // Saving empties what the player typed but keeps the series, which belongs to the draw and
        // not to the single ticket.
        QCOMPARE(child<QLabel>("SerStaticText")->text(), vl ? QString("ВЛ-354") : QString());
        TTicketList *list = page->TicketList();
        QCOMPARE(list->RowCount(), 2);
        QCOMPARE(list->CellText(1, 0), QString("2"));

        TDataFile f(DrawFilePath(page->Lottery()));
        const QList<TStoredTicket> all = ReadAllTickets(f);
        QCOMPARE(all.size(), 2);
        const TTicketRecord &second = all[1].Rec;
        // The second record is read back from disk, field by field. The three "mig" values are
        // stored as one text joined by commas, and each grid row in the same nine-value form that
        // gridRow() gives.
        QCOMPARE(FieldText(second.Nomer), QString(vl ? "1234562" : "100002.2"));
        QCOMPARE(FieldText(second.Seria), QString(vl ? "ВЛ-354" : ""));
        QCOMPARE(FieldText(second.Mig), QString(vl ? "5,47,90" : ""));
        QCOMPARE(FieldText(second.Rows[0], 31), QString("1,0,21,0,41,0,61,0,81"));
        QCOMPARE(FieldText(second.Rows[5], 31), QString("6,0,26,0,46,0,66,0,86"));
        if (vl)
            QCOMPARE(FieldText(all[0].Rec.Rows[0], 31), QString("7,0,0,0,0,0,0,0,0"));
    }

    // A ticket typed from the keyboard alone: Enter on the focused "OK" saves.
    void enterOnOkSaves_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("key");
        QTest::newRow("Суперлото, Return") << int(LotterySL) << int(Qt::Key_Return);
        QTest::newRow("Ваше лото, Enter of the keypad") << int(LotteryVL) << int(Qt::Key_Enter);
    }
    // Return and the keypad's Enter are different key codes in Qt, so each is tried. A QPushButton
    // outside a dialog is not auto-default, so that Enter triggers it cannot be taken for granted.
    void enterOnOkSaves()
    {
        QFETCH(int, lottery);
        QFETCH(int, key);
        if (lottery == LotteryVL) {
            page->BiletVLItemClick();
            type(child<QLineEdit>("Nom2Edit"), "0354127");
            // Equal values in all three fields are accepted; nothing asks for them to differ.
            for (const char *m : { "Mig1Edit", "Mig2Edit", "Mig3Edit" })
                type(child<QLineEdit>(m), "5");
        } else {
            type(child<QLineEdit>("Nom1Edit"), "0354127");
        }
        fillTicket();
        auto *ok = child<QPushButton>("OkBtn");
        ok->setFocus();
        TMessageRecorder answers;
        QTest::keyClick(ok, Qt::Key(key));
        QVERIFY(answers.Requests.isEmpty());
        QCOMPARE(page->TicketList()->RowCount(), 1);
        TDataFile f(DrawFilePath(page->Lottery()));
        QCOMPARE(ReadAllTickets(f).size(), 1);
    }

    // A number already in the draw is saved again only when the player says so.
    void sameNumberAsks_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("answer"); // -1: Enter at once
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("saved");
        QTest::newRow("the same, saved") << "0354127" << int(QMessageBox::Ok) << true << 2;
        QTest::newRow("the same, cancelled") << "0354127" << int(QMessageBox::Cancel) << true << 1;
        QTest::newRow("the same, Enter") << "0354127" << -1 << true << 1;
        QTest::newRow("another number") << "0354128" << -1 << false << 2;
    }
    void sameNumberAsks()
    {
        QFETCH(QString, second);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(int, saved);
        auto *nom = child<QLineEdit>("Nom1Edit");
        type(nom, "0354127");
        fillTicket();
        // The first save runs without a recorder, since the draw is still empty and there is
        // nothing to ask about. It also empties the field, so the second number below is typed
        // into a clean one.
        child<QPushButton>("OkBtn")->click();
        type(nom, second);
        fillTicket();
        TMessageRecorder answers;
        if (answer >= 0)
            answers.Answers = { QMessageBox::StandardButton(answer) };
        child<QPushButton>("OkBtn")->click();
        QCOMPARE(answers.Requests.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(
                answers.Requests[0].Text, QString("Билет №0354127 уже есть в тираже. Сохранить ещё один?"));
            QCOMPARE(answers.Requests[0].DefaultButton, QMessageBox::Cancel);
        }
        QCOMPARE(page->TicketList()->RowCount(), saved);
        TDataFile f(DrawFilePath(page->Lottery()));
        QCOMPARE(ReadAllTickets(f).size(), saved);
        // a ticket not saved stays on the page
        QCOMPARE(nom->text(), saved == 2 ? QString() : second);
    }

    // A double click on a stored ticket brings it into the fields and the
    // picture; "OK" then replaces it in place, saves a new one, or nothing.
    void correctStoredTicket_data()
    {
        // Three tickets are stored and the middle one is corrected, so its place can be told from
        // both ends. Yes keeps the order and changes the second entry, No adds the new ticket at
        // the end, and Cancel leaves the draw as it was.
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("after"); // numbers of the stored tickets
        QTest::newRow("SL, replace") << int(LotterySL) << int(QMessageBox::Yes)
                                     << QStringList { "2000001", "2000009", "2000003" };
        QTest::newRow("VL, replace") << int(LotteryVL) << int(QMessageBox::Yes)
                                     << QStringList { "2000001", "2000009", "2000003" };
        QTest::newRow("SL, as a new one") << int(LotterySL) << int(QMessageBox::No)
                                          << QStringList { "2000001", "2000002", "2000003", "2000009" };
        QTest::newRow("SL, cancel") << int(LotterySL) << int(QMessageBox::Cancel)
                                    << QStringList { "2000001", "2000002", "2000003" };
    }
    void correctStoredTicket()
    {
        QFETCH(int, lottery);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        const bool vl = lottery == LotteryVL;
        {
            // The inner block ends the test's own TDataFile before the page turns to the same
            // file. The menu call after it is needed even for LotterySL, which is already open, so
            // that the list takes up the new tickets.
            TDataFile f(DrawFilePath(lottery));
            for (int i = 1; i <= 3; ++i)
                QVERIFY(AddTicket(
                    f, fx::ticket(QString::number(2000000 + i), vl ? "ВЛ-354" : "", vl ? "5,47,90" : "")));
        }
        if (vl)
            page->BiletVLItemClick();
        else
            page->BiletSLItemClick();
        QTableView *v = page->TicketList()->ListView();
        // Row 1 of the model is the second ticket, while EditNumber() counts tickets from 1 and so
        // gives 2. An EditNumber() of 0 means that no stored ticket is being corrected.
        const QPoint at = v->visualRect(v->model()->index(1, 1)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(page->EditNumber(), 2);
        auto *nom = child<QLineEdit>(vl ? "Nom2Edit" : "Nom1Edit");
        QCOMPARE(nom->text(), QString("2000002"));
        QCOMPARE(QApplication::focusWidget(), nom);
        if (vl)
            QCOMPARE(child<QLineEdit>("Mig2Edit")->text(), QString("47"));
        // Built by the same helper as the stored tickets, so its rows are what the grid must show
        // after loading.
        const TTicketRecord stored = fx::ticket("2000002");
        for (int r = 0; r < 6; ++r)
            QCOMPARE(gridRow(r), FieldText(stored.Rows[r], 31));
        QCOMPARE(selected().split(',').size(), 30);
        QCOMPARE(imgPanel->findChildren<QLabel *>(QRegularExpression("^DigitLab_")).size(), 30);
        QLabel *nomLabel = page->Preview()->FindLabel(vl ? "SerLabGor" : "NomerLab");
        QVERIFY(nomLabel && nomLabel->text().contains("2000002"));
        // the page says that OK replaces it; left as loaded, it goes without a question
        auto *caption = child<QLabel>("EditCaption");
        QVERIFY(!caption->isHidden());
        QVERIFY2(caption->text().startsWith("Исправление билета ") && caption->text().contains("№2000002"),
            qPrintable(caption->text()));
        {
            TMessageRecorder none;
            QVERIFY(page->MayLeave(false));
            QVERIFY(none.Requests.isEmpty());
        }

        // The field holds the loaded number, so it is selected first and the typing replaces it;
        // otherwise the new digits would run into the old ones.
        nom->selectAll();
        QTest::keyClicks(nom, "2000009");
        run("x1,1 c9"); // row 1: 1 out, 9 in
        {
            // changed, it is asked about as a typed ticket
            TMessageRecorder stay;
            // Cancel means staying on the page, hence MayLeave() gives false. The block ends this
            // recorder before the one for "OK" is made.
            stay.Answers = { QMessageBox::Cancel };
            QVERIFY(!page->MayLeave(false));
            QCOMPARE(stay.Requests.size(), 1);
            QVERIFY(stay.Requests[0].Text.startsWith("Введенный билет не сохранен."));
        }
        TMessageRecorder answers;
        answers.Answers = { QMessageBox::StandardButton(answer) };
        child<QPushButton>("OkBtn")->click();
        QCOMPARE(answers.Requests.size(), 1);
        const TMessageRequest &q = answers.Requests[0];
        // For LotterySL the series is empty, but the spaces round it remain: "Заменить билет -
        // №2000002 ?" has three in a row. For the other lottery it reads "Заменить билет - ВЛ-354
        // №2000002 ?".
        QCOMPARE(q.Text,
            "Заменить билет - " + QString(vl ? "ВЛ-354" : "")
                + "  №2000002 ?\n\rНет - сохранить как новый билет.");
        QCOMPARE(q.Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(q.DefaultButton, QMessageBox::Cancel);

        TDataFile f(DrawFilePath(page->Lottery()));
        const QList<TStoredTicket> all = ReadAllTickets(f);
        QStringList numbers, lines;
        for (const TStoredTicket &t : all)
            numbers << FieldText(t.Rec.Nomer);
        QCOMPARE(numbers, after);
        // Joins the list's running number with the ticket number after the "№" sign, so the second
        // line becomes "22000009" after a replacement. This shows that the list was refreshed
        // along with the file and is still numbered without gaps.
        for (int r = 0; r < page->TicketList()->RowCount(); ++r)
            lines << page->TicketList()->CellText(r, 0) + page->TicketList()->CellText(r, 1).section("№", 1);
        QStringList expectedLines;
        for (int i = 0; i < after.size(); ++i)
            expectedLines << QString::number(i + 1) + after[i];
        QCOMPARE(lines, expectedLines);
        // Replacing a ticket in the middle rewrites the draw file through a scratch file; none may
        // stay behind, whichever answer was given.
        QCOMPARE(fx::scratchFiles(), QStringList());
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(page->EditNumber(), 2); // nothing written, the fields kept
            QCOMPARE(nom->text(), QString("2000009"));
            QVERIFY(!caption->isHidden());
            return;
        }
        // A replaced ticket keeps index 1; one saved as new is the last of four, index 3. Its
        // first row must start with 9, which proves that 9 went into the row that 1 was taken
        // from.
        const TTicketRecord &saved = all[answer == QMessageBox::Yes ? 1 : 3].Rec;
        QCOMPARE(FieldText(saved.Rows[0], 31).split(',').first(), QString("9"));
        QCOMPARE(FieldText(saved.Mig), QString(vl ? "5,47,90" : ""));
        QCOMPARE(page->EditNumber(), 0);
        QCOMPARE(nom->text(), QString());
        QVERIFY(caption->isHidden());
    }

    // A double click over a ticket being typed asks first (Cancel the
    // default keeps what was typed); empty fields or a stored ticket in them
    // are not asked about.
    void showStoredOverTypedTicket_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("answer"); // -1: the default
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing typed") << ""
                                       << "" << -1 << false << true;
        // Only the ticket number is typed and no grid number, yet that is enough for the page to
        // ask. Without a prepared answer the default, Cancel, keeps the typed number in the field.
        QTest::newRow("a number, Enter") << "0354127"
                                         << "" << -1 << true << false;
        QTest::newRow("numbers, OK") << ""
                                     << "c1 c12" << int(QMessageBox::Ok) << true << true;
        QTest::newRow("numbers, Cancel") << ""
                                         << "c1 c12" << int(QMessageBox::Cancel) << true << false;
    }
    void showStoredOverTypedTicket()
    {
        QFETCH(QString, number);
        QFETCH(QString, script);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, shown);
        {
            TDataFile f(DrawFilePath(LotterySL));
            for (int i = 1; i <= 2; ++i)
                QVERIFY(AddTicket(f, fx::ticket(QString::number(2000000 + i))));
        }
        page->BiletSLItemClick();
        auto *nom = child<QLineEdit>("Nom1Edit");
        if (!number.isEmpty())
            type(nom, number);
        run(script);
        QTableView *v = page->TicketList()->ListView();
        const QPoint at = v->visualRect(v->model()->index(1, 1)).center();
        // The recorder must be in place before the mouse events, because the question is raised
        // while the double click is being handled.
        TMessageRecorder answers;
        if (answer >= 0)
            answers.Answers = { QMessageBox::StandardButton(answer) };
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(answers.Requests.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(answers.Requests[0].Text,
                QString("Введенный билет не сохранен.\n\rПоказать вместо него билет -   №2000002 ?"));
            QCOMPARE(answers.Requests[0].DefaultButton, QMessageBox::Cancel);
        }
        QCOMPARE(page->EditNumber(), shown ? 2 : 0);
        QCOMPARE(nom->text(), shown ? QString("2000002") : number);
        // When the player declines, the focus ends on ZapEdit, also in the case where the number
        // had been typed into Nom1Edit.
        QCOMPARE(QApplication::focusWidget(), shown ? nom : child<QLineEdit>("ZapEdit"));
        // SkipEmptyParts makes an empty selection count as 0. The expected counts are 30 for the
        // stored ticket, 2 for the kept "c1 c12", and 0 where only a number was typed.
        QCOMPARE(selected().split(',', Qt::SkipEmptyParts).size(), shown ? 30 : (script.isEmpty() ? 0 : 2));

        // The stored ticket in the fields is no typing of the player's.
        answers.Requests.clear();
        const QPoint first = v->visualRect(v->model()->index(0, 1)).center();
        if (shown) {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, first);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, first);
            QCOMPARE(answers.Requests.size(), 0);
            QCOMPARE(page->EditNumber(), 1);
        }
    }

    // A deletion while a stored ticket is in the fields renumbers the list:
    // "OK" then offers no replacement of whatever ticket took that number.
    void deletionEndsTheCorrection()
    {
        {
            TDataFile f(DrawFilePath(LotterySL));
            for (int i = 1; i <= 3; ++i)
                QVERIFY(AddTicket(f, fx::ticket(QString::number(2000000 + i))));
        }
        page->BiletSLItemClick();
        QTableView *v = page->TicketList()->ListView();
        const QPoint at = v->visualRect(v->model()->index(1, 1)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(page->EditNumber(), 2);
        // Deletes a different ticket from the one in the fields: 2000001 goes, and 2000002 moves
        // from second place to first. A remembered number 2 would now point to 2000003.
        v->selectRow(0);
        TMessageRecorder answers;
        // This answer is for the question the deletion asks. It is used up there, so the next
        // question gets its default button.
        answers.Answers = { QMessageBox::Ok };
        page->TicketList()->DelImageClick();
        QCOMPARE(page->EditNumber(), 0);
        answers.Requests.clear();
        child<QPushButton>("OkBtn")->click(); // 2000002 is still in the draw: asked as a second one
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(answers.Requests[0].Text, QString("Билет №2000002 уже есть в тираже. Сохранить ещё один?"));
        TDataFile f(DrawFilePath(page->Lottery())); // Cancel, the default: nothing written, nothing replaced
        const QList<TStoredTicket> all = ReadAllTickets(f);
        QCOMPARE(all.size(), 2);
        QCOMPARE(FieldText(all[0].Rec.Nomer), QString("2000002"));
        QCOMPARE(FieldText(all[1].Rec.Nomer), QString("2000003"));
    }

    // Pasted text keeps the characters the field takes, up to its length.
    void paste_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("after");
        // field is where the text goes, before and cursor are its state ahead of the paste, clip
        // is the clipboard text, and after is the expected result.
        QTest::newRow("number sign dropped") << "Nom2Edit"
                                             << "" << 0 << "№0000123"
                                             << "0000123";
        QTest::newRow("point kept") << "Nom1Edit"
                                    << "" << 0 << "Билет № 100001.2 "
                                    << "100001.2";
        // With the cursor after the second character, "1002" splits into "10" and "02". Of "№ 34"
        // only 34 is let in, between the two, which gives "103402".
        QTest::newRow("into the middle") << "Nom1Edit"
                                         << "1002" << 2 << "№ 34"
                                         << "103402";
        // Seven characters fit in Nom2Edit. The sign and the space are dropped before the length
        // is counted; otherwise they would use up two places and 6 and 7 would be lost as well.
        QTest::newRow("cut at the length") << "Nom2Edit"
                                           << "" << 0 << "№ 12345678"
                                           << "1234567";
        // When nothing in the clipboard suits the field, its text stays as it was.
        QTest::newRow("no digits") << "Nom1Edit"
                                   << "12" << 2 << "билет"
                                   << "12";
        QTest::newRow("Миг удачи") << "Mig1Edit"
                                   << "" << 0 << "№47"
                                   << "47";
    }
    void paste()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, clip);
        QFETCH(QString, after);
        // Nom1Edit belongs to the LotterySL page and the other fields to the LotteryVL page, and a
        // field must be on show to take the focus and the shortcut.
        page->BiletVLItemClick();
        if (field == "Nom1Edit")
            page->BiletSLItemClick();
        auto *e = child<QLineEdit>(field);
        e->setFocus();
        e->setText(before);
        e->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(clip);
        QTest::keySequence(e, QKeySequence::Paste);
        QCOMPARE(e->text(), after);
        // typing goes on where the paste ended, within the length
        QTest::keyClicks(e, "x5");
        // Checks the length alone: 8, 7 or 2 by field. After "cut at the length" the field is
        // already full, so the 5 must not go in.
        QVERIFY(e->text().size() <= (field == "Nom1Edit" ? 8 : field == "Nom2Edit" ? 7 : 2));
    }

    void migFieldLeftWithBadValue()
    {
        page->BiletVLItemClick();
        auto *mig1 = child<QLineEdit>("Mig1Edit");
        type(mig1, "95");
        child<QLineEdit>("Mig2Edit")->setFocus();
        QCOMPARE(mig1->text(), QString());
        // The focus may come back only after the event loop has run, since the page cannot settle
        // it while the change is still under way; hence the waiting form of the comparison.
        QTRY_COMPARE(QApplication::focusWidget(), mig1);
        // The field was emptied along with the refusal, so 90 is typed into a clean one. It is the
        // highest value accepted, and this time the focus may move on.
        type(mig1, "90");
        child<QLineEdit>("Mig2Edit")->setFocus();
        QCOMPARE(mig1->text(), QString("90"));
    }

    // Typing alone is not expected to change the picture. Either a click on the board or the focus
    // leaving the group of fields brings it up to date, and both ways are tried, one for each
    // lottery.
    void pictureFollowsFields()
    {
        type(child<QLineEdit>("Nom1Edit"), "100001.2");
        click(5); // the click brings the picture up to date, the focus stays
        QCOMPARE(page->Preview()->FindLabel("NomerLab")->text(), QString("N 100001.2"));
        page->BiletVLItemClick();
        type(child<QLineEdit>("Nom2Edit"), "1234567");
        type(child<QLineEdit>("Mig1Edit"), "5");
        child<QLineEdit>("ZapEdit")->setFocus(); // leaving the group
        QCOMPARE(page->Preview()->FindLabel("SerLabGor")->text(), QString("ВЛ-354 №1234567"));
        QCOMPARE(page->Preview()->FindLabel("Mig1Lab")->text(), QString("5"));
    }

    void bannerAndDictationPanel_data()
    {
        QTest::addColumn<bool>("voice");
        QTest::newRow("without Sound.dll") << false;
        QTest::newRow("with Sound.dll") << true;
    }
    void bannerAndDictationPanel()
    {
        QFETCH(bool, voice);
        if (voice) {
            // Opening the file for writing creates it empty. That is enough here: the panel
            // depends on the file being there, and nothing is spoken in this test.
            QFile f(ProgPath + "Sound.dll");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto *banner = child<QWidget>("SP2");
        auto *prov = child<QWidget>("ProvPanel");
        // The timer's handler is called directly, so each check follows at once without waiting
        // for a tick.
        page->Timer1Timer();
        QVERIFY(!banner->isVisible());
        QVERIFY(!prov->isVisible());
        fillTicket();
        page->Timer1Timer();
        // A full ticket brings up the banner in any case; ProvPanel needs Sound.dll as well. The
        // expected positions are 262 for the banner and 292 for the panel below it.
        QVERIFY(banner->isVisible());
        QCOMPARE(prov->isVisible(), voice);
        QCOMPARE(banner->y(), 212 + 50);
        QCOMPARE(prov->y(), banner->y() + 30);
        run("x1,1");
        page->Timer1Timer();
        QVERIFY(!banner->isVisible());
        QVERIFY(!prov->isVisible());
    }

    // The ticket read row by row, left to right, again and again, until stopped.
    void dictationButton()
    {
        auto *image = child<QLabel>("SayImage");
        auto *panel = child<QWidget>("SayPanel");
        const QPoint home = panel->pos();
        QCOMPARE(image->toolTip(), QString("Начать проверку"));
        // The press moves the panel by one pixel each way, as a button going down, and the release
        // puts it back. Only a release on the image counts as a click, so letting go outside must
        // not start the dictation.
        QTest::mousePress(image, Qt::LeftButton);
        QCOMPARE(panel->pos(), home + QPoint(1, 1));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(40, 40)); // let go outside: no click
        QCOMPARE(panel->pos(), home);
        QVERIFY(!page->SayRunning());
    }

    // The four ways in which a running dictation can end. The two spoken cases need the voice
    // library, the silent ones do not.
    void dictation_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("voice");
        QTest::newRow("second click, spoken") << "click" << true;
        QTest::newRow("number released") << "release" << false;
        QTest::newRow("main menu") << "leave" << false;
        QTest::newRow("window closed, spoken") << "close" << true;
    }
    void dictation()
    {
        QFETCH(QString, stop);
        QFETCH(bool, voice);
        const QString played = dir.filePath("played.raw");
        if (voice) {
            if (!QFile::exists(TIRAVO_VOICE_LIBRARY))
                QSKIP("the build made no voice library");
            QVERIFY(QFile::copy(TIRAVO_VOICE_LIBRARY, ProgPath + "Sound.dll"));
            // The real playback path, written to a file by SDL's disk driver.
            TAudio::Shutdown();
            qputenv("SDL_AUDIODRIVER", "disk");
            qputenv("SDL_DISKAUDIOFILE", played.toLocal8Bit());
        }
        // Runs on every way out from here on, including a failed check, which returns from the
        // function early. Without it the following tests would go on with the disk driver.
        auto restore = qScopeGuard([] {
            TAudio::Shutdown();
            qputenv("SDL_AUDIODRIVER", "dummy");
        });
        run("c1 c10 r2 c25");
        QList<int> said;
        // Called with each number during the dictation, while SayImageClick() below has not yet
        // returned. The stop therefore has to come from in here. Four numbers pass first, so that
        // the reading is seen to start over after the last one.
        page->OnSpeak = [&](int n) {
            said.append(n);
            if (said.size() < 5)
                return;
            if (stop == "click")
                page->SayImageClick();
            else if (stop == "release")
                run("x2,1");
            else if (stop == "leave")
                page->LeavePage();
            else
                page->AppClosing();
        };
        QTimer safety; // a net only, gone with this case
        // Ends a dictation that ignores its stop signal after 8 seconds, so the test fails instead
        // of hanging. The timer can fire because events are still handled while the dictation
        // runs.
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [&] { page->AppClosing(); });
        safety.start(8000);
        page->SayImageClick(); // returns when the dictation has stopped
        QVERIFY(!page->SayRunning());
        // Rows are read from the top, each from left to right, with the empty cells skipped: 1 and
        // 10 from row 1, 25 from row 2, then 1 again. After the stop at the fifth number at most
        // one more may follow.
        QCOMPARE(said.mid(0, 4), QList<int>({ 1, 10, 25, 1 }));
        QVERIFY(said.size() <= 6);
        // Only closing the window is required to cut the sound off at once; the other ways are not
        // checked for it.
        if (stop == "close")
            QVERIFY(!TAudio::IsPlaying());
        if (voice) {
            QCOMPARE(TAudio::DriverName(), QString("disk"));
            QFile f(played);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray pcm = f.readAll();
            // Silence in unsigned 8-bit sound is 128, so only a sample more than 16 away counts:
            // 145 does, 144 does not. The cast is needed because char may be signed, and a byte of
            // 200 would then read as -56. Requiring over 2000 such samples shows that real speech
            // reached the driver and not just silence.
            const qsizetype loud = std::count_if(pcm.begin(), pcm.end(), [](char b) {
                return qAbs(int(static_cast<unsigned char>(b)) - 128) > 16; // 8-bit PCM around 128
            });
            QVERIFY2(loud > 2000, qPrintable(QString("%1 loud samples of %2").arg(loud).arg(pcm.size())));
        }
    }
};

QTEST_MAIN(TstEntryPage)
#include "tst_entrypage.moc"
