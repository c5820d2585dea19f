#pragma once
// What a number field of the entry page takes, typed or pasted: only its own
// characters, at most its length. A pasted "№0000123" keeps its digits instead
// of being refused whole.
#include <QValidator>

class QLineEdit;

class TFieldChars : public QValidator {
    Q_OBJECT
public:
    TFieldChars(const QString &Allowed, int MaxLength, QObject *Parent = nullptr);

    // Drops every other character; when the text is then too long, what was
    // inserted last (just before Pos) is cut, as a field's length limit does.
    State validate(QString &Input, int &Pos) const override;

    // Puts the rule on Edit in place of its length limit and its validator
    // (the limit would cut a pasted text before its stray characters go).
    static void Install(QLineEdit *Edit, const QString &Allowed);

private:
    QString FAllowed;
    int FMaxLength;
};
