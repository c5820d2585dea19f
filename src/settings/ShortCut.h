#pragma once
// The text form of a keyboard shortcut, as the settings keep it: the modifier
// words "Shift+", "Ctrl+", "Alt+" and the key's name ("Ctrl+Shift+C", "F5",
// "Alt+Del"). The empty text is no shortcut.
#include <QKeyCombination>
#include <QString>

// No shortcut: no key, no modifiers.
inline QKeyCombination NoShortCut()
{
    return QKeyCombination::fromCombined(0);
}
inline bool IsNoShortCut(QKeyCombination ShortCut)
{
    return ShortCut.key() == Qt::Key(0) || ShortCut.key() == Qt::Key_unknown;
}

// Modifiers in the order Shift, Ctrl, Alt, then the key's name; empty for no
// shortcut. The Meta and keypad modifiers have no word and are left out.
QString ShortCutToText(QKeyCombination ShortCut);

// Reads the modifier words in any order and any letter case; an empty or
// unreadable text is no shortcut.
QKeyCombination TextToShortCut(const QString &Text);
