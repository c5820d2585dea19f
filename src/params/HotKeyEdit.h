#pragma once
#include <QKeyCombination>
#include <QLineEdit>

// A box that takes a keyboard shortcut: the key pressed with its modifiers.
// Backspace alone clears it (no shortcut); Tab and Esc alone keep their usual
// work; a modifier held alone changes nothing.
class THotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit THotKeyEdit(QWidget *Parent = nullptr);
    QKeyCombination HotKey() const { return FHotKey; }
    void SetHotKey(QKeyCombination Key);
    // The shortcut text as the settings keep it; empty for none.
    QString HotKeyText() const;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    QKeyCombination FHotKey;
};
