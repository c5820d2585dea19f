/*
 * Checks the message boxes, the Russian plural endings, the choice of the data folder and the
 * splash window. The message helpers are called under a recorder that keeps each request and
 * supplies the answer, so no box opens; one of those requests is then turned into a real box and
 * driven by the keyboard. The folder cases build small trees in a scratch folder and ask where the
 * data would go. The splash is really shown and measured. Apart from the application object the
 * tests share no state, so their order does not matter.
 */
#include "ShellFixture.h"
#include "shell/MesFrm.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using SB = QMessageBox::StandardButton;
// Lets the icon and the button set be used as column types of the test data, which are stored in
// QVariant.
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class TstShellUi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each helper asks through the one seam with its caption, icon, buttons and
    // default button; the answer decides ConfirmBox's result.
    void messageHelpers_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("callerCaption");
        QTest::addColumn<int>("defaultButton");
        // The enum is kept as an int so that -1 can stand beside real buttons.
        QTest::addColumn<int>("answer"); // SB, or -1: Enter (the default button)
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<int>("expectedDefault");
        QTest::addColumn<bool>("result");

        const QMessageBox::StandardButtons okCancel = SB::Ok | SB::Cancel;
        const QString attention = QStringLiteral("ВНИМАНИЕ !");
        QTest::newRow("confirm, default 1, Enter")
            << "confirm"
            << "" << 1 << -1 << attention << QMessageBox::Question << okCancel << int(SB::Ok) << true;
        QTest::newRow("confirm, default 2, Enter")
            << "confirm"
            << "" << 2 << -1 << attention << QMessageBox::Question << okCancel << int(SB::Cancel) << false;
        // A default of 0 counts like 2: Enter means Cancel, so only an explicit 1 makes OK the
        // default.
        QTest::newRow("confirm, default 0, Enter")
            << "confirm"
            << "" << 0 << -1 << attention << QMessageBox::Question << okCancel << int(SB::Cancel) << false;
        // The answer given wins over the default: Cancel is preselected, yet OK yields true.
        QTest::newRow("confirm, default 2, OK")
            << "confirm"
            << "" << 2 << int(SB::Ok) << attention << QMessageBox::Question << okCancel << int(SB::Cancel)
            << true;
        QTest::newRow("confirm, default 1, Cancel")
            << "confirm"
            << "" << 1 << int(SB::Cancel) << attention << QMessageBox::Question << okCancel << int(SB::Ok)
            << false;
        // The last column is filler for the helpers other than confirm, which return nothing; it
        // is not compared for them.
        QTest::newRow("info") << "info"
                              << "Итоги игры" << 0 << -1 << "Итоги игры" << QMessageBox::Information
                              << QMessageBox::StandardButtons(SB::Ok) << int(SB::Ok) << false;
        QTest::newRow("info, empty caption") << "info"
                                             << "" << 0 << -1 << "" << QMessageBox::Information
                                             << QMessageBox::StandardButtons(SB::Ok) << int(SB::Ok) << false;
        QTest::newRow("error") << "error"
                               << "" << 0 << -1 << "ОШИБКА !" << QMessageBox::Critical
                               << QMessageBox::StandardButtons(SB::Ok) << int(SB::Ok) << false;
        QTest::newRow("warning") << "warning"
                                 << "" << 0 << -1 << "" << QMessageBox::Warning
                                 << QMessageBox::StandardButtons(SB::Ok) << int(SB::Ok) << false;
    }
    void messageHelpers()
    {
        QFETCH(QString, helper);
        QFETCH(QString, callerCaption);
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        // Holds the "\n\r" of the program's texts, which must reach the request unchanged; it is
        // turned into a line break only when the box is built.
        const QString text = QStringLiteral("Удалить билет № 5 ?\n\rВосстановить его будет нельзя.");

        // Must exist before the helper is called, since it takes the request in place of a real
        // box. With no answer queued the default button is the answer, which is what the Enter
        // rows use.
        TMessageRecorder rec;
        if (answer >= 0)
            rec.Answers << SB(answer);
        bool result = false;
        if (helper == "confirm")
            result = ConfirmBox(text, defaultButton);
        else if (helper == "info")
            InfoBox(callerCaption, text);
        else if (helper == "error")
            ErrorBox(text);
        else
            WarningBox(text);

        // Exactly one question for each call; this also guards first() below against an empty
        // list.
        QCOMPARE(rec.Requests.size(), 1);
        const TMessageRequest &r = rec.Requests.first();
        // QTEST compares with the column of that name in the current row, so these columns need no
        // QFETCH.
        QTEST(r.Caption, "caption");
        QCOMPARE(r.Text, text);
        QTEST(r.Icon, "icon");
        QTEST(r.Buttons, "buttons");
        QTEST(int(r.DefaultButton), "expectedDefault");
        if (helper == "confirm")
            QTEST(result, "result");
    }

    // The real box built from ConfirmBox's question: Enter presses the
    // default button, the buttons read OK / Отмена, "\n\r" breaks the line.
    void realConfirmBox_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("pressed");
        QTest::newRow("default 1") << 1 << int(SB::Ok);
        QTest::newRow("default 2") << 2 << int(SB::Cancel);
    }
    void realConfirmBox()
    {
        QFETCH(int, defaultButton);
        QFETCH(int, pressed);
        TMessageRecorder rec;
        // Called only for the request it leaves in the recorder; its result is not needed here.
        ConfirmBox(QStringLiteral("Первая строка\n\rвторая строка"), defaultButton);
        QCOMPARE(rec.Requests.size(), 1);

        std::unique_ptr<QMessageBox> box = CreateMessageBox(rec.Requests.first());
        QCOMPARE(box->windowTitle(), QStringLiteral("ВНИМАНИЕ !"));
        QCOMPARE(box->text(), QStringLiteral("Первая строка\nвторая строка"));
        // The ampersand marks a keyboard shortcut and may be added to the label, so it is taken
        // out before comparing.
        QCOMPARE(box->button(SB::Ok)->text().remove('&'), QStringLiteral("OK"));
        QCOMPARE(box->button(SB::Cancel)->text().remove('&'), QStringLiteral("Отмена"));
        box->show();
        // The key press is sent only once the window is on the screen, so the box is ready to take
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTest::keyClick(box.get(), Qt::Key_Return);
        QCOMPARE(box->clickedButton(), box->button(SB(pressed)));
    }

    void pluralEnding_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("ending");
        // The last digit decides, but 11 to 14 at the end go with "ов": 101 ends in 1 and takes
        // nothing, while 111 ends in 11 and stands in the third list.
        for (int n : { 1, 21, 101, 1001 })
            QTest::addRow("%d", n) << n << QString();
        // Last digit 2 to 4, except after a ten: 22 and 102 are here, 12 and 112 are below.
        for (int n : { 2, 3, 4, 22, 34, 102 })
            QTest::addRow("%d", n) << n << QStringLiteral("а");
        for (int n : { 0, 5, 11, 12, 14, 19, 20, 30, 100, 111, 112, 114, 215 })
            QTest::addRow("%d", n) << n << QStringLiteral("ов");
    }
    void pluralEnding()
    {
        QFETCH(int, n);
        // Starts with a leftover text, so that for 1 or 21 the function has to clear the string,
        // not just leave it alone or append to it.
        QString ending = QStringLiteral("old");
        PluralEnding(n, ending);
        QTEST(ending, "ending");
        // The form that returns the ending must agree with the one that fills a variable.
        QTEST(PluralEnding(n), "ending");
    }

    // Draw files stay beside a program the player owns and go to the player's
    // folder for an installed one, whoever runs it.
    void dataFolder_data()
    {
        QTest::addColumn<QString>("program"); // relative to a scratch folder
        QTest::addColumn<QStringList>("folders"); // made there
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("beside");
        QTest::newRow("build folder") << "build/src/app" << QStringList() << false << true;
        QTest::newRow("copy in a bin folder") << "home/bin" << QStringList() << false << true;
        // Two things together make an installed copy: the program sits in bin and share/tiravo2005
        // lies beside that bin. The rows around it have one of the two or neither.
        QTest::newRow("installed") << "usr/bin" << QStringList { "usr/share/tiravo2005" } << false << false;
        QTest::newRow("share folder but no bin")
            << "opt/tiravo" << QStringList { "opt/share/tiravo2005" } << false << true;
        QTest::newRow("read-only copy") << "cdrom/tiravo" << QStringList() << true << false;
    }
    void dataFolder()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, folders);
        QFETCH(bool, readOnly);
        QFETCH(bool, beside);
        // Permission bits do not stop root, so the read-only row would find a writable folder.
        if (readOnly && geteuid() == 0)
            QSKIP("root writes to read-only folders");
        QTemporaryDir scratch;
        QDir root(scratch.path());
        // The program folder is made too, after the extra ones; mkpath creates the parents as
        // well.
        const QStringList made = QStringList(folders) << program;
        for (const QString &f : made)
            QVERIFY(root.mkpath(f));
        const QString programFolder = root.filePath(program);
        // Read and search stay allowed, only writing is taken away.
        if (readOnly)
            QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner));
        const QString user = root.filePath("home/.local/share/Morvane/Tiravo2005");
        const QString got = DataFolderFor(programFolder, user);
        // Given back before the comparisons, because a failing one leaves the function at once and
        // the scratch folder still has to be removed.
        QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The answer ends in a slash in both cases, ready for a file name to be appended.
        QCOMPARE(got, (beside ? programFolder : user) + "/");
        // Only the "installed" row may name an installed data folder: the first half covers rows
        // without a share folder, the second opt/tiravo, which has one but is not in a bin.
        QCOMPARE(
            InstalledDataFolderFor(programFolder).isEmpty(), folders.isEmpty() || program == "opt/tiravo");
    }

    // However long the text, the splash is exactly its label's width plus 80,
    // 52 high, the label one line of bold text, all centred on the screen.
    void splashWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Ждите...");
        QTest::newRow("list") << QStringLiteral("Формируется список билетов, ожидайте...");
        QTest::newRow("clear") << QStringLiteral("Очищаем список билетов, ожидайте...");
        QTest::newRow("long") << QStringLiteral("Формируется список билетов тиража 354 из 1200 билетов, "
                                                "это займёт немного времени, ожидайте...");
    }
    void splashWidth()
    {
        QFETCH(QString, text);
        TMesFrm frm;
        QVERIFY(frm.windowFlags() & Qt::FramelessWindowHint);
        // Set before ShowNow, so that the window is sized and centred for this text and not for an
        // earlier one.
        frm.Lab1->setText(text);
        frm.ShowNow();
        QVERIFY(frm.isVisible());
        QVERIFY(frm.Lab1->font().bold());
        const int textWidth = frm.Lab1->fontMetrics().horizontalAdvance(text);
        // The label must hold the whole text on one line, with at most 4 pixels to spare.
        QVERIFY2(frm.Lab1->width() >= textWidth && frm.Lab1->width() <= textWidth + 4,
            qPrintable(QString("label %1, text %2").arg(frm.Lab1->width()).arg(textWidth)));
        // A label 200 wide, for example, needs a window of exactly 280.
        QCOMPARE(frm.width(), frm.Lab1->width() + 80);
        QCOMPARE(frm.height(), 52);
        // The label lies wholly inside the window and clear of the 32 by 32 picture.
        QVERIFY(frm.rect().contains(frm.Lab1->geometry()));
        QVERIFY(!frm.Lab1->geometry().intersects(frm.Image1->geometry()));
        QCOMPARE(frm.Image1->size(), QSize(32, 32));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Sizes can be odd or even, so whole-pixel centring may miss by one in each direction; 2
        // allows for both together.
        QVERIFY((frm.geometry().center() - screenCentre).manhattanLength() <= 2);
    }
};

// The macro creates the application object before the test object, since widgets cannot exist
// without one.
TIRAVO_TEST_MAIN(TstShellUi)
#include "tst_shellui.moc"
