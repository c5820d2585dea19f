/*
 * Opens Qt's text question, file and folder dialogs, a file system model and a line edit's context
 * menu under TTiravoApplication, and compares their texts with expected Russian and unwanted
 * English ones. The dialog calls block until the dialog closes, so a timer queued beforehand reads
 * the texts and closes the dialog from inside its own event loop. Only then does the call return
 * and the comparison begin. The application object must exist before any of these widgets, so main
 * creates it first.
 */
#include "app/TiravoApplication.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Qt's own dialogs under the program's application object: their buttons,
// labels and menus must come out Russian, as the rest of the program.
class TstQtRussian : public QObject {
    Q_OBJECT

    // Texts of the visible buttons and labels of the active modal dialog, then closes it.
    static QStringList TextsOfModal()
    {
        QStringList texts;
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return texts;
        // findChildren searches the whole tree, so buttons nested in a button box are found too;
        // hidden ones are skipped because the user never sees them.
        for (const QPushButton *b : w->findChildren<QPushButton *>())
            if (b->isVisible())
                texts << b->text().remove(QLatin1Char('&'));
        for (const QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible())
                texts << l->text().remove(QLatin1Char('&'));
        // Closing ends the dialog's event loop and lets the blocked call return, so the texts must
        // be gathered before this.
        w->close();
        return texts;
    }

    // Runs Open, which shows a modal dialog, and collects the dialog's texts.
    template <class F> static QStringList TextsOf(F &&Open)
    {
        QStringList texts;
        bool seen = false;
        std::function<void()> poll;
        poll = [&] {
            if (QApplication::activeModalWidget()) {
                seen = true;
                texts = TextsOfModal();
            } else {
                // The dialog may not be up yet when the timer fires, so look again in 10 ms.
                QTimer::singleShot(10, poll);
            }
        };
        // Must be queued before Open, which does not return while the dialog is up.
        QTimer::singleShot(0, poll);
        Open();
        return seen ? texts : QStringList { QStringLiteral("<no dialog>") };
    }

private Q_SLOTS:
    void dialogsSpeakRussian_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The prize box of the game page asks with QInputDialog::getText the same way.
        QTest::newRow("text question")
            << "input" << QStringList { "OK", "Отмена" } << QStringList { "Cancel" };
        QTest::newRow("open file") << "open" << QStringList { "Открыть", "Отмена", "Имя файла:" }
                                   << QStringList { "Open", "Cancel",
                                          "File name:", "Look in:", "Files of type:" };
        QTest::newRow("choose folder") << "folder" << QStringList { "Отмена" }
                                       << QStringList { "Choose", "Cancel", "Directory:", "Look in:" };
    }
    void dialogsSpeakRussian()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QStringList texts = TextsOf([&] {
            // A native dialog has no Qt child widgets to read the texts from.
            const auto options = QFileDialog::DontUseNativeDialog;
            if (dialog == "input")
                QInputDialog::getText(nullptr, QString(), QStringLiteral("Сумма выигрыша:"));
            else if (dialog == "open")
                QFileDialog::getOpenFileName(nullptr, QStringLiteral("Звук"), QDir::tempPath(),
                    QStringLiteral("Звуки (*.wav)"), nullptr, options);
            else
                QFileDialog::getExistingDirectory(
                    nullptr, QStringLiteral("Папка"), QDir::tempPath(), QFileDialog::ShowDirsOnly | options);
        });
        for (const QString &t : present)
            QVERIFY2(texts.contains(t), qPrintable(t + " not in " + texts.join(" | ")));
        // contains compares whole entries, so "Open" matches only a text that is exactly "Open",
        // not a longer one holding it.
        for (const QString &t : absent)
            QVERIFY2(!texts.contains(t), qPrintable(t + " in " + texts.join(" | ")));
    }

    // The file dialog's "Тип" column.
    void fileKindsSpeakRussian()
    {
        QFileSystemModel model;
        const QModelIndex folder = model.index(QDir::tempPath());
        QCOMPARE(model.type(folder), QStringLiteral("Папка"));
    }

    // Copy and paste in every field of the program.
    void fieldMenuSpeaksRussian()
    {
        QLineEdit edit(QStringLiteral("123"));
        // The caller owns the menu; declared after edit, it is destroyed first.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        QVERIFY2(texts.contains("Копировать") && texts.contains("Вставить"), qPrintable(texts.join(" | ")));
        QVERIFY2(!texts.contains("Copy") && !texts.contains("Paste"), qPrintable(texts.join(" | ")));
    }
};

int main(int argc, char **argv)
{
    TTiravoApplication app(argc, argv);
    TstQtRussian tc;
    // qExec returns the number of failed tests, so the exit code is zero only when all pass.
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_qtrussian.moc"
