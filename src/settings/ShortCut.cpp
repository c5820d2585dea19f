#include "settings/ShortCut.h"

#include <QKeySequence>

#include <array>
#include <optional>

namespace {

struct TKeyName {
    Qt::Key Key;
    const char *Name;
};

// The keys with a name of their own; letters, digits and F-keys are made up below.
constexpr std::array<TKeyName, 16> kKeyNames { {
    { Qt::Key_Backspace, "BkSp" }, { Qt::Key_Tab, "Tab" }, { Qt::Key_Escape, "Esc" },
    { Qt::Key_Return, "Enter" }, { Qt::Key_Space, "Space" }, { Qt::Key_PageUp, "PgUp" },
    { Qt::Key_PageDown, "PgDn" }, { Qt::Key_End, "End" }, { Qt::Key_Home, "Home" }, { Qt::Key_Left, "Left" },
    { Qt::Key_Up, "Up" }, { Qt::Key_Right, "Right" }, { Qt::Key_Down, "Down" }, { Qt::Key_Insert, "Ins" },
    { Qt::Key_Delete, "Del" }, { Qt::Key_Enter, "Enter" }, // the keypad's Enter is written like the main one
} };

struct TModifier {
    Qt::KeyboardModifier Modifier;
    const char *Word;
};

// In the order they are written.
constexpr std::array<TModifier, 3> kModifiers { {
    { Qt::ShiftModifier, "Shift+" },
    { Qt::ControlModifier, "Ctrl+" },
    { Qt::AltModifier, "Alt+" },
} };

QString KeyName(Qt::Key Key)
{
    if (Key == Qt::Key_Backtab) // what Shift+Tab arrives as
        Key = Qt::Key_Tab;
    for (const TKeyName &k : kKeyNames)
        if (k.Key == Key)
            return QString::fromLatin1(k.Name);
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return QString(QChar(char16_t(Key)));
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(Key - Qt::Key_F1 + 1);
    // Any other key under the name Qt gives it ("*", "Print", "Pause").
    return QKeySequence(Key).toString(QKeySequence::PortableText);
}

std::optional<Qt::Key> KeyOfName(const QString &Name)
{
    if (Name.isEmpty())
        return std::nullopt;
    for (const TKeyName &k : kKeyNames)
        if (Name.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0)
            return k.Key;
    if (Name.size() == 1) {
        const char16_t c = QChar(Name[0]).toUpper().unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return Qt::Key(c);
    }
    if (Name.size() >= 2 && (Name[0] == u'F' || Name[0] == u'f')) {
        bool ok = false;
        const int n = QStringView(Name).mid(1).toInt(&ok, 10);
        if (ok && Name[1].isDigit() && n >= 1 && n <= 35)
            return Qt::Key(Qt::Key_F1 + n - 1);
    }
    const QKeySequence sequence = QKeySequence::fromString(Name, QKeySequence::PortableText);
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination combination = sequence[0];
    if (combination.keyboardModifiers() != Qt::NoModifier || IsNoShortCut(combination))
        return std::nullopt;
    return combination.key();
}

} // namespace

QString ShortCutToText(QKeyCombination ShortCut)
{
    if (IsNoShortCut(ShortCut))
        return {};
    const Qt::Key key = ShortCut.key();
    // A modifier key pressed on its own is no shortcut.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return {};
    const QString name = KeyName(key);
    if (name.isEmpty())
        return {};
    QString text;
    for (const TModifier &m : kModifiers)
        if (ShortCut.keyboardModifiers() & m.Modifier)
            text += QLatin1String(m.Word);
    return text + name;
}

QKeyCombination TextToShortCut(const QString &Text)
{
    Qt::KeyboardModifiers modifiers;
    QStringView rest(Text);
    // Peel off modifier words; the key's name is what is left ("Ctrl++" is Ctrl
    // and the key "+").
    for (bool peeled = true; peeled;) {
        peeled = false;
        for (const TModifier &m : kModifiers) {
            const QLatin1String word(m.Word);
            if (rest.size() > word.size() && rest.startsWith(word, Qt::CaseInsensitive)) {
                modifiers |= m.Modifier;
                rest = rest.mid(word.size());
                peeled = true;
            }
        }
    }
    const auto key = KeyOfName(rest.toString());
    if (!key)
        return NoShortCut();
    return QKeyCombination(modifiers, *key);
}
