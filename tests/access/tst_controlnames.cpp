// Names for the controls of a window: a field takes the caption beside it or
// above it and the caption is bound to it; a button without a text its
// tooltip; what has a name keeps it; what is not reachable is left alone.
#include "access/ControlNames.h"

#include "access/Announcer.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class TstControlNames : public QObject {
    Q_OBJECT
    template <class W> W *at(QWidget *Parent, int X, int Y, int Wd, int H)
    {
        auto *w = new W(Parent);
        w->setGeometry(X, Y, Wd, H);
        return w;
    }
    QLabel *label(QWidget *Parent, const QString &Text, int X, int Y, int Wd = 90)
    {
        auto *l = new QLabel(Text, Parent);
        l->setGeometry(X, Y, Wd, 14);
        return l;
    }

private Q_SLOTS:
    void captionsBesideAndAbove()
    {
        QWidget w;
        auto *caption = label(&w, "Введите номер", 8, 12);
        auto *field = at<QLineEdit>(&w, 104, 8, 50, 21);
        auto *above = label(&w, "Сумма выигрыша:", 8, 50, 120);
        auto *sum = at<QLineEdit>(&w, 8, 66, 120, 21);
        auto *farLabel = label(&w, "Далеко", 8, 200);
        auto *lonely = at<QLineEdit>(&w, 400, 200, 50, 21); // 300 pixels from the label: not its caption
        auto *tour = at<QToolButton>(&w, 300, 8, 30, 22);
        tour->setToolTip("II-й тур");
        auto *named = at<QLineEdit>(&w, 104, 100, 50, 21);
        named->setAccessibleName("Номер билета");
        label(&w, "Не то", 8, 104);
        auto *shut = at<QComboBox>(&w, 300, 100, 80, 21);
        shut->setFocusPolicy(Qt::NoFocus);
        label(&w, "Подпись", 200, 104);
        NameControls(&w);
        QCOMPARE(field->accessibleName(), QStringLiteral("Введите номер"));
        QCOMPARE(caption->buddy(), field);
        QCOMPARE(sum->accessibleName(), QStringLiteral("Сумма выигрыша"));
        QCOMPARE(above->buddy(), sum);
        QCOMPARE(lonely->accessibleName(), QString());
        QVERIFY(!farLabel->buddy());
        QCOMPARE(tour->accessibleName(), QStringLiteral("II-й тур"));
        QCOMPARE(named->accessibleName(), QStringLiteral("Номер билета"));
        QCOMPARE(shut->accessibleName(), QString());
        QCOMPARE(SpokenName(field), QStringLiteral("Введите номер"));
        auto *tabs = at<QTabWidget>(&w, 0, 300, 300, 100);
        tabs->addTab(new QWidget, "О программе");
        tabs->addTab(new QWidget, "&Благодарности");
        NameControls(&w);
        QCOMPARE(tabs->accessibleName(), QStringLiteral("Вкладки: О программе, Благодарности"));
    }

    // A caption whose text runs on under its field still names it; a dialog
    // says its read-only texts, its short values with their captions and its
    // default button.
    void dialogReadOut()
    {
        QDialog d;
        d.setWindowTitle("Итоги");
        auto *box = new QGroupBox(" Выйгрышные билеты ", &d);
        box->setGeometry(5, 5, 280, 58);
        auto *memo = new QPlainTextEdit("Билет 100001; ", box);
        memo->setReadOnly(true);
        memo->setGeometry(5, 15, 260, 30);
        label(&d, "Введите сумму выигрыша                 руб.", 9, 114, 280);
        auto *sum = at<QLineEdit>(&d, 152, 110, 98, 21);
        // A value beside its caption, too short for the reader to say alone;
        // a short label with no caption beside it says nothing more.
        label(&d, "Ваша версия :", 52, 70, 140);
        label(&d, "1.1.5.1", 196, 70, 80);
        label(&d, "?.?.?.?", 196, 90, 80);
        auto *ok = new QPushButton("OK", &d);
        ok->setDefault(true);
        ok->setGeometry(100, 150, 75, 25);
        NameControls(&d);
        QCOMPARE(sum->accessibleName(), QStringLiteral("Введите сумму выигрыша руб."));
        QCOMPARE(DialogSummary(&d),
            QStringLiteral(
                "Итоги; Выйгрышные билеты: Билет 100001; Ваша версия : 1.1.5.1; кнопка по умолчанию OK"));
    }

    void messageBoxReadOut()
    {
        QMessageBox box(QMessageBox::Warning, "ВНИМАНИЕ !",
            "При вводе нового тиража,\n\rвсе билеты удалятся.", QMessageBox::Yes | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        QCOMPARE(DialogSummary(&box),
            QStringLiteral("При вводе нового тиража, все билеты удалятся.; кнопка по умолчанию ")
                + box.button(QMessageBox::Cancel)->text());
    }

    // A list or a chart alone on a tab is named by the tab; its viewport as it.
    void tabPages()
    {
        QTabWidget tabs;
        auto *page = new QWidget;
        auto *table = new QTableWidget(2, 2, page);
        tabs.addTab(page, "Частота чисел");
        NameControls(&tabs);
        // The reader says "таблица" itself: not twice.
        QCOMPARE(table->accessibleName(), QStringLiteral("Частота чисел"));
        QCOMPARE(table->viewport()->accessibleName(), QStringLiteral("Частота чисел"));
    }

    // Fields in a titled box take their own captions, not the box's title;
    // the text inside a compound field (the date field) the compound's caption;
    // a stack of pages is a plain pane, not named on every way into it.
    void boxesCompoundsAndStacks()
    {
        InstallAccessibleFactory();
        QWidget w;
        auto *box = at<QGroupBox>(&w, 0, 0, 300, 80);
        box->setTitle(" Настройки прокси-сервера ");
        label(box, "Сервер", 8, 20, 60);
        auto *server = at<QLineEdit>(box, 70, 16, 100, 21);
        auto *bare = at<QLineEdit>(box, 70, 50, 100, 21); // no caption: the title is all there is
        label(&w, "Дата проведения", 8, 104, 100);
        auto *date = at<QWidget>(&w, 120, 100, 100, 21);
        auto *text = at<QLineEdit>(date, 0, 0, 80, 21);
        date->setFocusPolicy(Qt::StrongFocus);
        date->setFocusProxy(text);
        auto *stack = at<QStackedWidget>(&w, 0, 130, 100, 50);
        NameControls(&w);
        QCOMPARE(SpokenName(server), QStringLiteral("Сервер"));
        QCOMPARE(SpokenName(bare), QStringLiteral("Настройки прокси-сервера"));
        QCOMPARE(SpokenName(text), QStringLiteral("Дата проведения"));
        QCOMPARE(QAccessible::queryAccessibleInterface(stack)->role(), QAccessible::Pane);
    }

    // A label already bound to a field names only that one.
    void boundLabelStaysWithItsField()
    {
        QWidget w;
        auto *l = label(&w, "&Серия", 8, 12);
        auto *first = at<QLineEdit>(&w, 104, 8, 50, 21);
        auto *other = at<QLineEdit>(&w, 8, 100, 50, 21);
        l->setBuddy(other);
        NameControls(&w);
        QCOMPARE(first->accessibleName(), QString());
        QCOMPARE(SpokenName(other), QStringLiteral("Серия"));
    }

    // Pages of a stack and windows are named as they come up.
    void namedWhenShown()
    {
        QObject owner;
        NameControlsOnShow(&owner);
        QStackedWidget stack;
        stack.resize(400, 200);
        auto *p1 = new QWidget;
        auto *p2 = new QWidget;
        stack.addWidget(p1);
        stack.addWidget(p2);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QCoreApplication::processEvents();
        // Built after the window came up, as a page fills itself when opened.
        label(p2, "Введите № билета", 8, 7, 130);
        auto *field = at<QLineEdit>(p2, 150, 3, 72, 21);
        QCoreApplication::processEvents();
        QCOMPARE(field->accessibleName(), QString());
        stack.setCurrentIndex(1);
        QTRY_COMPARE(field->accessibleName(), QStringLiteral("Введите № билета"));
    }
};

QTEST_MAIN(TstControlNames)
#include "tst_controlnames.moc"
