#pragma once
#include <QObject>
#include <QString>

// Lets through only the given characters and the editing keys (Backspace, Tab,
// Enter, and every key that types nothing); any other typed character is
// dropped before it reaches the field it is installed on.
class TKeyFilter : public QObject {
    Q_OBJECT
public:
    TKeyFilter(const QString &allowed, QObject *parent);
    static TKeyFilter *Digits(QObject *field);          // 0..9
    static TKeyFilter *DigitsAndPoint(QObject *field);  // 0..9 and "."

    static bool Passes(const QString &allowed, const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString FAllowed;
};
