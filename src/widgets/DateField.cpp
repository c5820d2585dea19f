/*
 * Couples a read-only line edit and an arrow button with a calendar in a popup window. The button
 * and the keys or clicks caught by eventFilter lead to showCalendar; a pick there goes through
 * setDate, which keeps the stored date, the text and the signal in step.
 */
#include "widgets/DateField.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

const QString TDateField::EmptyMask = QStringLiteral("  .  .    ");

TDateField::TDateField(QWidget *parent)
    : QWidget(parent)
    , FEdit(new QLineEdit(this))
    , FButton(new QToolButton(this))
    , FPopup(new QWidget(this, Qt::Popup))
    , FCalendar(new QCalendarWidget(FPopup))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    FEdit->setReadOnly(true);
    // Read only: a player who cannot see the button must hear how to pick.
    FEdit->setAccessibleDescription(QStringLiteral("Пробел, стрелка вниз или F4 открывают календарь"));
    FEdit->setText(EmptyMask);
    // The edit receives the mouse and keys, not this widget, so they are caught on their way to
    // it.
    FEdit->installEventFilter(this);
    FButton->setArrowType(Qt::DownArrow);
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setCursor(Qt::ArrowCursor);
    row->addWidget(FEdit, 1);
    row->addWidget(FButton);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the field lands on the edit, where the filter sees the keys.
    setFocusProxy(FEdit);

    auto *pop = new QVBoxLayout(FPopup);
    pop->setContentsMargins(1, 1, 1, 1);
    FCalendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    FCalendar->setFirstDayOfWeek(Qt::Monday);
    FCalendar->setGridVisible(true);
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    pop->addWidget(FCalendar);

    connect(FButton, &QToolButton::clicked, this, &TDateField::showCalendar);
    connect(FCalendar, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        setDate(d);
        FPopup->hide();
    });
    // Covers a date chosen with Enter, which sends no clicked signal.
    connect(FCalendar, &QCalendarWidget::activated, this, [this](const QDate &d) {
        setDate(d);
        FPopup->hide();
    });
}

QString TDateField::text() const
{
    return FEdit->text();
}

void TDateField::setDate(const QDate &d)
{
    // Any invalid date is stored as the null date, so there is a single empty state.
    FDate = d.isValid() ? d : QDate();
    FEdit->setText(FDate.isValid() ? FDate.toString(QStringLiteral("dd.MM.yyyy")) : EmptyMask);
    // Sent on every call, even for an unchanged date, and with a null date after clear().
    Q_EMIT dateChanged(FDate);
}

void TDateField::showCalendar()
{
    // Only marks a day in the calendar: FDate stays as it was until the player picks one.
    FCalendar->setSelectedDate(FDate.isValid() ? FDate : QDate::currentDate());
    FPopup->adjustSize();
    // The popup is a window of its own, so the field's lower left corner must be given in screen
    // coordinates.
    FPopup->move(mapToGlobal(QPoint(0, height())));
    FPopup->show();
    FCalendar->setFocus();
}

bool TDateField::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the text, Down, Space or F4 opens the calendar, as on the button.
    if (watched == FEdit) {
        if (event->type() == QEvent::MouseButtonPress) {
            showCalendar();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_F4 || k->key() == Qt::Key_Down || k->key() == Qt::Key_Space) {
                showCalendar();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
