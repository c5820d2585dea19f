// Alt+letter reaches every menu item and every button: each carries a
// mnemonic, and no two in one menu or one window are alike (Qt would then
// pick neither).
#include "ShellFixture.h"
#include "app/MainFrm.h"
#include "archive/ArhivFrm.h"
#include "entry/ImportFrm.h"
#include "entry/TicketImport.h"
#include "entry/TiragFrm.h"
#include "game/WinFrm.h"
#include "generator/GenT.h"
#include "params/ParamFrm.h"
#include "stats/StatsFrm.h"
#include "update/FindNewFrm.h"
#include "widgets/AboutFrm.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <functional>

namespace {

// The letter after a single "&", lower case; null when there is none.
QChar Mnemonic(const QString &Text)
{
    for (int i = 0; i + 1 < Text.size(); ++i)
        if (Text[i] == QLatin1Char('&')) {
            if (Text[i + 1] != QLatin1Char('&'))
                return Text[i + 1].toLower();
            ++i;
        }
    return {};
}

// One line for each text without a mnemonic and each mnemonic taken twice.
QStringList Faults(
    const QList<QPair<QString, QString>> &NamesAndTexts, bool EveryOne = true, bool Twice = true)
{
    QStringList faults;
    QHash<QChar, QString> taken;
    for (const auto &[name, text] : NamesAndTexts) {
        const QChar m = Mnemonic(text);
        if (m.isNull()) {
            if (EveryOne)
                faults << QStringLiteral("%1 \"%2\": no mnemonic").arg(name, text);
            continue;
        }
        if (Twice && taken.contains(m))
            faults << QStringLiteral("%1 \"%2\": \"%3\" also on %4").arg(name, text, m, taken[m]);
        taken.insert(m, name);
    }
    return faults;
}

QList<QPair<QString, QString>> Items(const QWidget *Menu)
{
    QList<QPair<QString, QString>> items;
    for (const QAction *a : Menu->actions())
        if (!a->isSeparator() && a->isVisible())
            items.append({ a->objectName(), a->text() });
    return items;
}

// Every button of a window in sight (a radio button's choice is reached by
// the arrows within its group and needs none), with the menu bar's items.
QStringList WindowFaults(QWidget *Window)
{
    QList<QPair<QString, QString>> all, radios;
    for (const QMenuBar *bar : Window->findChildren<QMenuBar *>())
        if (bar->isVisibleTo(Window))
            all += Items(bar);
    for (const QAbstractButton *b : Window->findChildren<QAbstractButton *>()) {
        const QString plain = QString(b->text()).remove(QLatin1Char('&'));
        // the tour buttons "I" to "V" and the number buttons are keys of their own
        static const QRegularExpression word(QStringLiteral("\\p{L}")), tour(QStringLiteral("^[IVX]+$"));
        if (!b->isVisibleTo(Window) || !plain.contains(word) || plain.contains(tour))
            continue;
        (qobject_cast<const QRadioButton *>(b) ? radios : all).append({ b->objectName(), b->text() });
    }
    return Faults(all, true, false) + Faults(all + radios, false);
}

// Alt with a Russian letter, as the keyboard sends it.
void AltLetter(QWidget *Window, char16_t Letter)
{
    const QString text(QChar { Letter });
    const auto key = Qt::Key(text.toUpper().at(0).unicode());
    QTest::sendKeyEvent(QTest::Press, Window, key, text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, Window, key, text, Qt::AltModifier);
}

} // namespace

using TMake = std::function<QWidget *()>;
Q_DECLARE_METATYPE(TMake)

class TstMnemonics : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;

private Q_SLOTS:
    void init()
    {
        FFolder = std::make_unique<TShellFolder>();
        // both draws there, so that every lottery item is in sight
        TShellFolder::WriteDraw(LotterySL, QStringLiteral("354"));
        TShellFolder::WriteDraw(LotteryVL, QStringLiteral("A&B"));
        TShellFolder::WriteArchive();
    }
    void cleanup() { FFolder.reset(); }

    void menus()
    {
        TMainFrm frm;
        QStringList faults;
        for (const QMenuBar *bar : frm.findChildren<QMenuBar *>())
            faults += Faults(Items(bar));
        for (const QMenu *menu : frm.findChildren<QMenu *>()) {
            // the archive's draws are a list, chosen by the arrows
            if (menu->objectName().startsWith(QLatin1String("Load")))
                continue;
            faults += Faults(Items(menu));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // a draw's own "&" is shown as it is
        QCOMPARE(frm.MenuItem(QStringLiteral("TiragVLItem"))->text(), QStringLiteral("&Тираж A&&B"));
    }

    // The letter itself works: Alt+Т is "Отмена" of the new draw's dialog,
    // Alt+С opens the lottery's menu.
    void altLetter()
    {
        TTiragFrm dialog(LotterySL);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        AltLetter(&dialog, u'т');
        QTRY_COMPARE(rejected.count(), 1);

        TMainFrm frm;
        frm.show();
        QApplication::setActiveWindow(&frm);
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        AltLetter(&frm, u'с');
        QTRY_VERIFY(frm.SubMenu(QStringLiteral("SLMnu"))->isVisible());
    }

    void windows_data()
    {
        QTest::addColumn<TMake>("make");
        QTest::addColumn<int>("page"); // of the main window; -1 a dialog, 10+ a tab of it
        QTest::addRow("title page") << TMake([] { return new TMainFrm; }) << int(TMainFrm::TitlePage);
        QTest::addRow("entry page") << TMake([] { return new TMainFrm; }) << int(TMainFrm::EntryPage);
        QTest::addRow("game page") << TMake([] { return new TMainFrm; }) << int(TMainFrm::GamePage);
        QTest::addRow("new draw") << TMake([] { return new TTiragFrm(LotterySL); }) << -1;
        QTest::addRow("archive") << TMake([] { return new TArhivFrm; }) << -1;
        QTest::addRow("parameters") << TMake([] { return new TParamFrm; }) << -1;
        QTest::addRow("generator") << TMake([] { return new TGenTFrm; }) << -1;
        QTest::addRow("generator, second tab") << TMake([] { return new TGenTFrm; }) << 11;
        QTest::addRow("update check") << TMake([] { return new TFindNewFrm; }) << -1;
        QTest::addRow("winners") << TMake([] { return new TWinFrm; }) << -1;
        QTest::addRow("about") << TMake([] { return new TAboutFrm; }) << -1;
        QTest::addRow("statistics") << TMake([] { return new TStatsFrm(nullptr, LotterySL); }) << -1;
        QTest::addRow("import preview") << TMake([] {
            // a ticket twice, so that the box for repeats is in sight
            QFile f(QStringLiteral(TIRAVO_IMPORT_DATA "/sl_utf8.txt"));
            f.open(QIODevice::ReadOnly);
            const QString text = DecodeImportText(f.readAll());
            const QString first = text.section(QLatin1Char('\n'), 0, 0);
            return new TImportFrm(LotterySL, ParseTickets(LotterySL, QString(), first + '\n' + first + '\n'));
        }) << -1;
    }
    void windows()
    {
        QFETCH(TMake, make);
        QFETCH(int, page);
        std::unique_ptr<QWidget> window(make());
        if (page >= 0 && page < 10)
            static_cast<TMainFrm *>(window.get())->ShowPage(page);
        if (page >= 10)
            for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
                tabs->setCurrentIndex(page - 10);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList faults = WindowFaults(window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

TIRAVO_TEST_MAIN(TstMnemonics)
#include "tst_mnemonics.moc"
