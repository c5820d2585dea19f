// Large print on the real pages: Ctrl+"+" four times makes the entry and the
// game page 200%, where every control still lies whole inside its parent (the
// page scrolls instead), the tickets are drawn twice as large, and the scale
// comes back with the next start; Ctrl+0 gives back the page as it was.
#include "../shell/ShellFixture.h"
#include "AccessFixture.h"
#include "access/LargePrint.h"
#include "app/MainFrm.h"
#include "game/GameBoard.h"
#include "game/GamePage.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace access_fixture;

namespace {
qreal SizeOf(const QFont &F)
{
    return F.pointSizeF() > 0 ? F.pointSizeF() : F.pixelSize();
}
} // namespace

class TstLargePages : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> folder;
    std::unique_ptr<TMessageRecorder> quiet;
    std::unique_ptr<TMainFrm> frm;
    QTemporaryDir config;

    void start()
    {
        frm = std::make_unique<TMainFrm>();
        frm->show();
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    }
    // Controls shown on the page that their parent cuts: not whole inside it.
    QStringList cut(QWidget *Page)
    {
        QStringList out;
        for (QWidget *w : Page->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->isWindow() || !w->parentWidget() || w->size().isEmpty())
                continue;
            if (qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
                continue; // viewport, bars: the area's own
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget());
                area && area->viewport() == w->parentWidget())
                continue; // what scrolls inside a list
            if (!w->parentWidget()->rect().contains(w->geometry()))
                out.append(QLatin1String(w->metaObject()->className()) + u' ' + w->objectName());
        }
        return out;
    }
    void press(QWidget *At, Qt::Key Key, int Times = 1)
    {
        for (int i = 0; i < Times; ++i)
            QTest::keyClick(At, Key, Qt::ControlModifier);
        QTest::qWait(20); // the layouts settle
    }

private Q_SLOTS:
    void init()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.filePath("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.filePath("config"));
        QSettings(QStringLiteral("Morvane"), QStringLiteral("Tiravo2005")).clear();
        folder = std::make_unique<TShellFolder>();
        quiet = std::make_unique<TMessageRecorder>();
        quiet->Always = QMessageBox::Ok;
        Settings = TSettings();
        TDataFile f(DrawFilePath(LotterySL));
        f.WriteString("Title", "NomTir", "354");
        f.WriteString("Title", "DataTir", "18.09.2005");
        QVERIFY(AddTicket(f, Ticket("100001", KindA)));
        QVERIFY(AddTicket(f, Ticket("100002", KindB)));
    }
    void cleanup()
    {
        frm.reset();
        quiet.reset();
        folder.reset();
    }

    void gamePageAt200()
    {
        start();
        frm->MenuItem("IgraSLItem")->trigger();
        QLineEdit *field = frm->GamePageLogic()->NumberField();
        QWidget *page = field->window()->findChild<QWidget *>("GamePage");
        QVERIFY(page);
        const QStringList before = cut(page);
        const QFont font = field->font();
        press(field, Qt::Key_Plus, 4);
        QCOMPARE(SizeOf(field->font()), 2 * SizeOf(font));
        QCOMPARE(TLargePrint::Of(field)->Percent(), 200);
        QCOMPARE(frm->GamePageLogic()->Board()->Scale(), 200);
        QCOMPARE(cut(page).join("; "), before.join("; "));
        // The board scrolls in the tickets' units still.
        TGameBoard *board = frm->GamePageLogic()->Board();
        board->SetScrollPosition(8);
        QCOMPARE(board->ScrollPosition(), 8);
        QCOMPARE(board->verticalScrollBar()->value(), 16);
        frm.reset();
        // The next start keeps the page's scale.
        start();
        frm->MenuItem("IgraSLItem")->trigger();
        field = frm->GamePageLogic()->NumberField();
        QCOMPARE(TLargePrint::Of(field)->Percent(), 200);
        QCOMPARE(frm->GamePageLogic()->Board()->Scale(), 200);
        press(field, Qt::Key_0);
        QCOMPARE(frm->GamePageLogic()->Board()->Scale(), 100);
    }

    void entryPageAt200()
    {
        start();
        frm->MenuItem("BiletSLItem")->trigger();
        QWidget *page = frm->findChild<QWidget *>("EntryPage");
        QVERIFY(page);
        auto *number = frm->findChild<QLineEdit *>("Nom1Edit");
        const QRect at100 = number->geometry();
        const QStringList before = cut(page);
        press(number, Qt::Key_Plus, 4);
        QCOMPARE(number->geometry(), QRect(at100.topLeft() * 2, at100.size() * 2));
        QCOMPARE(cut(page).join("; "), before.join("; "));
        press(number, Qt::Key_0);
        QCOMPARE(number->geometry(), at100);
    }
};

TIRAVO_TEST_MAIN(TstLargePages)
#include "tst_largepages.moc"
