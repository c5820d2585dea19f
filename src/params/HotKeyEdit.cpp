#include "params/HotKeyEdit.h"

#include "settings/ShortCut.h"

#include <QKeyEvent>

THotKeyEdit::THotKeyEdit(QWidget *Parent)
    : QLineEdit(Parent)
    , FHotKey(NoShortCut())
{
    setPlaceholderText(QStringLiteral("Нет"));
    setToolTip(QStringLiteral("Нажмите нужное сочетание клавиш; Backspace убирает сочетание."));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void THotKeyEdit::SetHotKey(QKeyCombination Key)
{
    FHotKey = ShortCutToText(Key).isEmpty() ? NoShortCut() : Key;
    setText(ShortCutToText(FHotKey));
}

QString THotKeyEdit::HotKeyText() const
{
    return ShortCutToText(FHotKey);
}

bool THotKeyEdit::event(QEvent *Event)
{
    // Shortcuts of the window (Alt+letter of a button) must not take the keys
    // meant for this box.
    if (Event->type() == QEvent::ShortcutOverride) {
        Event->accept();
        return true;
    }
    return QLineEdit::event(Event);
}

void THotKeyEdit::keyPressEvent(QKeyEvent *Event)
{
    const auto key = Qt::Key(Event->key());
    const Qt::KeyboardModifiers modifiers
        = Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (modifiers == Qt::NoModifier) {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
            Event->ignore(); // focus moves, the dialog closes
            return;
        }
        if (key == Qt::Key_Backspace) {
            SetHotKey(NoShortCut());
            return;
        }
    }
    if (key == Qt::Key_Backtab && modifiers == Qt::ShiftModifier) {
        Event->ignore();
        return;
    }
    const QKeyCombination combination(modifiers, key);
    if (!ShortCutToText(combination).isEmpty())
        SetHotKey(combination);
    // Anything else (a modifier alone, a key without a name) changes nothing.
}
