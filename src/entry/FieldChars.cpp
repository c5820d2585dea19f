/*
 * Filters a line edit's text as it changes instead of refusing it, so validate rewrites its
 * arguments and its verdict stays Acceptable.
 */
#include "entry/FieldChars.h"

#include <QLineEdit>

TFieldChars::TFieldChars(const QString &Allowed, int MaxLength, QObject *Parent)
    : QValidator(Parent)
    , FAllowed(Allowed)
    , FMaxLength(MaxLength)
{
}

QValidator::State TFieldChars::validate(QString &Input, int &Pos) const
{
    QString kept;
    kept.reserve(Input.size());
    int pos = 0;
    for (qsizetype i = 0; i < Input.size(); ++i) {
        if (!FAllowed.contains(Input[i]))
            continue;
        kept.append(Input[i]);
        if (i < Pos)
            ++pos;
    }
    // With a limit of 5, "99" pasted after "12" in "12345" gives "1299345" and pos 4: excess is 2,
    // so the "99" at 2 goes and the cursor returns to 2.
    if (kept.size() > FMaxLength) {
        const int excess = static_cast<int>(kept.size()) - FMaxLength;
        const int from = std::max(0, pos - excess);
        kept.remove(from, excess);
        pos = from;
    }
    Input = kept;
    Pos = pos;
    return Acceptable;
}

void TFieldChars::Install(QLineEdit *Edit, const QString &Allowed)
{
    const int max = Edit->maxLength();
    const QValidator *old = Edit->validator();
    Edit->setValidator(new TFieldChars(Allowed, max, Edit));
    delete old;
    Edit->setMaxLength(32767); // the validator holds the field to max
}
