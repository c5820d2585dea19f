// Every control a player can reach on the pages of the real main window has
// a name a screen reader says, and the painted ticket board is a list of
// tickets: what the accessibility bridge would hand to Orca, read offscreen.
#include "../shell/ShellFixture.h"
#include "AccessFixture.h"
#include "access/Announcer.h"
#include "access/ControlNames.h"
#include "access/OwnAccessible.h"
#include "app/MainFrm.h"
#include "game/BoardAccessible.h"
#include "game/GameBoard.h"
#include "game/GamePage.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QAccessible>
#include <QAction>
#include <QTest>

using namespace access_fixture;

class TstPageNames : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> folder;
    std::unique_ptr<TMessageRecorder> quiet;
    std::unique_ptr<TMainFrm> frm;

    // The reachable controls of the shown page that say nothing, described
    // by class and object name for the failure message.
    QStringList unnamed()
    {
        NameControls(frm.get());
        QStringList out;
        for (QWidget *w : frm->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(frm.get()) || w->focusPolicy() == Qt::NoFocus || w->isWindow())
                continue;
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
                area && area->viewport() == w)
                continue;
            if (SpokenName(w).isEmpty())
                out.append(QLatin1String(w->metaObject()->className()) + u' ' + w->objectName());
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        InstallAccessibleFactory();
        InstallBoardAccessible();
    }
    void init()
    {
        folder = std::make_unique<TShellFolder>();
        quiet = std::make_unique<TMessageRecorder>();
        quiet->Always = QMessageBox::Ok;
        Settings = TSettings();
        TDataFile f(DrawFilePath(LotterySL));
        f.WriteString("Title", "NomTir", "354");
        f.WriteString("Title", "DataTir", "18.09.2005");
        QVERIFY(AddTicket(f, Ticket("100001", KindA)));
        QVERIFY(AddTicket(f, Ticket("100002", KindB)));
        frm = std::make_unique<TMainFrm>();
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    }
    void cleanup()
    {
        frm.reset();
        quiet.reset();
        folder.reset();
    }

    void titlePage() { QCOMPARE(unnamed(), QStringList()); }

    void entryPage()
    {
        frm->MenuItem("BiletSLItem")->trigger();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::EntryPage));
        QCOMPARE(unnamed().join(", "), QString());
    }

    void gamePage()
    {
        frm->MenuItem("IgraSLItem")->trigger();
        QCOMPARE(frm->CurrentPage(), int(TMainFrm::GamePage));
        QCOMPARE(unnamed().join(", "), QString());
        TGameBoard *board = frm->GamePageLogic()->Board();
        ForgetForeignInterface(board);
        QAccessibleInterface *b = QAccessible::queryAccessibleInterface(board);
        QCOMPARE(b->childCount(), 2);
        QCOMPARE(b->child(1)->text(QAccessible::Name), QStringLiteral("Билет №100002"));
    }
};

TIRAVO_TEST_MAIN(TstPageNames)
#include "tst_pagenames.moc"
