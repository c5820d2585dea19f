// Every dialog of a fixed size: its caption as it stands (none for the winners
// dialog and the about box), a fixed client size, and a title bar with the
// close button alone.
#include "ShellFixture.h"
#include "archive/ArhivFrm.h"
#include "entry/TiragFrm.h"
#include "game/WinFrm.h"
#include "generator/GenT.h"
#include "params/ParamFrm.h"
#include "shell/FixedDialog.h"
#include "update/FindNewFrm.h"
#include "widgets/AboutFrm.h"

#include <functional>

using TMake = std::function<QDialog *()>;
Q_DECLARE_METATYPE(TMake)

class TstDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;

private Q_SLOTS:
    void init() { FFolder = std::make_unique<TShellFolder>(); }
    void cleanup() { FFolder.reset(); }

    void fixedDialog_data()
    {
        QTest::addColumn<TMake>("make");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addRow("new draw") << TMake([] { return new TTiragFrm(LotterySL); }) << "Ввод нового тиража"
                                  << QSize(232, 118);
        QTest::addRow("archive") << TMake([] { return new TArhivFrm; }) << "Архив тиражей" << QSize(242, 316);
        QTest::addRow("parameters") << TMake([] { return new TParamFrm; }) << "Параметры программы"
                                    << QSize(487, 453);
        QTest::addRow("generator") << TMake([] { return new TGenTFrm; }) << "Генератор билетов"
                                   << QSize(542, 238);
        QTest::addRow("update check")
            << TMake([] { return new TFindNewFrm; }) << "Проверка наличия новой версии"
            << QSize(352, -1); // its height follows its form
        QTest::addRow("winners") << TMake([] { return new TWinFrm; }) << QString() << QSize(292, 246);
        QTest::addRow("about") << TMake([] { return new TAboutFrm; }) << QString() << QSize(303, 208);
    }
    void fixedDialog()
    {
        QFETCH(TMake, make);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        std::unique_ptr<QDialog> dlg(make());
        // no caption shows as a blank, not as the program's name
        QCOMPARE(dlg->windowTitle(), caption.isEmpty() ? QStringLiteral(" ") : caption);
        const Qt::WindowFlags f = dlg->windowFlags();
        QCOMPARE(f & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(f & Qt::WindowTitleHint);
        QVERIFY(f & Qt::WindowCloseButtonHint);
        // without it Qt hands the window manager its default buttons
        QVERIFY(f & Qt::CustomizeWindowHint);
        QVERIFY(!(f
            & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint
                | Qt::WindowFullscreenButtonHint)));
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
        QCOMPARE(dlg->width(), size.width());
        if (size.height() > 0)
            QCOMPARE(dlg->height(), size.height());
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QCOMPARE(dlg->windowFlags(), f);
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
    }
};

TIRAVO_TEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
