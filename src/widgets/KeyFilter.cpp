#include "widgets/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TKeyFilter::TKeyFilter(const QString &allowed, QObject *parent)
    : QObject(parent)
    , FAllowed(allowed)
{
    parent->installEventFilter(this);
    // Pasted text does not come as key presses: the same characters only.
    if (auto *edit = qobject_cast<QLineEdit *>(parent)) {
        const QString set = QRegularExpression::escape(allowed);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[%1]*").arg(set)), edit));
    }
}

TKeyFilter *TKeyFilter::Digits(QObject *field)
{
    return new TKeyFilter(QStringLiteral("0123456789"), field);
}

TKeyFilter *TKeyFilter::DigitsAndPoint(QObject *field)
{
    return new TKeyFilter(QStringLiteral("0123456789."), field);
}

bool TKeyFilter::Passes(const QString &allowed, const QString &typed)
{
    if (typed.isEmpty())
        return true;
    // Only characters are filtered: Backspace, Delete, Escape, Enter and Tab
    // come with control codes and go on to the field or its dialog.
    for (const QChar c : typed) {
        if (c.isPrint() && !allowed.contains(c))
            return false;
    }
    return true;
}

bool TKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool shortcut = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!shortcut && !Passes(FAllowed, k->text()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
