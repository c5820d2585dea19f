// Every text of every window stays readable under a desktop's dark palette:
// the program keeps its own light palette, and each text's colour against
// the ground it stands on has a contrast of at least 4.5:1 (3:1 for large
// text).
#include "ShellFixture.h"
#include "app/MainFrm.h"
#include "app/TiravoApplication.h"
#include "archive/ArhivFrm.h"
#include "entry/TiragFrm.h"
#include "game/WinFrm.h"
#include "generator/GenT.h"
#include "params/ParamFrm.h"
#include "update/FindNewFrm.h"
#include "widgets/AboutFrm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <functional>

namespace {

// Opens the program's windows one by one under the program's own palette, set over a dark one, and
// fails with a list of the texts that stand out too little. Before each row init sets the dark
// palette and then calls UseOwnPalette, and only after that does the row's factory build its
// window, so the window starts with the final colours. PoorTexts walks the widgets of the shown
// window, picks a text and a ground colour by the kind of widget, and measures the pair with
// Contrast, which rests on Luminance.
qreal Luminance(const QColor &C)
{
    const auto channel
        = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(C.redF()) + 0.7152 * channel(C.greenF()) + 0.0722 * channel(C.blueF());
}

// The order of the colours does not matter, as the lighter one always goes on top. The result runs
// from 1 for equal colours to 21 for black and white (1.05 / 0.05); the added 0.05 also keeps
// black from dividing by zero.
qreal Contrast(const QColor &A, const QColor &B)
{
    const qreal a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A palette as a dark desktop theme hands it over.
QPalette DarkDesktop()
{
    // setColor without a group sets the active, inactive and disabled colours alike. Roles not
    // named below keep their defaults.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The texts of a window that fall short, one line each.
QStringList PoorTexts(QWidget *Window)
{
    QStringList poor;
    for (QWidget *w : Window->findChildren<QWidget *>()) {
        // isVisibleTo leaves out the pages of the main window that are not the current one, which
        // is why each page has a row of its own. Disabled controls are grey on purpose and are not
        // measured.
        if (!w->isVisibleTo(Window) || !w->isEnabled())
            continue;
        QString text;
        // The widget's own roles are the starting point; the branches below replace them where the
        // text is painted with others.
        QPalette::ColorRole fg = w->foregroundRole(), bg = w->backgroundRole();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            text = l->text();
            // a label without its own ground stands on its parent's
            if (!l->autoFillBackground() && l->parentWidget())
                bg = l->parentWidget()->backgroundRole();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            text = b->text();
            fg = QPalette::ButtonText;
            bg = QPalette::Button;
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // An empty field is measured as well, with a word in place of its text, since what the
            // player types will have these colours.
            text = e->text().isEmpty() ? QStringLiteral("field") : e->text();
            fg = QPalette::Text;
            bg = QPalette::Base;
        } else if (qobject_cast<QAbstractItemView *>(w)) {
            // A view has no single text, so its object name fills in and also marks it in the
            // failure line.
            text = w->objectName();
            fg = QPalette::Text;
            bg = QPalette::Base;
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            text = g->title();
        }
        if (text.trimmed().isEmpty())
            continue;
        // A ground role other than the widget's own is looked up in the parent's palette, as for a
        // label that stands on a parent with another role.
        const QColor f = w->palette().color(fg),
                     b = (bg == w->backgroundRole() ? w->palette() : w->parentWidget()->palette()).color(bg);
        const qreal c = Contrast(f, b);
        // large text (18 points, or 14 bold) reads at 3:1
        const QFontInfo face(w->font());
        // At 96 dots per inch 18 points are 24 pixels and 14 points about 18.7, hence 19.
        // QFontInfo gives pixels whichever unit the font was set in.
        const bool large = face.pixelSize() >= 24 || (face.bold() && face.pixelSize() >= 19);
        // Grey #777777 on white gives about 4.48:1, so it is listed at normal size and passes as
        // large text.
        if (c < (large ? 3.0 : 4.5))
            poor << QStringLiteral("%1 \"%2\": %3 on %4 (%5:1)")
                        .arg(w->objectName(), text.left(30), f.name(), b.name())
                        .arg(c, 0, 'f', 1);
    }
    return poor;
}

} // namespace

using TMake = std::function<QWidget *()>;
// Lets a factory be stored as a column of test data.
Q_DECLARE_METATYPE(TMake)

class TstContrast : public QObject {
    Q_OBJECT
    std::unique_ptr<TShellFolder> FFolder;

private Q_SLOTS:
    void init()
    {
        FFolder = std::make_unique<TShellFolder>();
        // the desktop's theme comes first; the program puts its own over it
        QApplication::setPalette(DarkDesktop());
        UseOwnPalette();
    }
    // The window of a row is local to windows() and is already gone when its folder is removed.
    void cleanup() { FFolder.reset(); }

    void ownPalette()
    {
        // Without UseOwnPalette the Window role would still read #222020 from DarkDesktop.
        const QPalette own = QApplication::style()->standardPalette();
        for (const QPalette::ColorRole role : { QPalette::Window, QPalette::WindowText, QPalette::Base,
                 QPalette::Text, QPalette::Button, QPalette::ButtonText })
            QCOMPARE(QApplication::palette().color(role), own.color(role));
    }

    void windows_data()
    {
        // Rows hold factories and not windows, because the data function runs before init. The
        // TMake wrapper is needed as each lambda has a type of its own, while the column takes
        // exactly TMake.
        QTest::addColumn<TMake>("make");
        QTest::addColumn<int>("page"); // of the main window
        QTest::addRow("title page") << TMake([] { return new TMainFrm; }) << int(TMainFrm::TitlePage);
        QTest::addRow("entry page") << TMake([] { return new TMainFrm; }) << int(TMainFrm::EntryPage);
        QTest::addRow("game page") << TMake([] { return new TMainFrm; }) << int(TMainFrm::GamePage);
        QTest::addRow("new draw") << TMake([] { return new TTiragFrm(LotterySL); }) << -1;
        QTest::addRow("archive") << TMake([] { return new TArhivFrm; }) << -1;
        QTest::addRow("parameters") << TMake([] { return new TParamFrm; }) << -1;
        QTest::addRow("generator") << TMake([] { return new TGenTFrm; }) << -1;
        QTest::addRow("update check") << TMake([] { return new TFindNewFrm; }) << -1;
        QTest::addRow("winners") << TMake([] { return new TWinFrm; }) << -1;
        QTest::addRow("about") << TMake([] { return new TAboutFrm; }) << -1;
    }
    void windows()
    {
        QFETCH(TMake, make);
        QFETCH(int, page);
        std::unique_ptr<QWidget> window(make());
        // The cast holds only because rows with a page make a TMainFrm; a row for any other window
        // must give -1.
        if (page >= 0)
            static_cast<TMainFrm *>(window.get())->ShowPage(page);
        // Showing comes before measuring, so that the style has settled fonts and palettes by
        // then.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList poor = PoorTexts(window.get());
        QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1Char('\n'))));
    }
};

TIRAVO_TEST_MAIN(TstContrast)
#include "tst_contrast.moc"
