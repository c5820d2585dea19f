// The winners dialog and the prize column: the number texts of the column, the
// dialog's controls, the sum box and its words, and the whole announcement
// shown modally and answered from inside its loop.
#include "../shell/ShellFixture.h"

#include "game/Prize.h"
#include "game/WinFrm.h"
#include "shell/MessageBox.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(QLocale)

namespace {
// Writes fractions with a comma, where the C locale uses a point; the prize tests run under both.
const QLocale Russian(QLocale::Russian, QLocale::Russia);

// Types Text key by key, Cyrillic too (keyClicks takes Latin-1 only).
void Type(QWidget *W, const QString &Text)
{
    for (const QChar c : Text) {
        const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, W, key, QString(c), Qt::NoModifier);
    }
}

// How a test leaves the dialog.
enum TLeave { ClickOk, PressEnter, CloseButton, PressEscape };

// Every way out goes through a real user event or close(), not through done(), so the dialog's own
// handling of Enter, Escape and the close button is what gets tested.
void Leave(TWinFrm &Dlg, TLeave How)
{
    switch (How) {
    case ClickOk:
        QTest::mouseClick(Dlg.OkBtn, Qt::LeftButton);
        break;
    case PressEnter:
        QTest::keyClick(Dlg.Edit1, Qt::Key_Return);
        break;
    case CloseButton:
        Dlg.close();
        break;
    case PressEscape: // does nothing: the typed sum stays, Enter still takes it
        QTest::keyClick(Dlg.Edit1, Qt::Key_Escape);
        if (Dlg.isVisible())
            QTest::keyClick(Dlg.Edit1, Qt::Key_Return);
        break;
    }
}

// Answers the next winners dialog: clears the sum box and types Typed into it
// (a null Typed leaves the "0"), notes what the dialog showed, leaves it. A
// dialog still open after that is closed so that a failing test cannot hang.
struct TAnswer {
    QString Typed;
    TLeave How = ClickOk;
    bool Shown = false;
    bool Modal = false;
    QString Memo;
    QString Words;

    explicit TAnswer(const QString &T, TLeave H)
        : Typed(T)
        , How(H)
    {
        TWinFrm::OnShown = [this](TWinFrm &dlg) {
            Shown = true;
            Modal = QApplication::activeModalWidget() == &dlg;
            Memo = dlg.WinMemo->toPlainText();
            // Null and empty differ here: a null Typed leaves the box as it opened, while an empty
            // one clears it and types nothing, which is how the test of an empty sum is made.
            if (!Typed.isNull()) {
                dlg.Edit1->clear();
                Type(dlg.Edit1, Typed);
            }
            // The words are read after typing and before leaving, so they belong to the typed sum
            // and the dialog is still open.
            Words = dlg.Memo1->toPlainText();
            Leave(dlg, How);
            // The result -1 is neither Accepted nor Rejected, so a forced end does not pass for a
            // normal one.
            if (dlg.isVisible())
                dlg.done(-1);
        };
    }
    ~TAnswer() { TWinFrm::OnShown = {}; }
};
} // namespace

class TstWinFrm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The C locale is set before each test, so results do not depend on the machine; tests that
    // need another one set it themselves and cleanup puts C back.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        TWinFrm::OnShown = {};
    }

    // The rows fix the form of a prize: up to 15 significant digits, the decimal sign of the
    // locale, no thousands separator, and an exponent from 1e15 up and below 0.00001. The sum 0.1
    // + 0.2 carries a tiny binary error that the 15 digits round away.
    void formatPrize_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const QLocale c = QLocale::c();
        QTest::newRow("whole") << c << 1500.0 << "1500";
        QTest::newRow("fraction, C") << c << 1500.5 << "1500.5";
        QTest::newRow("fraction, Russian") << Russian << 1500.5 << "1500,5";
        QTest::newRow("no thousands separator") << Russian << 1234567.25 << "1234567,25";
        QTest::newRow("zero") << c << 0.0 << "0";
        QTest::newRow("negative zero") << c << -0.0 << "0";
        QTest::newRow("negative") << Russian << -2.5 << "-2,5";
        QTest::newRow("binary noise rounded away") << c << 0.1 + 0.2 << "0.3";
        QTest::newRow("15 digits") << c << 123456789012345.0 << "123456789012345";
        QTest::newRow("1e15 in exponent form") << c << 1e15 << "1E15";
        // The value is below 1e15 but has 16 digits. Rounded to 15 it becomes 1e15, so the choice
        // of form has to go by the rounded value.
        QTest::newRow("rounding carries to 1e15") << c << 999999999999999.9 << "1E15";
        QTest::newRow("0.00001 stays plain") << Russian << 0.00001 << "0,00001";
        QTest::newRow("0.0000123 stays plain") << c << 0.0000123 << "0.0000123";
        QTest::newRow("below 0.00001") << Russian << 0.0000015 << "1,5E-6";
        QTest::newRow("large with fraction") << Russian << 2.5e20 << "2,5E20";
    }
    void formatPrize()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QCOMPARE(FormatPrize(value), text);
        // What the column writes it reads back.
        double back = 0;
        QVERIFY(ReadPrize(text, &back));
        // The value read back is compared with the number in the text and not with the original,
        // since the text may already be rounded. The comma is turned into a point for std::stod:
        // "1500,5" becomes 1500.5.
        QCOMPARE(back, std::stod(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toStdString()));
    }

    // A point is read under the Russian locale too, but a comma under C is refused. Thousands
    // separators are refused in every locale tried, so "1,500" is taken neither as 1500 nor as
    // 1.5.
    void readPrize_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        const QLocale c = QLocale::c();
        QTest::newRow("whole") << c << "5000" << true << 5000.0;
        QTest::newRow("blanks around") << c << " 7 " << true << 7.0;
        QTest::newRow("Russian comma") << Russian << "12,5" << true << 12.5;
        QTest::newRow("C point in a Russian locale") << Russian << "12.5" << true << 12.5;
        QTest::newRow("comma in the C locale") << c << "12,5" << false << 0.0;
        QTest::newRow("thousands with a blank") << Russian << "1 500" << false << 0.0;
        QTest::newRow("thousands with a comma")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "1,500" << false << 0.0;
        QTest::newRow("trailing letter") << Russian << "12,5x" << false << 0.0;
        QTest::newRow("empty") << c << "" << false << 0.0;
        QTest::newRow("blank") << c << "  " << false << 0.0;
        QTest::newRow("letters") << c << "abc" << false << 0.0;
        QTest::newRow("infinity") << c << "inf" << false << 0.0;
        QTest::newRow("not a number") << c << "nan" << false << 0.0;
        // 400 nines exceed the largest double, about 1.8e308, and must be refused like text that
        // is no number.
        QTest::newRow("overflow") << c << QString(400, QLatin1Char('9')) << false << 0.0;
    }
    void readPrize()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QLocale::setDefault(locale);
        // The -1 is a marker: after a refusal it must still be there, so a caller can keep a
        // default in the variable. A null pointer is allowed when only the answer matters.
        double v = -1;
        QCOMPARE(ReadPrize(text, &v), ok);
        QCOMPARE(v, ok ? value : -1.0); // untouched on failure
        QCOMPARE(ReadPrize(text, nullptr), ok);
    }

    // An empty old prize takes the sum exactly as typed, so "007" stays "007". Otherwise both are
    // added as numbers and written anew, which is why "0100" plus "0" gives "100". An old text
    // that is no number counts as 0, while a bad sum leaves the old text alone.
    void addPrize_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("result");
        const QLocale c = QLocale::c();
        QTest::newRow("empty old takes the sum") << c << ""
                                                 << "5000"
                                                 << "5000";
        QTest::newRow("empty old takes it as typed") << c << ""
                                                     << "007"
                                                     << "007";
        QTest::newRow("empty old takes 0") << c << ""
                                           << "0"
                                           << "0";
        QTest::newRow("added") << c << "5000"
                               << "6000"
                               << "11000";
        QTest::newRow("1000 and 5000") << c << "1000"
                                       << "5000"
                                       << "6000";
        QTest::newRow("nine digits plain") << c << "123456789"
                                           << "1"
                                           << "123456790";
        QTest::newRow("leading zeros dropped") << c << "0100"
                                               << "0"
                                               << "100";
        QTest::newRow("fraction, C") << c << "1500.5"
                                     << "0.25"
                                     << "1500.75";
        QTest::newRow("fraction, Russian") << Russian << "1500,5"
                                           << "100"
                                           << "1600,5";
        QTest::newRow("old that is no number counts 0") << c << "abc"
                                                        << "5000"
                                                        << "5000";
        QTest::newRow("sum that is no number keeps old") << c << "1000"
                                                         << ""
                                                         << "1000";
        QTest::newRow("sum out of range keeps old")
            << c << "1000" << QString(400, QLatin1Char('9')) << "1000";
        // Each part is a valid double of 1e308, but their total of 2e308 is beyond the largest
        // one, so the old prize must stay as it was.
        QTest::newRow("total out of range keeps old") << c << "1E308"
                                                      << "1" + QString(308, QLatin1Char('0')) << "1E308";
    }
    void addPrize()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, old);
        QFETCH(QString, sum);
        QFETCH(QString, result);
        QLocale::setDefault(locale);
        QCOMPARE(AddPrize(old, sum), result);
    }

    // A width and height of 0 mean that only the position is checked, because a label's size
    // follows its font. The panels stack without a gap: heights 205 and 41 make the 246 of the
    // window.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place"); // an empty size: the control's own
        QTest::addColumn<QString>("text");
        QTest::newRow("Panel1") << "Panel1"
                                << "WinFrm" << QRect(0, 0, 292, 205) << "";
        QTest::newRow("RxLabel1") << "RxLabel1"
                                  << "Panel1" << QRect(77, 13, 0, 0) << "СТОП  ИГРА !";
        QTest::newRow("GroupBox1") << "GroupBox1"
                                   << "Panel1" << QRect(5, 48, 280, 58) << " Выйгрышные билеты ";
        // The 39 blanks leave room in the label for Edit1, which lies over them from x 152; look()
        // checks this with the actual font.
        QTest::newRow("Label1") << "Label1"
                                << "Panel1" << QRect(9, 114, 0, 0)
                                << "Введите сумму выигрыша" + QString(39, QLatin1Char(' ')) + "руб.";
        QTest::newRow("Edit1") << "Edit1"
                               << "Panel1" << QRect(152, 110, 98, 21) << "0";
        QTest::newRow("Memo1") << "Memo1"
                               << "Panel1" << QRect(5, 136, 279, 63) << "";
        QTest::newRow("Panel2") << "Panel2"
                                << "WinFrm" << QRect(0, 205, 292, 41) << "";
        QTest::newRow("OkBtn") << "OkBtn"
                               << "Panel2" << QRect(108, 8, 75, 25) << "OK";
    }
    // Each control is found by its object name, so the names are part of what is tested. Its
    // position is relative to the parent, which is why the parent is checked first.
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        TWinFrm dlg;
        auto *w = dlg.findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->pos(), place.topLeft());
        if (!place.isEmpty())
            QCOMPARE(w->size(), place.size());
        // Panels match none of the casts and leave shown empty, as their rows expect. The "&" is
        // taken out of the button text because it only marks the shortcut letter.
        QString shown;
        if (auto *l = qobject_cast<QLabel *>(w))
            shown = l->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            shown = e->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            shown = g->title();
        else if (auto *b = qobject_cast<QPushButton *>(w))
            shown = b->text().remove(QLatin1Char('&'));
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            shown = m->toPlainText();
        QCOMPARE(shown, text);
        // Nothing sticks out of the window.
        QVERIFY(dlg.rect().contains(QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size())));
    }

    void look()
    {
        TWinFrm dlg;
        QCOMPARE(dlg.size(), QSize(292, 246));
        // Equal minimum and maximum sizes keep the user from resizing the window, so the fixed
        // places of the controls hold.
        QCOMPARE(dlg.minimumSize(), QSize(292, 246));
        QCOMPARE(dlg.maximumSize(), QSize(292, 246));
        QVERIFY(dlg.windowTitle().trimmed().isEmpty()); // blank, not the program's name
        const Qt::WindowFlags f = dlg.windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f
            & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                | Qt::WindowContextHelpButtonHint)));

        QCOMPARE(dlg.RxLabel1->font().pixelSize(), 21);
        QVERIFY(dlg.RxLabel1->font().bold());
        QCOMPARE(dlg.RxLabel1->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(dlg.RxLabel1->ShadowSize, 2);
        // Both copies of the text fit the label.
        const QSize text = QFontMetrics(dlg.RxLabel1->font()).size(Qt::TextSingleLine, dlg.RxLabel1->text());
        // The shadow copy is offset by ShadowSize, 2 pixels, so the label must be that much larger
        // than its text both ways or the copy would be cut.
        QCOMPARE(dlg.RxLabel1->size(), text + QSize(2, 2));

        QCOMPARE(dlg.WinMemo->parentWidget(), dlg.GroupBox1);
        QVERIFY(dlg.WinMemo->isReadOnly());
        QVERIFY(!dlg.Memo1->isReadOnly());
        const QColor face = QApplication::palette().color(QPalette::Button);
        QCOMPARE(dlg.WinMemo->palette().color(QPalette::Base), face);
        QCOMPARE(dlg.Memo1->palette().color(QPalette::Base), face);
        QVERIFY(dlg.OkBtn->isDefault());

        // The sum box stands between the words and "руб." of the label.
        const QFontMetrics fm(dlg.Label1->font());
        const QString label = dlg.Label1->text();
        const int wordsEnd = dlg.Label1->x() + fm.horizontalAdvance(QStringLiteral("Введите сумму выигрыша"));
        // Leaving off the last four characters, "руб.", gives the width of all before them, which
        // is the place where that word starts. It must lie to the right of the sum box, and the
        // leading words must end to the left of it.
        const int roubles = dlg.Label1->x() + fm.horizontalAdvance(label.left(label.size() - 4));
        QVERIFY2(wordsEnd < dlg.Edit1->x(), qPrintable(QString::number(wordsEnd)));
        QVERIFY2(roubles > dlg.Edit1->geometry().right(), qPrintable(QString::number(roubles)));
        QCOMPARE(dlg.Label1->width(), fm.horizontalAdvance(label));

        // Words appear only once the dialog is shown.
        QCOMPARE(dlg.Memo1->toPlainText(), QString());
        // Showing the dialog fills the words from the initial "0", so an untouched dialog already
        // reads "Ноль рублей.".
        dlg.show();
        QCOMPARE(dlg.Memo1->toPlainText(), QStringLiteral("Ноль рублей."));
    }

    // The list of winners shows whole lines: four winners fit at once, more
    // than the box holds scroll, and the scroll bar says so.
    void winnersFitOrScroll_data()
    {
        QTest::addColumn<int>("winners");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one") << 1 << false;
        QTest::newRow("four") << 4 << false;
        QTest::newRow("six") << 6 << false;
        QTest::newRow("nine") << 9 << true;
        QTest::newRow("thirty") << 30 << true;
    }
    // The tickets look like 101000.1, 101001.2, 101002.3, 101003.1, all of one length, so the
    // number of winners alone decides how many lines the text takes.
    void winnersFitOrScroll()
    {
        QFETCH(int, winners);
        QFETCH(bool, scrolls);
        TWinFrm dlg;
        QStringList tickets;
        for (int i = 0; i < winners; ++i)
            tickets << QStringLiteral("10%1.%2").arg(1000 + i, 4, 10, QLatin1Char('0')).arg(i % 3 + 1);
        dlg.WinMemo->setPlainText(WinnersLine(tickets));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QPlainTextEdit *memo = dlg.WinMemo;
        const int line = QFontMetrics(memo->font()).lineSpacing();
        const int margin = int(memo->document()->documentMargin());
        // no line cut in half
        QCOMPARE((memo->viewport()->height() - 2 * margin - 1) % line, 0);
        QVERIFY(memo->viewport()->height() >= 2 * line);
        // The scroll range may settle only after some events have run, so it is polled. Once it is
        // right, the visibility of the bar can be compared directly.
        QTRY_COMPARE(memo->verticalScrollBar()->maximum() > 0, scrolls);
        QCOMPARE(memo->verticalScrollBar()->isVisible(), scrolls);
        // inside its box, below the box's caption
        QVERIFY(dlg.GroupBox1->contentsRect().contains(memo->geometry()));
        // scrolled to the end, the last winner is in sight
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        // The cursor at the end of the document marks the last winner; its rectangle must be
        // inside the viewport when the bar is at its maximum.
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRect(end)));
    }

    // Typed characters other than digits are dropped one by one while the digits around them stay,
    // so "1a2Жb1" gives 121. An empty box has no words.
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("digits") << "121" << 0 << "121"
                                << "Сто двадцать один рубль.";
        QTest::newRow("letters dropped") << "1a2Жb1" << 0 << "121"
                                         << "Сто двадцать один рубль.";
        QTest::newRow("letters only") << "abc" << 0 << ""
                                      << "";
        QTest::newRow("blanks and signs dropped") << "5 000,-+." << 0 << "5000"
                                                  << "Пять тысяч рублей.";
        QTest::newRow("backspace") << "123" << 1 << "12"
                                   << "Двенадцать рублей.";
        QTest::newRow("backspace to empty") << "7" << 1 << ""
                                            << "";
        // 2147483648 is one more than the largest signed 32-bit number, so the words must come
        // from a wider type. From the next rows on the box keeps the digits, but the words stay
        // empty.
        QTest::newRow("beyond 32 bits") << "2147483648" << 0 << "2147483648"
                                        << "Два миллиарда сто сорок семь миллионов четыреста восемьдесят три "
                                           "тысячи шестьсот сорок восемь рублей.";
        QTest::newRow("too long for words") << "1000000000000" << 0 << "1000000000000"
                                            << "";
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 0 << "99999999999999999999"
                                        << "";
    }
    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QFETCH(QString, text);
        QFETCH(QString, words);
        // Records any message box, so that the last check can show that none of the typed input
        // raised one.
        TMessageRecorder boxes;
        TWinFrm dlg;
        dlg.show();
        dlg.Edit1->clear();
        Type(dlg.Edit1, typed);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(dlg.Edit1, Qt::Key_Backspace);
        QCOMPARE(dlg.Edit1->text(), text);
        QCOMPARE(dlg.Memo1->toPlainText(), words);
        QVERIFY(dlg.isVisible()); // no key of these closes it
        QCOMPARE(boxes.Requests.size(), 0);
    }

    // A paste is taken or refused as a whole, unlike typing: "15 000 руб." leaves the box empty
    // and does not become 15000.
    void paste_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "15000"
                                << "15000";
        QTest::newRow("with letters refused") << "15 000 руб."
                                              << "";
    }
    void paste()
    {
        QFETCH(QString, clip);
        QFETCH(QString, text);
        TWinFrm dlg;
        dlg.show();
        // The box opens with "0", so it is emptied first; otherwise a refused paste would leave
        // that "0" and not the empty text expected.
        dlg.Edit1->clear();
        QGuiApplication::clipboard()->setText(clip);
        dlg.Edit1->paste();
        QCOMPARE(dlg.Edit1->text(), text);
    }

    // The same sum goes to each winner on top of what the ticket had: 5000 over "" and "1000"
    // gives "5000" and "6000". The column how is an int, as TLeave is not registered as a
    // metatype, and is cast back in the test.
    void announcement_data()
    {
        QTest::addColumn<QStringList>("tickets");
        QTest::addColumn<QStringList>("prizes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<bool>("added");
        const QStringList two { "100001.2", "100005.7" };
        const QString twoLine = "Билет 100001.2; Билет 100005.7; ";
        QTest::newRow("5000 to two, one had 1000")
            << two << QStringList { "", "1000" } << "5000" << int(ClickOk) << twoLine
            << QStringList { "5000", "6000" } << "5000" << true;
        // A sum of 0 still counts as an announcement: the empty prize becomes "0", the 1000 stays
        // 1000, and the call returns true. An empty sum also leaves by OK but returns false and
        // changes no prize.
        QTest::newRow("the initial 0 by Enter")
            << two << QStringList { "", "1000" } << QString() << int(PressEnter) << twoLine
            << QStringList { "0", "1000" } << "0" << true;
        QTest::newRow("an empty sum adds nothing") << two << QStringList { "", "1000" } << "" << int(ClickOk)
                                                   << twoLine << QStringList { "", "1000" } << "" << false;
        QTest::newRow("one ticket of the other lottery")
            << QStringList { "ВЛ-354  №1234567" } << QStringList { "250" } << "15000" << int(PressEnter)
            << "Билет ВЛ-354  №1234567; " << QStringList { "15250" } << "15000" << true;
        QTest::newRow("closed by its button")
            << two << QStringList { "", "1000" } << "5000" << int(CloseButton) << twoLine
            << QStringList { "", "1000" } << "777" << false;
        QTest::newRow("Escape keeps the typed sum")
            << two << QStringList { "", "1000" } << "5000" << int(PressEscape) << twoLine
            << QStringList { "5000", "6000" } << "5000" << true;
    }
    void announcement()
    {
        QFETCH(QStringList, tickets);
        QFETCH(QStringList, prizes);
        QFETCH(QString, typed);
        QFETCH(int, how);
        QFETCH(QString, line);
        QFETCH(QStringList, after);
        QFETCH(QString, sum);
        QFETCH(bool, added);
        QCOMPARE(WinnersLine(tickets), line);
        // The 777 shows whether the sum was written at all: closing by the button leaves it, while
        // OK with an empty box replaces it with an empty text.
        QString got = QStringLiteral("777");
        TAnswer answer(typed, TLeave(how));
        QCOMPARE(RunWinnersDialog(tickets, prizes, nullptr, &got), added);
        QVERIFY(answer.Shown);
        QVERIFY(answer.Modal);
        QCOMPARE(answer.Memo, line);
        // The dialog changes the list it was given; prizes is the test's own copy of the column,
        // so the data row is not affected.
        QCOMPARE(prizes, after);
        QCOMPARE(got, sum);
    }

    // The sum box has the focus with its "0" selected: the sum is typed over it.
    void typedOverTheZero()
    {
        bool focused = false;
        TWinFrm::OnShown = [&](TWinFrm &dlg) {
            // This asks for the focus widget of the dialog itself, which is known even when the
            // window system has not made the window active.
            focused = dlg.focusWidget() == dlg.Edit1;
            Type(dlg.Edit1, QStringLiteral("5000"));
            Leave(dlg, PressEnter);
            if (dlg.isVisible())
                dlg.done(-1);
        };
        QStringList prizes { "" };
        QString got;
        QVERIFY(RunWinnersDialog({ "7" }, prizes, nullptr, &got));
        QVERIFY(focused);
        QCOMPARE(got, QStringLiteral("5000"));
        QCOMPARE(prizes, QStringList { "5000" });
    }

    // Runs the dialog without the last two arguments, so a caller that does not need the sum can
    // leave it out; the prize is still added.
    void wordsOfTheTypedSum()
    {
        TAnswer answer(QStringLiteral("15000"), ClickOk);
        QStringList prizes { "" };
        QVERIFY(RunWinnersDialog({ "7" }, prizes));
        QCOMPARE(answer.Words, QStringLiteral("Пятнадцать тысяч рублей."));
        QCOMPARE(prizes, QStringList { "15000" });
    }
};

TIRAVO_TEST_MAIN(TstWinFrm)
#include "tst_winfrm.moc"
