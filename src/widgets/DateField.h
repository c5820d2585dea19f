#pragma once
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QCalendarWidget;

// A date that can only be picked from a drop-down calendar, never typed. Shows
// DD.MM.YYYY, or the empty mask "  .  .    " until a date is picked.
class TDateField : public QWidget {
    Q_OBJECT
public:
    static const QString EmptyMask;

    explicit TDateField(QWidget *parent = nullptr);

    QString text() const;
    QDate date() const { return FDate; }
    void setDate(const QDate &d);
    void clear() { setDate(QDate()); }

    // The drop-down calendar, open while it is shown.
    void showCalendar();
    QCalendarWidget *calendar() const { return FCalendar; }
    QToolButton *button() const { return FButton; }

Q_SIGNALS:
    void dateChanged(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *FEdit;
    QToolButton *FButton;
    QWidget *FPopup;
    QCalendarWidget *FCalendar;
    QDate FDate;
};
