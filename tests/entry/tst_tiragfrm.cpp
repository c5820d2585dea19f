#include "entry/TiragFrm.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "widgets/DateField.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
QStringList recordsOf(const QString &path)
{
    QStringList out;
    TDataFile f(path);
    f.ForEachRecord([&](const TDataFile::Record &r) {
        out.append(r.Section + "/" + r.Key + "=" + f.ReadString(r.Section, r.Key, "?"));
        return true;
    });
    return out;
}
} // namespace

class TstTiragFrm : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void init()
    {
        ProgPath = dir.path() + "/";
        QFile::remove(DrawFilePath(LotterySL));
        QFile::remove(DrawFilePath(LotteryVL));
    }

    void layout()
    {
        TTiragFrm f(LotterySL);
        QCOMPARE(f.windowTitle(), QString("Ввод нового тиража"));
        QCOMPARE(f.size(), QSize(232, 118));
        QCOMPARE(f.TirEdit->maxLength(), 3);
        QCOMPARE(f.DateEdit->text(), QString("  .  .    "));
        QVERIFY(f.TirEdit->text().isEmpty());
        QCOMPARE(f.NoBtn->text().remove('&'), QString("Отмена"));
    }

    void numberFieldTakesDigitsOnly()
    {
        TTiragFrm f(LotterySL);
        f.show();
        QTest::keyClicks(f.TirEdit, "a3.-5x17");
        QCOMPARE(f.TirEdit->text(), QString("351")); // letters, point, minus dropped; 3 at most
    }

    // The checks in order; nothing on disk changes while one fails.
    void checks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing") << "" << false << "Укажите номер тиража !"
                                 << "TirEdit";
        QTest::newRow("date only") << "" << true << "Укажите номер тиража !"
                                   << "TirEdit";
        QTest::newRow("number only") << "354" << false << "Укажите дату розыгрыша !"
                                     << "DateEdit";
    }
    void checks()
    {
        QFETCH(QString, number);
        QFETCH(bool, picked);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        {
            TDataFile old(DrawFilePath(LotterySL));
            old.WriteString("Title", "NomTir", "353");
        }
        const QStringList before = recordsOf(DrawFilePath(LotterySL));
        TTiragFrm f(LotterySL);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.TirEdit->setText(number);
        if (picked)
            f.DateEdit->setDate(QDate(2005, 9, 18));
        TMessageRecorder answers;
        f.OkBtn->click();
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(answers.Requests[0].Caption, QString("ОШИБКА !"));
        QCOMPARE(answers.Requests[0].Text, message);
        QCOMPARE(f.result(), 0);
        QVERIFY(f.isVisible());
        QWidget *w = f.focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        QVERIFY(w);
        QCOMPARE(w->objectName(), focus);
        QCOMPARE(recordsOf(DrawFilePath(LotterySL)), before);
    }

    void writesTheTitle_data()
    {
        QTest::addColumn<int>("lottery");
        QTest::addColumn<bool>("oldDraw");
        QTest::addColumn<QStringList>("records");
        const QStringList sl { "Title/NomTir=355", "Title/DataTir=25.09.2005" };
        QTest::newRow("SL new") << int(LotterySL) << false << sl;
        QTest::newRow("SL over old draw") << int(LotterySL) << true << sl;
        QTest::newRow("VL over old draw")
            << int(LotteryVL) << true << (QStringList { "Title/SerTir=ВЛ-355" } + sl);
    }
    void writesTheTitle()
    {
        QFETCH(int, lottery);
        QFETCH(bool, oldDraw);
        QFETCH(QStringList, records);
        if (oldDraw) {
            TDataFile old(DrawFilePath(lottery));
            old.WriteString("Title", "NomTir", "354");
            TTicketRecord t {};
            AddTicket(old, t);
        }
        TTiragFrm f(lottery);
        f.show();
        QTest::keyClicks(f.TirEdit, "355");
        f.DateEdit->showCalendar();
        Q_EMIT f.DateEdit->calendar()->clicked(QDate(2005, 9, 25));
        TMessageRecorder answers;
        f.OkBtn->click();
        QVERIFY(answers.Requests.isEmpty());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(recordsOf(DrawFilePath(lottery)), records);
        QCOMPARE(QDir(ProgPath).entryList({ TempFilePrefix + "*" }, QDir::Files), QStringList());
    }

    void numberKeptAsTyped()
    {
        TTiragFrm f(LotterySL);
        f.TirEdit->setText("07");
        f.DateEdit->setDate(QDate(2006, 1, 1));
        f.OkBtn->click();
        QCOMPARE(recordsOf(DrawFilePath(LotterySL)),
            QStringList({ "Title/NomTir=07", "Title/DataTir=01.01.2006" }));
    }

    // A draw file that cannot be replaced stays as it was and is reported.
    void unreplaceableFileStays()
    {
        QDir().mkpath(DrawFilePath(LotterySL) + "/inside"); // a folder in the file's place: no rename over it
        TTiragFrm f(LotterySL);
        f.TirEdit->setText("355");
        f.DateEdit->setDate(QDate(2005, 9, 25));
        TMessageRecorder answers;
        f.OkBtn->click();
        QCOMPARE(answers.Requests.size(), 1);
        QCOMPARE(answers.Requests[0].Text, QString("Невозможно выполнить операцию с файлом данных !"));
        QVERIFY(f.result() != QDialog::Accepted);
        QVERIFY(QFileInfo(DrawFilePath(LotterySL) + "/inside").isDir());
        QCOMPARE(QDir(ProgPath).entryList({ TempFilePrefix + "*" }, QDir::Files), QStringList());
        QDir(DrawFilePath(LotterySL)).removeRecursively();
    }

    void cancelWritesNothing()
    {
        TTiragFrm f(LotterySL);
        f.show();
        f.TirEdit->setText("355");
        f.DateEdit->setDate(QDate(2005, 9, 25));
        f.TirEdit->setFocus(); // Escape typed into the number field closes the dialog too
        QTest::keyClick(f.TirEdit, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(DrawFilePath(LotterySL)));
    }
};

QTEST_MAIN(TstTiragFrm)
#include "tst_tiragfrm.moc"
